// The vector kernels of the products and evaluations of doubles, each forced in turn and the one
// the processor chooses, against the scalar sequences they must reproduce bit for bit.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "numerique/familles/orthogonaux.hpp"
#include "numerique/fils.hpp"
#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/rationnel.hpp"
#include "numerique/polynomials/polynome.hpp"
#include "tests/support.hpp"

namespace {

using numerique::complexe;
using numerique::polynome;
using numerique::rationnel;
using numerique::detail::noyau;
using numerique_test::bits_or_nan;
using numerique_test::coefficient_bits;

using poly = polynome<double, double>;

using numerique_test::make;

constexpr double inf = std::numeric_limits<double>::infinity();

std::string name(noyau k) {
    switch (k) {
        case noyau::automatique:
            return "Dispatched";
        case noyau::avx2:
            return "Avx2";
        case noyau::sse2:
            return "Sse2";
        case noyau::portable:
            return "Portable";
    }
    return "";
}

}  // namespace

// The kernel's name in the test names and messages.
namespace numerique::detail {
void PrintTo(noyau k, std::ostream* out) {
    *out << name(k);
}
}  // namespace numerique::detail

namespace {

// Each test runs with one kernel forced, and gives the choice back to the processor after.
class Noyau : public testing::TestWithParam<noyau> {
protected:
    void SetUp() override {
        if (!numerique::detail::force_noyau(GetParam())) {
            GTEST_SKIP() << name(GetParam()) << " cannot run on this processor";
        }
    }
    void TearDown() override { numerique::detail::force_noyau(noyau::automatique); }
};

INSTANTIATE_TEST_SUITE_P(Kernels, Noyau,
                         testing::Values(noyau::automatique, noyau::avx2, noyau::sse2, noyau::portable),
                         [](testing::TestParamInfo<noyau> const& kernel) { return name(kernel.param); });

// Finite doubles of every kind a sum can meet: signed zeros, subnormals, the extremes, values
// whose products overflow to infinities inside a sum (and whose infinities of both signs then
// give NaNs), small integers whose sums cancel exactly, and plain random values.
constexpr double specials[] = {0.0,     -0.0,     DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MIN, -DBL_MIN, DBL_MIN / 3,
                               DBL_MAX, -DBL_MAX, 1e300,        -1e300,        1e-300,  -1e-300,  1.0,
                               -1.0,    2.0,      -2.0,         0.5,           -0.5};

std::vector<double> operand(std::mt19937_64& random, int degree, int special_share) {
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> c(static_cast<std::size_t>(degree) + 1);
    for (double& x : c) {
        x = percent(random) < special_share ? specials[random() % std::size(specials)] : value(random);
    }
    return c;
}

// The complete-term sequence (every product, appended zeros included) against the product of
// the forced kernel, both into arrays of zeros.
testing::AssertionResult same_product(std::vector<double> const& l, std::vector<double> const& r) {
    int const nl = static_cast<int>(l.size()) - 1;
    int const nr = static_cast<int>(r.size()) - 1;
    std::vector<double> expected(l.size() + r.size() - 1);
    std::vector<double> product(expected.size());
    numerique::detail::produit_complet(l.data(), nl, r.data(), nr, expected.data());
    numerique::detail::produit_doubles(l.data(), nl, r.data(), nr, product.data());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (bits_or_nan(product[i]) != bits_or_nan(expected[i])) {
            return testing::AssertionFailure() << nl << " x " << nr << ", coefficient " << i << ": "
                                               << product[i] << " instead of " << expected[i];
        }
    }
    return testing::AssertionSuccess();
}

// Every pair of degrees up to 130 crosses each block size (8, 16, 24, 48 coefficients), the
// switch to large blocks at 96 and the end of the scalar loop.
TEST_P(Noyau, ProductOfEveryPairOfDegreesUpTo130HasTheBitsOfTheCompleteSequence) {
    std::mt19937_64 random(13);
    for (int nl = 0; nl <= 130; ++nl) {
        for (int nr = 0; nr <= 130; ++nr) {
            ASSERT_TRUE(same_product(operand(random, nl, 10), operand(random, nr, 10)));
        }
    }
}

