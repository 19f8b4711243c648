// A polynomial or an interpolant over std::complex stops at the class, with a message that names
// complexe<double>, instead of half working with an arithmetic of its own.
// cases: 4
// expect: std::complex is not a coefficient type of polynome: use complexe<double>
#include <complex>

#include "numerique/interpolation/lagrange.hpp"
#include "numerique/polynomials/polynome.hpp"

using numerique::complexe;
using numerique::polynome;

int main() {
    std::complex<double> const z(1.0, -2.0);
#if CAS == 0
    polynome<complexe<double>> p(1);
    p.set(complexe<double>(z), 0);
    std::complex<double> const v = p(complexe<double>(z)).en_std();
    std::complex<double> const w(p(complexe<double>(z)));
    numerique::lagrange<complexe<double>> const l(2);
    (void)v, (void)w, (void)l;
#elif CAS == 1
    polynome<std::complex<double>> const p(2);
#elif CAS == 2
    auto const p = polynome<std::complex<double>>::depuis({z, z});
    (void)p.integral();
#elif CAS == 3
    numerique::lagrange<std::complex<double>> const l(3);
#elif CAS == 4
    polynome<std::complex<float>> const p(1);
#endif
}
