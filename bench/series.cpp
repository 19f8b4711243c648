// Series: Clenshaw beside Boost's Chebyshev series, and the adaptive approximation beside Boost's
// transform.

#include "bench/support.hpp"

namespace {

using namespace numerique_bench;

// A Chebyshev series of degree N by Clenshaw, at one point and at 1000 points of [−1, 1].
constexpr double point_serie = 0.7;

void BM_serie_eval(benchmark::State& state) {
    numerique::serie const s(numerique::famille::tchebychev, random_coefficients(static_cast<int>(state.range(0)), 1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(s(point_serie));
    }
}

// Boost sums c_0/2 + Σ c_k T_k: its c_0 is twice ours, for the same series.
void BM_serie_eval_boost(benchmark::State& state) {
    std::vector<double> c = random_coefficients(static_cast<int>(state.range(0)), 1);
    c[0] = 2.0 * c[0];
    for (auto _ : state) {
        benchmark::DoNotOptimize(boost::math::chebyshev_clenshaw_recurrence(c.data(), c.size(), point_serie));
    }
}

void BM_serie_eval_lot(benchmark::State& state) {
    numerique::serie const s(numerique::famille::tchebychev, random_coefficients(static_cast<int>(state.range(0)), 1));
    std::vector<double> const x = random_coefficients(999, 2);
    std::vector<double> y(x.size());
    for (auto _ : state) {
        s.evalue(x, y);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

double runge(double x) {
    return 1 / (1 + 25 * x * x);
}

// The adaptive approximation of Runge's function to machine precision: 257 samples, 193
// coefficients kept.
void BM_approxime_runge(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(numerique::detail::approxime_tchebychev(runge, -1.0, 1.0));
    }
}

#ifdef NUMERIQUE_BENCH_FFTW
// Boost's transform at the same tolerance, ε: 256 samples (FFTW's DCT-II), 181 coefficients.
void BM_approxime_runge_boost(benchmark::State& state) {
    for (auto _ : state) {
        boost::math::chebyshev_transform<double> const t(runge, -1.0, 1.0,
                                                         std::numeric_limits<double>::epsilon());
        benchmark::DoNotOptimize(t.coefficients().data());
    }
}
BENCHMARK(BM_approxime_runge_boost);
#else
[[maybe_unused]] bool const boost_transform_skipped =
    (std::cerr << "BM_approxime_runge_boost skipped: FFTW (libfftw3-dev) was not found\n", true);
#endif

BENCHMARK(BM_approxime_runge);
BENCHMARK(BM_serie_eval)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_serie_eval_boost)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_serie_eval_lot)->Arg(10)->Arg(100)->Arg(1000);
