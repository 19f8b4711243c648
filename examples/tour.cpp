// The README's short tour, built with the programs so that every line of it compiles; a test
// keeps the README's copy equal to this file.
// clang-format off
#include <cmath>
#include <iostream>
#include <vector>

#include "numerique/interpolation/lagrange.hpp"
#include "numerique/interpolation/noeuds.hpp"
#include "numerique/familles/orthogonaux.hpp"
#include "numerique/polynomials/polynome.hpp"

using namespace numerique;

int main() {
    polynome<double> p(2, 0.0, 1.0);   // degree 2 on [0, 1], zero coefficients
    p.set(1.0, 0);                     // p = 1 + 2x + x²
    p.set(2.0, 1);
    p.set(1.0, 2);
    double y = p(3.0);                 // 16
    polynome<double> d = p.derivative();   // 2 + 2x, on [0, 0]
    double area = p.integral();        // 7/3 over p's own interval
    double n2 = p.norm2();             // ∫ p² over [0, 1] = 6.2, no square root
    std::cout << p << '\n';            // (1)x^0 + (2)x^1 + (1)x^2

    auto q = polynome<double>::depuis({-1.0, 0.0, 1.0});   // x² − 1, coefficients ascending
    auto [quotient, reste] = q.divise(polynome<double>::depuis({1.0, 1.0}));   // x − 1, remainder 0
    std::vector<complexe<double>> r = q.racines();          // (-1,0) and (1,0)
    polynome<double> s = (p - q) * 2.0 + p.puissance(2) - 1.0;   // everyday operators, fixed order
    polynome<double> d2 = p.derivative(2);                   // the constant 2, on [0, 0]

    using cr = complexe<rationnel>;
    polynome<cr> c(1);
    c.set(cr(rationnel(1, 2), rationnel(1, 3)), 0);
    std::cout << c.primitive() << '\n';   // ((0/1,0/1))x^0 + ((1/2,1/3))x^1 + ((0/2,0/2))x^2

    double const x[3] = {0.0, 0.5, 1.0}, f[3] = {1.0, 1.5, 3.0};
    lagrange<double> l(3);
    l.add_points(x, 3);
    l.add_fpoints(f, 3);
    l.construct();                     // l is now 1 + 0x + 2x², printed and evaluated as a polynome

    std::vector<double> xs = noeuds_tchebychev(5, -1.0, 1.0);   // ascending, symmetric to the bit
    std::vector<double> fs;
    for (double v : xs) {
        fs.push_back(std::exp(v));
    }
    auto e = lagrange<double>::depuis(xs, fs);   // lagrange(xs.size()), add_points, add_fpoints, construct()
                                                 // in one call: the degree-4 interpolant, as a polynome
    double y1 = e(0.3);                // monomial evaluation of the coefficients
    double y2 = e.interpole(0.3);      // barycentric evaluation: stable for thousands of points

    orthogonaux<double> const rule(famille::legendre, 20, 5);   // 20-point rule, P_5 itself
    std::cout << rule << '\n';                                    // P_5's coefficients, on [-1, 1]
    double i = rule.quadrature([](double t) { return std::exp(t); });   // e − 1/e within 1 ulp
    double h = rule.membre(3)(0.5);                               // P_3(0.5) = -0.4375
    orthogonaux<cr> const exact(famille::legendre, 1, 4);
    std::cout << exact << '\n';                                   // 3/8, 0, -15/4, 0, 35/8, exactly

    std::cout << y << ' ' << d << ' ' << area << ' ' << n2 << ' ' << quotient << ' ' << reste << ' '
              << r.size() << ' ' << s << ' ' << d2 << ' ' << y1 << ' ' << y2 << ' ' << i << ' ' << h << '\n';
}
