// A smooth function as a Chebyshev series to the rounding floor: its length, integral, roots and
// derivative, and a Legendre member evaluated by its own recurrence.

#include <cmath>
#include <iostream>

#include "numerique/series/serie.hpp"

using namespace numerique;

int main() {
    serie const f = serie::approxime([](double x) { return std::exp(x) * std::sin(5.0 * x); }, 0.0, 2.0);
    std::cout << "coefficients: " << f.degre() + 1 << ", converged: " << std::boolalpha << f.converge() << '\n';
    std::cout << "integral over [0, 2]: " << f.integral() << '\n';
    std::cout << "roots:";
    for (double r : f.racines()) {
        std::cout << ' ' << r;
    }
    std::cout << '\n';
    std::cout << "f'(1) = " << f.derivative()(1.0) << '\n';
    std::cout << "P_50(0.3) = " << serie::membre(famille::legendre, 50)(0.3) << '\n';
}
