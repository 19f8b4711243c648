// Braces cannot be misread as a polynomial's degree and interval: every braced list with
// elements stops with one message that names the right spellings.
// cases: 9
// expect: braces do not make a polynome: write polynome::depuis\(\{c0, c1, …\}\)
#include <cstddef>

#include "numerique/interpolation/lagrange.hpp"
#include "numerique/familles/orthogonaux.hpp"
#include "numerique/polynomials/polynome.hpp"

using numerique::complexe;
using numerique::polynome;

void accepte(polynome<double> const&) {}

int main() {
    [[maybe_unused]] int const degre = 2;
    [[maybe_unused]] std::size_t const taille = 3;
    [[maybe_unused]] complexe<double> const z(1.0, 0.0);
#if CAS == 0
    polynome<double> const vide{};
    polynome<double> const coefficients = polynome<double>::depuis({1.0, 2.0, 3.0});
    polynome<double> const zeros(2);
    polynome<double> const sur(2, 0.0, 1.0);
    polynome<double> const copie{coefficients};
    polynome<double> const egal = {};
    numerique::lagrange<double> const l{3};
    numerique::orthogonaux<double> const o{3, 2, 1};
    accepte(polynome<double>(degre));
    (void)vide, (void)zeros, (void)sur, (void)copie, (void)egal, (void)l, (void)o;
#elif CAS == 1
    polynome<double> const q{1, 2, 3};
#elif CAS == 2
    polynome<double> const q{2};
#elif CAS == 3
    polynome<double> const q{degre, 0.0, 1.0};
#elif CAS == 4
    polynome<double> const q = {1.0, 2.0};
#elif CAS == 5
    polynome<complexe<double>> const q{degre, z, z};
#elif CAS == 6
    polynome<complexe<double>> const q{2};
#elif CAS == 7
    auto const q = polynome<double>{taille};
#elif CAS == 8
    accepte({1.0, 2.0, 3.0});
#elif CAS == 9
    polynome<numerique::complexe<numerique::rationnel>> const q{degre};
#endif
}
