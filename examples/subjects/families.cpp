// The classical orthogonal families: a member, its Gauss rule, and integrals against the
// family's weight.

#include <cmath>
#include <iostream>

#include "numerique/familles/orthogonaux.hpp"

using namespace numerique;

int main() {
    orthogonaux<double> const legendre(famille::legendre, 10, 4);   // 10-point rule, P_4
    std::cout << "P_4 = " << legendre << '\n';
    std::cout << "integral of e^x over [-1, 1]: " << legendre.quadrature([](double x) { return std::exp(x); })
              << " (e - 1/e = " << std::exp(1.0) - std::exp(-1.0) << ")\n";

    // ∫ cos x · e^(−x²) over ℝ = √π·e^(−1/4), from the weight of Hermite's rule.
    orthogonaux<double> const hermite(famille::hermite, 20, 0);
    std::cout << "integral of cos x e^(-x^2): " << hermite.quadrature([](double x) { return std::cos(x); })
              << " (sqrt(pi) e^(-1/4) = " << std::sqrt(std::acos(-1.0)) * std::exp(-0.25) << ")\n";

    // Jacobi (1/2, −1/2): the weight (1 − x)^(1/2)(1 + x)^(−1/2) has mass π.
    orthogonaux<double> const jacobi(famille::jacobi, 5, 2, 0.5, -0.5);
    std::cout << "Jacobi mass: " << jacobi.masse() << ", nodes:";
    for (double x : jacobi.noeuds()) {
        std::cout << ' ' << x;
    }
    std::cout << '\n';
}
