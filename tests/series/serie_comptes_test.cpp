// The counts of the series as a user's program holds them, compiled with -Wconversion and
// -Wsign-conversion as errors (tests/CMakeLists.txt): a degree or a number of points of any
// integral type gives what the int gives, and one beyond the int range is an overflow, never a
// truncated count.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "numerique/series/serie.hpp"
#include "tests/support.hpp"

namespace {

using numerique::famille;
using numerique::serie;
using numerique_test::fatal_message;

// A floating-point degree or point count would be truncated without a word: none compiles.
template <class N>
concept membre_de_degre = requires(N n) {
    serie::membre(famille::legendre, n);
};
template <class N>
concept interpolable_en = requires(N n) {
    serie::interpole([](double x) { return x; }, n, 0.0, 1.0);
};
static_assert(membre_de_degre<long> && membre_de_degre<std::size_t> && !membre_de_degre<double>);
static_assert(interpolable_en<long long> && interpolable_en<unsigned char> && !interpolable_en<float>);

template <class N>
class SerieComptes : public testing::Test {};
using types = testing::Types<std::size_t, long, unsigned, short, unsigned char, long long, std::int8_t>;
TYPED_TEST_SUITE(SerieComptes, types);

TYPED_TEST(SerieComptes, AnyIntegralCountGivesWhatTheIntGives) {
    using N = TypeParam;
    EXPECT_EQ(serie::membre(famille::jacobi, N{7}, 0.5, -0.25),
              serie::membre(famille::jacobi, 7, 0.5, -0.25));
    auto const f = [](double x) { return std::exp(x); };
    EXPECT_EQ(serie::interpole(f, N{9}, 0.0, 2.0), serie::interpole(f, 9, 0.0, 2.0));
    serie const s(famille::hermite, {1.0, -0.5, 0.25, 2.0});
    EXPECT_EQ(s.puissance(N{3}), s.puissance(3));
    EXPECT_EQ(s.tronque_degre(N{1}), s.tronque_degre(1));
}

// 2³² + 3 was read as 3 (a degree-3 member, a 3-point interpolant), 10¹² as a negative count
// (">>> il faut au moins un point"), and INT_MAX overflowed the int count of its coefficients.
TEST(SerieComptes, CountsBeyondTheIntRangeAreAnOverflow) {
    char const depassement[] = ">>> dépassement de capacité des entiers";
    long long const au_dela = (1LL << 32) + 3;
    auto const f = [](double x) { return x; };
    std::function<void()> const cas[] = {
        [&] { (void)serie::membre(famille::legendre, au_dela); },
        [&] { (void)serie::membre(famille::hermite, static_cast<std::size_t>(au_dela)); },
        [&] { (void)serie::membre(famille::tchebychev, INT_MAX); },
        [&] { (void)serie::membre(famille::laguerre, static_cast<long long>(INT_MIN) - 1); },
        [&] { (void)serie::interpole(f, au_dela, -1.0, 1.0); },
        [&] { (void)serie::interpole(f, 1'000'000'000'000LL, -1.0, 1.0); },
        [&] { (void)serie::membre(famille::legendre, 2).puissance(au_dela); },
        [&] { (void)serie::membre(famille::legendre, 2).tronque_degre(static_cast<std::size_t>(au_dela)); },
    };
    for (auto const& c : cas) {
        EXPECT_EQ(fatal_message(c), depassement);
    }
    // Within the range the usual checks apply.
    EXPECT_EQ(fatal_message([] { (void)serie::membre(famille::legendre, -1L); }),
              ">>> un degré ne peut être inférieur à 0 pour une famille");
    EXPECT_EQ(fatal_message([&] { (void)serie::interpole(f, std::size_t{0}, -1.0, 1.0); }),
              ">>> il faut au moins un point");
    EXPECT_FATAL_EXIT(serie::membre(famille::legendre, au_dela), ">>> dépassement de capacité des entiers");
}

}  // namespace
