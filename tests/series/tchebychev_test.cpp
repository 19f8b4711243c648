#include "numerique/series/detail/tchebychev.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifdef NUMERIQUE_TEST_QUADMATH
#include <quadmath.h>
#endif

#include "numerique/fils.hpp"
#include "numerique/interpolation/noeuds.hpp"
#include "tests/support.hpp"

namespace {

using numerique::detail::approxime_tchebychev;
using numerique::detail::coefficients_extremes;
using numerique::detail::coefficients_premiere_espece;
using numerique::detail::coupure;
using numerique::detail::racines_tchebychev;

constexpr double eps = std::numeric_limits<double>::epsilon();

struct transform_case {
    std::vector<double> values;
    std::vector<double> exact;
    std::vector<double> numpy;
};

struct smallest_degree {
    char const* function;
    double a, b;
    int degree;
};

#include "tests/data/tchebychev_reference.inc"

double largest_magnitude(std::vector<double> const& v) {
    double m = 0;
    for (double x : v) {
        m = std::max(m, std::abs(x));
    }
    return m;
}

double largest_difference(std::vector<double> const& u, std::vector<double> const& v) {
    double m = 0;
    for (std::size_t k = 0; k < u.size(); ++k) {
        m = std::max(m, std::abs(u[k] - v[k]));
    }
    return m;
}

// Σ c_k T_k(t) in long double, so that what is measured is the series and not its evaluation.
long double somme(std::vector<double> const& c, long double t) {
    long double b1 = 0, b2 = 0;
    for (std::size_t k = c.size(); k-- > 1;) {
        long double const b = c[k] + 2 * t * b1 - b2;
        b2 = b1;
        b1 = b;
    }
    return c.empty() ? 0 : c[0] + t * b1 - b2;
}

double T(int k, double x) {
    return std::cos(k * std::acos(x));
}

// The exact coefficients (mpmath) of the random values in the table; a transform in log n stages
// errs by a few ε times the largest value, at every length, powers of two or not.
TEST(TchebychevTransforms, FirstKindMatchTheExactCoefficientsAsWellAsNumPy) {
    for (transform_case const& t : first_kind_cases) {
        std::vector<double> const ours = coefficients_premiere_espece(t.values);
        ASSERT_EQ(ours.size(), t.values.size());
        double const n = static_cast<double>(t.values.size());
        double const bound = 2 * (1 + std::log2(n)) * eps * largest_magnitude(t.values);
        EXPECT_LE(largest_difference(ours, t.exact), bound) << "n = " << n;
        EXPECT_LE(largest_difference(ours, t.numpy), bound + largest_difference(t.numpy, t.exact))
            << "n = " << n;
    }
}

TEST(TchebychevTransforms, ExtremePointsMatchTheExactCoefficients) {
    for (transform_case const& t : extreme_cases) {
        std::vector<double> const ours = coefficients_extremes(t.values);
        ASSERT_EQ(ours.size(), t.values.size());
        double const n = static_cast<double>(t.values.size());
        EXPECT_LE(largest_difference(ours, t.exact), 2 * (1 + std::log2(n)) * eps * largest_magnitude(t.values))
            << "n = " << n;
    }
}

// T_k sampled at the points gives back the unit series e_k. The samples are cosines of angles
// reduced exactly, so that they are right to the last bit at every degree.
double member_at_extreme(int k, int j, int n) {
    // T_k(−cos(jπ/(n − 1))) = cos(kπ − kjπ/(n − 1))
    long long const period = 2LL * (n - 1);
    long long const m = ((static_cast<long long>(k) * (n - 1) - static_cast<long long>(k) * j) % period + period) % period;
    return static_cast<double>(std::cos(std::numbers::pi_v<long double> * m / (n - 1)));
}

double member_at_root(int k, int j, int n) {
    // T_k(−cos((2j + 1)π/2n)) = cos(kπ − k(2j + 1)π/2n)
    long long const period = 4LL * n;
    long long const m = ((2LL * k * n - static_cast<long long>(k) * (2 * j + 1)) % period + period) % period;
    return static_cast<double>(std::cos(std::numbers::pi_v<long double> * m / (2 * n)));
}

// Past 4096 points the transforms go by pieces and blocks of stages (power-of-two lengths) or
// through Bluestein's longer one (the others).
TEST(TchebychevTransforms, SamplesOfOneMemberGiveThatMember) {
    for (int n : {2, 3, 17, 20, 65, 100, 257, 4097, 16385, 20001, 32768}) {
        for (int k : {0, 1, n / 2, n - 2, n - 1}) {
            std::vector<double> on_extremes, on_roots, unit(static_cast<std::size_t>(n));
            for (int j = 0; j < n; ++j) {
                on_extremes.push_back(member_at_extreme(k, j, n));
                on_roots.push_back(member_at_root(k, j, n));
            }
            unit[static_cast<std::size_t>(k)] = 1;
            double const bound = 2 * (1 + std::log2(n)) * eps;
            EXPECT_LE(largest_difference(coefficients_extremes(on_extremes), unit), bound) << n << ' ' << k;
            EXPECT_LE(largest_difference(coefficients_premiere_espece(on_roots), unit), bound) << n << ' ' << k;
        }
    }
}

// Exactly even samples have no odd terms at all, exactly odd ones no even terms: the transform's
// rounding would leave some near ε.
TEST(TchebychevTransforms, ExactParityGivesExactZeros) {
    for (int n : {9, 10, 17, 33, 100}) {
        std::vector<double> const x = numerique::noeuds_tchebychev_extremes(n, -1, 1);
        std::vector<double> even, odd;
        for (double t : x) {
            even.push_back(std::cos(3 * t) + t * t);
            odd.push_back(std::sin(3 * t) + t);
        }
        std::vector<double> const c_even = coefficients_extremes(even);
        std::vector<double> const c_odd = coefficients_extremes(odd);
        for (std::size_t k = 0; k < c_even.size(); ++k) {
            if (k % 2 == 1) {
                EXPECT_EQ(c_even[k], 0) << n << ' ' << k;
            } else {
                EXPECT_EQ(c_odd[k], 0) << n << ' ' << k;
            }
        }
        // The terms of the other parity are there.
        EXPECT_NE(c_even[2], 0);
        EXPECT_NE(c_odd[3], 0);
    }
}

// Values near the ends of the exponent range are transformed as the same values scaled into the
// middle: the same bits, times the power of two, where plain sums would overflow.
TEST(TchebychevTransforms, HugeAndTinyValuesScaleExactly) {
    for (transform_case const& t : extreme_cases) {
        for (int e : {1000, 1022, -1000}) {
            std::vector<double> scaled;
            for (double v : t.values) {
                scaled.push_back(std::ldexp(v, e));
            }
            std::vector<double> const c = coefficients_extremes(t.values);
            std::vector<double> const c_scaled = coefficients_extremes(scaled);
            std::vector<double> const d = coefficients_premiere_espece(t.values);
            std::vector<double> const d_scaled = coefficients_premiere_espece(scaled);
            for (std::size_t k = 0; k < c.size(); ++k) {
                EXPECT_EQ(c_scaled[k], std::ldexp(c[k], e)) << t.values.size() << ' ' << e << ' ' << k;
                EXPECT_EQ(d_scaled[k], std::ldexp(d[k], e)) << t.values.size() << ' ' << e << ' ' << k;
            }
        }
    }
}

TEST(TchebychevTransforms, OneValueIsTheConstant) {
    std::vector<double> const v{0.75};
    EXPECT_EQ(coefficients_extremes(v), v);
    EXPECT_EQ(coefficients_premiere_espece(v), v);
}

std::vector<double> published(double noise) {
    std::vector<double> c;
    for (int k = 1; k <= 50; ++k) {
        c.push_back(std::pow(10.0, -k) + noise * std::cos(static_cast<double>(k) * k));
    }
    return c;
}

// Aurentz and Trefethen, "Chopping a Chebyshev series" (2017), section 4.
TEST(TchebychevCoupure, ThePublishedExamples) {
    struct {
        double noise, tol;
        std::size_t kept;
    } const cases[] = {
        {0, eps, 18}, {1e-16, eps, 15}, {1e-13, eps, 13}, {1e-10, eps, 50}, {1e-10, 1e-10, 10},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(coupure(published(c.noise), c.tol), c.kept) << c.noise << ' ' << c.tol;
    }
}

TEST(TchebychevCoupure, EdgeCases) {
    std::vector<double> const sixteen(16, 1e-30);
    EXPECT_EQ(coupure(sixteen, eps), 16u);  // too short to judge
    EXPECT_EQ(coupure(published(0), 1), 1u);
    EXPECT_EQ(coupure(std::vector<double>(40, 0.0), eps), 1u);
    std::vector<double> constant(17, 0.0);
    constant[0] = 3;
    EXPECT_EQ(coupure(constant, eps), 1u);
    std::vector<double> flat(40, 1.0);  // no decay: not converged
    EXPECT_EQ(coupure(flat, eps), 40u);
}

#ifdef NUMERIQUE_TEST_QUADMATH
struct approximated {
    char const* name;
    double (*f)(double);
    __float128 (*exact)(__float128);
};

approximated const functions[] = {
    {"exp", [](double x) { return std::exp(x); }, [](__float128 x) { return expq(x); }},
    {"sin20", [](double x) { return std::sin(20 * x); }, [](__float128 x) { return sinq(20 * x); }},
    {"runge", [](double x) { return 1 / (1 + 25 * x * x); }, [](__float128 x) { return 1 / (1 + 25 * x * x); }},
    {"tanh10", [](double x) { return std::tanh(10 * x); }, [](__float128 x) { return tanhq(10 * x); }},
    {"bessel", [](double x) { return std::cyl_bessel_j(0.0, 50 * std::abs(x)); },
     [](__float128 x) { return j0q(50 * fabsq(x)); }},
};

// At 10000 points the series is within 10ε·max|f| of the true f (quadruple precision through
// libquadmath), plus the largest error of f's own double evaluation there (libstdc++'s Bessel
// function errs by 2.7 times 10ε, and the samples carry that error everywhere); its degree is within 10% (plus
// 8) of the smallest degree whose interpolant meets 10ε (tests/data/tchebychev_reference.py).
TEST(TchebychevApproxime, ErrorAndDegreeAgainstQuadruplePrecision) {
    for (smallest_degree const& s : smallest_degrees) {
        approximated const& f = *std::find_if(std::begin(functions), std::end(functions),
                                              [&](approximated const& g) { return std::string(g.name) == s.function; });
        numerique::detail::approximation const p = approxime_tchebychev(f.f, s.a, s.b);
        EXPECT_TRUE(p.converge) << s.function << " on [" << s.a << ", " << s.b << "]";
        int const degree = static_cast<int>(p.coefficients.size()) - 1;
        EXPECT_LE(degree, 1.1 * s.degree + 8) << s.function << " on [" << s.a << ", " << s.b << "]";
        std::vector<double> x(10000), fx(10000);
        for (int i = 0; i < 10000; ++i) {
            x[static_cast<std::size_t>(i)] = s.a + (s.b - s.a) * i / 9999;
            fx[static_cast<std::size_t>(i)] = f.f(x[static_cast<std::size_t>(i)]);
        }
        double const scale = 10 * eps * largest_magnitude(fx);
        long double worst = 0;
        long double own = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            auto const exact = static_cast<long double>(f.exact(x[i]));
            long double const t = (2.0L * x[i] - s.a - s.b) / (s.b - s.a);
            own = std::max(own, std::abs(static_cast<long double>(fx[i]) - exact));
            worst = std::max(worst, std::abs(somme(p.coefficients, t) - exact));
        }
        EXPECT_LE(worst, scale + own) << s.function << " on [" << s.a << ", " << s.b << "]";
    }
}
#endif

