// Polynomials and families over GMP's exact rationals: no overflow, results in lowest terms.

#include <iostream>

#include "numerique/familles/orthogonaux.hpp"
#include "numerique/interpolation/lagrange.hpp"
#include "numerique/numbers/gmp.hpp"

using namespace numerique;

int main() {
    // Coefficients ascend, so p is 1/2 + x/3 on [0, 1]. Its norm2 is the integral of p², 1/4 + 1/6
    // + 1/27 = 49/108, with no square root taken.
    auto const p = polynome<mpq_class>::depuis({mpq_class(1, 2), mpq_class(1, 3)}, 0, 1);
    std::cout << "p = " << p << ", norm2 = " << p.norm2() << '\n';

    orthogonaux<mpq_class> const jacobi(famille::jacobi, 1, 5, mpq_class(1, 2), mpq_class(-1, 3));
    std::cout << "P_5^(1/2, -1/3) = " << jacobi << '\n';

    mpq_class const x[] = {0, 1, 2, 3};
    mpq_class const y[] = {1, mpq_class(1, 2), mpq_class(1, 3), mpq_class(1, 4)};
    lagrange<mpq_class> l(4);
    l.add_points(x, 4);
    l.add_fpoints(y, 4);
    // Needs both the abscissae and the values; only afterwards does l hold the interpolant's
    // coefficients to print.
    l.construct();
    std::cout << "interpolant of 1/(x + 1) at 0, 1, 2, 3: " << l << '\n';
}
