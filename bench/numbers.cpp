// Fractions: ours beside Boost.Rational and GMP's mpq_class, one independent operation at a time.

#include "bench/support.hpp"

namespace {

using namespace numerique_bench;

// Small fractions, each operation independent: unreduced fractions chained one into the next
// would leave the int range within a few steps.
struct small_fractions {
    // Parallel arrays: index i of both gives one fraction. A denominator is drawn from 1 to 1000,
    // so it is never zero and the sign sits in the numerator.
    std::vector<int> numerators, denominators;
    explicit small_fractions(unsigned stream) {
        std::mt19937 random(stream);
        std::uniform_int_distribution<int> numerator(-1000, 1000);
        std::uniform_int_distribution<int> denominator(1, 1000);
        // Each pass draws the numerator first, then the denominator, from one generator; swapping
        // the two draws would change the fractions a stream yields.
        for (int i = 0; i < operations; ++i) {
            numerators.push_back(numerator(random));
            denominators.push_back(denominator(random));
        }
    }
    // Passes the same integer pairs through make, so the number types compared receive equal
    // values, and their construction stays outside the timed loop.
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
            // Operands come from the two input vectors, never from result, so magnitudes cannot
            // build up: an unreduced sum has a numerator of at most 1000·1000 + 1000·1000 =
            // 2,000,000 over at most 1,000,000.
            result[i] = operation(a[i], b[i]);
        }
        // Publishing the buffer's address and then clobbering memory forces the stores into result
        // to happen on each pass.
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(a.size()));
}

auto const make_ours = [](int n, int d) { return rationnel(n, d); };

auto const make_boost = [](int n, int d) { return boost::rational<int>(n, d); };

// The two-integer constructor of mpq_class does not reduce, while GMP's arithmetic expects
// canonical operands: 6/4 has to become 3/2 first.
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
    // GMP's operators return an unevaluated expression referring to x and y; naming mpq_class
    // computes the sum here and returns a value.
    fractions<mpq_class>(state, make_mpq, [](mpq_class const& x, mpq_class const& y) { return mpq_class(x + y); });
}

void BM_mpq_mul(benchmark::State& state) {
    fractions<mpq_class>(state, make_mpq, [](mpq_class const& x, mpq_class const& y) { return mpq_class(x * y); });
}

}  // namespace

BENCHMARK(BM_rationnel_add);
BENCHMARK(BM_rationnel_mul);
BENCHMARK(BM_boost_rational_add);
BENCHMARK(BM_boost_rational_mul);
BENCHMARK(BM_mpq_add);
BENCHMARK(BM_mpq_mul);