// Seventeen samples of T_50 are those of T_14 (50 = 3·16 + 2 folds onto 14): the plateau rule
// alone would stop there; the sample test sends it on to the true degree.
TEST(TchebychevApproxime, TheSampleTestCatchesAliasing) {
    numerique::detail::approximation const p = approxime_tchebychev([](double x) { return T(50, x); }, -1, 1);
    EXPECT_TRUE(p.converge);
    ASSERT_EQ(p.coefficients.size(), 51u);
    EXPECT_NEAR(p.coefficients[50], 1, 1e-13);
    EXPECT_LE(std::abs(p.coefficients[14]), 1e-13);
}

TEST(TchebychevApproxime, PolynomialsAndConstantsStopAtTheirDegree) {
    struct {
        std::function<double(double)> f;
        std::size_t length;
    } const cases[] = {
        {[](double) { return 2.5; }, 1},
        {[](double) { return 0.0; }, 1},
        {[](double x) { return x * x * x - x; }, 4},
        {[](double x) { return 1 + x * (2 + x * (3 + x * (4 + x * 5))); }, 5},
    };
    for (auto const& c : cases) {
        numerique::detail::approximation const p = approxime_tchebychev(c.f, -1, 1);
        EXPECT_TRUE(p.converge);
        EXPECT_EQ(p.coefficients.size(), c.length);
    }
}

