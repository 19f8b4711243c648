// Exact interpolation and exact products over GMP's rationals, beside FLINT on the same data.
// The data are a formula, not a random stream, so that tests/data/interpolation_exacte.py times
// Python's fractions on exactly these points.
#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#ifdef NUMERIQUE_BENCH_FLINT
#include <flint/fmpq_poly.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_vec.h>
#endif

#include "numerique/fils.hpp"
#include "numerique/interpolation/lagrange.hpp"
#include "numerique/interpolation/noeuds.hpp"
#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/gmp.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace {

using numerique::complexe;
using numerique::lagrange;
using numerique::polynome;

// The j-th of np distinct integers of [−2np, 2np]: 7919 is prime to 4np + 1 at every size
// timed here.
long entier(long j, long np) {
    return (j * 7919) % (4 * np + 1) - 2 * np;
}

// A value with a 12-bit numerator, over a denominator of 1 … 64 (1 for integer data).
mpq_class valeur(long j, bool entiere) {
    long const numerateur =
        static_cast<long>((static_cast<std::uint64_t>(j) * 2654435761U + 12345U) % 8191U) - 4095;
    long const denominateur = entiere ? 1 : 1 + (j * 40503) % 64;
    mpq_class v(numerateur, denominateur);
    v.canonicalize();
    return v;
}

// Abscissae k/3 (or k for integer data), values as above.
void points(long np, bool entiere, std::vector<mpq_class>& x, std::vector<mpq_class>& f) {
    x.clear();
    f.clear();
    for (long j = 0; j < np; ++j) {
        mpq_class t(entier(j, np), entiere ? 1 : 3);
        t.canonicalize();
        x.push_back(t);
        f.push_back(valeur(j, entiere));
    }
}

template <class T>
void interpole(benchmark::State& state, std::vector<T> const& x, std::vector<T> const& f) {
    lagrange<T> l(x.size());
    l.add_points(x);
    l.add_fpoints(f);
    for (auto _ : state) {
        lagrange<T> const p = l.construct();
        benchmark::DoNotOptimize(&p);
    }
}

// Integer abscissae and values, FLINT's data.
void BM_interpole_mpq(benchmark::State& state) {
    std::vector<mpq_class> x;
    std::vector<mpq_class> f;
    points(state.range(0), true, x, f);
    interpole(state, x, f);
}

// Abscissae k/3, values over denominators up to 64: the data of the Python script.
void BM_interpole_mpq_tiers(benchmark::State& state) {
    std::vector<mpq_class> x;
    std::vector<mpq_class> f;
    points(state.range(0), false, x, f);
    interpole(state, x, f);
}

// The same on the complex line (1 + 2i)·k/3, values f + i·f′ with f′ the next point's value.
void BM_interpole_complexe(benchmark::State& state) {
    std::vector<mpq_class> x;
    std::vector<mpq_class> f;
    points(state.range(0), false, x, f);
    std::vector<complexe<mpq_class>> z;
    std::vector<complexe<mpq_class>> g;
    for (std::size_t k = 0; k < x.size(); ++k) {
        z.emplace_back(x[k], mpq_class(2 * x[k]));
        g.emplace_back(f[k], f[(k + 1) % f.size()]);
    }
    interpole(state, z, g);
}

void BM_interpole_flint(benchmark::State& state) {
#ifdef NUMERIQUE_BENCH_FLINT
    long const np = state.range(0);
    std::vector<mpq_class> x;
    std::vector<mpq_class> f;
    points(np, true, x, f);
    fmpz* xs = _fmpz_vec_init(np);
    fmpz* ys = _fmpz_vec_init(np);
    for (long j = 0; j < np; ++j) {
        fmpz_set_mpz(xs + j, x[static_cast<std::size_t>(j)].get_num_mpz_t());
        fmpz_set_mpz(ys + j, f[static_cast<std::size_t>(j)].get_num_mpz_t());
    }
    fmpq_poly_t p;
    fmpq_poly_init(p);
    for (auto _ : state) {
        fmpq_poly_interpolate_fmpz_vec(p, xs, ys, np);
        benchmark::DoNotOptimize(p);
    }
    fmpq_poly_clear(p);
    _fmpz_vec_clear(xs, np);
    _fmpz_vec_clear(ys, np);
#else
    state.SkipWithError("FLINT (libflint-dev) not found at configuration: no peer to time");
#endif
}

