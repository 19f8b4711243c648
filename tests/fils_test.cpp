// The thread count the library's large computations may use: what fils() sets and returns, and
// its one misuse. That results keep their bits at every count is checked beside each parallel
// computation.

#include "numerique/fils.hpp"

#include <gtest/gtest.h>

#include "tests/support.hpp"

namespace {

using numerique::fils;
using numerique::fils_actifs;

TEST(Fils, SetsTheCountAndReturnsThePreviousSetting) {
    int const avant = fils(3);
    EXPECT_EQ(fils(1), 3);
    EXPECT_EQ(fils_actifs(), 1);
    EXPECT_EQ(fils(2), 1);
    EXPECT_EQ(fils_actifs(), numerique::avec_openmp() ? 2 : 1);
    EXPECT_EQ(fils(0), 2);
    EXPECT_GE(fils_actifs(), 1);
    fils(avant);
}

TEST(Fils, ANegativeCountIsMisuse) {
    EXPECT_FATAL_EXIT(fils(-1), ">>> un nombre de fils ne peut être négatif");
    // Refused before it changes anything.
    int const avant = fils(4);
    EXPECT_EQ(numerique_test::fatal_message([] { fils(-2); }), ">>> un nombre de fils ne peut être négatif");
    EXPECT_EQ(fils(avant), 4);
}

}  // namespace