TEST(TchebychevApproxime, HugeValuesAreApproximatedAsWell) {
    auto const f = [](double x) { return std::exp(x); };
    std::vector<double> const c = approxime_tchebychev(f, -1, 1).coefficients;
    numerique::detail::approximation const p =
        approxime_tchebychev([&](double x) { return 0x1p1020 * f(x); }, -1, 1);
    EXPECT_TRUE(p.converge);
    ASSERT_EQ(p.coefficients.size(), c.size());
    for (std::size_t k = 0; k < c.size(); ++k) {
        EXPECT_EQ(p.coefficients[k], 0x1p1020 * c[k]);
    }
}

// |x| never converges: the largest sampling comes back, flagged.
TEST(TchebychevApproxime, AKinkDoesNotConverge) {
    numerique::detail::approximation const p = approxime_tchebychev([](double x) { return std::abs(x); }, -1, 2);
    EXPECT_FALSE(p.converge);
    EXPECT_EQ(p.coefficients.size(), 65537u);
}

TEST(TchebychevApproxime, APoleStopsAtOnce) {
    int calls = 0;
    numerique::detail::approximation const p = approxime_tchebychev(
        [&](double x) {
            ++calls;
            return 1 / x;
        },
        0, 1);
    EXPECT_FALSE(p.converge);
    EXPECT_EQ(calls, 17);
}