// Integer polynomials of degree N with 100-bit coefficients of either sign, as mpq_class over 1.
std::vector<mpq_class> entiers_100_bits(long degre, std::uint64_t graine) {
    std::mt19937_64 g(graine);
    std::vector<mpq_class> c;
    for (long i = 0; i <= degre; ++i) {
        mpz_class m = 0;
        for (int morceau = 0; morceau < 4; ++morceau) {
            m <<= 25;
            m += static_cast<unsigned long>(g() >> 39);
        }
        c.emplace_back((g() & 1) != 0 ? mpz_class(-m) : m);
    }
    return c;
}

void BM_produit_mpz(benchmark::State& state) {
    std::vector<mpq_class> const a = entiers_100_bits(state.range(0), 1);
    std::vector<mpq_class> const b = entiers_100_bits(state.range(0), 2);
    auto const l = polynome<mpq_class>::depuis(std::span<mpq_class const>(a));
    auto const r = polynome<mpq_class>::depuis(std::span<mpq_class const>(b));
    for (auto _ : state) {
        polynome<mpq_class> const p = l * r;
        benchmark::DoNotOptimize(p[0].get_mpq_t());
    }
}

// FLINT's integer polynomials, converted once outside the timing.
void BM_produit_fmpz(benchmark::State& state) {
#ifdef NUMERIQUE_BENCH_FLINT
    long const n = state.range(0);
    std::vector<mpq_class> const a = entiers_100_bits(n, 1);
    std::vector<mpq_class> const b = entiers_100_bits(n, 2);
    fmpz_poly_t l;
    fmpz_poly_t r;
    fmpz_poly_t p;
    fmpz_poly_init(l);
    fmpz_poly_init(r);
    fmpz_poly_init(p);
    fmpz_t c;
    fmpz_init(c);
    for (long i = 0; i <= n; ++i) {
        fmpz_set_mpz(c, a[static_cast<std::size_t>(i)].get_num_mpz_t());
        fmpz_poly_set_coeff_fmpz(l, i, c);
        fmpz_set_mpz(c, b[static_cast<std::size_t>(i)].get_num_mpz_t());
        fmpz_poly_set_coeff_fmpz(r, i, c);
    }
    for (auto _ : state) {
        fmpz_poly_mul(p, l, r);
        benchmark::DoNotOptimize(p);
    }
    fmpz_clear(c);
    fmpz_poly_clear(l);
    fmpz_poly_clear(r);
    fmpz_poly_clear(p);
#else
    state.SkipWithError("FLINT (libflint-dev) not found at configuration: no peer to time");
#endif
}

// The barycentric interpolant through 100 Chebyshev points at 10⁶ points of [−1, 1], on one
// thread or on every thread OpenMP offers (numerique::fils(0)).
void BM_interpole_lot(benchmark::State& state, int fils) {
    int const avant = numerique::fils(fils);
    std::vector<double> const noeuds = numerique::noeuds_tchebychev(100, -1.0, 1.0);
    std::vector<double> f;
    for (double t : noeuds) {
        f.push_back(1 / (1 + 25 * t * t));
    }
    lagrange<double> const l = lagrange<double>::depuis(noeuds, f);
    std::vector<double> const x = numerique::noeuds_equidistants(1000000, -0.999, 0.999);
    for (auto _ : state) {
        std::vector<double> const v = l.interpole(std::span<double const>(x));
        benchmark::DoNotOptimize(v.data());
    }
    numerique::fils(avant);
}

}  // namespace

BENCHMARK_CAPTURE(BM_interpole_lot, threads_1, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_interpole_lot, threads_max, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_interpole_mpq)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_interpole_flint)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_interpole_mpq_tiers)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_interpole_complexe)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_produit_mpz)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_produit_fmpz)->Arg(1000)->Unit(benchmark::kMicrosecond);