// Powers of two and their neighbours, with operands of their own scale and short ones; very
// unequal operands (the short one broadcast on either side); the longest pair, whose copies
// no longer fit on the stack.
TEST_P(Noyau, ProductOfLongAndUnequalOperandsHasTheBitsOfTheCompleteSequence) {
    std::mt19937_64 random(17);
    // 50 × 3000 and 90 × 1990: a short operand long enough for its group offsets to run past the
    // padded copies' end, were the offset not taken first.
    std::vector<std::pair<int, int>> pairs = {{1000, 3},    {3, 1000},  {5, 1000},  {1000, 5},
                                              {2047, 2048}, {50, 3000}, {3000, 50}, {90, 1990}};
    for (int power = 128; power <= 1024; power *= 2) {
        for (int const n : {power - 1, power, power + 1}) {
            for (int const m : {0, 1, 2, 3, 15, 16, 17, n - 1, n, n + 1}) {
                pairs.emplace_back(n, m);
                pairs.emplace_back(m, n);
            }
        }
    }
    for (auto const& [nl, nr] : pairs) {
        ASSERT_TRUE(same_product(operand(random, nl, 5), operand(random, nr, 5)));
    }
}

// Operands made only of special values, where signed zeros, overflows and cancellations are
// the rule rather than the exception.
TEST_P(Noyau, ProductOfSpecialValuesHasTheBitsOfTheCompleteSequence) {
    std::mt19937_64 random(19);
    int const degrees[] = {0, 1, 2, 7, 8, 9, 15, 16, 17, 23, 24, 25, 47, 48, 49, 95, 96, 97, 130, 300};
    for (int const nl : degrees) {
        for (int const nr : degrees) {
            ASSERT_TRUE(same_product(operand(random, nl, 100), operand(random, nr, 100)));
        }
    }
}

// Exact cancellations: (1 + x + x² + …)·(1 − x + x² − …) has every odd coefficient a sum of
// 1s and −1s that ends at +0.0; and −0.0 times 1 is −0.0, which the sum from +0.0 turns into
// +0.0. The accumulators must give +0.0 in both, whatever their padding adds.
TEST_P(Noyau, ProductOfCancellingOperandsHasPositiveZeros) {
    for (int const n : {0, 5, 40, 100, 200}) {
        std::vector<double> const ones(static_cast<std::size_t>(n) + 1, 1.0);
        std::vector<double> alternating = ones;
        for (std::size_t i = 1; i < alternating.size(); i += 2) {
            alternating[i] = -1.0;
        }
        std::vector<double> const negative_zeros(ones.size(), -0.0);
        ASSERT_TRUE(same_product(ones, alternating));
        ASSERT_TRUE(same_product(alternating, ones));
        ASSERT_TRUE(same_product(negative_zeros, ones));
        ASSERT_TRUE(same_product(ones, negative_zeros));
    }
}

// The polynomial's own product reaches the kernels with its interval and degree.
TEST_P(Noyau, PolynomialProductUsesTheKernels) {
    std::mt19937_64 random(23);
    std::vector<double> const l = operand(random, 150, 0);
    std::vector<double> const r = operand(random, 120, 0);
    numerique_test::fields<double> const p(make(l, 1.0, 2.0) * make(r));
    std::vector<double> expected(l.size() + r.size() - 1);
    numerique::detail::produit_complet(l.data(), 150, r.data(), 120, expected.data());
    ASSERT_EQ(p.degree(), 270);
    EXPECT_EQ(p.lower(), 1.0);
    EXPECT_EQ(p.upper(), 2.0);
    for (int i = 0; i <= 270; ++i) {
        ASSERT_EQ(bits_or_nan(p[i]), bits_or_nan(expected[static_cast<std::size_t>(i)])) << i;
    }
}

// Points of every kind: signed zeros, subnormals, infinities, NaN, powers that overflow, and
// plain ones on both sides of 1.
std::vector<double> points(std::size_t count) {
    std::vector<double> x = {0.0,    -0.0, DBL_TRUE_MIN, -DBL_MIN / 5, inf,   -inf,  std::nan(""), 1e300,
                             -1e300, 1.0,  -1.0,         1e-300,       0.999, 1.001, -2.5};
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> value(-1.5, 1.5);
    while (x.size() < count) {
        x.push_back(value(random));
    }
    x.resize(count);
    return x;
}

