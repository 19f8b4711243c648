/*
 * Prints fractions and checks their arithmetic against small known values. The self-tests use the
 * fraction they are called on as working storage, so the const all_testsu hands them a local one
 * and sums their 0 or 1 results into a score. Whatever prints the fields shows them as stored,
 * unreduced.
 */
#include "numerique/numbers/rationnel.hpp"

#include <iostream>

namespace numerique {

std::ostream& operator<<(std::ostream& out, rationnel const& r) {
    return out << r.n << '/' << r.d;
}

int rationnel::testu_1() {
    rationnel const demi(1, 2);
    rationnel const tiers(1, 3);
    rationnel const moins_deux_cinquiemes(-2, 5);
    *this = demi + tiers;
    *this = *this * moins_deux_cinquiemes;
    *this = *this / demi - tiers;
    // The steps give 5/6, -10/30, -20/30, then (-20·3 − 30·1)/(30·3) = -90/90; comparing fields
    // rather than values also catches an unwanted reduction to -1/1.
    return n == -90 && d == 90 ? 0 : 1;
}

int rationnel::testu_2() {
    *this = rationnel(1, 2);
    bool const premier = positif();
    modify_n(-1);
    bool const deuxieme = negatif();
    // The fraction is now -1/-2, whose product of fields is 2, hence positive.
    modify_d(-2);
    bool const troisieme = positif();
    return premier && deuxieme && troisieme ? 0 : 1;
}

int rationnel::testu_3() {
    rationnel const demi(1, 2);
    rationnel const tiers(1, 3);
    rationnel const trois_sixiemes(3, 6);
    *this = demi;
    bool const premier = tiers < *this;
    bool const deuxieme = *this > tiers;
    // Equality cross-multiplies: 1·6 == 2·3, though the fields differ.
    bool const troisieme = *this == trois_sixiemes;
    return premier && deuxieme && troisieme ? 0 : 1;
}

int rationnel::all_testsu() const {
    rationnel r;
    int echecs = r.testu_1();
    echecs += r.testu_2();
    echecs += r.testu_3();
    // A failed test lowers this score but leaves the return value at 0.
    std::cout << "Tests unitaires réussis, classe rationnel: " << 3 - echecs << "/3" << std::endl;
    return 0;
}

void plot_r::plot(rationnel r) const {
    std::cout << ">>> plot par classe amis." << " n: " << r.n << " d: " << r.d << std::endl;
}

void plot_objet(rationnel) {
    std::cout << ">>> objet rationnel " << std::endl;
}

void plot_objet2(rationnel&) {
    std::cout << ">>> objet rationnel " << std::endl;
}

void plot_values(rationnel r) {
    std::cout << ">>> n: " << r.n << " d: " << r.d << std::endl;
}

}  // namespace numerique
