/*
 * Checks the narrowing of 64-bit values and two-term sums to int: results in range come back
 * exact, and the rest stop with the overflow message.
 */
#include "numerique/numbers/entier.hpp"

#include <climits>
#include <cstdint>

#include "tests/support.hpp"

namespace {

using numerique::entier;
using numerique::entier_somme;
using numerique_test::fatal_message;

constexpr char overflow[] = ">>> dépassement de capacité des entiers";
// With a 32-bit int this is INT_MIN·INT_MIN, the largest product two ints can give.
constexpr std::int64_t two_to_62 = std::int64_t{1} << 62;

TEST(Entier, KeepsEveryValueOfTheIntRangeAndRefusesTheRest) {
    struct Case {
        std::int64_t exact;
        bool fits;
    };
    // INT_MAX and INT_MIN are widened before the ±1, which would otherwise overflow in int.
    for (Case const c : {Case{0, true}, Case{INT_MAX, true}, Case{INT_MIN, true},
                         Case{std::int64_t{INT_MAX} + 1, false}, Case{std::int64_t{INT_MIN} - 1, false},
                         Case{two_to_62, false}, Case{-two_to_62, false}}) {
        int result = 0;
        std::string const message = fatal_message([&] { result = entier(c.exact); });
        EXPECT_EQ(message, c.fits ? "" : overflow) << c.exact;
        if (c.fits) {
            EXPECT_EQ(result, c.exact);
        }
    }
}

// Two products INT_MIN·INT_MIN sum to 2^63, one past the 64-bit range.
TEST(Entier, SumOfTwoLargestProductsIsRefusedWithoutOverflowing) {
    EXPECT_EQ(fatal_message([] { entier_somme(two_to_62, two_to_62); }), overflow);
    // Only the sum must fit: each term here is far outside the int range, yet they cancel to 0.
    EXPECT_EQ(entier_somme(two_to_62, -two_to_62), 0);
    EXPECT_EQ(entier_somme(INT_MAX, 0), INT_MAX);
    EXPECT_EQ(fatal_message([] { entier_somme(INT_MAX, 1); }), overflow);
}

TEST(Entier, OverflowIsFatalByDefault) {
    EXPECT_FATAL_EXIT(entier(std::int64_t{INT_MAX} + 1), overflow);
}

}  // namespace
