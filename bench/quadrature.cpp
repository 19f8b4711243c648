// integre on each integral of the test battery beside Boost.Math's gauss_kronrod<double, 15>
// (adaptive, its default depth of 15) and its double-exponential rules (tanh_sinh on finite
// intervals, exp_sinh on a half-line, sinh_sinh on the whole line), all at the relative
// tolerance 2^-46. A piece at a time where the battery gives breakpoints. Each run also reports
// the true error and the evaluations of f as counters.
#include <benchmark/benchmark.h>

#include <boost/math/quadrature/exp_sinh.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/quadrature/sinh_sinh.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "numerique/quadrature/integre.hpp"
#include "tests/integrales_batterie.hpp"

namespace {

constexpr double tolerance = 0x1p-46;

using numerique_test::integrale_classique;

// The true values of tests/data/integrales_reference.txt, by name.
long double exact(char const* nom) {
    std::ifstream in(std::string(NUMERIQUE_TEST_DATA) + "/integrales_reference.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream mots(line);
        std::string premier, valeur;
        mots >> premier >> valeur;
        if (premier == nom) {
            return std::strtold(valeur.c_str(), nullptr);
        }
    }
    return std::numeric_limits<long double>::quiet_NaN();
}

template <class Integrer>
void mesure(benchmark::State& state, integrale_classique const& c, Integrer integrer) {
    long appels = 0;
    double v = 0;
    for (auto _ : state) {
        appels = 0;
        v = integrer([&](double x) {
            ++appels;
            return c.f(x);
        });
        // The address, not the double: this benchmark library's register constraint on a double
        // lvalue hands back garbage.
        benchmark::DoNotOptimize(&v);
    }
    state.counters["erreur"] = static_cast<double>(std::fabs(v - exact(c.nom)));
    state.counters["evaluations"] = static_cast<double>(appels);
}

// Boost's rules take one interval each: a sum over the battery's pieces.
template <class F, class Piece>
double par_morceaux(integrale_classique const& c, F const& f, Piece piece) {
    double s = 0;
    for (std::size_t i = 0; i + 1 < c.bornes.size(); ++i) {
        s += piece(f, c.bornes[i], c.bornes[i + 1]);
    }
    return s;
}

void BM_integre(benchmark::State& state, integrale_classique const& c) {
    mesure(state, c,
           [&](auto const& f) { return numerique::integre(f, std::span<double const>(c.bornes)).valeur; });
}

void BM_integre_boost_gauss_kronrod(benchmark::State& state, integrale_classique const& c) {
    mesure(state, c, [&](auto const& f) {
        return par_morceaux(c, f, [](auto const& g, double a, double b) {
            return boost::math::quadrature::gauss_kronrod<double, 15>::integrate(g, a, b, 15, tolerance);
        });
    });
}

void BM_integre_boost_tanh_sinh(benchmark::State& state, integrale_classique const& c) {
    mesure(state, c, [&](auto const& f) {
        return par_morceaux(c, f, [](auto const& g, double a, double b) {
            if (std::isinf(a) && std::isinf(b)) {
                return boost::math::quadrature::sinh_sinh<double>().integrate(g, tolerance);
            }
            if (std::isinf(b)) {
                return boost::math::quadrature::exp_sinh<double>().integrate(
                    [&](double t) { return g(a + t); }, tolerance);
            }
            if (std::isinf(a)) {
                return boost::math::quadrature::exp_sinh<double>().integrate(
                    [&](double t) { return g(b - t); }, tolerance);
            }
            return boost::math::quadrature::tanh_sinh<double>().integrate(g, a, b, tolerance);
        });
    });
}

[[maybe_unused]] bool const enregistres = [] {
    for (auto const& c : numerique_test::batterie()) {
        std::string const nom = c.nom;
        benchmark::RegisterBenchmark(("BM_integre/" + nom).c_str(), BM_integre, c);
        benchmark::RegisterBenchmark(("BM_integre_boost_gauss_kronrod/" + nom).c_str(),
                                     BM_integre_boost_gauss_kronrod, c);
        benchmark::RegisterBenchmark(("BM_integre_boost_tanh_sinh/" + nom).c_str(),
                                     BM_integre_boost_tanh_sinh, c);
    }
    return true;
}();

}  // namespace