// f only sees points of [a, b], the ends included, and near an end the points keep their digits:
// on [0, 1] the first point past 0 is sin²(π/131072), not 0.5 − 0.5·cos(π/65536) and its
// cancellation.
TEST(TchebychevApproxime, SamplesStayInsideTheInterval) {
    struct {
        double a, b;
    } const intervals[] = {{0, 1}, {-1, 1}, {1e10, 1e10 + 1e-3}, {-3e-300, 1e-300}, {-1e308, 1e308}, {2, 3}};
    for (auto const& I : intervals) {
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        double smallest = low;
        approxime_tchebychev(
            [&](double x) {
                low = std::min(low, x);
                high = std::max(high, x);
                if (x > I.a) {
                    smallest = std::min(smallest, x);
                }
                return std::sqrt(x / 2 - I.a / 2);  // never converges: every sampling is made
            },
            I.a, I.b);
        EXPECT_EQ(low, I.a);
        EXPECT_EQ(high, I.b);
        if (I.a == 0) {
            // The first sampled point past 0 at 65537 points: (1 − cos(π/65536))/2 = sin²(π/131072).
            double const s = std::sin(std::numbers::pi / 131072);
            EXPECT_NEAR(smallest, s * s, 2 * eps * s * s);
        }
    }
}

// On [−1, 1] the samples are exactly symmetric (what the parity rule needs) and all distinct.
TEST(TchebychevApproxime, SamplesOnTheWindowAreSymmetric) {
    std::vector<double> x;
    approxime_tchebychev(
        [&](double t) {
            x.push_back(t);
            return std::sqrt(std::abs(t));
        },
        -1, 1);
    std::sort(x.begin(), x.end());
    // Never chopped, so never checked: the samples alone, each made once.
    ASSERT_EQ(x.size(), 65537u);
    std::vector<double> const& samples = x;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i], -samples[samples.size() - 1 - i]) << i;
        if (i > 0) {
            EXPECT_LT(samples[i - 1], samples[i]) << i;
        }
    }
}

struct root_case {
    char const* name;
    std::function<double(double)> f;
    std::vector<long double> roots;
};

