// Polynomials over doubles: arithmetic in a fixed order, calculus on their interval, division,
// every complex root, and a least-squares fit.

#include <iostream>
#include <vector>

#include "numerique/polynomials/polynome.hpp"

using namespace numerique;

int main() {
    auto const p = polynome<double>::depuis({-6.0, 11.0, -6.0, 1.0}, 0.0, 4.0);   // (x − 1)(x − 2)(x − 3)
    std::cout << "p = " << p << '\n';
    std::cout << "p(2.5) = " << p(2.5) << ", p' = " << p.derivative() << '\n';
    std::cout << "integral over [0, 4] = " << p.integral() << '\n';

    auto const [q, r] = p.divise(polynome<double>::depuis({-1.0, 1.0}));
    std::cout << "p / (x − 1) = " << q << ", remainder " << r << '\n';

    std::cout << "roots:";
    for (complexe<double> const& z : p.racines()) {
        std::cout << ' ' << z;
    }
    std::cout << '\n';

    std::vector<double> const x{0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
    std::vector<double> const y{1.0, 2.9, 5.1, 7.0, 9.1, 10.9};
    std::cout << "least-squares line: " << polynome<double>::ajuste(x, y, 1) << '\n';
}
