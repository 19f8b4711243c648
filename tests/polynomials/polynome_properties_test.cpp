// Algebraic identities over seeded random polynomials: what the operations mean, checked against
// evaluation, a quadrature and, for complex fractions, exact equality of values.
#include <cmath>
#include <cfloat>
#include <numbers>
#include <random>
#include <type_traits>
#include <vector>

#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/rationnel.hpp"
#include "numerique/polynomials/polynome.hpp"
#include "tests/support.hpp"

namespace {

using numerique::complexe;
using numerique::polynome;
using numerique::rationnel;
using numerique_test::bits;
using numerique_test::fatal_message;
using numerique_test::degree;

using complexe_d = complexe<double>;
using complexe_r = complexe<rationnel>;

constexpr int cases = 300;

// Stricter than ==, which takes 0.0 and -0.0 for equal: comparing bits tells the two zeros apart,
// and any difference in the last place fails.
bool same_bits(double u, double v) {
    return bits(u) == bits(v);
}
bool same_bits(complexe_d const& u, complexe_d const& v) {
    return bits(u.reel()) == bits(v.reel()) && bits(u.img()) == bits(v.img());
}

double magnitude(double v) {
    return std::abs(v);
}
double magnitude(complexe_d const& v) {
    return v.module();
}

// Σ |c_i|·|x|^i: the size that rounding errors of an evaluation at x are proportional to.
template <class T>
double size_at(polynome<T, T> const& p, double x) {
    // Every term is taken by magnitude, so cancellation cannot shrink the bound: for 1 − 2x at x =
    // 2 the value is −3 but the size is 1 + 2·2 = 5. Degree -1 leaves the sum at 0.
    double s = 0.0;
    for (int i = 0; i <= degree(p); ++i) {
        s += magnitude(p[i]) * std::pow(std::abs(x), i);
    }
    return s;
}

// The unnamed last parameter carries no value; its type picks the overload, so random_poly can
// call random_value(random, T{}) for either scalar type.
double random_value(std::mt19937_64& random, double) {
    return std::uniform_real_distribution<double>(-10.0, 10.0)(random);
}
complexe_d random_value(std::mt19937_64& random, complexe_d) {
    std::uniform_real_distribution<double> part(-10.0, 10.0);
    // Braces evaluate their elements from left to right, so the real part takes the first draw and
    // the imaginary part the second.
    return {part(random), part(random)};
}

// A real point as a value of the coefficient type.
template <class T>
T real(double x) {
    // The branch must be chosen at compile time: T(x, 0.0) is ill-formed when T is double, and if
    // constexpr discards it in that instantiation.
    if constexpr (std::is_same_v<T, double>) {
        return x;
    } else {
        return T(x, 0.0);
    }
}

template <class T>
polynome<T, T> random_poly(std::mt19937_64& random, int max_degree, T a = T{}, T b = T{}) {
    // The degree is drawn from 0 to max_degree inclusive, so the result has at least a constant
    // term. Callers that index coefficient 0 need no check for degree -1.
    int const n = std::uniform_int_distribution<int>(0, max_degree)(random);
    polynome<T, T> p(n, a, b);
    for (int i = 0; i <= n; ++i) {
        p.set(random_value(random, T{}), i);
    }
    return p;
}

// Gauss–Legendre nodes and weights on [-1, 1], by Newton's method on the Legendre polynomial of
// degree m: exact for polynomials of degree up to 2m − 1.
struct quadrature {
    std::vector<double> nodes, weights;
    explicit quadrature(int m) {
        for (int i = 1; i <= m; ++i) {
            // Starting guess for the i-th root, largest first: with m = 16 and i = 1 it is
            // cos(π·0.75/16.5) ≈ 0.9898. The angle lies strictly between 0 and π, which keeps z
            // away from ±1, where the derivative formula below would divide by zero.
            double z = std::cos(std::numbers::pi * (i - 0.25) / (m + 0.5));
            double derivative = 0.0;
            for (int step = 0; step < 100; ++step) {
                double p1 = 1.0, p2 = 0.0;
                for (int j = 1; j <= m; ++j) {
                    double const p3 = p2;
                    p2 = p1;
                    // Three-term recurrence for the Legendre polynomials. When the loop ends, p1
                    // holds the value of degree m and p2 that of degree m − 1; the derivative
                    // needs both.
                    p1 = ((2.0 * j - 1.0) * z * p2 - (j - 1.0) * p3) / j;
                }
                derivative = m * (z * p1 - p2) / (z * z - 1.0);
                double const previous = z;
                z = previous - p1 / derivative;
                // Newton's method normally settles in a few steps; the limit of 100 ends the loop
                // if rounding keeps z moving between neighbouring doubles.
                if (std::abs(z - previous) < 1e-16) {
                    break;
                }
            }
            nodes.push_back(z);
            weights.push_back(2.0 / ((1.0 - z * z) * derivative * derivative));
        }
    }
    template <class F>
    double integrate(F f, double a, double b) const {
        double sum = 0.0;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // Maps a node from [-1, 1] to [a, b]; node 0 lands on the midpoint. When b < a the
            // factor (b − a)/2 is negative, which gives the sign of the oriented integral, so
            // bounds may come in either order.
            sum += weights[i] * f((b - a) / 2 * nodes[i] + (a + b) / 2);
        }
        return (b - a) / 2 * sum;
    }
};

