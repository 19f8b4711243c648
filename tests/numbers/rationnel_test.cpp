/*
 * Pins down with fixed examples how a fraction of two ints is built, combined, compared, reduced
 * and printed, first at compile time and then at run time. Many tests loop over a local table of
 * operands and expected outcomes. Results are mostly compared through text(), which shows the
 * numerator and denominator as stored, so 3/6 and 1/2 differ there although == holds them equal.
 * Refused operations are observed by their message: fatal_message() takes a callable and yields an
 * empty string when nothing fatal happened, while EXPECT_FATAL_EXIT takes the expression itself.
 * Each test builds its own fractions, so none depends on another having run.
 */
#include "numerique/numbers/rationnel.hpp"

#include <climits>
#include <cmath>
#include <concepts>
#include <functional>
#include <type_traits>

#include "tests/support.hpp"

namespace {

using numerique::rationnel;
using numerique_test::fatal_message;
using numerique_test::stdout_of;
using numerique_test::text;

// Both messages are matched as whole strings, so a change to the wording, the accents or the
// leading marks in the library must be repeated here.
constexpr char zero_denominator[] = ">>> un dénominateur ne peut être nul";
constexpr char overflow[] = ">>> dépassement de capacité des entiers";

// A floating-point value where an int is wanted would be truncated: none of these compile.
template <class N, class D>
concept constructible_from = requires(N n, D d) { rationnel(n, d); };
// Multiplication is tested once per side because k * r and r * k are resolved separately: refusing
// a double on one side says nothing about the other.
template <class K>
concept left_scalar = requires(K k, rationnel r) { k * r; };
template <class K>
concept right_scalar = requires(K k, rationnel r) { r * k; };
// Holds only if both modifiers accept the type; one refused call is enough to make it false.
template <class V>
concept modifiable_with = requires(V v, rationnel r) {
    r.modify_n(v);
    r.modify_d(v);
};
// Initialization with parentheses lets a double narrow to an int, so these refusals have to come
// from how the class declares its constructors, not from the language.
static_assert(constructible_from<int, int> && !constructible_from<double, int> &&
              !constructible_from<int, double> && !constructible_from<float, float>);
static_assert(std::is_constructible_v<rationnel, int> && !std::is_constructible_v<rationnel, double>);
// With no implicit step from int to fraction, the mixed operators checked below cannot rely on
// converting k: they need declarations that take an int.
static_assert(!std::is_convertible_v<int, rationnel>, "k/1 is never made behind the caller's back");
static_assert(left_scalar<int> && !left_scalar<double> && !left_scalar<float> && !left_scalar<long double>);
static_assert(right_scalar<int> && !right_scalar<double> && !right_scalar<float>);
static_assert(modifiable_with<int> && !modifiable_with<double>);
// An int beside a fraction is the fraction k/1; a floating-point value would be truncated to an
// int, so it compiles on neither side of any arithmetic or comparison operator.
template <class K>
concept mixes_with = requires(K k, rationnel r) {
    // One expression that fails to compile makes the whole concept false, so the int assertion
    // proves that all of these forms exist.
    r + k; k + r; r - k; k - r; r / k; k / r;
    r < k; k < r; r > k; k > r; r <= k; k <= r; r >= k; k >= r; r == k; k == r; r != k; k != r;
};
static_assert(mixes_with<int> && !mixes_with<double> && !mixes_with<float> && !mixes_with<long double>);
// The accessor's copy cannot be assigned to, where the assignment would change nothing.
static_assert(!std::is_assignable_v<rationnel, rationnel> && std::is_assignable_v<rationnel&, rationnel>);
// A copy constructor, assignment or destructor with a handwritten body would break this, so the
// restriction on assignment above has to sit on a defaulted operator.
static_assert(std::is_trivially_copyable_v<rationnel>);
// The conversion must be asked for with a cast. If it were implicit, the built-in floating-point
// operators could take a fraction as an operand.
static_assert(!std::is_convertible_v<rationnel, double> && std::is_constructible_v<double, rationnel>);

TEST(Rationnel, ConstructionKeepsNumeratorAndDenominatorAsGiven) {
    EXPECT_EQ(text(rationnel()), "0/1");
    EXPECT_EQ(text(rationnel(0, 5)), "0/5");
    // Two negative signs are kept, not cancelled; later tests rely on such fractions to reach the
    // negative denominator cases.
    EXPECT_EQ(text(rationnel(-1, -2)), "-1/-2");
    EXPECT_EQ(text(rationnel(3, 6)), "3/6");
    EXPECT_EQ(rationnel(-1, -2).num(), -1);
    EXPECT_EQ(rationnel(-1, -2).dem(), -2);
}

// Each result by the fixed formula, never reduced; the first four rows are the worked chain.
TEST(Rationnel, ArithmeticFollowsTheFormulasWithoutReduction) {
    using operation = std::function<rationnel(rationnel, rationnel)>;
    // The callables are named objects because the rows below hold references to them.
    operation const plus = [](rationnel x, rationnel y) { return x + y; };
    operation const minus = [](rationnel x, rationnel y) { return x - y; };
    operation const times = [](rationnel x, rationnel y) { return x * y; };
    operation const over = [](rationnel x, rationnel y) { return x / y; };
    struct Case {
        operation const& op;
        // Rows write operands as {1, 2}, which compiles only while the constructor from two ints
        // is not explicit.
        rationnel left, right;
        char const* expected;
    };
    // The last three rows land exactly on a limit of int and must succeed: INT_MAX/1 + 0/1 has the
    // numerator INT_MAX·1 + 1·0, which still fits.
    Case const cases[] = {
        {plus, {1, 2}, {1, 3}, "5/6"},          // (1·3 + 2·1)/(2·3)
        {times, {5, 6}, {-2, 5}, "-10/30"},     // (5·-2)/(6·5)
        {over, {-10, 30}, {1, 2}, "-20/30"},    // (-10·2)/(30·1)
        {minus, {-20, 30}, {1, 3}, "-90/90"},   // (-20·3 - 30·1)/(30·3)
        {times, {1, 2}, {6, 1}, "6/2"},
        {minus, {1, 2}, {1, 3}, "1/6"},
        {minus, {1, 3}, {1, 2}, "-1/6"},        // only the numerator's sign differs
        {plus, {1, -2}, {1, 3}, "1/-6"},        // (1·3 + -2·1)/(-2·3)
        {over, {1, 2}, {-1, 3}, "3/-2"},
        {plus, {INT_MAX, 1}, {0, 1}, "2147483647/1"},
        {minus, {INT_MIN, 1}, {0, 1}, "-2147483648/1"},
        {times, {INT_MIN, 1}, {1, 1}, "-2147483648/1"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(text(c.op(c.left, c.right)), c.expected) << text(c.left) << " with " << text(c.right);
    }
}

TEST(Rationnel, IntProductMultipliesTheNumeratorOnly) {
    EXPECT_EQ(text(3 * rationnel(1, 2)), "3/2");
    EXPECT_EQ(text(2 * rationnel(1, 3)), "2/3");
    EXPECT_EQ(text(0 * rationnel(1, 2)), "0/2");
    // The factor's sign goes to the numerator even when the denominator is negative: (-1·1)/-2
    // stays -1/-2 and is not turned into 1/2.
    EXPECT_EQ(text(-1 * rationnel(1, -2)), "-1/-2");
    EXPECT_EQ(text(INT_MIN * rationnel(1, 7)), "-2147483648/7");
}

// r op k is r op k/1 and k op r is k/1 op r, by the fractions' own formulas, nothing reduced.
TEST(Rationnel, AnIntOnEitherSideActsAsKOverOne) {
    struct Case {
        rationnel r;
        int k;
        // The _left columns have the int on the left, as in k - r. A nullptr in a division column
        // means that the divisor is zero and the operation must be fatal.
        char const *plus, *plus_left, *minus, *minus_left, *over, *over_left;
    };
    // The second row traced: 1/-2 + 3 is (1·1 + -2·3)/(-2·1) = -5/-2, and 3 / (1/-2) is
    // (3·-2)/(1·1) = -6/1. The sign stays wherever the formula leaves it.
    Case const cases[] = {
        // (1·1 + 2·3)/(2·1), (3·2 + 1·1)/(1·2), (1·1 − 2·3)/(2·1), (3·2 − 1·1)/(1·2), 1/(2·3), (3·2)/(1·1)
        {{1, 2}, 3, "7/2", "7/2", "-5/2", "5/2", "1/6", "6/1"},
        {{1, -2}, 3, "-5/-2", "-5/-2", "7/-2", "-7/-2", "1/-6", "-6/1"},
        {{3, 6}, -1, "-3/6", "-3/6", "9/6", "-9/6", "3/-6", "-6/3"},
        {{-4, 8}, 0, "-4/8", "-4/8", "-4/8", "4/8", nullptr, "0/-4"},
        {{0, 5}, 2, "10/5", "10/5", "-10/5", "10/5", "0/10", nullptr},
        {{INT_MAX, 1}, 0, "2147483647/1", "2147483647/1", "2147483647/1", "-2147483647/1", nullptr,
         "0/2147483647"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(text(c.r) + " with " + std::to_string(c.k));
        EXPECT_EQ(text(c.r + c.k), c.plus);
        EXPECT_EQ(text(c.k + c.r), c.plus_left);
        EXPECT_EQ(text(c.r - c.k), c.minus);
        EXPECT_EQ(text(c.k - c.r), c.minus_left);
        // The same operation with an explicit k/1 must give the same stored form, not just the
        // same value, so an int overload cannot take a shortcut that changes the denominator.
        EXPECT_EQ(text(c.r + c.k), text(c.r + rationnel(c.k)));
        EXPECT_EQ(text(c.k - c.r), text(rationnel(c.k) - c.r));
        EXPECT_EQ(text(c.r * c.k), text(c.r * rationnel(c.k)));
        EXPECT_EQ(text(c.k * c.r), text(rationnel(c.k) * c.r));
        if (c.over != nullptr) {
            EXPECT_EQ(text(c.r / c.k), c.over);
        } else {
            EXPECT_EQ(fatal_message([&] { c.r / c.k; }), zero_denominator);
        }
        if (c.over_left != nullptr) {
            EXPECT_EQ(text(c.k / c.r), c.over_left);
        } else {
            EXPECT_EQ(fatal_message([&] { c.k / c.r; }), zero_denominator);
        }
    }
}

// The comparisons with k are those with k/1, whatever the sign of the fraction's denominator.
TEST(Rationnel, ComparisonsWithAnIntAreThoseWithKOverOne) {
    // The values include integers written with a negative denominator, such as -3/-1, so that
    // equality with an int is reached as well as strict order.
    rationnel const values[] = {{1, 2}, {1, -2}, {-3, -1}, {6, 2}, {0, -5}, {INT_MIN, 1}, {INT_MAX, -1}};
    int const ints[] = {-3, 0, 1, 3, INT_MAX, INT_MIN};
    for (rationnel const& r : values) {
        for (int const k : ints) {
            SCOPED_TRACE(text(r) + " against " + std::to_string(k));
            rationnel const f(k);
            EXPECT_EQ(r < k, r < f);
            EXPECT_EQ(k < r, f < r);
            EXPECT_EQ(r > k, r > f);
            EXPECT_EQ(k > r, f > r);
            EXPECT_EQ(r <= k, r <= f);
            EXPECT_EQ(k <= r, f <= r);
            EXPECT_EQ(r >= k, r >= f);
            EXPECT_EQ(k >= r, f >= r);
            EXPECT_EQ(r == k, r == f);
            EXPECT_EQ(k == r, r == f);
            EXPECT_EQ(r != k, !(r == f));
        }
    }
    EXPECT_TRUE(rationnel(6, 2) == 3 && 3 == rationnel(-6, -2) && rationnel(1, -2) < 0 && 0 > rationnel(1, -2));
    // At the boundary, -3/-1 is exactly 3: >= and <= hold while > does not.
    EXPECT_TRUE(rationnel(-3, -1) >= 3 && 3 <= rationnel(-3, -1) && !(rationnel(-3, -1) > 3));
}

TEST(Rationnel, IntOperandsOverflowAndDivideByZeroLikeFractions) {
    EXPECT_EQ(fatal_message([] { rationnel(INT_MAX, 1) + 1; }), overflow);
    // The exact result is -2 - 2147483647 = -2147483649, one below INT_MIN.
    EXPECT_EQ(fatal_message([] { -2 - rationnel(INT_MAX, 1); }), overflow);
    // Here it is the denominator that leaves the range: INT_MAX·2, while the numerator stays 1.
    EXPECT_EQ(fatal_message([] { rationnel(1, INT_MAX) / 2; }), overflow);
    EXPECT_EQ(fatal_message([] { rationnel(1, 2) + INT_MAX; }), overflow);  // 1 + 2·INT_MAX
    EXPECT_FATAL_EXIT(1 / rationnel(0, 3), zero_denominator);
    EXPECT_FATAL_EXIT(rationnel(INT_MIN, 1) - 1, overflow);
}

TEST(Rationnel, ComparisonsOrderTheValuesWhateverTheSignsOfTheDenominators) {
    struct Case {
        rationnel left, right;
        bool less, greater, equal;
    };
    // Plain cross products mislead when one denominator is negative: for 1/-2 and 1/3 they are 1·3
    // = 3 and 1·-2 = -2, the reverse of the true order. The rows with INT_MIN and INT_MAX have
    // products near 2^62, far beyond an int, yet must compare without any overflow.
    Case const cases[] = {
        {{1, 2}, {1, 3}, false, true, false},
        {{1, 3}, {1, 2}, true, false, false},
        {{1, -2}, {1, 3}, true, false, false},    // -1/2 < 1/3
        {{-1, -2}, {1, 3}, false, true, false},   // 1/2 > 1/3
        {{1, 3}, {1, -2}, false, true, false},
        {{1, -2}, {-1, 3}, true, false, false},   // -1/2 < -1/3
        {{1, -2}, {-1, 2}, false, false, true},
        {{1, 2}, {3, 6}, false, false, true},
        {{0, 1}, {0, 7}, false, false, true},
        {{0, 1}, {0, -7}, false, false, true},
        {{INT_MIN, 1}, {INT_MAX, 1}, true, false, false},
        {{INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, true, false, false},
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, false, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(text(c.left) + " against " + text(c.right));
        EXPECT_EQ(c.left < c.right, c.less);
        EXPECT_EQ(c.left > c.right, c.greater);
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
}

TEST(Rationnel, SignTestsAreStrictAndNeverOverflow) {
    struct Case {
        rationnel r;
        bool positive, negative;
    };
    // Zero is neither positive nor negative, whatever its denominator's sign. INT_MIN/INT_MIN is
    // positive, although neither part could be negated within an int.
    Case const cases[] = {
        {{1, 2}, true, false},   {{-1, 2}, false, true},          {{-1, -2}, true, false},
        {{1, -2}, false, true},  {{0, 5}, false, false},          {{0, -5}, false, false},
        {{INT_MAX, INT_MAX}, true, false}, {{INT_MIN, INT_MAX}, false, true},
        {{INT_MIN, INT_MIN}, true, false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.r.positif(), c.positive) << text(c.r);
        EXPECT_EQ(c.r.negatif(), c.negative) << text(c.r);
    }
}

TEST(Rationnel, ModifiersChangeTheObjectAndReturnAnIndependentCopy) {
    rationnel r(1, 2);
    rationnel copy = r.modify_n(-1);
    EXPECT_EQ(text(r), "-1/2");
    EXPECT_EQ(text(copy), "-1/2");
    EXPECT_TRUE(r.negatif());
    // Changing the returned fraction must not reach r, which a returned reference bound to a
    // reference would allow.
    copy.modify_n(7);
    EXPECT_EQ(text(r), "-1/2");
    EXPECT_EQ(text(r.modify_d(-2)), "-1/-2");
    EXPECT_EQ(text(r), "-1/-2");
    // The sign test follows the value: -1/-2 is positive although its numerator is negative.
    EXPECT_TRUE(r.positif());
}

TEST(Rationnel, SelfOperationsAndChainedAssignment) {
    rationnel r(1, 2);
    rationnel& same = r;
    r = same;
    EXPECT_EQ(text(r), "1/2");
    // The target is also both operands, so the result must not depend on a half-updated r. The
    // forms grow because nothing is reduced: 1/4 + 1/4 is (1·4 + 4·1)/(4·4) = 8/16, and 8/16 -
    // 8/16 is 0/256.
    r = r * r;
    EXPECT_EQ(text(r), "1/4");
    r = r + r;
    EXPECT_EQ(text(r), "8/16");
    r = r - r;
    EXPECT_EQ(text(r), "0/256");
    rationnel a, b;
    a = b = rationnel(2, 3);
    EXPECT_EQ(text(a), "2/3");
    EXPECT_EQ(text(b), "2/3");
}

TEST(Rationnel, ZeroDenominatorsAreFatal) {
    EXPECT_FATAL_EXIT(rationnel(3, 0), zero_denominator);
    EXPECT_FATAL_EXIT(rationnel(1, 2) / rationnel(0, 1), zero_denominator);
    // The numerator INT_MAX·INT_MAX is out of range as well, so this row fixes the order of the
    // checks: a zero denominator is reported before an overflow.
    EXPECT_FATAL_EXIT(rationnel(INT_MAX, 1) / rationnel(0, INT_MAX), zero_denominator);
    EXPECT_FATAL_EXIT(rationnel(1, 2).modify_d(0), zero_denominator);
}

TEST(Rationnel, RefusedModificationLeavesTheFractionUnchanged) {
    rationnel r(1, 2);
    // The fraction is read again after the refusal, so modify_d has to check the new denominator
    // before storing it.
    EXPECT_EQ(fatal_message([&] { r.modify_d(0); }), zero_denominator);
    EXPECT_EQ(text(r), "1/2");
}

TEST(Rationnel, ResultsOutsideTheIntRangeAreFatal) {
    rationnel const max(INT_MAX, 1);
    rationnel const min(INT_MIN, 1);
    rationnel const tiny(1, INT_MAX);
    // The final row is the extreme case: its numerator is 2^62 + 2^62 = 2^63, one more than a
    // signed 64-bit integer can hold, and it must still end in the overflow message.
    std::function<void()> const cases[] = {
        [&] { max + rationnel(1, 1); },
        [&] { min - rationnel(1, 1); },
        [&] { max * rationnel(2, 1); },
        [&] { min * rationnel(-1, 1); },
        [&] { max / rationnel(1, 2); },
        [&] { tiny + rationnel(1, 2); },          // denominator 2·INT_MAX
        [&] { tiny * tiny; },
        [&] { rationnel(1, 2) / rationnel(INT_MAX, 1); },
        [&] { 2 * max; },
        [&] { -1 * min; },
        [&] { min + min; },
        [&] { rationnel(INT_MIN, INT_MIN) + rationnel(INT_MIN, INT_MIN); },  // 2^62 + 2^62
    };
    for (auto const& c : cases) {
        EXPECT_EQ(fatal_message(c), overflow);
    }
    EXPECT_FATAL_EXIT(max + max, overflow);
}

TEST(Rationnel, NegationAndRightScalarKeepTheDenominator) {
    EXPECT_EQ(text(-rationnel(1, -2)), "-1/-2");
    EXPECT_EQ(text(-rationnel(-3, 4)), "3/4");
    EXPECT_EQ(text(-rationnel(0, 5)), "0/5");
    EXPECT_EQ(text(-rationnel(INT_MAX, 3)), "-2147483647/3");
    EXPECT_EQ(text(-(-rationnel(2, 7))), "2/7");
    // Swapping a difference and negating it gives the same stored form: -1/2 - 1/3 is -5/6, and
    // 1/3 - (-1/2) is 5/6 before the minus.
    EXPECT_EQ(text(rationnel(-1, 2) - rationnel(1, 3)), text(-(rationnel(1, 3) - rationnel(-1, 2))));
    EXPECT_EQ(text(rationnel(3, 4) * 5), "15/4");
    EXPECT_EQ(text(rationnel(3, -4) * -2), "-6/-4");
    struct Case {
        rationnel r;
        int k;
    };
    // The last two rows touch the limits without crossing them: INT_MAX·-1 and INT_MIN·1 both fit
    // an int.
    Case const mirrors[] = {{{3, 4}, 5}, {{-1, 7}, 0}, {{INT_MAX, 2}, -1}, {{INT_MIN, 2}, 1}};
    for (Case const& c : mirrors) {
        EXPECT_EQ(text(c.r * c.k), text(c.k * c.r));
    }
    EXPECT_EQ(text(rationnel(7)), "7/1");
    EXPECT_EQ(text(rationnel(-7)), "-7/1");
    rationnel r(2, 3);
    r = -r;
    EXPECT_EQ(text(r), "-2/3");
}

TEST(Rationnel, NegationAndRightScalarOverflowAreFatal) {
    // Negating INT_MIN needs 2147483648, one more than INT_MAX.
    EXPECT_EQ(fatal_message([] { -rationnel(INT_MIN, 1); }), overflow);
    EXPECT_EQ(fatal_message([] { rationnel(INT_MAX, 1) * 2; }), overflow);
    EXPECT_EQ(fatal_message([] { rationnel(INT_MIN, 3) * -1; }), overflow);
    EXPECT_FATAL_EXIT(-rationnel(INT_MIN, 7), overflow);
}

// <= and >= agree with < and == on every pair, across denominators of both signs.
TEST(Rationnel, NonStrictComparisonsByValue) {
    // Several entries are the same value in different forms, such as 1/3, 2/6 and -2/-6, so the
    // pairs exercise equality between distinct fractions and not only of a fraction with itself.
    rationnel const values[] = {{-1, 2}, {1, -2}, {1, 3}, {2, 6}, {-2, -6}, {0, 1}, {0, -5},
                                {INT_MIN, 1}, {INT_MAX, 1}, {INT_MAX, INT_MIN}, {1, INT_MAX}};
    for (rationnel const& x : values) {
        for (rationnel const& y : values) {
            SCOPED_TRACE(text(x) + " against " + text(y));
            EXPECT_EQ(x <= y, x < y || x == y);
            EXPECT_EQ(x >= y, x > y || x == y);
            EXPECT_EQ(x != y, !(x == y));
        }
    }
}

// One division of two exact doubles: the correctly rounded value of n/d.
TEST(Rationnel, ConversionToDoubleRoundsOnce) {
    // A double holds every 32-bit int exactly, so the division is the only step that rounds and
    // the results can be compared with ==.
    EXPECT_EQ(static_cast<double>(rationnel(1, 3)), 1.0 / 3.0);
    EXPECT_EQ(static_cast<double>(rationnel(-1, -2)), 0.5);
    EXPECT_EQ(static_cast<double>(rationnel(3, -4)), -0.75);
    EXPECT_EQ(static_cast<double>(rationnel(INT_MIN, 1)), -2147483648.0);
    EXPECT_EQ(static_cast<double>(rationnel(INT_MAX, INT_MIN)), -2147483647.0 / 2147483648.0);
    // Zero over a negative denominator gives negative zero. It compares equal to 0.0, so only
    // signbit can show it.
    EXPECT_TRUE(std::signbit(static_cast<double>(rationnel(0, -3))));
}

TEST(Rationnel, ReduitGivesLowestTermsAndAPositiveDenominator) {
    struct Case {
        rationnel r;
        char const* reduced;
    };
    // The divisor is the gcd and the sign moves to the numerator: 2/INT_MIN has gcd 2, giving
    // -1/1073741824. Any zero becomes 0/1, since the gcd of 0 and 7 is 7.
    Case const cases[] = {
        {{6, 8}, "3/4"},           {{-6, 8}, "-3/4"},        {{6, -8}, "-3/4"},
        {{-6, -8}, "3/4"},         {{0, -7}, "0/1"},         {{0, 1}, "0/1"},
        {{5, 1}, "5/1"},           {{7, 7}, "1/1"},          {{-90, 90}, "-1/1"},
        {{INT_MIN, 2}, "-1073741824/1"},                     {{2, INT_MIN}, "-1/1073741824"},
        {{INT_MIN, INT_MIN}, "1/1"},                          {{INT_MIN, -2}, "1073741824/1"},
        {{INT_MAX, -1}, "-2147483647/1"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(text(c.r));
        rationnel const reduced = c.r.reduit();
        EXPECT_EQ(text(reduced), c.reduced);
        EXPECT_TRUE(reduced == c.r);
        // Reducing a second time must change nothing.
        EXPECT_EQ(text(reduced.reduit()), c.reduced);
    }
    rationnel r(10, -4);
    EXPECT_EQ(text(r.reduit()), "-5/2");
    EXPECT_EQ(text(r), "10/-4");  // the receiver is not reduced
}

// Only a reduced fraction that no int can hold is refused.
TEST(Rationnel, ReduitOverflowIsFatal) {
    EXPECT_EQ(fatal_message([] { rationnel(INT_MIN, -1).reduit(); }), overflow);
    // The parts share no factor, so making the denominator positive would need 2^31, which no int
    // holds.
    EXPECT_EQ(fatal_message([] { rationnel(1, INT_MIN).reduit(); }), overflow);
    EXPECT_EQ(fatal_message([] { rationnel(INT_MAX, INT_MIN).reduit(); }), overflow);
    // INT_MIN alone is no reason to refuse: with gcd 1 and a denominator that is already positive,
    // -2147483648/3 is kept, hence the empty message.
    EXPECT_EQ(fatal_message([] { rationnel(INT_MIN, 3).reduit(); }), "");
    EXPECT_FATAL_EXIT(rationnel(INT_MIN, -1).reduit(), overflow);
}

TEST(Rationnel, NothingReducesButReduit) {
    // Both operands could be reduced beforehand, so 6/12 shows that neither the constructor nor
    // the product does it.
    rationnel const r = rationnel(2, 4) * rationnel(3, 3);
    EXPECT_EQ(text(r), "6/12");
    EXPECT_EQ(text(-r), "-6/12");
    EXPECT_EQ(text(r * 1), "6/12");
    EXPECT_EQ(text(r.reduit()), "1/2");
}

TEST(Rationnel, TextFormHasNoBlankAndNoLineEnd) {
    EXPECT_EQ(text(rationnel(-3, 4)), "-3/4");
    EXPECT_EQ(text(rationnel(INT_MIN, INT_MAX)), "-2147483648/2147483647");
}

TEST(Rationnel, SelfTestsPassAndLeaveTheirOwnValues) {
    rationnel r(-1, -2);
    // The self-tests work on the receiver itself, and each leaves the value its own last steps
    // produce; -90/90 is also the end of the worked chain in the arithmetic test.
    EXPECT_EQ(r.testu_1(), 0);
    EXPECT_EQ(text(r), "-90/90");
    EXPECT_EQ(r.testu_2(), 0);
    EXPECT_EQ(text(r), "-1/-2");
    EXPECT_EQ(r.testu_3(), 0);
    EXPECT_EQ(text(r), "1/2");
}

TEST(Rationnel, SuiteWritesTheScoreAndLeavesItsReceiverAlone) {
    rationnel const r(5, 7);
    // Starts at -1 so that the 0 expected below can only come from the call.
    int result = -1;
    EXPECT_EQ(stdout_of([&] { result = r.all_testsu(); }), "Tests unitaires réussis, classe rationnel: 3/3\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(text(r), "5/7");
}

TEST(Rationnel, PrintingRoutinesWriteOneLineEach) {
    rationnel r(3, 4);
    EXPECT_EQ(stdout_of([&] { numerique::plot_r().plot(r); }), ">>> plot par classe amis. n: 3 d: 4\n");
    // The blank before the line end is part of the expected output.
    EXPECT_EQ(stdout_of([&] { numerique::plot_objet(r); }), ">>> objet rationnel \n");
    EXPECT_EQ(stdout_of([&] { numerique::plot_objet2(r); }), ">>> objet rationnel \n");
    EXPECT_EQ(text(r), "3/4");
    EXPECT_EQ(stdout_of([&] { numerique::plot_values(r); }), ">>> n: 3 d: 4\n");
    // The signs are printed as stored, not normalized.
    EXPECT_EQ(stdout_of([] { numerique::plot_values(rationnel(-1, -2)); }), ">>> n: -1 d: -2\n");
}

}  // namespace
