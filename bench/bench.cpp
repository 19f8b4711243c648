// Our polynomials and fractions side by side with Boost.Math's polynomial, Boost.Rational, GMP's
// mpq_class and plain loops. The benchmark names are compared from one run to the next.
#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <boost/math/special_functions/chebyshev.hpp>
#include <boost/math/tools/polynomial.hpp>
#include <boost/rational.hpp>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <limits>
#include <ostream>
#include <random>
#include <streambuf>
#include <vector>

#ifdef NUMERIQUE_BENCH_FLINT
#include <flint/fmpq_poly.h>
#endif

#include "numerique/interpolation/gauss_rapide.hpp"
#include "numerique/interpolation/lagrange.hpp"
#include "numerique/interpolation/noeuds.hpp"
#include "numerique/interpolation/orthogonaux.hpp"
#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/gmp.hpp"
#include "numerique/numbers/rationnel.hpp"
#include "numerique/polynomials/polynome.hpp"
#include "numerique/series/fonction.hpp"
#include "numerique/series/serie.hpp"
#include "numerique/series/tchebychev.hpp"

#ifdef NUMERIQUE_BENCH_FFTW
#include <boost/math/special_functions/chebyshev_transform.hpp>
#endif

namespace {

using numerique::complexe;
using numerique::polynome;
using numerique::rationnel;

// Near 1 so that no power of degree 10000 becomes subnormal and the processor's subnormal
// penalty is not what is measured.
constexpr double point = 0.9999;
constexpr int operations = 1000;

std::vector<double> random_coefficients(int degree, unsigned stream) {
    std::mt19937_64 random(stream);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> c(static_cast<std::size_t>(degree) + 1);
    for (double& x : c) {
        x = value(random);
    }
    return c;
}

polynome<double, double> ours(std::vector<double> const& c) {
    polynome<double, double> p(static_cast<int>(c.size()) - 1);
    for (std::size_t i = 0; i < c.size(); ++i) {
        p.set(c[i], static_cast<int>(i));
    }
    return p;
}

boost::math::tools::polynomial<double> boosts(std::vector<double> const& c) {
    return boost::math::tools::polynomial<double>(c.begin(), c.end());
}

void BM_eval(benchmark::State& state) {
    polynome<double, double> const p = ours(random_coefficients(static_cast<int>(state.range(0)), 1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(p(point));
    }
}

void BM_eval_boost(benchmark::State& state) {
    auto const p = boosts(random_coefficients(static_cast<int>(state.range(0)), 1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(p(point));
    }
}

void BM_product(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    polynome<double, double> const l = ours(random_coefficients(n, 2));
    polynome<double, double> const r = ours(random_coefficients(n, 3));
    for (auto _ : state) {
        polynome<double, double> p = l * r;
        benchmark::DoNotOptimize(p);
    }
}

void BM_product_boost(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    auto const l = boosts(random_coefficients(n, 2));
    auto const r = boosts(random_coefficients(n, 3));
    for (auto _ : state) {
        auto p = l * r;
        benchmark::DoNotOptimize(p);
    }
}

// The floor: the (N + 1)² products of the schoolbook method, each coefficient accumulated from
// +0.0 in our order, into a fresh vector.
void BM_product_raw(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    std::vector<double> const l = random_coefficients(n, 2);
    std::vector<double> const r = random_coefficients(n, 3);
    for (auto _ : state) {
        std::vector<double> p(static_cast<std::size_t>(2 * n) + 1);
        for (int i = 0; i <= 2 * n; ++i) {
            double sum = 0.0;
            for (int j = std::max(0, i - n); j <= std::min(i, n); ++j) {
                sum = sum + l[static_cast<std::size_t>(j)] * r[static_cast<std::size_t>(i - j)];
            }
            p[static_cast<std::size_t>(i)] = sum;
        }
        benchmark::DoNotOptimize(p.data());
        benchmark::ClobberMemory();
    }
}

// Small fractions, each operation independent: unreduced fractions chained one into the next
// would leave the int range within a few steps.
struct small_fractions {
    std::vector<int> numerators, denominators;
    explicit small_fractions(unsigned stream) {
        std::mt19937 random(stream);
        std::uniform_int_distribution<int> numerator(-1000, 1000);
        std::uniform_int_distribution<int> denominator(1, 1000);
        for (int i = 0; i < operations; ++i) {
            numerators.push_back(numerator(random));
            denominators.push_back(denominator(random));
        }
    }
    template <class F>
    std::vector<F> as(auto make) const {
        std::vector<F> values;
        for (std::size_t i = 0; i < numerators.size(); ++i) {
            values.push_back(make(numerators[i], denominators[i]));
        }
        return values;
    }
};

template <class F, class Make, class Operation>
void fractions(benchmark::State& state, Make make, Operation operation) {
    std::vector<F> const a = small_fractions(4).as<F>(make);
    std::vector<F> const b = small_fractions(5).as<F>(make);
    std::vector<F> result(a.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            result[i] = operation(a[i], b[i]);
        }
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(a.size()));
}

auto const make_ours = [](int n, int d) { return rationnel(n, d); };
auto const make_boost = [](int n, int d) { return boost::rational<int>(n, d); };
auto const make_mpq = [](int n, int d) {
    mpq_class q(n, d);
    q.canonicalize();
    return q;
};
auto const add = [](auto const& x, auto const& y) { return x + y; };
auto const multiply = [](auto const& x, auto const& y) { return x * y; };

void BM_rationnel_add(benchmark::State& state) { fractions<rationnel>(state, make_ours, add); }
void BM_rationnel_mul(benchmark::State& state) { fractions<rationnel>(state, make_ours, multiply); }
void BM_boost_rational_add(benchmark::State& state) { fractions<boost::rational<int>>(state, make_boost, add); }
void BM_boost_rational_mul(benchmark::State& state) { fractions<boost::rational<int>>(state, make_boost, multiply); }
void BM_mpq_add(benchmark::State& state) {
    fractions<mpq_class>(state, make_mpq, [](mpq_class const& x, mpq_class const& y) { return mpq_class(x + y); });
}
void BM_mpq_mul(benchmark::State& state) {
    fractions<mpq_class>(state, make_mpq, [](mpq_class const& x, mpq_class const& y) { return mpq_class(x * y); });
}

// Integer-valued complex fractions, whose denominators stay 1 through every sum and product.
void BM_product_complexe_rationnel(benchmark::State& state) {
    using complexe_r = complexe<rationnel>;
    int const n = static_cast<int>(state.range(0));
    polynome<complexe_r, complexe_r> l(n), r(n);
    for (int i = 0; i <= n; ++i) {
        l.set(complexe_r(rationnel(i + 1, 1), rationnel(-i, 1)), i);
        r.set(complexe_r(rationnel(2 - i, 1), rationnel(1, 1)), i);
    }
    for (auto _ : state) {
        auto p = l * r;
        benchmark::DoNotOptimize(p);
    }
}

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

// A dividend of degree 2N by a divisor of degree N: N + 1 quotient coefficients, each followed by
// N updates of the remainder.
void BM_division(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    polynome<double, double> const p = ours(random_coefficients(2 * n, 6));
    polynome<double, double> const q = ours(random_coefficients(n, 7));
    for (auto _ : state) {
        polynome<double, double> quotient = p / q;
        benchmark::DoNotOptimize(quotient);
    }
}

void BM_division_boost(benchmark::State& state) {
    int const n = static_cast<int>(state.range(0));
    auto const p = boosts(random_coefficients(2 * n, 6));
    auto const q = boosts(random_coefficients(n, 7));
    for (auto _ : state) {
        auto quotient = p / q;
        benchmark::DoNotOptimize(quotient);
    }
}

// Random real coefficients of degree N.
void BM_racines(benchmark::State& state) {
    polynome<double, double> const p = ours(random_coefficients(static_cast<int>(state.range(0)), 8));
    for (auto _ : state) {
        auto racines = p.racines();
        benchmark::DoNotOptimize(racines.data());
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

// The least-squares cubic through N points of [1000, 1001], the case where the abscissae lie far
// from 0.
void BM_ajuste(benchmark::State& state) {
    std::size_t const m = static_cast<std::size_t>(state.range(0));
    std::vector<double> x(m), y(m);
    for (std::size_t i = 0; i < m; ++i) {
        x[i] = 1000.0 + static_cast<double>(i) / static_cast<double>(m - 1);
        y[i] = std::cos(7.0 * (x[i] - 1000.0));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(numerique::polynome<double>::ajuste(x, y, 3));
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

// ---- Vector kernels: evaluation at many points, and the SSE2 kernel forced

// 1000 points in [−1, 1] whose powers up to the degree stay normal: the processor's subnormal
// penalty is not what is measured.
std::vector<double> normal_points(int degree) {
    std::mt19937_64 random(6);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> x;
    while (x.size() < 1000) {
        double const v = value(random);
        if (std::pow(std::abs(v), degree) > 1e-290) {
            x.push_back(v);
        }
    }
    return x;
}

// The time per term and point, the figure to set against the processor's peak.
void per_term(benchmark::State& state, std::size_t terms) {
    state.counters["per_term"] = benchmark::Counter(static_cast<double>(terms),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

template <class Evaluate>
void eval_at_points(benchmark::State& state, Evaluate evaluate) {
    int const degree = static_cast<int>(state.range(0));
    std::vector<double> const c = random_coefficients(degree, 1);
    std::vector<double> const x = normal_points(degree);
    std::vector<double> y(x.size());
    auto const run = evaluate(c);
    for (auto _ : state) {
        run(x, y);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    per_term(state, x.size() * c.size());
}

auto const by_evalue = [](std::vector<double> const& c) {
    return [p = ours(c)](std::vector<double> const& x, std::vector<double>& y) { p.evalue(x, y); };
};

void BM_eval_lot(benchmark::State& state) { eval_at_points(state, by_evalue); }

void BM_eval_boucle(benchmark::State& state) {
    eval_at_points(state, [](std::vector<double> const& c) {
        return [p = ours(c)](std::vector<double> const& x, std::vector<double>& y) {
            for (std::size_t k = 0; k < x.size(); ++k) {
                y[k] = p(x[k]);
            }
        };
    });
}

void BM_eval_lot_boost(benchmark::State& state) {
    eval_at_points(state, [](std::vector<double> const& c) {
        return [p = boosts(c)](std::vector<double> const& x, std::vector<double>& y) {
            for (std::size_t k = 0; k < x.size(); ++k) {
                y[k] = p(x[k]);
            }
        };
    });
}

// The kernels of x86-64's baseline, as a processor without AVX2 runs them.
// A processor without the SSE2 kernels (not x86-64) reports the benchmark as skipped instead of
// timing the portable loop under this name.
struct sse2_forced {
    explicit sse2_forced(benchmark::State& state) {
        if (!numerique::detail::force_noyau(numerique::detail::noyau::sse2)) {
            state.SkipWithError("no SSE2 kernel on this processor");
        }
    }
    ~sse2_forced() { numerique::detail::force_noyau(numerique::detail::noyau::automatique); }
    sse2_forced(sse2_forced const&) = delete;
    sse2_forced& operator=(sse2_forced const&) = delete;
};

void BM_product_sse2(benchmark::State& state) {
    sse2_forced const forced(state);
    BM_product(state);
}

void BM_eval_lot_sse2(benchmark::State& state) {
    sse2_forced const forced(state);
    BM_eval_lot(state);
}

// The N-point Gauss–Legendre rule, nodes and weights, built from nothing each time.
void BM_gauss_legendre(benchmark::State& state) {
    int const np = static_cast<int>(state.range(0));
    for (auto _ : state) {
        numerique::orthogonaux<double> const rule(numerique::famille::legendre, np, 0);
        benchmark::DoNotOptimize(rule.poids().data());
    }
}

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

BENCHMARK(BM_fonction_abs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_approxime_exp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_fonction_eval_lot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_serie_exp_eval_lot)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_eval)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_eval_boost)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_product)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_product_boost)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_product_raw)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_rationnel_add);
BENCHMARK(BM_rationnel_mul);
BENCHMARK(BM_boost_rational_add);
BENCHMARK(BM_boost_rational_mul);
BENCHMARK(BM_mpq_add);
BENCHMARK(BM_mpq_mul);
BENCHMARK(BM_product_complexe_rationnel)->Arg(4)->Arg(8);
BENCHMARK(BM_demo);
BENCHMARK(BM_division)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_division_boost)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_racines)->Arg(10)->Arg(50);
BENCHMARK(BM_lagrange_construct)->Arg(3)->Arg(10)->Arg(50)->Arg(200);
BENCHMARK(BM_ajuste)->Arg(1000);
BENCHMARK(BM_interpole)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_eval_lot)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_eval_boucle)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_eval_lot_boost)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_product_sse2)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_eval_lot_sse2)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_gauss_legendre)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_produit_mpq)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_produit_flint)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_produit_mpz_commun)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_serie_eval)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_serie_eval_boost)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_serie_eval_lot)->Arg(10)->Arg(100)->Arg(1000);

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

BENCHMARK_MAIN();
