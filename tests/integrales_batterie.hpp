/*
 * Supplies a fixed table of named integrands with their integration bounds, built on the first
 * call and handed out by reference. It runs from smooth functions and narrow peaks through
 * endpoint singularities and interior kinks or jumps to half-infinite and infinite ranges. A
 * caller walks the table and integrates f over the consecutive intervals that bornes delimits.
 */
#pragma once

// The battery of classical integrals of the adaptive integrator, shared by its test, its
// benchmarks and its picture. Each integrand is written as tests/data/integrales_reference.py
// writes it, which gives the true values and scipy.integrate.quad's results beside them.

#include <cmath>
#include <limits>
#include <vector>

namespace numerique_test {

// f is a plain function pointer, so an integrand can be a lambda only if it captures nothing. nom
// is not owned; the table below points it at string literals.
struct integrale_classique {
    char const* nom;
    double (*f)(double);
    // a, the breakpoints if any, and b.
    std::vector<double> bornes;
};

inline std::vector<integrale_classique> const& batterie() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double pi = 3.141592653589793;
    // Bounds ascend, and a middle one marks a kink or jump: {0, 0.5, 1} splits saut where it drops
    // from about 1.65 to 0. At 0.5 itself f returns 0, the value of the right-hand piece. Some
    // integrands are not finite at a bound: racine_inverse is infinite at 0, and racine_log gives
    // 0 · −∞, a NaN. An infinite bound is a true IEEE infinity, so the integrator has to transform
    // the range before it samples.
    static std::vector<integrale_classique> const b = {
        {"exp", [](double x) { return std::exp(x); }, {0, 1}},
        {"inverse", [](double x) { return 1 / (1 + x); }, {0, 1}},
        {"quartique", [](double x) { return 1 / (1 + std::pow(x, 4)); }, {0, 1}},
        {"runge", [](double x) { return 1 / (1 + 25 * x * x); }, {-1, 1}},
        {"pic", [](double x) { return 1 / (x * x + 1e-4); }, {-1, 1}},
        {"pic_gauss", [](double x) { return std::exp(-100 * std::pow(x - 0.3, 2)); }, {0, 1}},
        {"sech2", [](double x) { return 1 / std::pow(std::cosh(10 * (x - 0.2)), 2); }, {0, 1}},
        {"sin2", [](double x) { return std::pow(std::sin(5 * x), 2); }, {0, pi}},
        {"exp_sin", [](double x) { return std::exp(std::sin(6 * x)); }, {0, 2 * pi}},
        {"exp_cos", [](double x) { return std::exp(x) * std::cos(4 * x); }, {0, 2 * pi}},
        {"racine_inverse", [](double x) { return 1 / std::sqrt(x); }, {0, 1}},
        {"log", [](double x) { return std::log(x); }, {0, 1}},
        {"puissance_085", [](double x) { return std::pow(x, -0.85); }, {0, 1}},
        {"racine_log", [](double x) { return std::sqrt(x) * std::log(x); }, {0, 1}},
        {"log_racine", [](double x) { return std::log(x) / std::sqrt(x); }, {0, 1}},
        {"log_droite", [](double x) { return std::log(1 - x); }, {0, 1}},
        {"log_sin", [](double x) { return std::log(std::sin(x)); }, {0, pi / 2}},
        {"coin", [](double x) { return std::fabs(x - 0.3); }, {-1, 0.3, 1}},
        {"racine_coin", [](double x) { return std::sqrt(std::fabs(x - 0.4)); }, {0, 0.4, 1}},
        {"saut", [](double x) { return x < 0.5 ? std::exp(x) : 0.0; }, {0, 0.5, 1}},
        {"exp_infini", [](double x) { return std::exp(-x); }, {0, inf}},
        {"gauss_infini", [](double x) { return std::exp(-x * x); }, {0, inf}},
        {"cauchy_infini", [](double x) { return 1 / (1 + x * x); }, {0, inf}},
        {"racine_infini", [](double x) { return 1 / ((1 + x) * std::sqrt(x)); }, {0, inf}},
        {"exp_gauche", [](double x) { return std::exp(x); }, {-inf, 0}},
        {"gauss_droite", [](double x) { return std::exp(-x * x / 2); }, {-inf, inf}},
        {"sech_droite", [](double x) { return 1 / std::cosh(x); }, {-inf, inf}},
        {"quartique_droite", [](double x) { return 1 / (1 + std::pow(x, 4)); }, {-inf, inf}},
    };
    // The reference stays valid until static objects are destroyed at exit, and since the function
    // is inline, every source file that includes this header shares one table.
    return b;
}

}  // namespace numerique_test