// The fixture holds no state. Each typed test body runs once per type in Scalars and seeds its own
// generator, so no test depends on the order in which the others run.
template <class T>
class Properties : public testing::Test {};
using Scalars = testing::Types<double, complexe_d>;
TYPED_TEST_SUITE(Properties, Scalars);

TYPED_TEST(Properties, SumAndProductAgreeWithEvaluation) {
    using T = TypeParam;
    std::mt19937_64 random(101);
    std::uniform_real_distribution<double> point(-2.0, 2.0);
    for (int c = 0; c < cases; ++c) {
        polynome<T, T> const p = random_poly<T>(random, 12);
        polynome<T, T> const q = random_poly<T>(random, 12);
        double const xr = point(random);
        T const x = real<T>(xr);
        double const sp = size_at(p, xr), sq = size_at(q, xr);
        // The number of coefficients in both operands together, (degree p + 1) + (degree q + 1).
        // The tolerance grows with it because each coefficient adds its own roundings.
        double const terms = degree(p) + degree(q) + 2;
        EXPECT_LE(magnitude((p + q)(x) - (p(x) + q(x))), 8 * terms * DBL_EPSILON * (sp + sq)) << c;
        EXPECT_LE(magnitude((p * q)(x) - p(x) * q(x)), 8 * terms * DBL_EPSILON * sp * sq) << c;
    }
}

TYPED_TEST(Properties, ConvertUpKeepsEveryValue) {
    using T = TypeParam;
    std::mt19937_64 random(102);
    std::uniform_real_distribution<double> point(-2.0, 2.0);
    for (int c = 0; c < cases; ++c) {
        polynome<T, T> const p = random_poly<T>(random, 10);
        // c % 7 runs from 0 to 6, so the degree is raised by 1 to 7.
        polynome<T, T> const raised = p.convert(degree(p) + 1 + c % 7);
        T const x = real<T>(point(random));
        // The appended terms add ±0.0 to a sum that is never -0.0: the same bits.
        EXPECT_TRUE(same_bits(raised(x), p(x))) << c;
    }
}

TYPED_TEST(Properties, DerivativeOfThePrimitiveGivesThePolynomialBack) {
    using T = TypeParam;
    std::mt19937_64 random(103);
    for (int c = 0; c < cases; ++c) {
        polynome<T, T> const p = random_poly<T>(random, 20);
        polynome<T, T> const back = p.primitive().derivative();
        // Must stop the test on failure: the loop below indexes back up to p's degree.
        ASSERT_EQ(degree(back), degree(p));
        for (int i = 0; i <= degree(p); ++i) {
            // Each coefficient is multiplied by 1/(i + 1) and later by i + 1, so the error is
            // relative to that coefficient alone, whatever the size of the others.
            EXPECT_LE(magnitude(back[i] - p[i]), 4 * DBL_EPSILON * magnitude(p[i])) << c << ", " << i;
        }
    }
}

