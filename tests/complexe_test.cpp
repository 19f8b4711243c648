/*
 * Exercises the arithmetic, conjugate, modulus, accessors and assignment of complexe over double,
 * int and rationnel parts. Most results are compared as text, which shows a fraction's numerator
 * and denominator as stored, so 12/36 and 1/3 count as different results. Where the sign of a zero
 * matters, the double is compared through its bits instead. Overflow cases run the operation in a
 * lambda and compare the resulting message with one shared constant.
 */
#include "numerique/numbers/complexe.hpp"

#include <climits>
#include <cmath>
#include <limits>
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

// a/b is the real part and c/d the imaginary one.
complexe_r fractions(int a, int b, int c, int d) {
    return {rationnel(a, b), rationnel(c, d)};
}

TEST(Complexe, DefaultPartsAreTheScalarZero) {
    EXPECT_EQ(text(complexe<double>()), "(0,0)");
    // An ordinary comparison of doubles would also accept -0.0.
    EXPECT_EQ(bits(complexe<double>().img()), bits(0.0));
    EXPECT_EQ(text(complexe<int>()), "(0,0)");
    EXPECT_EQ(text(complexe_r()), "(0/1,0/1)");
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

// Each part by the fraction formulas, in the specified order of the four products.
TEST(Complexe, FractionArithmeticKeepsEveryUnreducedFactor) {
    complexe_r const a = fractions(1, 2, 1, 3);
    complexe_r const b = fractions(2, 1, -1, 1);
    EXPECT_EQ(text(a + b), "(5/2,-2/3)");
    EXPECT_EQ(text(a - b), "(-3/2,4/3)");
    // re: 2/2 − (-1/3) = 8/6; im: 1/2·(-1/1) + 1/3·2/1 = -1/2 + 2/3 = 1/6.
    EXPECT_EQ(text(a * b), "(8/6,1/6)");
    // The integer multiplies the numerators alone: 2·(-1/2) stays -2/2, and a zero factor below
    // still leaves the denominators 3 and 2.
    EXPECT_EQ(text(2 * fractions(1, 3, -1, 2)), "(2/3,-2/2)");
    EXPECT_EQ(text(0 * fractions(1, 3, -1, 2)), "(0/3,0/2)");
}

TEST(Complexe, ConjugateNegatesTheImaginaryPartOnly) {
    complexe<double> const z(1.5, 0.0);
    complexe<double> const c = z.conjugue();
    EXPECT_EQ(bits(c.reel()), bits(1.5));
    // Requires a true sign change: computing 0.0 − 0.0 would give +0.0 and fail here.
    EXPECT_EQ(bits(c.img()), bits(-0.0));
    EXPECT_EQ(bits(z.img()), bits(0.0));
    EXPECT_EQ(text(complexe<int>(3, -4).conjugue()), "(3,4)");
    EXPECT_EQ(text(complexe<int>(3, INT_MAX).conjugue()), "(3,-2147483647)");
}

TEST(Complexe, Modulus) {
    EXPECT_EQ(complexe<double>(3.0, 4.0).module(), 5.0);
    EXPECT_EQ(complexe<double>(0.0, 0.0).module(), 0.0);
    EXPECT_EQ(complexe<int>(-3, 4).module(), 5.0);
    // Squaring 1e200 exceeds the range of double, so a plain square root of the sum of squares
    // would return infinity.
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
    // Assignment groups from the right, so the result of assigning b must itself be usable as the
    // source for a.
    a = b = complexe<double>(1.0, -1.0);
    EXPECT_EQ(text(a), "(1,-1)");
    EXPECT_EQ(text(b), "(1,-1)");
}

TEST(Complexe, IntPartsRefuseToOverflow) {
    // Each part sits at one end of the int range: adding 1 overflows the real part, subtracting 1
    // the imaginary one.
    complexe<int> const big(INT_MAX, INT_MIN);
    EXPECT_EQ(fatal_message([&] { big + complexe<int>(1, 0); }), overflow);
    EXPECT_EQ(fatal_message([&] { big - complexe<int>(0, 1); }), overflow);
    EXPECT_EQ(fatal_message([&] { big * complexe<int>(2, 0); }), overflow);
    EXPECT_EQ(fatal_message([&] { 2 * big; }), overflow);
    EXPECT_EQ(fatal_message([&] { big.conjugue(); }), overflow);  // 0 − INT_MIN
    // In-range control: re 2·4 − 3·(-5) = 23, im 2·(-5) + 3·4 = 2.
    EXPECT_EQ(text(complexe<int>(2, 3) * complexe<int>(4, -5)), "(23,2)");
    EXPECT_FATAL_EXIT(complexe<int>(1, INT_MIN).conjugue(), overflow);
}

TEST(Complexe, FractionPartsCarryTheirFatalPaths) {
    EXPECT_EQ(fatal_message([] { fractions(INT_MAX, 1, 0, 1) + fractions(1, 1, 0, 1); }), overflow);
    // The real part, 2/1, fits; only the imaginary numerator 2·INT_MAX overflows.
    EXPECT_EQ(fatal_message([] { 2 * fractions(1, 1, INT_MAX, 1); }), overflow);
}

}  // namespace