std::vector<root_case> root_cases() {
    std::vector<long double> sine, chebyshev, legendre;
    for (int k = -6; k <= 6; ++k) {
        sine.push_back(k * std::numbers::pi_v<long double> / 20);
    }
    for (int j = 49; j >= 0; --j) {
        chebyshev.push_back(std::cos((2 * j + 1) * std::numbers::pi_v<long double> / 100));
    }
    for (char const* r : legendre_50_roots) {
        legendre.push_back(std::strtold(r, nullptr));
    }
    auto P50 = [](double x) {
        double p0 = 1, p1 = x;
        for (int k = 1; k < 50; ++k) {
            double const p2 = ((2 * k + 1) * x * p1 - k * p0) / (k + 1);
            p0 = p1;
            p1 = p2;
        }
        return p1;
    };
    return {
        {"sin(20x)", [](double x) { return std::sin(20 * x); }, sine},
        {"T_50", [](double x) { return T(50, x); }, chebyshev},
        {"P_50", P50, legendre},
        {"(x - 0.3)(x + 0.5)e^x", [](double x) { return (x - 0.3) * (x + 0.5) * std::exp(x); }, {-0.5L, 0.3L}},
    };
}

// Every root within 8ε of the true one (relative to max(1, |root|)), none missing, none spurious.
TEST(TchebychevRacines, OfTheApproximations) {
    for (root_case const& c : root_cases()) {
        numerique::detail::approximation const p = approxime_tchebychev(c.f, -1, 1);
        std::vector<double> const r = racines_tchebychev(p.coefficients);
        ASSERT_EQ(r.size(), c.roots.size()) << c.name;
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_LE(std::abs(r[i] - c.roots[i]), 8 * eps * std::max(1.0L, std::abs(c.roots[i])))
                << c.name << " root " << i;
        }
    }
}

// 127 roots, 259 coefficients: several levels of splitting, and roots close to the split points.
TEST(TchebychevRacines, ManyRootsAcrossSeveralSplits) {
    numerique::detail::approximation const p = approxime_tchebychev([](double x) { return std::sin(200 * x); }, -1, 1);
    std::vector<double> const r = racines_tchebychev(p.coefficients);
    ASSERT_EQ(r.size(), 127u);
    for (int k = -63; k <= 63; ++k) {
        long double const exact = k * std::numbers::pi_v<long double> / 200;
        EXPECT_LE(std::abs(r[static_cast<std::size_t>(k + 63)] - exact), 8 * eps) << k;
    }
}

// The roots do not depend on the scale of the series, to the bit, even near overflow.
TEST(TchebychevRacines, TheScaleOfTheSeriesDoesNotMatter) {
    std::vector<double> const c = approxime_tchebychev([](double x) { return std::cos(40 * x) - 0.3; }, -1, 1).coefficients;
    std::vector<double> const r = racines_tchebychev(c);
    EXPECT_EQ(r.size(), 26u);
    for (int e : {1020, -900}) {
        std::vector<double> scaled;
        for (double v : c) {
            scaled.push_back(std::ldexp(v, e));
        }
        EXPECT_EQ(racines_tchebychev(scaled), r) << e;
    }
}

// Random coefficients without decay, the hard case of the colleague matrix: the same real roots
// as NumPy's chebroots (tests/data/tchebychev_reference.py), whose own error is near 1e-14.
TEST(TchebychevRacines, RandomSeriesAsNumPyFindsThem) {
    for (transform_case const& t : random_series) {
        std::vector<double> const r = racines_tchebychev(t.values);
        ASSERT_EQ(r.size(), t.exact.size()) << t.values.size() << " coefficients";
        EXPECT_LE(largest_difference(r, t.exact), 1e-12) << t.values.size() << " coefficients";
    }
}

// Long series are split at −0.004849834917525; a root that falls there is found by both halves
// and kept once.
TEST(TchebychevRacines, ARootAtTheSplitPointIsKeptOnce) {
    double const s = -0.004849834917525;
    numerique::detail::approximation const p =
        approxime_tchebychev([&](double x) { return (x - s) * (2 + std::cos(60 * x)); }, -1, 1);
    ASSERT_GT(p.coefficients.size(), 50u);
    std::vector<double> const r = racines_tchebychev(p.coefficients);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(r[0], s, 4 * eps);
}