constexpr std::size_t point_counts[] = {0, 1, 2, 11, 12, 13, 23, 24, 25, 47, 48, 49, 100};

// Counts that cross the groups of 12 and 24 points, with every degree up to 12 and longer ones,
// random coefficients and coefficients all special. The sum starts at +0.0, so that −0.0 and
// −0.0 + 1·x at x = −0.0 are +0.0.
TEST_P(Noyau, BatchEvaluationGivesTheBitsOfEachEvaluation) {
    std::mt19937_64 random(31);
    std::vector<poly> polynomials = {poly(-1), make<double>({-0.0}), make<double>({-0.0, 1.0})};
    for (int const degree : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 31, 100, 1000}) {
        polynomials.push_back(make(operand(random, degree, 10)));
        polynomials.push_back(make(operand(random, degree, 100)));
    }
    for (poly const& p : polynomials) {
        int const degree = numerique_test::degree(p);
        for (std::size_t const count : point_counts) {
            std::vector<double> const x = points(count);
            std::vector<double> y(count, 42.0);
            p.evalue(x, y);
            for (std::size_t k = 0; k < count; ++k) {
                ASSERT_EQ(bits_or_nan(y[k]), bits_or_nan(p(x[k])))
                    << "degree " << degree << ", " << count << " points, x = " << x[k];
            }
        }
    }
}

// At ±∞ the value is the limit, which the ascending sum misses: 1 + 2x + 3x² at −∞ would be
// (1 − ∞) + ∞ = NaN, and 1 + 0·x + x² at +∞ would meet 0·∞. The expected values are the limits
// themselves: the sign of the highest non-zero term times ∞, the constant when only it is
// non-zero, +0.0 when nothing is; NaN at NaN whatever the degree. With infinite coefficients
// the terms' limits are summed, so ∞ − x has no limit at +∞. Each point sits in a full group of
// the kernel and in the padded last one, and the families' members are polynomials like these.
TEST_P(Noyau, ValuesAtInfinityAndNaNAreTheLimits) {
    double const nan = std::nan("");
    struct cas {
        poly p;
        double x;
        double limite;
    };
    std::vector<cas> const cases = {
        {make<double>({1.0, 2.0, 3.0}), -inf, inf},
        {make<double>({1.0, 2.0, 3.0}), inf, inf},
        {make<double>({1.0, 2.0, -3.0}), -inf, -inf},
        {make<double>({1.0, -2.0, 3.0, 4.0}), -inf, -inf},
        {make<double>({1.0, 0.0, 0.0, -4.0}), -inf, inf},
        {make<double>({1.0, 0.0, 1.0}), inf, inf},
        {make<double>({-1.0, DBL_TRUE_MIN}), -inf, -inf},
        {make<double>({1e300, -1e300, 1e-300, 0.0, 0.0}), inf, inf},
        {make<double>({5.0, 0.0, 0.0}), -inf, 5.0},
        {make<double>({-5.0}), inf, -5.0},
        {make<double>({0.0, -0.0, 0.0}), -inf, 0.0},
        {make<double>({-0.0}), inf, 0.0},
        {poly(-1), inf, 0.0},
        {make<double>({inf, 1.0}), inf, inf},
        {make<double>({1.0, -inf}), -inf, inf},
        {make<double>({inf, -1.0}), inf, nan},
        {make<double>({nan, 0.0, 1.0}), inf, nan},
        {make<double>({5.0}), nan, nan},
        {make<double>({0.0}), nan, nan},
        {poly(-1), nan, nan},
        {make<double>({1.0, 2.0, 3.0}), nan, nan},
        {numerique::orthogonaux<double>(numerique::famille::legendre, 1, 3), -inf, -inf},
        {numerique::orthogonaux<double>(numerique::famille::hermite, 1, 4), -inf, inf},
        {numerique::orthogonaux<double>(numerique::famille::laguerre, 1, 3), inf, -inf},
    };
    for (cas const& c : cases) {
        int const degree = numerique_test::degree(c.p);
        EXPECT_EQ(bits_or_nan(c.p(c.x)), bits_or_nan(c.limite)) << "degree " << degree << " at " << c.x;
        for (std::size_t const count : {std::size_t{24}, std::size_t{37}}) {
            std::vector<double> x = points(count);
            x[5] = c.x;
            x[count - 1] = c.x;
            std::vector<double> const y = c.p.evalue(x);
            EXPECT_EQ(bits_or_nan(y[5]), bits_or_nan(c.limite)) << "degree " << degree << ", " << count;
            EXPECT_EQ(bits_or_nan(y[count - 1]), bits_or_nan(c.limite)) << "degree " << degree << ", " << count;
        }
    }
    // Finite points keep the ascending sum: 1 + 2x + 3x² at −1e200 overflows to +∞ there too.
    EXPECT_EQ(make<double>({1.0, 2.0, 3.0})(-1e200), inf);
}

