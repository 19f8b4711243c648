// The families' Gauss rules: the 100-point rules beside SciPy's roots_* (whose timings are in
// docs/data/scipy_gauss_timing.txt, from docs/scripts/scipy_gauss_timing.py: Jacobi (0.3, −0.4),
// Gegenbauer λ = 0.75, Laguerre α = 0), Chebyshev T beside U at 10^6 points, and the large rules on
// one thread and on all of them.

#include <benchmark/benchmark.h>

#include "numerique/familles/orthogonaux.hpp"
#include "numerique/fils.hpp"

namespace {

using numerique::famille;

void BM_regle(benchmark::State& state, famille f, double alpha, double beta) {
    int const np = static_cast<int>(state.range(0));
    for (auto _ : state) {
        numerique::orthogonaux<double> const rule(f, np, 0, alpha, beta);
        benchmark::DoNotOptimize(rule.poids().data());
    }
}

// The same rule with the library's threads set to 1, or left to OpenMP (every core).
void BM_regle_fils(benchmark::State& state, famille f, int fils) {
    int const np = static_cast<int>(state.range(0));
    int const avant = numerique::fils(fils);
    for (auto _ : state) {
        numerique::orthogonaux<double> const rule(f, np, 0);
        benchmark::DoNotOptimize(rule.poids().data());
    }
    state.counters["fils"] = numerique::fils_actifs();
    numerique::fils(avant);
}

}  // namespace

BENCHMARK_CAPTURE(BM_regle, jacobi, famille::jacobi, 0.3, -0.4)->Name("BM_regle_100/jacobi")->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_regle, gegenbauer, famille::gegenbauer, 0.75, 0.0)->Name("BM_regle_100/gegenbauer")->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_regle, hermite, famille::hermite, 0.0, 0.0)->Name("BM_regle_100/hermite")->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_regle, hermite_e, famille::hermite_e, 0.0, 0.0)->Name("BM_regle_100/hermite_e")->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_regle, laguerre, famille::laguerre, 0.0, 0.0)->Name("BM_regle_100/laguerre")->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_regle, tchebychev, famille::tchebychev, 0.0, 0.0)->Name("BM_regle_tu/tchebychev")->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_regle, tchebychev_2, famille::tchebychev_2, 0.0, 0.0)->Name("BM_regle_tu/tchebychev_2")->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_regle_fils, un, famille::legendre, 1)->Name("BM_gauss_legendre_fils/threads:1")->Arg(10000000)->Arg(100000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_regle_fils, max, famille::legendre, 0)->Name("BM_gauss_legendre_fils/threads:max")->Arg(10000000)->Arg(100000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_regle_fils, un, famille::tchebychev, 1)->Name("BM_gauss_tchebychev_fils/threads:1")->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_regle_fils, max, famille::tchebychev, 0)->Name("BM_gauss_tchebychev_fils/threads:max")->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();