TEST(TchebychevRacines, ShortSeriesEndsAndConstants) {
    using v = std::vector<double>;
    EXPECT_EQ(racines_tchebychev(v{3.0}), v{});
    EXPECT_EQ(racines_tchebychev(v{0.5, 1.0}), v{-0.5});
    EXPECT_EQ(racines_tchebychev(v{3.0, 1.0}), v{});  // −3 is outside
    EXPECT_EQ(racines_tchebychev(v{-1.0, 1.0}), v{1.0});
    EXPECT_EQ(racines_tchebychev(v{0.0, 0.0, 1.0, 0.0}), (v{-std::sqrt(0.5), std::sqrt(0.5)}));
    // T_3 − T_1 = 4x³ − 4x: the roots −1, 0 and 1, both ends included.
    std::vector<double> const r = racines_tchebychev(v{0.0, -1.0, 0.0, 1.0});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], -1.0);
    EXPECT_NEAR(r[1], 0.0, 4 * eps);
    EXPECT_EQ(r[2], 1.0);
    // Trailing rounding-level coefficients are no degree: 1 + 1e-300·T_5 has no root.
    EXPECT_EQ(racines_tchebychev(v{1.0, 0, 0, 0, 0, 1e-300}), v{});
}

// Unit series T_k have the roots cos((2j + 1)π/2k) for degrees on both sides of the split.
TEST(TchebychevRacines, OfTheMembers) {
    for (int k : {2, 7, 49, 50, 51, 120}) {
        std::vector<double> c(static_cast<std::size_t>(k) + 1);
        c.back() = 1;
        std::vector<double> const r = racines_tchebychev(c);
        ASSERT_EQ(r.size(), static_cast<std::size_t>(k)) << k;
        for (int j = 0; j < k; ++j) {
            long double const exact = std::cos((2 * (k - 1 - j) + 1) * std::numbers::pi_v<long double> / (2 * k));
            EXPECT_LE(std::abs(r[static_cast<std::size_t>(j)] - exact), 8 * eps) << k << ' ' << j;
        }
    }
}

}  // namespace

namespace {

bool same_bytes(std::vector<double> const& a, std::vector<double> const& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// |x| never converges, so the construction runs to its 65537 samples, whose transforms go to the
// threads: the same coefficients, byte for byte, on 1, 2 and all threads, and f still called on
// the calling thread alone.
TEST(TchebychevApproxime, SameBitsAtEveryThreadCountAndSamplingOnOneThread) {
    int const avant = numerique::fils(1);
    std::vector<std::vector<double>> c;
    std::thread::id const appelant = std::this_thread::get_id();
    bool ailleurs = false;
    for (int fils : {1, 2, 0}) {
        numerique::fils(fils);
        auto const r = approxime_tchebychev(
            [&](double x) {
                ailleurs = ailleurs || std::this_thread::get_id() != appelant;
                return std::abs(x);
            },
            -1, 1);
        EXPECT_FALSE(r.converge);
        c.push_back(r.coefficients);
    }
    numerique::fils(avant);
    EXPECT_FALSE(ailleurs);
    ASSERT_EQ(c[0].size(), 65537U);
    EXPECT_TRUE(same_bytes(c[0], c[1]));
    EXPECT_TRUE(same_bytes(c[0], c[2]));
}

// Both transforms on random values, at a power-of-two length (blocks of stages) and at lengths
// that go through Bluestein's: the same bytes at every thread count.
TEST(TchebychevTransforms, SameBitsAtEveryThreadCount) {
    std::mt19937_64 g(83);
    std::uniform_real_distribution<double> u(-1, 1);
    int const avant = numerique::fils(1);
    for (std::size_t n : {std::size_t{8193}, std::size_t{32768}, std::size_t{20001}}) {
        std::vector<double> v(n);
        for (double& x : v) {
            x = u(g);
        }
        std::vector<std::vector<double>> extremes, premiere;
        for (int fils : {1, 2, 0}) {
            numerique::fils(fils);
            extremes.push_back(coefficients_extremes(v));
            premiere.push_back(coefficients_premiere_espece(v));
        }
        numerique::fils(1);
        EXPECT_TRUE(same_bytes(extremes[0], extremes[1])) << n;
        EXPECT_TRUE(same_bytes(extremes[0], extremes[2])) << n;
        EXPECT_TRUE(same_bytes(premiere[0], premiere[1])) << n;
        EXPECT_TRUE(same_bytes(premiere[0], premiere[2])) << n;
    }
    numerique::fils(avant);
}

}  // namespace