TEST_P(Noyau, ConcurrentProductsAndEvaluationsGiveTheSameBits) {
    std::mt19937_64 random(37);
    // Degree 300: copies on the stack of each thread; 1100: in an allocation of their own.
    std::vector<poly> operands;
    for (int const degree : {300, 300, 1100, 1100}) {
        operands.push_back(make(operand(random, degree, 5)));
    }
    std::vector<std::uint64_t> const first = coefficient_bits(operands[0] * operands[1]);
    std::vector<std::uint64_t> const second = coefficient_bits(operands[2] * operands[3]);
    std::vector<double> const x = points(100);
    std::vector<double> const values = operands[0].evalue(x);
    std::vector<std::thread> threads;
    std::vector<int> faults(4, 0);
    for (std::size_t t = 0; t < faults.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round) {
                faults[t] += coefficient_bits(operands[0] * operands[1]) != first;
                faults[t] += coefficient_bits(operands[2] * operands[3]) != second;
                std::vector<double> const y = operands[0].evalue(x);
                for (std::size_t k = 0; k < x.size(); ++k) {
                    faults[t] += bits_or_nan(y[k]) != bits_or_nan(values[k]);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(faults, std::vector<int>(4, 0));
}

// The library's thread count for one scope, restored after.
class avec_fils {
public:
    explicit avec_fils(int k) : avant(numerique::fils(k)) {}
    avec_fils(avec_fils const&) = delete;
    avec_fils& operator=(avec_fils const&) = delete;
    ~avec_fils() { numerique::fils(avant); }

private:
    int avant;
};

template <class V>
bool same_memory(V const& a, V const& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
}

// Products from degree about 10³ and batch evaluations from about 10⁴ points share their work
// among threads: at 1, 2 and every thread the memory of the result is the same, for each kernel,
// both operand orders (the broadcast operand changes), a product with an infinite coefficient
// (the scalar path) and complex doubles. Sizes are past one piece each, with a last block and a
// last group of points that are partial.
TEST_P(Noyau, LargeWorkHasTheSameBitsAtEveryThreadCount) {
    using complexe_d = complexe<double>;
    std::mt19937_64 random(43);
    std::vector<double> const va = operand(random, 2999, 5);
    std::vector<double> const vb = operand(random, 2001, 5);
    poly const a = make(va);
    poly const b = make(vb);
    std::vector<double> with_infinity = operand(random, 1500, 0);
    with_infinity[700] = inf;
    poly const c = make(with_infinity);
    std::uniform_real_distribution<double> part(-1.0, 1.0);
    std::vector<complexe_d> za(1201), zb(1300);
    for (complexe_d& z : za) {
        z = {part(random), part(random)};
    }
    for (complexe_d& z : zb) {
        z = {part(random), part(random)};
    }
    polynome<complexe_d, complexe_d> const pa = make(za);
    polynome<complexe_d, complexe_d> const pb = make(zb);
    poly const p = make(operand(random, 100, 0));
    std::vector<double> const x = points(30013);

    struct resultats {
        std::vector<std::uint64_t> ab, ba, ca, zz;
        std::vector<double> y;
    };
    auto calcule = [&](int threads) {
        avec_fils const fils(threads);
        resultats r;
        r.ab = coefficient_bits(a * b);
        r.ba = coefficient_bits(b * a);
        r.ca = coefficient_bits(c * a);
        polynome<complexe_d, complexe_d> const z = pa * pb;
        for (int i = 0; i <= z.degre(); ++i) {
            r.zz.push_back(numerique_test::bits(z[i].reel()));
            r.zz.push_back(numerique_test::bits(z[i].img()));
        }
        r.y = p.evalue(x);
        return r;
    };
    resultats const un = calcule(1);
    int const tous = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    for (int const threads : {2, tous}) {
        resultats const r = calcule(threads);
        EXPECT_TRUE(same_memory(r.ab, un.ab)) << threads << " threads";
        EXPECT_TRUE(same_memory(r.ba, un.ba)) << threads << " threads";
        EXPECT_TRUE(same_memory(r.ca, un.ca)) << threads << " threads";
        EXPECT_TRUE(same_memory(r.zz, un.zz)) << threads << " threads";
        EXPECT_TRUE(same_memory(r.y, un.y)) << threads << " threads";
    }
    // And those bits are the one-point and scalar ones.
    for (std::size_t k = 0; k < x.size(); k += 997) {
        EXPECT_EQ(bits_or_nan(un.y[k]), bits_or_nan(p(x[k]))) << k;
    }
    std::vector<double> expected(5001, 0.0);
    numerique::detail::produit_sans_zeros(va.data(), 2999, vb.data(), 2001, expected.data());
    EXPECT_EQ(un.ab, coefficient_bits(make(expected)));
}

TEST(Evalue, VectorFormGivesTheValuesOfTheSpanForm) {
    poly const p = make<double>({1.0, -2.0, 0.5});
    std::vector<double> const x = points(30);
    std::vector<double> y(x.size());
    p.evalue(x, y);
    std::vector<double> const z = p.evalue(x);
    ASSERT_EQ(z.size(), x.size());
    for (std::size_t k = 0; k < x.size(); ++k) {
        EXPECT_EQ(bits_or_nan(z[k]), bits_or_nan(y[k]));
    }
    EXPECT_TRUE(p.evalue(std::span<double const>()).empty());
}

// Other coefficient types evaluate point by point with operator().
TEST(Evalue, ComplexCoefficientsGiveTheValuesOfEachEvaluation) {
    using complexe_d = complexe<double>;
    using complexe_r = complexe<rationnel>;
    polynome<complexe_d, complexe_d> const p = make<complexe_d>({{1.0, 2.0}, {0.5, -1.0}, {3.0, 0.0}});
    std::vector<complexe_d> const x = {{0.0, 0.0}, {1.0, -1.0}, {0.1, 0.2}, {inf, 0.0}};
    std::vector<complexe_d> const y = p.evalue(x);
    for (std::size_t k = 0; k < x.size(); ++k) {
        EXPECT_EQ(bits_or_nan(y[k].reel()), bits_or_nan(p(x[k]).reel())) << k;
        EXPECT_EQ(bits_or_nan(y[k].img()), bits_or_nan(p(x[k]).img())) << k;
    }
    // 1/2 + (1/3)x at x = 3/1: 0/1 + 1/2 = 1/2, then (1/3)·(3/1) = 3/3, 1/2 + 3/3 = 9/6.
    polynome<complexe_r, complexe_r> const q =
        make<complexe_r>({{rationnel(1, 2), rationnel(0, 1)}, {rationnel(1, 3), rationnel(0, 1)}});
    std::vector<complexe_r> const at = q.evalue(std::vector<complexe_r>{{rationnel(3, 1), rationnel(0, 1)}});
    EXPECT_EQ(numerique_test::text(at[0]), numerique_test::text(q({rationnel(3, 1), rationnel(0, 1)})));
    EXPECT_EQ(numerique_test::text(at[0].reel()), "9/6");
}

TEST(Evalue, ArraysOfDifferentSizesAreFatal) {
    constexpr char message[] = ">>> les tableaux de points et de valeurs doivent avoir la même taille";
    poly const p = make<double>({1.0, 2.0});
    std::vector<double> const x(5, 1.0);
    std::vector<double> y(4);
    EXPECT_FATAL_EXIT(p.evalue(x, y), message);
    EXPECT_EQ(numerique_test::fatal_message([&] { p.evalue(x, y); }), message);
    EXPECT_EQ(y, std::vector<double>(4, 0.0));
}

}  // namespace
