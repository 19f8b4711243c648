// The families' Gauss rules, beside the timings of SciPy's committed in docs/data.

#include "bench/support.hpp"

namespace {

using namespace numerique_bench;

// The N-point Gauss–Legendre rule, nodes and weights, built from nothing each time.
void BM_gauss_legendre(benchmark::State& state) {
    int const np = static_cast<int>(state.range(0));
    for (auto _ : state) {
        numerique::orthogonaux<double> const rule(numerique::famille::legendre, np, 0);
        benchmark::DoNotOptimize(rule.poids().data());
    }
}

// A family's np-point rule through its constructor (integer parameter 0, Gegenbauer λ = 1).
void BM_gauss(benchmark::State& state, numerique::famille f) {
    int const np = static_cast<int>(state.range(0));
    int const param = f == numerique::famille::gegenbauer ? 1 : 0;
    for (auto _ : state) {
        numerique::orthogonaux<double> const rule(f, np, 0, param);
        benchmark::DoNotOptimize(rule.poids().data());
    }
}

// Jacobi with α = 0.3, β = −0.4, the probabilists' Hermite and large parameters, straight from the
// linear-time rule (above 200 points).
void BM_gauss_rapide(benchmark::State& state, numerique::famille f, double alpha, double beta) {
    auto const np = static_cast<std::size_t>(state.range(0));
    std::vector<double> x(np), w(np);
    for (auto _ : state) {
        numerique::detail::regle_gauss_rapide(f, static_cast<int>(np), alpha, beta, x.data(), w.data());
        benchmark::DoNotOptimize(w.data());
    }
}

}  // namespace

BENCHMARK(BM_gauss_legendre)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK_CAPTURE(BM_gauss, legendre, numerique::famille::legendre)
    ->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gauss_rapide, jacobi, numerique::famille::jacobi, 0.3, -0.4)->Name("BM_gauss/jacobi")
    ->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gauss, hermite, numerique::famille::hermite)
    ->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gauss, laguerre, numerique::famille::laguerre)
    ->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gauss, tchebychev, numerique::famille::tchebychev)
    ->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gauss, tchebychev_2, numerique::famille::tchebychev_2)
    ->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gauss, gegenbauer, numerique::famille::gegenbauer)
    ->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gauss_rapide, hermite_e, numerique::famille::hermite_e, 0.0, 0.0)->Name("BM_gauss/hermite_e")
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Large parameters, where the march crosses a long stretch without nodes in steps bounded by the
// parameter.
BENCHMARK_CAPTURE(BM_gauss_rapide, jacobi_20_3, numerique::famille::jacobi, 20.0, 3.0)->Name("BM_gauss/jacobi_20_3")
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gauss_rapide, laguerre_50, numerique::famille::laguerre, 50.0, 0.0)->Name("BM_gauss/laguerre_50")
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gauss_rapide, gegenbauer_1000, numerique::famille::gegenbauer, 1000.0, 0.0)
    ->Name("BM_gauss/gegenbauer_1000")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
