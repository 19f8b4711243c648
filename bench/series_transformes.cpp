// The large Chebyshev transforms of the adaptive approximation: |x| samples 65537 points, the
// finest sampling, and the transforms of 2^12 entries up go to the threads. /1 on the calling
// thread, /0 on every thread fils() allows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "numerique/fils.hpp"
#include "numerique/series/detail/tchebychev.hpp"
#include "numerique/series/serie.hpp"

namespace {

void BM_serie_approxime_abs_fils(benchmark::State& state) {
    int const avant = numerique::fils(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            numerique::serie::approxime([](double x) { return std::abs(x); }, -1.0, 1.0));
    }
    numerique::fils(avant);
}

// The transform alone at N + 1 = 2^k + 1 values.
void BM_coefficients_extremes_fils(benchmark::State& state) {
    int const avant = numerique::fils(static_cast<int>(state.range(1)));
    std::mt19937_64 g(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> v((std::size_t{1} << state.range(0)) + 1);
    for (double& x : v) {
        x = u(g);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(numerique::detail::coefficients_extremes(v));
    }
    numerique::fils(avant);
}

}  // namespace

BENCHMARK(BM_serie_approxime_abs_fils)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_coefficients_extremes_fils)
    ->Args({12, 1})
    ->Args({12, 0})
    ->Args({16, 1})
    ->Args({16, 2})
    ->Args({16, 4})
    ->Args({16, 0})
    ->Args({20, 1})
    ->Args({20, 4})
    ->Args({20, 0})
    ->Unit(benchmark::kMillisecond);
