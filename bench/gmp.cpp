// Products of polynomials with GMP's rationals, beside FLINT and a plain product in integers.

#include "bench/support.hpp"

namespace {

using namespace numerique_bench;

// Products of polynomials with GMP's rationals as coefficients, of degree N, random numerators
// and denominators of 20 bits; the three benchmarks multiply the same operands.
std::vector<mpq_class> rationnels_aleatoires(int degre, unsigned flux) {
    std::mt19937_64 random(flux);
    std::uniform_int_distribution<long> numerateur(-(1L << 20), 1L << 20);
    std::uniform_int_distribution<long> denominateur(1, 1L << 20);
    std::vector<mpq_class> c(static_cast<std::size_t>(degre) + 1);
    for (mpq_class& x : c) {
        x = mpq_class(mpz_class(numerateur(random)), mpz_class(denominateur(random)));
        x.canonicalize();
    }
    return c;
}

void BM_produit_mpq(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    std::vector<mpq_class> const a = rationnels_aleatoires(n, 1);
    std::vector<mpq_class> const b = rationnels_aleatoires(n, 2);
    auto const l = polynome<mpq_class>::depuis(std::span<mpq_class const>(a));
    auto const r = polynome<mpq_class>::depuis(std::span<mpq_class const>(b));
    for (auto _ : state) {
        polynome<mpq_class> const p = l * r;
        benchmark::DoNotOptimize(p[0].get_mpq_t());
    }
}

// FLINT keeps a rational polynomial as integer coefficients over one common denominator, its
// native form: the conversion is made once, outside the timing.
void BM_produit_flint(benchmark::State& state) {
#ifdef NUMERIQUE_BENCH_FLINT
    int const n = static_cast<int>(state.range(0));
    std::vector<mpq_class> const a = rationnels_aleatoires(n, 1);
    std::vector<mpq_class> const b = rationnels_aleatoires(n, 2);
    fmpq_poly_t l;
    fmpq_poly_t r;
    fmpq_poly_t p;
    fmpq_poly_init(l);
    fmpq_poly_init(r);
    fmpq_poly_init(p);
    for (int i = 0; i <= n; ++i) {
        fmpq_poly_set_coeff_mpq(l, i, a[static_cast<std::size_t>(i)].get_mpq_t());
        fmpq_poly_set_coeff_mpq(r, i, b[static_cast<std::size_t>(i)].get_mpq_t());
    }
    for (auto _ : state) {
        fmpq_poly_mul(p, l, r);
        benchmark::DoNotOptimize(p);
    }
    fmpq_poly_clear(l);
    fmpq_poly_clear(r);
    fmpq_poly_clear(p);
#else
    state.SkipWithError("FLINT (libflint-dev) not found at configuration: no peer to time");
#endif
}

// The same product by the plain formula in integers: each operand over the least common multiple
// of its denominators, (p, q) ↦ Σ pᵢqⱼ in mpz_class one product at a time, then each coefficient
// over the product of the two denominators, reduced once. From and to mpq_class, as
// BM_produit_mpq.
void BM_produit_mpz_commun(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    std::vector<mpq_class> const a = rationnels_aleatoires(n, 1);
    std::vector<mpq_class> const b = rationnels_aleatoires(n, 2);
    auto commun = [](std::vector<mpq_class> const& c, std::vector<mpz_class>& entiers) {
        mpz_class d = 1;
        for (mpq_class const& x : c) {
            mpz_lcm(d.get_mpz_t(), d.get_mpz_t(), x.get_den_mpz_t());
        }
        entiers.resize(c.size());
        for (std::size_t i = 0; i < c.size(); ++i) {
            entiers[i] = c[i].get_num() * (d / c[i].get_den());
        }
        return d;
    };
    std::vector<mpz_class> pa;
    std::vector<mpz_class> pb;
    for (auto _ : state) {
        mpz_class const d = commun(a, pa) * commun(b, pb);
        std::vector<mpz_class> somme(a.size() + b.size() - 1);
        for (std::size_t i = 0; i < pa.size(); ++i) {
            for (std::size_t j = 0; j < pb.size(); ++j) {
                somme[i + j] += pa[i] * pb[j];
            }
        }
        std::vector<mpq_class> p(somme.size());
        for (std::size_t k = 0; k < somme.size(); ++k) {
            p[k] = mpq_class(somme[k], d);
            p[k].canonicalize();
        }
        benchmark::DoNotOptimize(p.data());
    }
}

}  // namespace

BENCHMARK(BM_produit_mpq)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_produit_flint)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_produit_mpz_commun)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
