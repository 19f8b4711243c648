// The exact interpolant of the cubic k³ − 2k + 1 through the integers 0 … 6, the norm of
// 1/2 + x/3 on [0, 1] and Legendre's P_4, in GMP's rationals; exits with 1 if any is not exact.
#include <iostream>
#include <vector>

#include "numerique/interpolation/lagrange.hpp"
#include "numerique/familles/orthogonaux.hpp"
#include "numerique/numbers/gmp.hpp"

int main() {
    std::vector<mpq_class> x;
    std::vector<mpq_class> f;
    for (int k = 0; k < 7; ++k) {
        x.push_back(k);
        f.push_back(k * k * k - 2 * k + 1);
    }
    numerique::lagrange<mpq_class> l(7);
    l.add_points(x);
    l.add_fpoints(f);
    l.construct();
    std::cout << "cubic: " << l << std::endl;

    auto const p = numerique::polynome<mpq_class>::depuis({mpq_class(1, 2), mpq_class(1, 3)}, 0, 1);
    std::cout << "norm2: " << p.norm2() << std::endl;

    numerique::orthogonaux<mpq_class> const legendre(numerique::famille::legendre, 1, 4);
    std::cout << "P4: " << legendre << std::endl;

    bool const exact = l[3] == 1 && l[1] == -2 && p.norm2() == mpq_class(49, 108) && legendre[4] == mpq_class(35, 8);
    return exact ? 0 : 1;
}
