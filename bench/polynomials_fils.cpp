// The polynomials' parallel work at one thread and at every thread: long products of doubles and
// complex doubles, and batch evaluation. The ratio of the two rows of one size is what the
// thread count buys; the bits are the same (tests/polynomials/noyaux_test.cpp).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <thread>
#include <vector>

#include "numerique/fils.hpp"
#include "numerique/numbers/complexe.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace {

using numerique::complexe;
using numerique::polynome;

std::vector<double> aleatoires(std::size_t count, unsigned stream, double bas, double haut) {
    std::mt19937_64 random(stream);
    std::uniform_real_distribution<double> value(bas, haut);
    std::vector<double> v(count);
    for (double& x : v) {
        x = value(random);
    }
    return v;
}

polynome<double, double> doubles(int degre, unsigned stream) {
    std::vector<double> const c = aleatoires(static_cast<std::size_t>(degre) + 1, stream, -1.0, 1.0);
    return polynome<double, double>::depuis(std::span<double const>(c));
}

polynome<complexe<double>, complexe<double>> complexes(int degre, unsigned stream) {
    std::vector<double> const parts =
        aleatoires(2 * (static_cast<std::size_t>(degre) + 1), stream, -1.0, 1.0);
    std::vector<complexe<double>> c(static_cast<std::size_t>(degre) + 1);
    for (std::size_t i = 0; i < c.size(); ++i) {
        c[i] = {parts[2 * i], parts[2 * i + 1]};
    }
    return polynome<complexe<double>, complexe<double>>::depuis(std::span<complexe<double> const>(c));
}

// The thread count of the row (its second argument) for the run, the previous one restored.
class fils_du_rang {
public:
    explicit fils_du_rang(benchmark::State const& state)
        : avant(numerique::fils(static_cast<int>(state.range(1)))) {}
    fils_du_rang(fils_du_rang const&) = delete;
    fils_du_rang& operator=(fils_du_rang const&) = delete;
    ~fils_du_rang() { numerique::fils(avant); }

private:
    int avant;
};

void BM_produit_doubles_fils(benchmark::State& state) {
    int const degre = static_cast<int>(state.range(0));
    polynome<double, double> const a = doubles(degre, 1);
    polynome<double, double> const b = doubles(degre, 2);
    fils_du_rang const fils(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a * b);
    }
}

void BM_produit_complexes_fils(benchmark::State& state) {
    int const degre = static_cast<int>(state.range(0));
    auto const a = complexes(degre, 3);
    auto const b = complexes(degre, 4);
    fils_du_rang const fils(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a * b);
    }
}

// Points of [−1, 1]: no power of degree 100 comes near the subnormals.
void BM_evalue_fils(benchmark::State& state) {
    polynome<double, double> const p = doubles(100, 5);
    std::vector<double> const x = aleatoires(static_cast<std::size_t>(state.range(0)), 6, -1.0, 1.0);
    std::vector<double> y(x.size());
    fils_du_rang const fils(state);
    for (auto _ : state) {
        p.evalue(x, y);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
}

// Rows at one thread and at every core of the machine.
void un_et_tous(benchmark::internal::Benchmark* b, std::vector<long> const& tailles) {
    long const tous = static_cast<long>(std::thread::hardware_concurrency());
    b->ArgNames({"n", "fils"});
    for (long const n : tailles) {
        b->Args({n, 1});
        b->Args({n, tous > 1 ? tous : 2});
    }
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(BM_produit_doubles_fils)->Apply([](auto* b) { un_et_tous(b, {1000, 10000, 100000}); });
BENCHMARK(BM_produit_complexes_fils)->Apply([](auto* b) { un_et_tous(b, {1000, 10000}); });
BENCHMARK(BM_evalue_fils)->Apply([](auto* b) { un_et_tous(b, {10000, 10000000}); });
