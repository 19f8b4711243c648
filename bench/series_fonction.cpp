// Piecewise functions: |x| as a fonction (two pieces of degree 1, the kink found at 0) against eˣ
// as one series, the function serie handles at its best.

#include <cmath>
#include <random>
#include <vector>

#include "bench/support.hpp"
#include "numerique/series/fonction.hpp"

namespace {

// |x| on [−1, 1] as a fonction (two pieces of degree 1, the kink found at 0) against eˣ as one
// series of 14 coefficients, the function serie handles at its best: construction, and values at
// 10⁶ points spread over [−1, 1].
double valeur_absolue(double x) {
    return std::abs(x);
}

double exponentielle(double x) {
    return std::exp(x);
}

std::vector<double> million_de_points() {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> x(1000000);
    for (double& v : x) {
        v = value(random);
    }
    return x;
}

void BM_fonction_abs(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(numerique::fonction::approxime(valeur_absolue, -1.0, 1.0));
    }
}

void BM_approxime_exp(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(numerique::serie::approxime(exponentielle, -1.0, 1.0));
    }
}

template <class Fonction>
void million(benchmark::State& state, Fonction const& f) {
    std::vector<double> const x = million_de_points();
    std::vector<double> y(x.size());
    for (auto _ : state) {
        f.evalue(x, y);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
}

void BM_fonction_eval_lot(benchmark::State& state) {
    million(state, numerique::fonction::approxime(valeur_absolue, -1.0, 1.0));
}

void BM_serie_exp_eval_lot(benchmark::State& state) {
    million(state, numerique::serie::approxime(exponentielle, -1.0, 1.0));
}

}  // namespace

BENCHMARK(BM_fonction_abs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_approxime_exp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_fonction_eval_lot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_serie_exp_eval_lot)->Unit(benchmark::kMillisecond);

