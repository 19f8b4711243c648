/*
 * Supplies the compiled conjugates for three complex coefficient types, and the bodies of the
 * self-tests that the class forwards to. Each conjugate maps the coefficients one by one and
 * returns a new polynomial. Each test overwrites the polynomial it is given, runs it through the
 * arithmetic, and returns 0 on success or 1 on failure.
 */
#include "numerique/polynomials/polynome.hpp"

#include <cmath>

namespace numerique {

// The result lands on [0, 0]. The inner product is unaffected, because its product keeps the left
// operand's interval.
template <>
polynome<complexe<double>, complexe<double>> polynome<complexe<double>, complexe<double>>::conjugue() const {
    return terme_a_terme([](complexe<double> const& c) { return c.conjugue(); });
}

template <>
polynome<complexe<int>, complexe<int>> polynome<complexe<int>, complexe<int>>::conjugue() const {
    return terme_a_terme([](complexe<int> const& c) { return c.conjugue(); });
}

template <>
polynome<complexe<rationnel>, complexe<rationnel>> polynome<complexe<rationnel>, complexe<rationnel>>::conjugue()
    const {
    return terme_a_terme([](complexe<rationnel> const& c) { return c.conjugue(); });
}

namespace detail {

int testu_d1(polynome<double, double>& receveur) {
    receveur = polynome<double, double>(2);
    receveur.set(1.0, 0);
    receveur.set(2.0, 1);
    receveur.set(1.0, 2);
    polynome<double, double> const derivee = receveur.derivative();
    // x + x² + x³/3, so the sum below is 1 + 3x + 2x² + x³/3.
    polynome<double, double> const primitive = receveur.primitive();
    polynome<double, double> const somme = receveur + primitive;
    receveur = somme * derivee;
    // Coefficient 2 is 3·2 + 2·2 = 10. The rounded 1/3 only enters from x³ on, so exact comparison
    // holds.
    return receveur[0] == 2.0 && receveur[2] == 10.0 ? 0 : 1;
}

int testu_i1(polynome<double, double>& receveur) {
    // Only the interval [0, 1] matters here: assigning this to the receiver carries it over, and
    // set() leaves it alone.
    polynome<double, double> const premier(1, 0.0, 1.0);
    polynome<double, double> const second(1, 0.0, 1.0);
    receveur = premier;
    receveur.set(1.0, 0);
    receveur.set(2.0, 1);
    double const c = receveur.norm2();
    receveur = second;
    receveur.set(2.0, 0);
    receveur.set(-1.0, 1);
    double const d = receveur.norm2();
    // The integrals of (1 + 2x)² and (2 − x)² over [0, 1] are 13/3 and 7/3.
    return std::abs(c - 4.33333333333333) < 1e-8 && std::abs(d - 2.3333333333333) < 1e-8 ? 0 : 1;
}

// With the true product of an int by a fraction and the exact complex primitive, coefficient 1
// of Q·D is (8/1, -1/1).
int testu_c1(polynome<complexe<rationnel>, complexe<rationnel>>& receveur) {
    using complexe_r = complexe<rationnel>;
    receveur = polynome<complexe_r, complexe_r>(2);
    receveur.set(complexe_r(rationnel(1, 1), rationnel(1, 1)), 0);
    receveur.set(complexe_r(rationnel(2, 1), rationnel(-1, 1)), 1);
    receveur.set(complexe_r(rationnel(1, 1), rationnel(0, 1)), 2);
    polynome<complexe_r, complexe_r> const derivee = receveur.derivative();
    polynome<complexe_r, complexe_r> const primitive = receveur.primitive();
    polynome<complexe_r, complexe_r> const somme = receveur + primitive;
    receveur = somme * derivee;
    // (1 + i)·2 + 3·(2 − i) = 8 − i.
    if (receveur[1].reel().num() != 8) {
        return 1;
    }
    return receveur[1].img().num() == -1 ? 0 : 1;
}

}  // namespace detail
}  // namespace numerique
