#include "numerique/interpolation/noeuds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <tuple>
#include <type_traits>
#include <vector>

#include "tests/interpolation/noeuds_formules.hpp"
#include "tests/support.hpp"

namespace {

// A floating-point count would be truncated without a word: it does not compile.
template <class N>
concept counted_with = requires(N np) {
    numerique::noeuds_equidistants(np, -1.0, 1.0);
    numerique::noeuds_tchebychev(np, -1.0, 1.0);
    numerique::noeuds_tchebychev_extremes(np, -1.0, 1.0);
};
static_assert(counted_with<int> && !counted_with<double> && !counted_with<float>);
static_assert(counted_with<std::size_t> && counted_with<long> && counted_with<short> && counted_with<unsigned>);

using numerique_test::bits;
using numerique_test::fatal_message;

using nodes = std::vector<double> (*)(int, double, double);

struct node_set {
    char const* name;
    nodes make;
};

node_set const sets[] = {
    {"noeuds_equidistants", &numerique::noeuds_equidistants},
    {"noeuds_tchebychev", &numerique::noeuds_tchebychev},
    {"noeuds_tchebychev_extremes", &numerique::noeuds_tchebychev_extremes},
};

struct reference_node {
    int set;
    int np;
    double a, b;
    int k;
    char const* value;
};

// The exact nodes to 30 digits, from mpmath (tests/data/noeuds_reference.py).
reference_node const references[] = {
#include "tests/data/noeuds_reference.inc"
};

double ulp(double x) {
    double const m = std::abs(x);
    return std::nextafter(m, std::numeric_limits<double>::infinity()) - m;
}

// Every node against the exact value, in ulps of the exact value: within 1 ulp on every
// interval, near its ends too. Only on an interval around 0 that is not symmetric is a node near
// 0 the difference of two values of the interval's scale; there it is held to 2⁻⁶³ of that scale.
TEST(Noeuds, EachNodeIsWithinOneUlpOfTheExactValue) {
    std::map<std::tuple<int, int, double, double>, std::vector<double>> computed;
    double worst_chebyshev = 0.0;
    for (reference_node const& r : references) {
        std::vector<double>& x = computed[{r.set, r.np, r.a, r.b}];
        if (x.empty()) {
            x = sets[r.set].make(r.np, r.a, r.b);
        }
        ASSERT_EQ(x.size(), static_cast<std::size_t>(r.np));
        long double const exact = std::strtold(r.value, nullptr);
        double const nearest = static_cast<double>(exact);
        double const error = static_cast<double>(std::abs(x[static_cast<std::size_t>(r.k)] - exact));
        double const scale = std::max(std::abs(r.a), std::abs(r.b));
        bool const unit_interval = r.a == -1.0 && r.b == 1.0;
        bool const around_zero = r.a < 0 && r.b > 0 && r.a != -r.b;
        double const allowed = around_zero ? std::max(ulp(nearest), 0x1p-63 * scale) : ulp(nearest);
        EXPECT_LE(error, allowed) << sets[r.set].name << " np " << r.np << " on [" << r.a << ", " << r.b
                                  << "], node " << r.k << ": " << r.value;
        if (unit_interval && r.set != 0 && nearest != 0.0) {
            worst_chebyshev = std::max(worst_chebyshev, error / ulp(nearest));
        }
    }
    // Rounding a long double once: about half an ulp (double arithmetic reaches 1.4 ulp).
    EXPECT_LT(worst_chebyshev, 0.55);
}

struct nearest_node {
    int set;
    int np;
    double a, b;
    int k;
    double nearest;
};

// A few nodes off [−1, 1] and their exact values rounded to the nearest double, from
// tests/data/noeuds_reference.py --bits: a tolerance of 1 ulp would let a formula that is off by
// one ulp everywhere through.
nearest_node const nearest_nodes[] = {
#include "tests/data/noeuds_bits.inc"
};

TEST(Noeuds, SomeNodesOffTheUnitIntervalAreTheNearestDoubles) {
    for (nearest_node const& r : nearest_nodes) {
        std::vector<double> const x = sets[r.set].make(r.np, r.a, r.b);
        EXPECT_EQ(bits(x[static_cast<std::size_t>(r.k)]), bits(r.nearest))
            << sets[r.set].name << " np " << r.np << " on [" << r.a << ", " << r.b << "], node " << r.k;
    }
}

// On [−1, 1]: ascending, symmetric to the bit with +0 in the middle, the ends exact where the
// set includes them.
TEST(Noeuds, UnitIntervalSetsAreSymmetricToTheBit) {
    std::vector<int> counts;
    for (int np = 1; np <= 130; ++np) {
        counts.push_back(np);
    }
    counts.insert(counts.end(), {999, 1000, 1001, 5000});
    for (node_set const& s : sets) {
        for (int np : counts) {
            std::vector<double> const x = s.make(np, -1.0, 1.0);
            ASSERT_EQ(x.size(), static_cast<std::size_t>(np));
            for (int k = 0; k < np; ++k) {
                double const mirror = x[static_cast<std::size_t>(np - 1 - k)];
                ASSERT_EQ(bits(mirror), bits(0.0 - x[static_cast<std::size_t>(k)]))
                    << s.name << " np " << np << " k " << k;
                if (k > 0) {
                    ASSERT_LT(x[static_cast<std::size_t>(k - 1)], x[static_cast<std::size_t>(k)])
                        << s.name << " np " << np;
                }
            }
            if (np % 2 == 1) {
                EXPECT_EQ(bits(x[static_cast<std::size_t>(np / 2)]), bits(0.0)) << s.name << " np " << np;
            }
            if (s.make != static_cast<nodes>(&numerique::noeuds_tchebychev) && np > 1) {
                EXPECT_EQ(x.front(), -1.0);
                EXPECT_EQ(x.back(), 1.0);
            }
        }
    }
}

// The Chebyshev sets take a fast sine and check that its error cannot cross a rounding boundary;
// where it could, they take std::sin. Either way every node has the bits of the formula written
// with std::sin of the long double angle (tests/interpolation/noeuds_formules.hpp restates it).
TEST(Noeuds, ChebyshevSetsHaveTheBitsOfTheFormulaWithTheLibrarySine) {
    // Symmetric, centred but not symmetric, off centre, negative, tiny, huge and narrow intervals.
    double const intervals[][2] = {{-1.0, 1.0}, {-2.0, 3.0}, {0.0, 1.0}, {-3.0, 7.0}, {-5.0, -2.0},
                                   {1e-300, 3e-300}, {-1e308, 1.7e308}, {2.0, 2.0 + 0x1p-40}};
    std::vector<int> counts;
    for (int np = 2; np <= 300; ++np) {
        counts.push_back(np);
    }
    // 561 on [−2, 3]: a node whose fast sine lies close enough to a rounding boundary that a
    // bound short of its centre's share would round it on the wrong side.
    counts.insert(counts.end(), {561, 1000, 4097, 100000});
    for (auto const& [a, b] : intervals) {
        for (int np : counts) {
            std::vector<double> const t = numerique::noeuds_tchebychev(np, a, b);
            std::vector<double> const e = numerique::noeuds_tchebychev_extremes(np, a, b);
            std::vector<double> const t_ref = numerique_test::chebyshev_with_std_sin(np, a, b);
            std::vector<double> const e_ref = numerique_test::extrema_with_std_sin(np, a, b);
            for (std::size_t k = 0; k < t.size(); ++k) {
                ASSERT_EQ(bits(t[k]), bits(t_ref[k])) << "first kind, np " << np << " on [" << a << ", " << b << "] k " << k;
                ASSERT_EQ(bits(e[k]), bits(e_ref[k])) << "extrema, np " << np << " on [" << a << ", " << b << "] k " << k;
            }
        }
    }
}

TEST(Noeuds, OtherIntervalsKeepTheirEndsAndOrder) {
    for (node_set const& s : sets) {
        for (int np : {2, 3, 10, 57}) {
            std::vector<double> const x = s.make(np, 0.1, 0.7);
            for (std::size_t k = 1; k < x.size(); ++k) {
                EXPECT_LT(x[k - 1], x[k]) << s.name;
            }
            if (s.make == static_cast<nodes>(&numerique::noeuds_tchebychev)) {
                EXPECT_GT(x.front(), 0.1);
                EXPECT_LT(x.back(), 0.7);
            } else {
                EXPECT_EQ(x.front(), 0.1);
                EXPECT_EQ(x.back(), 0.7);
            }
        }
    }
}

// One point: the midpoint for each set (the root of T_1 is 0, the centre of the interval).
TEST(Noeuds, OnePointIsTheMidpoint) {
    for (node_set const& s : sets) {
        EXPECT_EQ(s.make(1, 2.0, 5.0), std::vector<double>{3.5}) << s.name;
        EXPECT_EQ(bits(s.make(1, -1.0, 1.0)[0]), bits(0.0)) << s.name;
    }
}

// The midpoint of an interval near the top of the double range: (a + b)/2 in doubles would
// overflow to +∞ on [2¹⁰²³, 1.5·2¹⁰²³], whose midpoint 1.25·2¹⁰²³ is a double.
TEST(Noeuds, OnePointIsTheMidpointNearTheTopOfTheRange) {
    for (node_set const& s : sets) {
        EXPECT_EQ(bits(s.make(1, 0x1p1023, 0x1.8p1023)[0]), bits(0x1.4p1023)) << s.name;
        EXPECT_EQ(bits(s.make(1, -0x1.8p1023, -0x1p1023)[0]), bits(-0x1.4p1023)) << s.name;
    }
}

// An infinite or NaN end, a reversed interval and, with more than one point, an empty one are
// refused by every set; one point on [a, a] is a itself.
TEST(Noeuds, IntervalsThatAreNotBoundedAndNonEmptyAreFatal) {
    constexpr char bad_interval[] = ">>> l'intervalle doit être borné et non vide";
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct bad_case {
        int np;
        double a, b;
    };
    bad_case const cases[] = {{4, 0.0, inf},  {4, -inf, 0.0}, {4, -inf, inf},  {1, 0.0, inf},  {1, -inf, -inf},
                              {4, nan, 1.0},  {4, 0.0, nan},  {1, nan, nan},   {4, 1.0, -1.0}, {1, 1.0, -1.0},
                              {2, 3.0, 3.0},  {4, 0.0, -0.0 - 0x1p-1074},     {5, 0.0, 0.0}};
    for (node_set const& s : sets) {
        for (bad_case const& c : cases) {
            EXPECT_EQ(fatal_message([&] { s.make(c.np, c.a, c.b); }), bad_interval)
                << s.name << " np " << c.np << " on [" << c.a << ", " << c.b << "]";
        }
        // The count is checked before the interval.
        EXPECT_EQ(fatal_message([&] { s.make(0, 1.0, -1.0); }), ">>> il faut au moins un point") << s.name;
        EXPECT_EQ(s.make(1, 2.5, 2.5), std::vector<double>{2.5}) << s.name;
        EXPECT_EQ(bits(s.make(1, -0.0, 0.0)[0]), bits(0.0)) << s.name;
    }
    EXPECT_FATAL_EXIT(numerique::noeuds_tchebychev(4, 1.0, -1.0), bad_interval);
    EXPECT_FATAL_EXIT(numerique::noeuds_equidistants(4, 0.0, inf), bad_interval);
    EXPECT_FATAL_EXIT(numerique::noeuds_tchebychev_extremes(3, 2.0, 2.0), bad_interval);
    EXPECT_FATAL_EXIT(numerique::noeuds_tchebychev_extremes(std::size_t{3}, nan, 2.0), bad_interval);
}

TEST(Noeuds, FewerThanOnePointIsFatal) {
    constexpr char no_point[] = ">>> il faut au moins un point";
    for (node_set const& s : sets) {
        EXPECT_EQ(fatal_message([&] { s.make(0, -1.0, 1.0); }), no_point) << s.name;
        EXPECT_EQ(fatal_message([&] { s.make(-7, -1.0, 1.0); }), no_point) << s.name;
    }
    EXPECT_FATAL_EXIT(numerique::noeuds_equidistants(0, 0.0, 1.0), no_point);
    EXPECT_FATAL_EXIT(numerique::noeuds_tchebychev(-1, 0.0, 1.0), no_point);
    EXPECT_FATAL_EXIT(numerique::noeuds_tchebychev_extremes(0, 0.0, 1.0), no_point);
}

}  // namespace
