// Polynomials of doubles and complex fractions beside Boost.Math's polynomial and plain loops: evaluation,
// products, division, roots, fits, and the vector kernels.

#include "bench/support.hpp"

namespace {

using namespace numerique_bench;

// Stream 1 also feeds BM_eval_boost, so at equal degree both evaluate the same coefficients at the
// same point. Building the polynomial is not timed.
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

// Streams 2 and 3 supply the operands here, in BM_product_boost and in BM_product_raw; changing
// them in one place would make the rows multiply different data.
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
        // A product of two polynomials of degree n has 2n + 1 coefficients, 21 for n = 10. The
        // vector is built inside the loop so that its allocation is timed, as the construction of
        // p is in BM_product.
        std::vector<double> p(static_cast<std::size_t>(2 * n) + 1);
        for (int i = 0; i <= 2 * n; ++i) {
            double sum = 0.0;
            // The bounds keep both j and i − j within [0, n]. With n = 10 and i = 15, j runs from
            // 5 to 10 while i − j runs from 10 down to 5.
            for (int j = std::max(0, i - n); j <= std::min(i, n); ++j) {
                sum = sum + l[static_cast<std::size_t>(j)] * r[static_cast<std::size_t>(i - j)];
            }
            p[static_cast<std::size_t>(i)] = sum;
        }
        benchmark::DoNotOptimize(p.data());
        benchmark::ClobberMemory();
    }
}

// Integer-valued complex fractions, whose denominators stay 1 through every sum and product.
void BM_product_complexe_rationnel(benchmark::State& state) {
    using complexe_r = complexe<rationnel>;
    int const n = static_cast<int>(state.range(0));
    // Both operands are created at degree n, then every index from 0 to n is set. At n = 8 the
    // parts of l reach 9 and 8 in magnitude and those of r reach 6 and 1, so a part of one product
    // is at most 9·6 + 8·1 = 62, and a sum of nine stays within 558.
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

// A dividend of degree 2N by a divisor of degree N: N + 1 quotient coefficients, each followed by
// N updates of the remainder.
void BM_division(benchmark::State& state) {
    // For n = 10 this divides degree 20 by degree 10: 11 quotient coefficients and 110 remainder
    // updates. BM_division_boost draws from the same streams, 6 and 7.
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

// The least-squares cubic through N points of [1000, 1001], the case where the abscissae lie far
// from 0.
void BM_ajuste(benchmark::State& state) {
    std::size_t const m = static_cast<std::size_t>(state.range(0));
    std::vector<double> x(m), y(m);
    for (std::size_t i = 0; i < m; ++i) {
        // Dividing by m − 1 puts the last point on 1001 exactly; m must be at least 2, since a
        // single point would give 0/0, a NaN.
        x[i] = 1000.0 + static_cast<double>(i) / static_cast<double>(m - 1);
        // Subtracting 1000 first makes the cosine's argument run from 0 to 7, a little over one
        // period, whatever m is.
        y[i] = std::cos(7.0 * (x[i] - 1000.0));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(numerique::polynome<double>::ajuste(x, y, 3));
    }
}

// Shared frame of the batch evaluations. evaluate(c) is called once, before the timing, and
// returns a callable that owns its polynomial; the loop then times only run(x, y), so variants
// differ solely in how they fill y.
template <class Evaluate>
void eval_at_points(benchmark::State& state, Evaluate evaluate) {
    int const degree = static_cast<int>(state.range(0));
    std::vector<double> const c = random_coefficients(degree, 1);
    std::vector<double> const x = normal_points(degree);
    // Sized here because the callables write y[k] by index and the loop versions never resize it.
    std::vector<double> y(x.size());
    auto const run = evaluate(c);
    for (auto _ : state) {
        run(x, y);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    // Work is counted as points times coefficients: degree 10 means 11 terms for each point.
    per_term(state, x.size() * c.size());
}

// The init-capture stores the polynomial by value in the returned lambda, so it outlives this call
// and is not rebuilt for each batch. All the points go to evalue in a single call.
auto const by_evalue = [](std::vector<double> const& c) {
    return [p = ours(c)](std::vector<double> const& x, std::vector<double>& y) { p.evalue(x, y); };
};

void BM_eval_lot(benchmark::State& state) { eval_at_points(state, by_evalue); }

// Same polynomial type as BM_eval_lot, but called once per point, so comparing the two rows shows
// what the batch call changes.
void BM_eval_boucle(benchmark::State& state) {
    eval_at_points(state, [](std::vector<double> const& c) {
        return [p = ours(c)](std::vector<double> const& x, std::vector<double>& y) {
            for (std::size_t k = 0; k < x.size(); ++k) {
                y[k] = p(x[k]);
            }
        };
    });
}

// The Boost polynomial is called point by point, which makes BM_eval_boucle its closest
// counterpart.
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
    // Selects the kernel for the guard's lifetime. If the selection is refused, SkipWithError
    // keeps the later timed loop from iterating, though the wrapped benchmark still prepares its
    // operands.
    explicit sse2_forced(benchmark::State& state) {
        if (!numerique::detail::force_noyau(numerique::detail::noyau::sse2)) {
            state.SkipWithError("no SSE2 kernel on this processor");
        }
    }
    // Goes back to automatic selection, not to whatever was selected before, so a guard nested in
    // another would cancel the outer choice when it ends.
    ~sse2_forced() { numerique::detail::force_noyau(numerique::detail::noyau::automatique); }
    // A copy would have its own destructor and would end the forced selection while the first
    // guard was still in scope.
    sse2_forced(sse2_forced const&) = delete;
    sse2_forced& operator=(sse2_forced const&) = delete;
};

void BM_product_sse2(benchmark::State& state) {
    // The guard needs a name: an unnamed temporary would be destroyed at the end of its statement,
    // before BM_product ran.
    sse2_forced const forced(state);
    BM_product(state);
}

void BM_eval_lot_sse2(benchmark::State& state) {
    sse2_forced const forced(state);
    BM_eval_lot(state);
}

}  // namespace

BENCHMARK(BM_eval)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_eval_boost)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_product)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_product_boost)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_product_raw)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_product_complexe_rationnel)->Arg(4)->Arg(8);
BENCHMARK(BM_division)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_division_boost)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_racines)->Arg(10)->Arg(50);
BENCHMARK(BM_ajuste)->Arg(1000);
BENCHMARK(BM_eval_lot)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_eval_boucle)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_eval_lot_boost)->Arg(10)->Arg(100)->Arg(1000);
// Same degrees as BM_product, so each row has a counterpart that differs only in the kernel
// selection.
BENCHMARK(BM_product_sse2)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_eval_lot_sse2)->Arg(10)->Arg(100)->Arg(1000);
