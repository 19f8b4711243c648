#include "numerique/numbers/complexe.hpp"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <type_traits>

#include "numerique/numbers/rationnel.hpp"
#include "tests/support.hpp"

namespace {

using numerique::complexe;
using numerique::rationnel;
using numerique_test::bits;
using numerique_test::fatal_message;
using numerique_test::text;

using complexe_r = complexe<rationnel>;

constexpr char overflow[] = ">>> dépassement de capacité des entiers";

complexe_r fractions(int a, int b, int c, int d) {
    return {rationnel(a, b), rationnel(c, d)};
}

// What compiles: a double scalar reaches a double product, never a truncated int one.
template <class S, class Z>
concept left_scalar = requires(S s, Z z) { s * z; };
template <class S, class Z>
concept right_scalar = requires(S s, Z z) { z * s; };
template <class Z>
concept divisible = requires(Z z) { z / z; };
static_assert(left_scalar<double, complexe<double>> && right_scalar<double, complexe<double>>);
static_assert(left_scalar<int, complexe<int>> && right_scalar<int, complexe<int>>);
static_assert(!left_scalar<double, complexe<int>> && !right_scalar<double, complexe<int>> &&
              !left_scalar<float, complexe<int>>);
static_assert(!left_scalar<double, complexe_r> && !right_scalar<double, complexe_r> &&
              !left_scalar<float, complexe_r>);
static_assert(left_scalar<rationnel, complexe_r> && right_scalar<rationnel, complexe_r> &&
              left_scalar<int, complexe_r> && right_scalar<int, complexe_r>);
static_assert(divisible<complexe<double>> && divisible<complexe_r> && !divisible<complexe<int>>,
              "int parts cannot hold a quotient");
// The copy that an accessor returns cannot be assigned to.
static_assert(!std::is_assignable_v<complexe_r, complexe_r> && std::is_assignable_v<complexe_r&, complexe_r>);
static_assert(!std::is_assignable_v<complexe<double>, complexe<double>>);
static_assert(std::is_trivially_copyable_v<complexe<double>> && std::is_trivially_copyable_v<complexe_r>);
static_assert(std::is_constructible_v<complexe<int>, int, int> && !std::is_constructible_v<complexe<int>, double, int> &&
              !std::is_constructible_v<complexe<int>, int, float>, "int parts would truncate");
static_assert(std::is_constructible_v<complexe<double>, int, int>);
// std::complex converts both ways, explicitly, for floating-point parts only.
static_assert(std::is_constructible_v<complexe<double>, std::complex<double>> &&
              !std::is_convertible_v<std::complex<double>, complexe<double>>);
static_assert(std::is_constructible_v<std::complex<double>, complexe<double>> &&
              !std::is_convertible_v<complexe<double>, std::complex<double>>);
static_assert(std::is_constructible_v<complexe<long double>, std::complex<long double>> &&
              !std::is_constructible_v<complexe_r, std::complex<double>> &&
              !std::is_constructible_v<complexe<int>, std::complex<double>>);

TEST(Complexe, DefaultPartsAreTheScalarZero) {
    EXPECT_EQ(text(complexe<double>()), "(0,0)");
    EXPECT_EQ(bits(complexe<double>().img()), bits(0.0));
    EXPECT_EQ(text(complexe<int>()), "(0,0)");
    EXPECT_EQ(text(complexe_r()), "(0/1,0/1)");
}

// Part for part, every bit kept both ways: signed zeros, subnormals, infinities and NaNs.
TEST(Complexe, ConvertsFromAndToStdComplexBitForBit) {
    double const values[] = {0.0, -0.0, DBL_TRUE_MIN, -DBL_MAX, 1.5, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double const re : values) {
        for (double const im : values) {
            std::complex<double> const s(re, im);
            complexe<double> const z(s);
            EXPECT_EQ(bits(z.reel()), bits(re));
            EXPECT_EQ(bits(z.img()), bits(im));
            std::complex<double> const back(z);
            EXPECT_EQ(bits(back.real()), bits(re));
            EXPECT_EQ(bits(back.imag()), bits(im));
            EXPECT_EQ(bits(z.en_std().imag()), bits(im));
            EXPECT_EQ(bits(static_cast<std::complex<double>>(z).real()), bits(re));
        }
    }
    // A result of the library's fixed arithmetic handed to the standard library and back.
    complexe<double> const product = complexe<double>(std::complex<double>(1.0, 2.0)) * complexe<double>(3.0, 4.0);
    EXPECT_EQ(product.en_std(), std::complex<double>(-5.0, 10.0));
    EXPECT_EQ(std::abs(product.en_std()), std::hypot(-5.0, 10.0));
    constexpr complexe<double> at_compile_time(std::complex<double>(1.0, -1.0));
    static_assert(at_compile_time.en_std() == std::complex<double>(1.0, -1.0));
}

TEST(Complexe, DoubleArithmetic) {
    complexe<double> const a(1.0, 2.0);
    complexe<double> const b(3.0, 4.0);
    EXPECT_EQ(text(a * b), "(-5,10)");
    EXPECT_EQ(text(a - b), "(-2,-2)");
    EXPECT_EQ(text(a + b), "(4,6)");
    EXPECT_EQ(text(3 * complexe<double>(0.5, 1.0)), "(1.5,3)");
    EXPECT_EQ(text(2 * complexe<double>(1.5, -0.5)), "(3,-1)");
}

// Each part by the fraction formulas, in the documented order of the four products.
TEST(Complexe, FractionArithmeticKeepsEveryUnreducedFactor) {
    complexe_r const a = fractions(1, 2, 1, 3);
    complexe_r const b = fractions(2, 1, -1, 1);
    EXPECT_EQ(text(a + b), "(5/2,-2/3)");
    EXPECT_EQ(text(a - b), "(-3/2,4/3)");
    // re: 2/2 − (-1/3) = 8/6; im: 1/2·(-1/1) + 1/3·2/1 = -1/2 + 2/3 = 1/6.
    EXPECT_EQ(text(a * b), "(8/6,1/6)");
    EXPECT_EQ(text(2 * fractions(1, 3, -1, 2)), "(2/3,-2/2)");
    EXPECT_EQ(text(0 * fractions(1, 3, -1, 2)), "(0/3,0/2)");
}

TEST(Complexe, ConjugateNegatesTheImaginaryPartOnly) {
    complexe<double> const z(1.5, 0.0);
    complexe<double> const c = z.conjugue();
    EXPECT_EQ(bits(c.reel()), bits(1.5));
    EXPECT_EQ(bits(c.img()), bits(-0.0));
    EXPECT_EQ(bits(z.img()), bits(0.0));
    EXPECT_EQ(text(complexe<int>(3, -4).conjugue()), "(3,4)");
    EXPECT_EQ(text(complexe<int>(3, INT_MAX).conjugue()), "(3,-2147483647)");
}

TEST(Complexe, Modulus) {
    EXPECT_EQ(complexe<double>(3.0, 4.0).module(), 5.0);
    EXPECT_EQ(complexe<double>(0.0, 0.0).module(), 0.0);
    EXPECT_EQ(complexe<int>(-3, 4).module(), 5.0);
    EXPECT_EQ(complexe<double>(1e200, 1e200).module(), std::hypot(1e200, 1e200));
    EXPECT_NEAR(complexe<double>(1e200, 1e200).module() / 1e200, std::sqrt(2.0), 1e-15);
    double const inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(complexe<double>(inf, 1.0).module(), inf);
    EXPECT_TRUE(std::isnan(complexe<double>(std::nan(""), 1.0).module()));
}

TEST(Complexe, AccessorsReturnCopies) {
    complexe_r z = fractions(1, 2, 3, 4);
    static_assert(std::is_same_v<decltype(z.reel()), rationnel> && std::is_same_v<decltype(z.img()), rationnel>);
    z.reel().modify_n(9);  // changes the returned copy only
    z.img().modify_d(-1);
    EXPECT_EQ(text(z), "(1/2,3/4)");
}

TEST(Complexe, SelfOperationsAndChainedAssignment) {
    complexe_r z = fractions(1, 2, 1, 3);
    complexe_r& same = z;
    z = same;
    EXPECT_EQ(text(z), "(1/2,1/3)");
    z = z * z;  // re: 1/4 − 1/9 = 5/36; im: 1/6 + 1/6 = 12/36
    EXPECT_EQ(text(z), "(5/36,12/36)");
    complexe<double> a, b;
    a = b = complexe<double>(1.0, -1.0);
    EXPECT_EQ(text(a), "(1,-1)");
    EXPECT_EQ(text(b), "(1,-1)");
}

TEST(Complexe, IntPartsRefuseToOverflow) {
    complexe<int> const big(INT_MAX, INT_MIN);
    EXPECT_EQ(fatal_message([&] { big + complexe<int>(1, 0); }), overflow);
    EXPECT_EQ(fatal_message([&] { big - complexe<int>(0, 1); }), overflow);
    EXPECT_EQ(fatal_message([&] { big * complexe<int>(2, 0); }), overflow);
    EXPECT_EQ(fatal_message([&] { 2 * big; }), overflow);
    EXPECT_EQ(fatal_message([&] { big.conjugue(); }), overflow);  // 0 − INT_MIN
    EXPECT_EQ(text(complexe<int>(2, 3) * complexe<int>(4, -5)), "(23,2)");
    EXPECT_FATAL_EXIT(complexe<int>(1, INT_MIN).conjugue(), overflow);
}

TEST(Complexe, ScalarsOfThePartType) {
    EXPECT_EQ(text(2.5 * complexe<double>(1.0, 2.0)), "(2.5,5)");
    EXPECT_EQ(text(complexe<double>(1.0, 2.0) * 2.5), "(2.5,5)");
    EXPECT_EQ(bits((0.1 * complexe<double>(3.0, 0.0)).reel()), bits(0.1 * 3.0));
    EXPECT_EQ(bits((complexe<double>(3.0, 0.0) * 0.1).reel()), bits(3.0 * 0.1));
    EXPECT_EQ(text(rationnel(1, 2) * fractions(1, 3, -2, 5)), "(1/6,-2/10)");
    EXPECT_EQ(text(fractions(1, 3, -2, 5) * rationnel(1, 2)), "(1/6,-2/10)");
    EXPECT_EQ(text(complexe<int>(2, -3) * 4), "(8,-12)");
    EXPECT_EQ(text(fractions(1, 3, -2, 5) * 3), "(3/3,-6/5)");
    EXPECT_EQ(text(fractions(1, 3, -2, 5) * 3), text(3 * fractions(1, 3, -2, 5)));
    EXPECT_EQ(bits((complexe<double>(0.1, 0.0) * 3).reel()), bits(0.1 * 3.0));
    EXPECT_EQ(fatal_message([] { fractions(INT_MAX, 1, 0, 1) * 2; }), overflow);
    EXPECT_EQ(text(4 * complexe<int>(2, -3)), "(8,-12)");
}

TEST(Complexe, NegationAndEquality) {
    complexe<double> const z = -complexe<double>(1.5, 0.0);
    EXPECT_EQ(bits(z.reel()), bits(-1.5));
    EXPECT_EQ(bits(z.img()), bits(-0.0));
    EXPECT_EQ(text(-fractions(1, -2, 0, 3)), "(-1/-2,0/3)");
    EXPECT_EQ(text(-complexe<int>(3, -4)), "(-3,4)");
    EXPECT_TRUE(fractions(1, 2, 1, 3) == fractions(2, 4, -1, -3));
    EXPECT_FALSE(fractions(1, 2, 1, 3) != fractions(2, 4, -1, -3));
    EXPECT_TRUE(fractions(1, 2, 1, 3) != fractions(1, 2, 1, 4));
    EXPECT_TRUE(complexe<double>(0.0, -0.0) == complexe<double>(-0.0, 0.0));
    double const nan = std::nan("");
    EXPECT_FALSE(complexe<double>(nan, 0.0) == complexe<double>(nan, 0.0));
    EXPECT_TRUE(-(-fractions(3, 4, -5, 6)) == fractions(3, 4, -5, 6));
}

// (1/2 + i/3) / (2 − i), by hand: c² + d² = 4/1 + 1/1 = 5/1; re (2/2 + (-1/3)) / 5/1 = 4/30;
// im (2/3 − (-1/2)) / 5/1 = 7/30.
TEST(Complexe, FractionDivisionByTheTextbookFormula) {
    EXPECT_EQ(text(fractions(1, 2, 1, 3) / fractions(2, 1, -1, 1)), "(4/30,7/30)");
    complexe_r const values[] = {fractions(1, 2, 1, 3), fractions(2, 1, -1, 1), fractions(-3, 4, 0, 1),
                                 fractions(0, 1, 5, -7), fractions(1, -1, 1, 1)};
    for (complexe_r const& z : values) {
        for (complexe_r const& w : values) {
            SCOPED_TRACE(text(z) + " / " + text(w));
            EXPECT_TRUE((z / w) * w == z);
        }
    }
    complexe_r z = fractions(1, 2, 1, 3);
    z = z / z;
    EXPECT_TRUE(z == fractions(1, 1, 0, 1));
}

TEST(Complexe, FractionDivisionByZeroIsFatal) {
    constexpr char zero_denominator[] = ">>> un dénominateur ne peut être nul";
    EXPECT_EQ(fatal_message([] { fractions(1, 2, 1, 3) / complexe_r(); }), zero_denominator);
    EXPECT_EQ(fatal_message([] { fractions(1, 2, 1, 3) / fractions(0, 5, 0, -2); }), zero_denominator);
    // 65536² leaves the int range: the zero is seen before c·c + d·d is formed.
    EXPECT_EQ(fatal_message([] { fractions(1, 2, 1, 3) / fractions(0, 65536, 0, 65536); }), zero_denominator);
    EXPECT_FATAL_EXIT(fractions(1, 1, 0, 1) / complexe_r(), zero_denominator);
}

// Smith's algorithm: each part by its documented order, so the bits are those of the formula.
TEST(Complexe, DoubleDivisionBySmithsAlgorithm) {
    complexe<double> const q = complexe<double>(1.0, 2.0) / complexe<double>(4.0, 3.0);
    double const t = 3.0 / 4.0;
    double const s = 4.0 + 3.0 * t;
    EXPECT_EQ(bits(q.reel()), bits((1.0 + 2.0 * t) / s));
    EXPECT_EQ(bits(q.img()), bits((2.0 - 1.0 * t) / s));
    complexe<double> const r = complexe<double>(1.0, 2.0) / complexe<double>(4.0, -8.0);
    double const u = 4.0 / -8.0;
    double const v = 4.0 * u + -8.0;
    EXPECT_EQ(bits(r.reel()), bits((1.0 * u + 2.0) / v));
    EXPECT_EQ(bits(r.img()), bits((2.0 * u - 1.0) / v));
    // Equal magnitudes take the |c| ≥ |d| branch: there 0 / (−1 + i) has the real part −0.
    EXPECT_EQ(bits((complexe<double>() / complexe<double>(-1.0, 1.0)).reel()), bits(-0.0));
    // Squaring the divisor's parts would overflow (or underflow) here; Smith's does not.
    complexe<double> const big = complexe<double>(1e300, 1e300) / complexe<double>(1e300, 1e300);
    EXPECT_EQ(text(big), "(1,0)");
    complexe<double> const tiny = complexe<double>(DBL_MIN, DBL_MIN) / complexe<double>(DBL_MIN, -DBL_MIN);
    EXPECT_EQ(text(tiny), "(0,1)");
}

struct quotient_exact {
    double a, b, c, d, re, im;
};

// (a + bi) / (c + di) with each part of the exact quotient rounded once, from
// tests/data/division_complexe.py: the hard cases of Smith's algorithm first, then operands
// drawn over the whole exponent range.
constexpr quotient_exact quotients[] = {
#include "tests/data/division_complexe.inc"
};

// Within 2 ulps of the larger part of the exact quotient, in each part: the parts of a robust
// division are accurate relative to the quotient's modulus, not each to itself.
TEST(Complexe, DoubleDivisionNearTheEndsOfTheRange) {
    for (quotient_exact const& q : quotients) {
        complexe<double> const z = complexe<double>(q.a, q.b) / complexe<double>(q.c, q.d);
        double const echelle = std::max(std::abs(q.re), std::abs(q.im));
        double const tolerance = 2 * DBL_EPSILON * echelle + DBL_TRUE_MIN;
        EXPECT_LE(std::abs(z.reel() - q.re), tolerance) << q.a << ' ' << q.b << ' ' << q.c << ' ' << q.d;
        EXPECT_LE(std::abs(z.img() - q.im), tolerance) << q.a << ' ' << q.b << ' ' << q.c << ' ' << q.d;
    }
    // The two quotients that plain Smith's gets wrong: (NaN, 0) and (0, −0).
    EXPECT_EQ(text(complexe<double>(1e308, 1e308) / complexe<double>(1e308, 1e308)), "(1,0)");
    EXPECT_EQ(text(complexe<double>(1e308, 0.0) / complexe<double>(1e308, 1e308)), "(0.5,-0.5)");
}

// (0 + 10³⁰⁰i) / (10¹⁰ + 10⁻³²⁰i): t = d / c underflows to 0, so the real part is the kept term
// d·(b / c) over s = c, where t·b would give 0 and a regrouping such as (d / c)·b as well. Bit for
// bit, not relative to the modulus (10²⁹⁰), which would hide any real part below 10²⁷⁴. The exact
// quotient in fractions (Python: b·d / (c² + d²) with d the subnormal 10⁻³²⁰) rounds to
// 0x1.16c1971570c6bp-133, the formula's own bits; the imaginary part is b / c.
TEST(Complexe, DoubleDivisionKeepsTheTermOfASubnormalPartBitForBit) {
    double const b = 1e300;
    double const c = 1e10;
    double const d = 1e-320;
    complexe<double> const z = complexe<double>(0.0, b) / complexe<double>(c, d);
    EXPECT_EQ(bits(z.reel()), bits((0.0 + d * (b / c)) / c));
    EXPECT_EQ(bits(z.reel()), bits(0x1.16c1971570c6bp-133));
    EXPECT_EQ(bits(z.img()), bits(b / c));
}

// Away from the ends no scaling happens: Smith's bits, in both branches, over random operands.
TEST(Complexe, DoubleDivisionKeepsSmithsBitsInTheOrdinaryRange) {
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> mantisse(-2.0, 2.0);
    std::uniform_int_distribution<int> exposant(-300, 300);
    auto tire = [&] { return std::ldexp(mantisse(engine), exposant(engine)); };
    for (int i = 0; i < 20000; ++i) {
        double const a = tire(), b = tire(), c = tire(), d = tire();
        complexe<double> const z = complexe<double>(a, b) / complexe<double>(c, d);
        double re = 0, im = 0;
        if (std::abs(c) >= std::abs(d)) {
            double const t = d / c;
            double const s = c + d * t;
            re = (a + b * t) / s;
            im = (b - a * t) / s;
        } else {
            double const t = c / d;
            double const s = c * t + d;
            re = (a * t + b) / s;
            im = (b * t - a) / s;
        }
        ASSERT_EQ(bits(z.reel()), bits(re)) << a << ' ' << b << ' ' << c << ' ' << d;
        ASSERT_EQ(bits(z.img()), bits(im)) << a << ' ' << b << ' ' << c << ' ' << d;
    }
}

// Below 2^−500 the squares would underflow: the modulus is taken scaled. Above, today's naive
// bits, which the scaled form also gives wherever the squares stay normal.
TEST(Complexe, ModulusOfTinyParts) {
    EXPECT_EQ(complexe<double>(3e-200, 4e-200).module(), 5e-200);
    EXPECT_EQ(complexe<double>(0.0, DBL_TRUE_MIN).module(), DBL_TRUE_MIN);
    EXPECT_EQ(complexe<double>(-DBL_MIN, 0.0).module(), DBL_MIN);
    double const inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(complexe<double>(std::nan(""), -inf).module(), inf);
    std::mt19937_64 engine(11);
    std::uniform_real_distribution<double> mantisse(1.0, 2.0);
    std::uniform_int_distribution<int> exposant(-510, 500);
    for (int i = 0; i < 20000; ++i) {
        double const x = std::ldexp(mantisse(engine), exposant(engine));
        double const y = std::ldexp(mantisse(engine), exposant(engine));
        if (std::min(x, y) < 0x1p-511) {
            continue;  // a subnormal square: the scaled form is the more accurate there
        }
        ASSERT_EQ(bits(complexe<double>(x, -y).module()), bits(std::sqrt(x * x + y * y))) << x << ' ' << y;
    }
}

TEST(Complexe, IntProductOverflowInOnePartAlone) {
    EXPECT_EQ(fatal_message([] { 2 * complexe<int>(0, INT_MAX); }), overflow);
    EXPECT_EQ(fatal_message([] { complexe<int>(INT_MAX, 0) * 2; }), overflow);
    EXPECT_EQ(fatal_message([] { -complexe<int>(0, INT_MIN); }), overflow);
    EXPECT_EQ(fatal_message([] { -complexe<int>(INT_MIN, 0); }), overflow);
    EXPECT_EQ(text(-complexe<int>(INT_MAX, -INT_MAX)), "(-2147483647,2147483647)");
}

TEST(Complexe, FractionPartsCarryTheirFatalPaths) {
    EXPECT_EQ(fatal_message([] { fractions(INT_MAX, 1, 0, 1) + fractions(1, 1, 0, 1); }), overflow);
    EXPECT_EQ(fatal_message([] { 2 * fractions(1, 1, INT_MAX, 1); }), overflow);
}

}  // namespace
