// The least-squares fit of many points: 10⁵ points of [−1, 1], degree 10, the row set against
// numpy.polyfit on the same data (bench/numpy_ajuste.py).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "numerique/polynomials/polynome.hpp"

namespace {

// x equispaced on [−1, 1], y = cos(7x) + x/3: the data numpy_ajuste.py builds the same way.
void BM_ajuste_grand(benchmark::State& state) {
    std::size_t const m = static_cast<std::size_t>(state.range(0));
    std::vector<double> x(m), y(m);
    for (std::size_t i = 0; i < m; ++i) {
        x[i] = -1.0 + 2.0 * static_cast<double>(i) / static_cast<double>(m - 1);
        y[i] = std::cos(7.0 * x[i]) + x[i] / 3.0;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(numerique::polynome<double>::ajuste(x, y, static_cast<int>(state.range(1))));
    }
}

}  // namespace

BENCHMARK(BM_ajuste_grand)->Args({100000, 10})->Unit(benchmark::kMillisecond);