TEST(PropertiesDouble, IntegralAgreesWithGaussLegendre) {
    std::mt19937_64 random(104);
    std::uniform_real_distribution<double> bound(-2.0, 2.0);
    quadrature const gauss(16);  // exact up to degree 31
    for (int c = 0; c < cases; ++c) {
        double const a = bound(random), b = bound(random);
        polynome<double, double> const p = random_poly<double>(random, 20, a, b);
        double const reference = gauss.integrate([&](double x) { return p(x); }, a, b);
        // At least 1 and at least as large as any point of the interval, so size_at(p, scale)
        // bounds the terms of p over all of it. The extra factor scale in the tolerance covers the
        // additional power of x in the primitive.
        double const scale = std::max({std::abs(a), std::abs(b), 1.0});
        double const tolerance = 64 * (degree(p) + 2) * DBL_EPSILON * size_at(p, scale) * scale;
        EXPECT_NEAR(p.integral(), reference, tolerance) << c;
    }
}

// ---- Complex fractions: the identities hold exactly, in value, where no result overflows.

bool same_value(complexe_r const& u, complexe_r const& v) {
    return u.reel() == v.reel() && u.img() == v.img();
}

// Numerators from -4 to 4 over 1 or 2 keep the values small, because sums and products multiply
// denominators without reducing them.
complexe_r small_fraction(std::mt19937_64& random) {
    std::uniform_int_distribution<int> numerator(-4, 4);
    std::uniform_int_distribution<int> denominator(1, 2);
    return {rationnel(numerator(random), denominator(random)), rationnel(numerator(random), denominator(random))};
}

polynome<complexe_r, complexe_r> small_poly(std::mt19937_64& random) {
    int const n = std::uniform_int_distribution<int>(0, 2)(random);
    polynome<complexe_r, complexe_r> p(n);
    for (int i = 0; i <= n; ++i) {
        p.set(small_fraction(random), i);
    }
    return p;
}

TEST(PropertiesComplexFraction, IdentitiesHoldExactly) {
    std::mt19937_64 random(105);
    std::uniform_int_distribution<int> integer(-2, 2);
    int checked = 0;
    for (int c = 0; c < cases; ++c) {
        polynome<complexe_r, complexe_r> const p = small_poly(random);
        polynome<complexe_r, complexe_r> const q = small_poly(random);
        complexe_r const x(rationnel(integer(random), 1), rationnel(integer(random), 1));
        // Declared outside the lambda so the results outlive it. A fatal error partway through
        // leaves the later flags false, which is why they are read only when the message is empty.
        bool sum = false, product = false, raised = false, back = false;
        std::string const message = fatal_message([&] {
            sum = same_value((p + q)(x), p(x) + q(x));
            product = same_value((p * q)(x), p(x) * q(x));
            raised = same_value(p.convert(degree(p) + 2)(x), p(x));
            polynome<complexe_r, complexe_r> const d = p.primitive().derivative();
            back = true;
            for (int i = 0; i <= degree(p); ++i) {
                back = back && same_value(d[i], p[i]);
            }
        });
        // Integer overflow is the one accepted reason to drop a case. Any other fatal message,
        // such as an index outside the derivative's coefficients, fails the test.
        if (!message.empty()) {
            EXPECT_EQ(message, ">>> dépassement de capacité des entiers") << c;
            continue;
        }
        ++checked;
        EXPECT_TRUE(sum) << c;
        EXPECT_TRUE(product) << c;
        EXPECT_TRUE(raised) << c;
        EXPECT_TRUE(back) << c;
    }
    std::cout << checked << " of " << cases << " complex fraction cases without overflow\n";
    // Guards against a hollow pass: if nearly all cases overflowed, the loop above would check
    // nothing and still succeed. At least 150 of the 300 must get through.
    EXPECT_GE(checked, cases / 2) << "too many cases overflowed to say anything";
}

}  // namespace
