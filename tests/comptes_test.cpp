// Counts as a user's program holds them: sizes, longs, unsigned and short values, passed where
// the library counts in int (degrees, indices, powers, orders, numbers of points, lengths). This
// file is compiled with -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Wsign-conversion as
// errors whatever the build (tests/CMakeLists.txt), so a conversion warning that a call would
// give in the user's code fails the build. Each call must give what the int call gives, and a
// value beyond the int range is refused as an overflow.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "numerique/interpolation/lagrange.hpp"
#include "numerique/interpolation/noeuds.hpp"
#include "numerique/numbers/entier.hpp"
#include "numerique/polynomials/polynome.hpp"
#include "tests/support.hpp"

namespace {

using numerique::lagrange;
using numerique::polynome;
using numerique_test::coefficient_bits;
using numerique_test::fatal_message;

using poly = polynome<double, double>;

template <class N>
class Comptes : public testing::Test {};
using types = testing::Types<std::size_t, long, unsigned, short, unsigned char, long long, std::int8_t>;
TYPED_TEST_SUITE(Comptes, types);

TYPED_TEST(Comptes, PolynomialsTakeAnyIntegralCount) {
    using N = TypeParam;
    poly p(N{2}, 0.0, 1.0);
    p.set(1.0, N{0});
    p.set(-2.0, N{1});
    p.set(0.5, N{2});
    EXPECT_EQ(poly(N{3}).degre(), 3);
    EXPECT_EQ(p.get(N{1}), -2.0);
    EXPECT_EQ(p[N{2}], 0.5);
    EXPECT_EQ(coefficient_bits(p.convert(N{4})), coefficient_bits(p.convert(4)));
    EXPECT_EQ(coefficient_bits(p.puissance(N{3})), coefficient_bits(p.puissance(3)));
    std::vector<double> const x = {0.0, 1.0, 2.0, 3.0};
    std::vector<double> const y = {1.0, 0.0, 2.0, -1.0};
    EXPECT_EQ(coefficient_bits(poly::ajuste(x, y, N{2})), coefficient_bits(poly::ajuste(x, y, 2)));
}

TYPED_TEST(Comptes, InterpolantsTakeAnyIntegralCount) {
    using N = TypeParam;
    std::vector<double> const x = numerique::noeuds_tchebychev(N{4}, -1.0, 1.0);
    std::vector<double> const f = {1.0, -1.0, 0.5, 2.0};
    EXPECT_EQ(x, numerique::noeuds_tchebychev(4, -1.0, 1.0));
    EXPECT_EQ(numerique::noeuds_equidistants(N{5}, 0.0, 1.0), numerique::noeuds_equidistants(5, 0.0, 1.0));
    EXPECT_EQ(numerique::noeuds_tchebychev_extremes(N{6}, 0.0, 2.0),
              numerique::noeuds_tchebychev_extremes(6, 0.0, 2.0));
    lagrange<double> l(static_cast<N>(x.size()));
    l.add_points(x.data(), static_cast<N>(x.size()));
    l.add_fpoints(f.data(), static_cast<N>(f.size()));
    l.construct();
    lagrange<double> reference(4);
    reference.add_points(x.data(), 4);
    reference.add_fpoints(f.data(), 4);
    reference.construct();
    EXPECT_EQ(coefficient_bits(l), coefficient_bits(reference));
    EXPECT_EQ(coefficient_bits(l.lagrange_k(N{2})), coefficient_bits(reference.lagrange_k(2)));
}

TEST(Comptes, ASizeFromAContainerNeedsNoCast) {
    std::vector<double> const xs = numerique::noeuds_tchebychev(std::size_t{3}, -1.0, 1.0);
    std::vector<double> const fs = {1.0, 2.0, 4.0};
    lagrange<double> l(xs.size());
    l.add_points(xs.data(), xs.size());
    l.add_fpoints(fs.data(), fs.size());
    l.construct();
    for (std::size_t k = 0; k < xs.size(); ++k) {
        EXPECT_NEAR(l(xs[k]), fs[k], 1e-14);
        EXPECT_EQ(l.lagrange_k(k)(xs[k]), 1.0);
    }
    poly p(xs.size() - 1);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        p.set(xs[i], i);
        EXPECT_EQ(p[i], xs[i]);
    }
}

// Beyond INT_MAX, and below INT_MIN for the signed types, a count is refused before anything is
// looked at; within the range the usual checks apply (a negative index is outside the array).
TEST(Comptes, CountsBeyondTheIntRangeAreAnOverflow) {
    std::size_t const huge = std::size_t{INT_MAX} + 1;
    long long const below = static_cast<long long>(INT_MIN) - 1;
    poly const p(2);
    lagrange<double> const l(3);
    double const x[3] = {0.0, 1.0, 2.0};
    std::function<void()> const cases[] = {
        [&] { poly q(huge); },
        [&] { poly q(huge, 0.0, 1.0); },
        [&] { poly q(below); },
        [&] {
            poly q(2);
            q.set(1.0, huge);
        },
        [&] { (void)p.get(huge); },
        [&] { (void)p[below]; },
        [&] { (void)p.convert(huge); },
        [&] { (void)p.puissance(huge); },
        [&] { (void)poly::ajuste(std::span<double const>(x), std::span<double const>(x), huge); },
        [&] { lagrange<double> m(huge); },
        [&] {
            lagrange<double> m(3);
            m.add_points(x, huge);
        },
        [&] {
            lagrange<double> m(3);
            m.add_fpoints(x, below);
        },
        [&] { (void)l.lagrange_k(huge); },
        [&] { (void)numerique::noeuds_equidistants(huge, 0.0, 1.0); },
        [&] { (void)numerique::noeuds_tchebychev(below, 0.0, 1.0); },
        [&] { (void)numerique::noeuds_tchebychev_extremes(huge, 0.0, 1.0); },
    };
    for (auto const& c : cases) {
        EXPECT_EQ(fatal_message(c), numerique::message_depassement);
    }
    EXPECT_EQ(fatal_message([&] { (void)p.get(-1L); }), numerique::message_indice);
    EXPECT_EQ(fatal_message([&] { lagrange<double> m(0UL); }), numerique::message_au_moins_un_point);
    EXPECT_EQ(fatal_message([&] {
                  lagrange<double> m(3);
                  m.add_points(x, 2UL);
              }),
              numerique::message_nombre_points);
    EXPECT_FATAL_EXIT(poly q(huge), numerique::message_depassement);
    EXPECT_FATAL_EXIT(lagrange<double> m(huge), numerique::message_depassement);
}

}  // namespace
