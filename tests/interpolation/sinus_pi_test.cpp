#include "numerique/interpolation/detail/sinus_pi.hpp"

#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

namespace {

using numerique::detail::arrondi_sur;
using numerique::detail::ecart_sinus;
using numerique::detail::table_sinus_pi;

__extension__ typedef __float128 quad;

// Relative error in units of 2⁻⁶⁴ against __float128 (113 bits).
double units(long double v, quad exact) {
    return static_cast<double>(fabsq(static_cast<quad>(v) - exact) / fabsq(exact) *
                               static_cast<quad>(0x1p64));
}

// Every numerator of the small denominators, then random ones and those just below q/2 for large
// denominators: the largest rule's, 2³³ and the first kind's 4·INT_MAX, where the table's steps
// are 2¹⁷.
template <class Check>
void each_angle(Check check) {
    for (std::int64_t q = 1; q <= 300; ++q) {
        table_sinus_pi const table(q, q / 2);
        for (std::int64_t p = -q / 2; p <= q / 2; ++p) {
            check(table, p, q);
        }
    }
    std::mt19937_64 random(20261225);
    for (std::int64_t q : {std::int64_t{2000002}, std::int64_t{1} << 33, std::int64_t{4} * 2147483647}) {
        table_sinus_pi const table(q, q / 2);
        for (int t = 0; t < 30000; ++t) {
            check(table, static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(q / 2 + 1)), q);
            check(table, q / 2 - static_cast<std::int64_t>(random() % 1000), q);
        }
    }
}

// The sine and, for even q, the cosine as the sine of the complement.
TEST(SinusPi, SineAndCosineWithinNineUnitsOfTwoToTheMinus64) {
    quad const pi_q = strtoflt128("3.14159265358979323846264338327950288", nullptr);
    double worst_sine = 0.0;
    double worst_cosine = 0.0;
    double worst_both = 0.0;
    each_angle([&](table_sinus_pi const& sine, std::int64_t p, std::int64_t q) {
        quad const angle = pi_q * static_cast<quad>(p) / static_cast<quad>(q);
        if (p == 0) {
            ASSERT_EQ(sine(p), 0.0L);
        } else {
            worst_sine = std::max(worst_sine, units(sine(p), sinq(angle)));
        }
        if (q % 2 == 0 && 2 * std::abs(p) != q) {
            worst_cosine = std::max(worst_cosine, units(sine(q / 2 - std::abs(p)), cosq(angle)));
        }
        if (p >= 0 && 4 * p <= q) {
            numerique::detail::sinus_cosinus const both = sine.sinus_et_cosinus(p);
            ASSERT_EQ(both.s, sine(p));
            worst_both = std::max(worst_both, units(both.c, cosq(angle)));
        }
    });
    std::cout << "worst sine " << worst_sine << ", cosine " << worst_cosine << ", cosine beside the sine "
              << worst_both << " units of 2^-64\n";
    EXPECT_LE(worst_sine, 9.0);
    EXPECT_LE(worst_cosine, 9.0);
    EXPECT_LE(worst_both, 13.0);
}

// The bound the callers lean on to give std::sin's bits: the sine against std::sin of the long
// double angle, with a margin of 2 for the callers' own roundings.
TEST(SinusPi, SineWithinHalfItsBoundOfTheLibrarySine) {
    long double const pi = std::numbers::pi_v<long double>;
    long double worst = 0.0L;
    each_angle([&](table_sinus_pi const& sine, std::int64_t p, std::int64_t q) {
        long double const reference =
            std::sin(pi * static_cast<long double>(p) / static_cast<long double>(q));
        if (p == 0) {
            ASSERT_EQ(sine(p), reference);
            return;
        }
        worst = std::max(worst, std::abs(sine(p) - reference) / std::abs(reference));
        // The cosine beside the sine, as the sine of the complement.
        if (q % 2 == 0 && p > 0 && 4 * p <= q) {
            long double const complement =
                std::sin(pi * static_cast<long double>(q / 2 - p) / static_cast<long double>(q));
            worst = std::max(worst, std::abs(sine.sinus_et_cosinus(p).c - complement) / complement);
        }
    });
    std::cout << "worst against std::sin " << static_cast<double>(worst * 0x1p64L) << " units of 2^-64\n";
    EXPECT_LE(worst * 2, ecart_sinus);
}

TEST(SinusPi, RoundsOnlyWhereTheWholeIntervalRoundsAlike) {
    long double const half_ulp = 0x1p-53L;  // of 1, towards 2
    double x = 7.0;
    // Exact values and values well inside a double's rounding interval.
    EXPECT_TRUE(arrondi_sur(1.0L, 0.0L, x));
    EXPECT_EQ(x, 1.0);
    EXPECT_TRUE(arrondi_sur(1.0L + half_ulp / 2, 0x1p-60L, x));
    EXPECT_EQ(x, 1.0);
    EXPECT_TRUE(arrondi_sur(-(1.0L + 3 * half_ulp / 2), 0x1p-60L, x));
    EXPECT_EQ(x, -(1.0 + 0x1p-52));
    // The midpoint of 1 and its successor, and values whose interval reaches it: x is left alone.
    x = 7.0;
    EXPECT_FALSE(arrondi_sur(1.0L + half_ulp, 0x1p-60L, x));
    EXPECT_FALSE(arrondi_sur(1.0L + half_ulp - 0x1p-61L, 0x1p-60L, x));
    EXPECT_FALSE(arrondi_sur(1.0L + half_ulp + 0x1p-61L, 0x1p-60L, x));
    EXPECT_EQ(x, 7.0);
    // Zero stays +0.
    EXPECT_TRUE(arrondi_sur(0.0L, 0.0L, x));
    EXPECT_FALSE(std::signbit(x));
}

}  // namespace
