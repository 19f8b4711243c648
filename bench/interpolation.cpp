// Interpolation: the demonstration, construct() and the barycentric evaluation.

#include "bench/support.hpp"

namespace {

using namespace numerique_bench;

// A stream that discards what it is given, as the demonstration's output would cost nothing.
struct discard : std::streambuf {
    int overflow(int c) override { return c; }
};

void BM_demo(benchmark::State& state) {
    double const x[3] = {-0.1, 0.0, 0.1};
    discard sink;
    std::ostream out(&sink);
    for (auto _ : state) {
        double const y[3] = {std::sin(-0.1), std::sin(0.0), std::sin(0.1)};
        numerique::lagrange<double> interpolant(3);
        interpolant.add_points(x, 3);
        interpolant.add_fpoints(y, 3);
        interpolant.construct();
        out << " Polynome d'interpolation: " << interpolant << '\n';
        out << "Erreur : " << std::abs(std::sin(-0.027) - interpolant(-0.027)) << '\n';
    }
}

// Lagrange interpolation of the Runge function on N Chebyshev points: the construction of the
// monomial coefficients (O(N³): from four points the least-squares solve of ajuste at degree
// N − 1), and one barycentric evaluation (O(N), the weights being prepared by add_points).
numerique::lagrange<double> runge_interpolant(int np) {
    std::vector<double> const x = numerique::noeuds_tchebychev(np, -1.0, 1.0);
    std::vector<double> f;
    for (double xk : x) {
        f.push_back(1.0 / (1.0 + 25.0 * xk * xk));
    }
    numerique::lagrange<double> l(np);
    l.add_points(x);
    l.add_fpoints(f);
    return l;
}

void BM_lagrange_construct(benchmark::State& state) {
    numerique::lagrange<double> l = runge_interpolant(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(l.construct());
    }
}

void BM_interpole(benchmark::State& state) {
    numerique::lagrange<double> const l = runge_interpolant(static_cast<int>(state.range(0)));
    double x = 0.123;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(l.interpole(x));
    }
}

}  // namespace

BENCHMARK(BM_demo);
BENCHMARK(BM_lagrange_construct)->Arg(3)->Arg(10)->Arg(50)->Arg(200);
BENCHMARK(BM_interpole)->Arg(10)->Arg(100)->Arg(1000);
