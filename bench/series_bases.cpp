// Series in the bases beyond Chebyshev: batch evaluation at 10⁶ points (against NumPy's
// legval, hermval and lagval on the same sizes, tests/data/serie_vitesse_numpy.py), conversion
// between bases and division.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "numerique/fils.hpp"
#include "numerique/series/serie.hpp"

namespace {

std::vector<double> uniformes(std::size_t n, double a, double b, unsigned flux) {
    std::mt19937_64 g(flux);
    std::uniform_real_distribution<double> u(a, b);
    std::vector<double> v(n);
    for (double& x : v) {
        x = u(g);
    }
    return v;
}

// N + 1 coefficients uniform in [−1, 1] at 10⁶ points uniform on the window, on the calling thread
// (as NumPy) and, with the /threads rows, on all of them.
void evalue_lot(benchmark::State& state, numerique::famille f, int fils) {
    int const avant = numerique::fils(fils);
    auto const n = static_cast<std::size_t>(state.range(0));
    double const gauche = f == numerique::famille::laguerre ? 0.0 : -1.0;
    numerique::serie const s(f, uniformes(n + 1, -1.0, 1.0, 1));
    std::vector<double> const x = uniformes(1000000, gauche, 1.0, 2);
    std::vector<double> y(x.size());
    for (auto _ : state) {
        s.evalue(x, y);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    numerique::fils(avant);
}

void BM_serie_eval_lot_legendre(benchmark::State& state) {
    evalue_lot(state, numerique::famille::legendre, 1);
}
void BM_serie_eval_lot_hermite(benchmark::State& state) {
    evalue_lot(state, numerique::famille::hermite, 1);
}
void BM_serie_eval_lot_laguerre(benchmark::State& state) {
    evalue_lot(state, numerique::famille::laguerre, 1);
}
void BM_serie_eval_lot_legendre_fils(benchmark::State& state) {
    evalue_lot(state, numerique::famille::legendre, 0);
}

// Chebyshev ↔ Legendre at degree N.
void BM_serie_en_base(benchmark::State& state) {
    auto const n = static_cast<std::size_t>(state.range(0));
    numerique::serie const s(numerique::famille::tchebychev, uniformes(n + 1, -1.0, 1.0, 3));
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.en_base(numerique::famille::legendre));
    }
}

// A Legendre series of degree 2N by one of degree N.
void BM_serie_divise(benchmark::State& state) {
    auto const n = static_cast<std::size_t>(state.range(0));
    numerique::serie const s(numerique::famille::legendre, uniformes(2 * n + 1, -1.0, 1.0, 4));
    numerique::serie const r(numerique::famille::legendre, uniformes(n + 1, -1.0, 1.0, 5));
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.divise(r));
    }
}

}  // namespace

BENCHMARK(BM_serie_eval_lot_legendre)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_serie_eval_lot_hermite)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_serie_eval_lot_laguerre)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_serie_eval_lot_legendre_fils)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_serie_en_base)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_serie_divise)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
