#include "numerique/interpolation/lagrange.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cfloat>
#include <new>
#include <cstdlib>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "numerique/interpolation/noeuds.hpp"

#include "tests/allocation_failure.hpp"
#include "tests/support.hpp"

namespace {

// A floating-point count or index would be truncated without a word: neither compiles.
template <class V>
concept indexed_with = requires(numerique::lagrange<double> const l, V v) { l.lagrange_k(v); };
static_assert(std::is_constructible_v<numerique::lagrange<double>, int> &&
              !std::is_constructible_v<numerique::lagrange<double>, double>);
static_assert(indexed_with<int> && !indexed_with<double> && !indexed_with<float>);
// Any integral count, length or index compiles (tests/comptes_test.cpp checks that none warns).
template <class V>
concept points_counted_with = requires(numerique::lagrange<double> l, double const* x, V v) { l.add_points(x, v); };
template <class V>
concept values_counted_with = requires(numerique::lagrange<double> l, double const* x, V v) { l.add_fpoints(x, v); };
static_assert(std::is_constructible_v<numerique::lagrange<double>, std::size_t> &&
              std::is_constructible_v<numerique::lagrange<double>, long> &&
              std::is_constructible_v<numerique::lagrange<double>, short> &&
              !std::is_constructible_v<numerique::lagrange<double>, float>);
static_assert(indexed_with<std::size_t> && indexed_with<long> && indexed_with<unsigned>);
static_assert(points_counted_with<int> && points_counted_with<std::size_t> && !points_counted_with<double> &&
              !points_counted_with<float>, "add_points(x, 3.0) would be truncated");
static_assert(values_counted_with<int> && values_counted_with<long> && !values_counted_with<double> &&
              !values_counted_with<long double>);
// Fractions are interpolated exactly, without barycentric weights.
template <class T>
concept has_weights = requires(numerique::lagrange<T> const l) { l.poids_barycentriques(); };
static_assert(has_weights<double> && has_weights<numerique::complexe<double>> &&
              !has_weights<numerique::complexe<numerique::rationnel>>);

using numerique::complexe;
using numerique::lagrange;
using numerique::polynome;
using numerique::rationnel;
using numerique_test::bits;
using numerique_test::coefficient_bits;
using numerique_test::fatal_message;
using numerique_test::fields;
using numerique_test::lagrange_fields;
using numerique_test::text;
using testing::ElementsAre;

using poly = polynome<double, double>;

constexpr char point_count[] = " Le nombre de points dans le tableau et le polynomes doivent correspondre";
constexpr char index_message[] = ">>> l'indice d'un point doit être entre 0 et np - 1";
constexpr char equal_abscissae[] = ">>> deux abscisses sont égales";
constexpr char no_point[] = ">>> il faut au moins un point";
constexpr char overflow[] = ">>> dépassement de capacité des entiers";

double const demo_x[3] = {-0.1, 0.0, 0.1};

lagrange_fields<double> interpolant(double const (&x)[3], double const (&f)[3]) {
    lagrange_fields<double> l(3);
    l.add_points(x, 3);
    l.add_fpoints(f, 3);
    l.construct();
    return l;
}

TEST(Lagrange, StartsAsTheZeroPolynomialWithZeroPoints) {
    lagrange_fields<double> const l(3);
    fields<double> const base(l);
    EXPECT_EQ(base.degree(), 2);
    EXPECT_EQ(base.lower(), 0.0);
    EXPECT_EQ(base.upper(), 0.0);
    EXPECT_EQ(text(l), "(0)x^0 + (0)x^1 + (0)x^2");
    EXPECT_EQ(l.points_count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l.point(i), 0.0);
        EXPECT_EQ(l.fpoint(i), 0.0);
    }
    EXPECT_EQ(fields<double>(lagrange<double>(1)).degree(), 0);
}

// Braces keep the meaning of the constructors for interpolants, where a count cannot be misread
// as coefficients: lagrange<double>{3} is three points, as lagrange<double>(3).
TEST(Lagrange, BracesGiveTheNumberOfPoints) {
    lagrange<double> const braced{3};
    EXPECT_EQ(lagrange_fields<double>(braced).points_count(), 3);
    EXPECT_EQ(fields<double>(braced).degree(), 2);
    lagrange<double> const copy{braced};
    EXPECT_EQ(lagrange_fields<double>(copy).points_count(), 3);
}

TEST(Lagrange, AddPointsCopiesTheCallersValues) {
    lagrange_fields<double> l(3);
    double x[3] = {1.0, 2.0, 3.0};
    double const f[3] = {4.0, 5.0, 6.0};
    EXPECT_EQ(l.add_points(x, 3), 0);
    EXPECT_EQ(l.add_fpoints(f, 3), 0);
    x[0] = 9.0;
    EXPECT_EQ(l.point(0), 1.0);
    EXPECT_EQ(l.fpoint(2), 6.0);
    EXPECT_EQ(l.add_points(nullptr, 3), 0);
    EXPECT_EQ(l.add_fpoints(nullptr, 3), 0);
    EXPECT_EQ(l.point(1), 2.0);
    EXPECT_EQ(l.fpoint(1), 5.0);
}

TEST(Lagrange, WrongPointCountIsFatalBeforeCopying) {
    lagrange_fields<double> l(3);
    double const x[4] = {1.0, 2.0, 3.0, 4.0};
    EXPECT_EQ(fatal_message([&] { l.add_points(x, 4); }), point_count);
    EXPECT_EQ(fatal_message([&] { l.add_fpoints(x, 2); }), point_count);
    EXPECT_EQ(fatal_message([&] { l.add_fpoints(nullptr, 2); }), point_count);
    EXPECT_EQ(l.point(0), 0.0);
    EXPECT_EQ(l.fpoint(0), 0.0);
    EXPECT_FATAL_EXIT(l.add_points(x, 4), point_count);
    EXPECT_FATAL_EXIT(l.add_fpoints(x, 2), point_count);
}

// Exact, from the factors F = (x − x[k2])/(x[k] − x[k2]) and G = (x − x[k1])/(x[k] − x[k1]).
TEST(Lagrange, BasisForTheDemonstrationPointsIsExact) {
    lagrange_fields<double> l(3);
    l.add_points(demo_x, 3);
    // L0: F = 0.5 − 5x, G = 0 − 10x. L1: F = 1 + 10x, G = 1 − 10x. L2: F = −0 + 10x, G = 0.5 + 5x.
    EXPECT_THAT(coefficient_bits(l.lagrange_k(0)), ElementsAre(bits(0.0), bits(-5.0), bits(50.0)));
    EXPECT_THAT(coefficient_bits(l.lagrange_k(1)), ElementsAre(bits(1.0), bits(0.0), bits(-100.0)));
    EXPECT_THAT(coefficient_bits(l.lagrange_k(2)), ElementsAre(bits(0.0), bits(5.0), bits(50.0)));
    EXPECT_EQ(fields<double>(l.lagrange_k(0)).lower(), 0.0);
}

TEST(Lagrange, InterpolatesTheSineAsTheDemonstrationPrintsIt) {
    double const f[3] = {std::sin(-0.1), std::sin(0.0), std::sin(0.1)};
    lagrange_fields<double> const l = interpolant(demo_x, f);
    double const twice_5_sin = 5.0 * std::sin(0.1) + 5.0 * std::sin(0.1);
    EXPECT_THAT(coefficient_bits(l), ElementsAre(bits(0.0), bits(twice_5_sin), bits(0.0)));
    EXPECT_EQ(twice_5_sin, 10.0 * std::sin(0.1));
    EXPECT_EQ(text(l), "(0)x^0 + (0.998334)x^1 + (0)x^2");
    EXPECT_EQ(text(std::abs(std::sin(-0.027) - l(-0.027))), "4.16971e-05");
    EXPECT_EQ(fields<double>(l).lower(), 0.0);
}

// The interpolant meets its three points, for random distinct abscissae.
TEST(Lagrange, InterpolantMeetsEveryPoint) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> value(-10.0, 10.0);
    for (int round = 0; round < 200; ++round) {
        double x[3], f[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = value(random);
            f[i] = value(random);
        }
        if (std::abs(x[0] - x[1]) < 0.5 || std::abs(x[1] - x[2]) < 0.5 || std::abs(x[0] - x[2]) < 0.5) {
            continue;
        }
        lagrange_fields<double> const l = interpolant(x, f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(l(x[i]), f[i], 1e-11 * (1.0 + std::abs(f[i]))) << "round " << round;
        }
    }
}

TEST(Lagrange, ConstructCanBeRepeatedWithNewValues) {
    lagrange_fields<double> l(3);
    double const x[3] = {0.0, 1.0, 2.0};
    double const square[3] = {0.0, 1.0, 4.0};
    double const line[3] = {1.0, 2.0, 3.0};
    l.add_points(x, 3);
    l.add_fpoints(square, 3);
    l.construct();
    EXPECT_EQ(text(l), "(0)x^0 + (0)x^1 + (1)x^2");
    l.add_fpoints(line, 3);
    l.construct();
    EXPECT_EQ(text(l), "(1)x^0 + (1)x^1 + (0)x^2");
}

TEST(Lagrange, ConstructReturnsACopyWithArraysOfItsOwn) {
    double const f[3] = {1.0, 2.0, 5.0};
    lagrange_fields<double> l(3);
    l.add_points(demo_x, 3);
    l.add_fpoints(f, 3);
    lagrange_fields<double> copy(l.construct());
    EXPECT_EQ(text(copy), text(l));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.point(i), l.point(i));
        EXPECT_EQ(copy.fpoint(i), l.fpoint(i));
    }
    double const other[3] = {7.0, 8.0, 9.0};
    copy.add_points(other, 3);
    copy.add_fpoints(other, 3);
    copy.set(4.0, 0);
    EXPECT_EQ(l.point(0), -0.1);
    EXPECT_EQ(l.fpoint(0), 1.0);
    EXPECT_EQ(l[0], 2.0);
}

TEST(Lagrange, AssignmentIsDeepAndMoveLeavesNoPoints) {
    lagrange_fields<double> source(3);
    source.add_points(demo_x, 3);
    lagrange_fields<double> target(1);
    target = source;
    double const other[3] = {7.0, 8.0, 9.0};
    target.add_points(other, 3);
    EXPECT_EQ(source.point(2), 0.1);
    EXPECT_EQ(target.points_count(), 3);
    lagrange_fields<double> moved(std::move(target));
    EXPECT_EQ(moved.point(0), 7.0);
    EXPECT_EQ(target.points_count(), 0);
    EXPECT_FALSE(target.has_points());
    EXPECT_FALSE(fields<double>(target).has_array());
    target = std::move(moved);
    EXPECT_EQ(target.point(1), 8.0);
}

TEST(Lagrange, MisuseOfTheConstructorAndIndexIsFatal) {
    EXPECT_FATAL_EXIT(lagrange<double>(0), no_point);
    EXPECT_EQ(fatal_message([] { lagrange<double>(-3); }), no_point);
    lagrange<double> l(5);
    l.add_points(numerique::noeuds_equidistants(5, 0.0, 1.0));
    EXPECT_FATAL_EXIT(l.lagrange_k(5), index_message);
    EXPECT_EQ(fatal_message([&] { l.lagrange_k(-1); }), index_message);
    EXPECT_EQ(fatal_message([&] { l.lagrange_k(4); }), "");
    // The index is looked at before the abscissae, which are all zero here.
    lagrange<double> zeros(3);
    EXPECT_EQ(fatal_message([&] { zeros.lagrange_k(3); }), index_message);
}

// Equal abscissae used to give infinities and NaNs without a word; now each user of the
// abscissae refuses them, whichever two are equal, -0.0 and 0.0 included.
TEST(Lagrange, EqualAbscissaeAreFatal) {
    double const f[4] = {1.0, 2.0, 3.0, 4.0};
    double const cases[][4] = {{1.0, 1.0, 2.0, 3.0}, {0.0, 1.0, 2.0, -0.0}, {5.0, 1.0, 2.0, 2.0}};
    for (auto const& x : cases) {
        lagrange<double> l(4);
        l.add_points(x, 4);
        l.add_fpoints(f, 4);
        EXPECT_EQ(fatal_message([&] { l.construct(); }), equal_abscissae);
        EXPECT_EQ(fatal_message([&] { l.lagrange_k(0); }), equal_abscissae);
        EXPECT_EQ(fatal_message([&] { l.interpole(0.5); }), equal_abscissae);
        EXPECT_EQ(text(l), "(0)x^0 + (0)x^1 + (0)x^2 + (0)x^3");
    }
    lagrange<double> never_given(2);
    EXPECT_FATAL_EXIT(never_given.construct(), equal_abscissae);
    EXPECT_FATAL_EXIT(never_given.lagrange_k(1), equal_abscissae);
    EXPECT_FATAL_EXIT(never_given.interpole(1.0), equal_abscissae);
    // Giving distinct abscissae afterwards mends the object.
    never_given.add_points(f, 2);
    EXPECT_EQ(fatal_message([&] { never_given.construct(); }), "");
}

TEST(Lagrange, SpanFormsCopyAndCheckTheLength) {
    lagrange_fields<double> l(3);
    std::vector<double> const x = {1.0, 2.0, 4.0};
    std::vector<double> const f = {3.0, 5.0, 9.0};
    EXPECT_EQ(l.add_points(std::span<double const>(x)), 0);
    EXPECT_EQ(l.add_fpoints(f), 0);
    EXPECT_EQ(l.point(2), 4.0);
    EXPECT_EQ(l.fpoint(1), 5.0);
    l.construct();
    EXPECT_EQ(text(l), "(1)x^0 + (2)x^1 + (0)x^2");
    std::vector<double> const two = {1.0, 2.0};
    EXPECT_EQ(fatal_message([&] { l.add_points(two); }), point_count);
    EXPECT_EQ(fatal_message([&] { l.add_fpoints(std::span<double const>()); }), point_count);
    EXPECT_EQ(l.point(0), 1.0);
    EXPECT_FATAL_EXIT(l.add_fpoints(two), point_count);
}

// One point: the constant f0 (L0 = 1); two points: the line through them.
TEST(Lagrange, OneAndTwoPoints) {
    lagrange_fields<double> one(1);
    double const x0[1] = {7.0};
    double const f0[1] = {-2.5};
    one.add_points(x0, 1);
    one.add_fpoints(f0, 1);
    EXPECT_EQ(text(one.lagrange_k(0)), "(1)x^0");
    one.construct();
    EXPECT_EQ(text(one), "(-2.5)x^0");
    EXPECT_EQ(one.interpole(100.0), -2.5);

    lagrange<double> two(2);
    double const x[2] = {1.0, 3.0};
    double const f[2] = {2.0, 6.0};
    two.add_points(x, 2);
    two.add_fpoints(f, 2);
    // L0 = −3/(1 − 3) + x/(1 − 3) = 1.5 − 0.5x, L1 = −1/(3 − 1) + x/(3 − 1) = −0.5 + 0.5x.
    EXPECT_EQ(text(two.lagrange_k(0)), "(1.5)x^0 + (-0.5)x^1");
    EXPECT_EQ(text(two.lagrange_k(1)), "(-0.5)x^0 + (0.5)x^1");
    two.construct();
    EXPECT_EQ(text(two), "(0)x^0 + (2)x^1");
    EXPECT_EQ(two.interpole(2.0), 4.0);
}

// The factors of L_k come in the order k − 1, k − 2, …, k − (np − 1) modulo np, each product
// with the partial product on the left: the bits of a hand-made product in that order, and
// not those of the ascending order (which differ for these abscissae).
TEST(Lagrange, BasisFollowsTheOrderOfItsFactors) {
    double const x[5] = {-0.7, -0.1, 0.3, 0.45, 0.9};
    lagrange<double> l(5);
    l.add_points(x, 5);
    auto factor = [&](int k, int j) { return poly::depuis({-x[j] / (x[k] - x[j]), 1.0 / (x[k] - x[j])}); };
    int differences = 0;
    for (int k = 0; k < 5; ++k) {
        poly expected = factor(k, (k + 4) % 5);
        for (int i = 2; i < 5; ++i) {
            expected = expected * factor(k, (k + 5 - i) % 5);
        }
        EXPECT_EQ(coefficient_bits(l.lagrange_k(k)), coefficient_bits(expected)) << "k " << k;
        poly ascending = poly::depuis({1.0});
        for (int j = 0; j < 5; ++j) {
            if (j != k) {
                ascending = ascending * factor(k, j);
            }
        }
        differences += coefficient_bits(ascending) != coefficient_bits(expected);
    }
    EXPECT_GT(differences, 0) << "these abscissae no longer tell the two orders apart";
}

// count values drawn uniformly from [−bound, bound].
std::vector<double> random_values(std::mt19937_64& random, std::size_t count, double bound) {
    std::uniform_real_distribution<double> value(-bound, bound);
    std::vector<double> f(count);
    for (double& v : f) {
        v = value(random);
    }
    return f;
}

// The interpolant through (x[k], f[k]), constructed.
lagrange<double> constructed(std::vector<double> const& x, std::vector<double> const& f) {
    lagrange<double> l(static_cast<int>(x.size()));
    l.add_points(x);
    l.add_fpoints(f);
    l.construct();
    return l;
}

// L_k(x_j) is 1 for j = k and 0 otherwise, and the interpolant meets its points, for the counts
// a user reaches for first.
TEST(Lagrange, InterpolantsOfManyPointsMeetTheirPoints) {
    std::mt19937_64 random(11);
    for (int np : {1, 2, 4, 5, 8}) {
        std::vector<double> const x = numerique::noeuds_tchebychev(np, -2.0, 3.0);
        std::vector<double> const f = random_values(random, x.size(), 3.0);
        lagrange<double> const l = constructed(x, f);
        for (int k = 0; k < np; ++k) {
            poly const basis = l.lagrange_k(k);
            for (int j = 0; j < np; ++j) {
                double const xj = x[static_cast<std::size_t>(j)];
                EXPECT_NEAR(basis(xj), j == k ? 1.0 : 0.0, 1e-12) << "np " << np << " L" << k << " at x" << j;
            }
            EXPECT_NEAR(l(x[static_cast<std::size_t>(k)]), f[static_cast<std::size_t>(k)], 1e-12)
                << "np " << np;
            EXPECT_EQ(l.interpole(x[static_cast<std::size_t>(k)]), f[static_cast<std::size_t>(k)]);
        }
    }
}

struct runge_case {
    int np;
    std::vector<double> x, f, exact, scale;
};

// The exact interpolants of double Runge data on equispaced points, np = 2 … 12, from
// tests/data/lagrange_exact.py.
#define RUNGE_CASES
runge_case const runge_cases[] = {
#include "tests/data/lagrange_exact.inc"
};
#undef RUNGE_CASES

// Each coefficient c_i = Σ f_k·L_k[i] is within 2·np roundings of its condition
// Σ |f_k|·|L_k[i]| of the exact c_i (measured: up to 3.0 at np = 11; 14.3 with the sum of the
// basis polynomials), and the interpolant meets every point within 4 ulps of its value scale
// there, Σ_i (Σ_k |f_k|·|L_k[i]|)·|x|^i, the size of the terms that cancel (measured: up to 3.0,
// at x = 0 for np = 11; 2.2 with the sum of the basis).
TEST(Lagrange, EquispacedCoefficientsAgreeWithTheExactInterpolant) {
    double const eps = std::numeric_limits<double>::epsilon();
    for (runge_case const& r : runge_cases) {
        EXPECT_EQ(numerique::noeuds_equidistants(r.np, -1.0, 1.0), r.x) << "np " << r.np;
        lagrange<double> l(r.np);
        l.add_points(r.x);
        l.add_fpoints(r.f);
        l.construct();
        for (int i = 0; i < r.np; ++i) {
            std::size_t const u = static_cast<std::size_t>(i);
            EXPECT_LE(std::abs(l[i] - r.exact[u]), 2.0 * r.np * eps * r.scale[u])
                << "np " << r.np << " c" << i;
        }
        for (int k = 0; k < r.np; ++k) {
            std::size_t const u = static_cast<std::size_t>(k);
            double scale = 0.0;
            for (int i = 0; i < r.np; ++i) {
                scale += r.scale[static_cast<std::size_t>(i)] * std::pow(std::abs(r.x[u]), i);
            }
            EXPECT_LE(std::abs(l(r.x[u]) - r.f[u]), 4.0 * eps * scale) << "np " << r.np << " at x" << k;
        }
    }
}

using cr = complexe<rationnel>;

struct exact_complex {
    struct part {
        int n, d;
    };
    part re, im;
    cr value() const { return cr(rationnel(re.n, re.d), rationnel(im.n, im.d)); }
};

struct complex_case {
    char const* name;
    std::vector<exact_complex> x, f, c;
};

// Exact interpolants in lowest terms, from tests/data/lagrange_exact.py.
#define COMPLEX_CASES
complex_case const complex_cases[] = {
#include "tests/data/lagrange_exact.inc"
};
#undef COMPLEX_CASES

std::vector<cr> values(std::vector<exact_complex> const& e) {
    std::vector<cr> v;
    for (exact_complex const& z : e) {
        v.push_back(z.value());
    }
    return v;
}

cr reduced(cr const& z) {
    return cr(z.reel().reduit(), z.img().reduit());
}

// p(x) as the sum of the terms c_i·x^i, reduced at every step: the polynomial's own evaluation
// keeps every factor of the denominators and leaves the int range at five points.
cr reduced_value(polynome<cr, cr> const& p, cr const& x) {
    cr sum;
    cr power(rationnel(1), rationnel(0));
    for (int i = 0; i <= p.degre(); ++i) {
        sum = reduced(sum + reduced(p[i] * power));
        power = reduced(power * x);
    }
    return sum;
}

// Complex fractions are exact: every coefficient's numerators and denominators, in lowest terms
// with positive denominators. Without the reductions, the three points {0, 1, 2} alone overflow.
TEST(Lagrange, ComplexFractionInterpolantsAreExactInLowestTerms) {
    for (complex_case const& c : complex_cases) {
        int const np = static_cast<int>(c.x.size());
        std::vector<cr> const x = values(c.x);
        std::vector<cr> const f = values(c.f);
        lagrange<cr> l(np);
        l.add_points(x);
        l.add_fpoints(f);
        EXPECT_EQ(fatal_message([&] { l.construct(); }), "") << c.name;
        for (int i = 0; i < np; ++i) {
            EXPECT_EQ(text(l[i]), text(c.c[static_cast<std::size_t>(i)].value())) << c.name << " c" << i;
        }
        for (int k = 0; k < np; ++k) {
            EXPECT_EQ(reduced_value(l, x[static_cast<std::size_t>(k)]), f[static_cast<std::size_t>(k)])
                << c.name << " at x" << k;
        }
    }
    // L1 through {0, 1, 2}: (x − 0)/(1 − 0) · (x − 2)/(1 − 2) = 0 + 2x − x², each factor reduced.
    lagrange<cr> l(3);
    std::vector<cr> const x = values(complex_cases[0].x);
    l.add_points(x);
    EXPECT_EQ(text(l.lagrange_k(1)), "((0/1,0/1))x^0 + ((2/1,0/1))x^1 + ((-1/1,0/1))x^2");
}

struct overflow_case {
    std::vector<exact_complex> x, f;
};

// Refused as overflows, never wrapped (tests/data/lagrange_exact.py): exact coefficients that no
// int can hold, and a result that fits but whose unreduced sums inside one product of
// polynomials do not (only whole factors, products, terms and sums are reduced).
#define OVERFLOW_CASES
overflow_case const overflow_cases[] = {
#include "tests/data/lagrange_exact.inc"
};
#undef OVERFLOW_CASES

TEST(Lagrange, ComplexFractionsBeyondTheIntRangeAreFatal) {
    for (overflow_case const& c : overflow_cases) {
        lagrange<cr> l(5);
        l.add_points(values(c.x));
        l.add_fpoints(values(c.f));
        EXPECT_EQ(fatal_message([&] { l.construct(); }), overflow);
        EXPECT_FATAL_EXIT(l.construct(), overflow);
    }
}

// Complex doubles: the interpolant and the barycentric form meet the points and agree.
TEST(Lagrange, ComplexDoubleInterpolants) {
    using cd = complexe<double>;
    std::vector<cd> const x = {{0.0, 0.0}, {1.0, 0.5}, {-0.5, 1.0}, {0.25, -1.0}, {-1.0, -0.25}};
    std::vector<cd> const f = {{1.0, -1.0}, {0.5, 2.0}, {-3.0, 0.25}, {2.0, 2.0}, {0.0, -1.5}};
    lagrange<cd> l(5);
    l.add_points(x);
    l.add_fpoints(f);
    l.construct();
    auto near = [](cd a, cd b) { return std::abs(a.reel() - b.reel()) + std::abs(a.img() - b.img()); };
    for (std::size_t k = 0; k < x.size(); ++k) {
        EXPECT_LT(near(l(x[k]), f[k]), 1e-13) << "at x" << k;
        EXPECT_EQ(l.interpole(x[k]), f[k]);
    }
    for (cd const t : {cd(0.3, 0.1), cd(-0.7, 0.6), cd(0.9, -0.9)}) {
        EXPECT_LT(near(l.interpole(t), l(t)), 1e-12);
    }
}

// The barycentric form against the monomial one on well-conditioned sets (Chebyshev points,
// where the monomial coefficients stay small): the same polynomial within rounding.
TEST(Lagrange, BarycentricAgreesWithTheMonomialForm) {
    std::mt19937_64 random(12);
    for (int np : {3, 6, 10}) {
        std::vector<double> const x = numerique::noeuds_tchebychev_extremes(np, -1.0, 1.0);
        lagrange<double> const l = constructed(x, random_values(random, x.size(), 1.0));
        for (int i = 0; i <= 40; ++i) {
            double const t = -1.0 + i / 20.0;
            EXPECT_NEAR(l.interpole(t), l(t), 1e-12) << "np " << np << " t " << t;
        }
    }
}

double runge(double x) {
    return 1.0 / (1.0 + 25.0 * x * x);
}

double barycentric_error(int np) {
    std::vector<double> const x = numerique::noeuds_tchebychev_extremes(np, -1.0, 1.0);
    std::vector<double> f;
    for (double xk : x) {
        f.push_back(runge(xk));
    }
    lagrange<double> l(np);
    l.add_points(x);
    l.add_fpoints(f);
    long double worst = 0;
    for (int i = 0; i <= 5000; ++i) {
        double const t = -1.0 + 2.0 * i / 5000.0;
        long double const exact = 1.0L / (1.0L + 25.0L * t * t);
        worst = std::max(worst, std::abs(l.interpole(t) - exact));
    }
    return static_cast<double>(worst);
}

// Within a factor 2 of the exact interpolant of the same double data, the best any evaluation
// can do: 2.256e-09 at np = 101 and 1.420e-16 at np = 1001 (tests/data/runge_barycentric.txt,
// mpmath). Double sums measured 5.6e-15 at np = 1001.
TEST(Lagrange, BarycentricRungeErrorIsNearTheBestPossible) {
    EXPECT_LE(barycentric_error(101), 2.0 * 2.256e-09);
    EXPECT_LE(barycentric_error(1001), 2.0 * 1.420e-16);
}

// 5000 Chebyshev points: the weights' products are near 2^−5000, far below the double range,
// yet the weights are finite and the interpolant of a smooth function is exact to rounding.
TEST(Lagrange, ManyPointsNeitherOverflowNorUnderflow) {
    int const np = 5000;
    std::vector<double> const x = numerique::noeuds_tchebychev(np, -1.0, 1.0);
    std::vector<double> f;
    for (double xk : x) {
        f.push_back(std::exp(xk));
    }
    lagrange<double> l(np);
    l.add_points(x);
    l.add_fpoints(f);
    for (double t : {-0.999, -0.3, 0.0, 0.123, 0.77}) {
        EXPECT_NEAR(l.interpole(t), std::exp(t), 1.5e-15) << t;
    }
}

// Abscissae 2^−1000 apart: the weights' products (near 2^−19000 here) leave even the long
// double range and are brought back by powers of two. Scaling abscissae and x by a power of two
// changes nothing in the barycentric form but exact powers of two, so the values keep their bits.
TEST(Lagrange, PowerOfTwoScalingKeepsTheBarycentricBits) {
    int const np = 20;
    std::vector<double> unit, tiny, huge, f;
    for (int k = 0; k < np; ++k) {
        unit.push_back(k);
        tiny.push_back(std::ldexp(static_cast<double>(k), -1000));
        huge.push_back(std::ldexp(static_cast<double>(k), 900));
        f.push_back(std::sin(0.3 * k));
    }
    auto through = [&](std::vector<double> const& x) {
        lagrange<double> l(np);
        l.add_points(x);
        l.add_fpoints(f);
        return l;
    };
    lagrange<double> const l_unit = through(unit), l_tiny = through(tiny), l_huge = through(huge);
    for (double t : {0.5, 3.25, 9.9, 18.5}) {
        double const at_unit = l_unit.interpole(t);
        EXPECT_TRUE(std::isfinite(at_unit));
        EXPECT_EQ(bits(l_tiny.interpole(std::ldexp(t, -1000))), bits(at_unit)) << t;
        EXPECT_EQ(bits(l_huge.interpole(std::ldexp(t, 900))), bits(at_unit)) << t;
    }
    // Ten points 2^−1000 apart and three near 1: only the cluster's products leave the long
    // double range, so the weights of the two groups carry different powers; scaled by 2^500,
    // none does. Both give the same bits.
    std::vector<double> mixed, scaled;
    for (int k = 0; k < 13; ++k) {
        mixed.push_back(k < 10 ? std::ldexp(static_cast<double>(k), -1000) : k - 9.0);
        scaled.push_back(std::ldexp(mixed.back(), 500));
    }
    f.resize(13);
    auto through_13 = [&](std::vector<double> const& x) {
        lagrange<double> l(13);
        l.add_points(x);
        l.add_fpoints(f);
        return l;
    };
    lagrange<double> const l_mixed = through_13(mixed), l_scaled = through_13(scaled);
    for (double t : {0.5, 4.5, 7.25}) {
        double const at_mixed = l_mixed.interpole(std::ldexp(t, -1000));
        EXPECT_TRUE(std::isfinite(at_mixed));
        EXPECT_EQ(bits(l_scaled.interpole(std::ldexp(t, -500))), bits(at_mixed)) << t;
    }
}

// Where long double is no wider than double, the products are renormalised after every factor.
// Both ways multiply by exact powers of two only, so where no difference is subnormal they give
// the same weights, bit for bit; this machine's long double runs both.
TEST(Lagrange, NarrowAndWideWeightScalingsAgreeToTheBit) {
    std::vector<std::vector<double>> sets = {numerique::noeuds_tchebychev(1500, -1.0, 1.0),
                                             numerique::noeuds_equidistants(40, -3.0, 1.0), {}, {}};
    for (int k = 0; k < 20; ++k) {
        sets[2].push_back(std::ldexp(static_cast<double>(k), -1000));
        sets[3].push_back(std::ldexp(static_cast<double>(k), 900));
    }
    for (std::vector<double> const& x : sets) {
        std::vector<double> narrow(x.size()), wide(x.size());
        numerique::detail::poids_barycentriques<double, false>(x.data(), x.size(), narrow.data());
        numerique::detail::poids_barycentriques<double, true>(x.data(), x.size(), wide.data());
        ASSERT_EQ(std::memcmp(narrow.data(), wide.data(), x.size() * sizeof(double)), 0) << x.size();
    }
    std::vector<numerique::complexe<double>> z;
    for (int k = 0; k < 30; ++k) {
        z.emplace_back(std::cos(0.2 * k), std::sin(0.2 * k) * 1e-3);
    }
    std::vector<numerique::complexe<double>> narrow(z.size()), wide(z.size());
    numerique::detail::poids_barycentriques<numerique::complexe<double>, false>(z.data(), z.size(), narrow.data());
    numerique::detail::poids_barycentriques<numerique::complexe<double>, true>(z.data(), z.size(), wide.data());
    EXPECT_EQ(std::memcmp(narrow.data(), wide.data(), z.size() * sizeof(numerique::complexe<double>)), 0);
}

// depuis(x, f) is the three calls it stands for, to the bit and to the numerator.
TEST(Lagrange, DepuisIsTheThreeCalls) {
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    for (int np : {1, 2, 3, 7, 20}) {
        std::vector<double> const x = numerique::noeuds_tchebychev(np, -1.5, 2.0);
        std::vector<double> f;
        for (int k = 0; k < np; ++k) {
            f.push_back(value(random));
        }
        lagrange<double> l(np);
        l.add_points(x);
        l.add_fpoints(f);
        l.construct();
        lagrange<double> const d = lagrange<double>::depuis(x, f);
        EXPECT_EQ(coefficient_bits(d), coefficient_bits(l)) << np;
        EXPECT_EQ(bits(d.interpole(0.3)), bits(l.interpole(0.3)));
    }
    using complexe_r = complexe<rationnel>;
    std::vector<complexe_r> const x = {{rationnel(0, 1), rationnel()}, {rationnel(1, 2), rationnel()},
                                       {rationnel(2, 1), rationnel()}};
    std::vector<complexe_r> const f = {{rationnel(1, 1), rationnel()}, {rationnel(), rationnel(1, 1)},
                                       {rationnel(-3, 4), rationnel()}};
    lagrange<complexe_r> l(3);
    l.add_points(x);
    l.add_fpoints(f);
    l.construct();
    EXPECT_EQ(numerique_test::coefficient_texts(lagrange<complexe_r>::depuis(x, f)),
              numerique_test::coefficient_texts(l));
    lagrange<complexe<double>> const z =
        lagrange<complexe<double>>::depuis({{0.0, 1.0}, {1.0, 0.0}}, {{2.0, 0.0}, {0.0, -1.0}});
    EXPECT_EQ(z(complexe<double>(0.0, 1.0)), complexe<double>(2.0, 0.0));
    EXPECT_EQ(text(lagrange<double>::depuis({0.0, 1.0, 2.0}, {1.0, 3.0, 9.0})), "(1)x^0 + (0)x^1 + (2)x^2");
}

TEST(Lagrange, DepuisRefusesWhatTheCallsRefuse) {
    std::vector<double> const three = {0.0, 1.0, 2.0};
    std::vector<double> const two = {0.0, 1.0};
    std::vector<double> const none;
    EXPECT_EQ(fatal_message([&] { lagrange<double>::depuis(none, none); }), no_point);
    EXPECT_EQ(fatal_message([&] { lagrange<double>::depuis(three, two); }), point_count);
    EXPECT_EQ(fatal_message([&] { lagrange<double>::depuis(two, three); }), point_count);
    EXPECT_EQ(fatal_message([] { lagrange<double>::depuis({1.0, -0.0, 0.0}, {1.0, 2.0, 3.0}); }), equal_abscissae);
    EXPECT_FATAL_EXIT(lagrange<double>::depuis(three, two), point_count);
}

// The data as views: what was last given (zeros before anything is), none after a move.
TEST(Lagrange, PointsAndValuesAreViewsOfTheGivenData) {
    lagrange<double> l(3);
    EXPECT_THAT(l.points(), ElementsAre(0.0, 0.0, 0.0));
    EXPECT_THAT(l.valeurs(), ElementsAre(0.0, 0.0, 0.0));
    double x[3] = {-1.0, 0.5, 4.0};
    double const f[3] = {2.0, -3.0, 0.25};
    l.add_points(x, 3);
    l.add_fpoints(f, 3);
    x[0] = 7.0;
    EXPECT_THAT(l.points(), ElementsAre(-1.0, 0.5, 4.0));
    EXPECT_THAT(l.valeurs(), ElementsAre(2.0, -3.0, 0.25));
    lagrange<double> const built = lagrange<double>::depuis(l.points(), l.valeurs());
    EXPECT_THAT(built.points(), ElementsAre(-1.0, 0.5, 4.0));
    EXPECT_NE(built.points().data(), l.points().data()) << "each object owns its arrays";
    lagrange<double> const moved(std::move(l));
    EXPECT_TRUE(l.points().empty() && l.valeurs().empty());
    EXPECT_EQ(moved.valeurs().size(), 3u);
}

// The weights as interpole uses them: for 0, 1, 2 the raw weights are 1/2, −1, 1/2, scaled by
// 1/2 so that the largest magnitude lies in [1/2, 1).
TEST(Lagrange, BarycentricWeightsAreThoseOfInterpole) {
    lagrange<double> const l = lagrange<double>::depuis({0.0, 1.0, 2.0}, {1.0, 2.0, 5.0});
    EXPECT_THAT(l.poids_barycentriques(), ElementsAre(0.25, -0.5, 0.25));
    // Σ w_k f_k / (x − x_k) / Σ w_k / (x − x_k) in long double, rounded once, is interpole.
    std::span<double const> const w = l.poids_barycentriques();
    long double numerator = 0;
    long double denominator = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        long double const q = static_cast<long double>(w[k]) / (0.3L - static_cast<long double>(l.points()[k]));
        numerator = numerator + q * static_cast<long double>(l.valeurs()[k]);
        denominator = denominator + q;
    }
    EXPECT_EQ(bits(static_cast<double>(numerator / denominator)), bits(l.interpole(0.3)));
    std::vector<double> const many = numerique::noeuds_tchebychev(5000, -1.0, 1.0);
    lagrange<double> big(many.size());
    big.add_points(many);
    double largest = 0.0;
    for (double const v : big.poids_barycentriques()) {
        largest = std::max(largest, std::abs(v));
    }
    EXPECT_GE(largest, 0.5);
    EXPECT_LT(largest, 1.0);
    lagrange<complexe<double>> const z =
        lagrange<complexe<double>>::depuis({{0.0, 0.0}, {0.0, 2.0}}, {{1.0, 0.0}, {0.0, 1.0}});
    // 1/(0 − 2i) = i/2 and 1/(2i − 0) = −i/2, both of modulus 1/2 already.
    EXPECT_THAT(z.poids_barycentriques(), ElementsAre(complexe<double>(0.0, 0.5), complexe<double>(-0.0, -0.5)));
    lagrange<double> const never_given(3);
    EXPECT_EQ(fatal_message([&] { (void)never_given.poids_barycentriques(); }), equal_abscissae);
    EXPECT_FATAL_EXIT((void)never_given.poids_barycentriques(), equal_abscissae);
}

// The weights are the object's own: a copy keeps them when the source changes its points, and
// a moved-from object has none to read.
TEST(Lagrange, CopiesOwnTheirWeights) {
    double const x[3] = {0.0, 1.0, 2.0};
    double const f[3] = {0.0, 1.0, 4.0};
    lagrange<double> source(3);
    source.add_points(x, 3);
    source.add_fpoints(f, 3);
    lagrange<double> copy(source);
    lagrange<double> assigned(1);
    assigned = source;
    double const moved_points[3] = {10.0, 20.0, 40.0};
    source.add_points(moved_points, 3);
    EXPECT_EQ(copy.interpole(1.5), 2.25);
    EXPECT_EQ(assigned.interpole(3.0), 9.0);
    EXPECT_NE(source.interpole(1.5), 2.25);
    lagrange<double> moved(std::move(copy));
    EXPECT_EQ(moved.interpole(0.5), 0.25);
    constexpr char no_coefficients[] = ">>> polynome sans coefficients";
    EXPECT_EQ(fatal_message([&] { copy.interpole(0.5); }), no_coefficients);
    EXPECT_EQ(fatal_message([&] { copy.construct(); }), no_coefficients);
}

// ---- construct() at many points and at any scale

// 113-bit arithmetic to evaluate the constructed coefficients, whose terms cancel.
__extension__ typedef __float128 quad;

struct construct_case {
    char const* name;
    std::vector<double> x, f, exact, remainder;
    double numpy_deviation;
};

// The exact interpolants at 201 sample points and numpy.polyfit's deviation from them, from
// tests/data/construct_reference.py.
std::vector<construct_case> const construct_cases = {
#include "tests/data/construct_reference.inc"
};

// The worst deviation of the constructed interpolant from the exact one at the sample points,
// and what the evaluation in 113 bits may add to it (its rounding, bounded by the terms' size).
struct deviation {
    double worst;
    double evaluation;
};

deviation deviation_from_exact(construct_case const& c, lagrange<double> const& l) {
    double const a = *std::min_element(c.x.begin(), c.x.end());
    double const b = *std::max_element(c.x.begin(), c.x.end());
    deviation d{0.0, 0.0};
    for (std::size_t i = 0; i < c.exact.size(); ++i) {
        double const t = a + (b - a) * static_cast<double>(i) / 200.0;
        quad value = 0;
        quad size = 0;
        for (int j = l.degre(); j >= 0; --j) {
            value = value * t + l[j];
            size = size * std::abs(t) + std::abs(l[j]);
        }
        quad const error = value - (static_cast<quad>(c.exact[i]) + c.remainder[i]);
        d.worst = std::max(d.worst, static_cast<double>(error < 0 ? -error : error));
        d.evaluation = std::max(d.evaluation, static_cast<double>(size) * 0x1p-104 * (l.degre() + 1));
    }
    return d;
}

// Over [min x, max x] the constructed interpolant is within twice numpy.polyfit's deviation
// from the exact interpolant of the same doubles, plus 4ε·max|f|, at Chebyshev, equispaced and
// random points with smooth, Runge and random values.
void expect_as_good_as_numpy(int np, std::string const& nodes) {
    double const eps = std::numeric_limits<double>::epsilon();
    int seen = 0;
    for (construct_case const& c : construct_cases) {
        if (static_cast<int>(c.x.size()) != np || std::string(c.name).find(nodes) == std::string::npos) {
            continue;
        }
        ++seen;
        lagrange<double> const l = constructed(c.x, c.f);
        double largest = 0.0;
        for (double v : c.f) {
            largest = std::max(largest, std::abs(v));
        }
        deviation const d = deviation_from_exact(c, l);
        EXPECT_LE(d.worst, 2.0 * c.numpy_deviation + 4.0 * eps * largest + d.evaluation) << c.name;
    }
    EXPECT_EQ(seen, 3) << np << ' ' << nodes;
}

TEST(LagrangeConstruct, AsGoodAsNumPyAtTenAndFiftyPoints) {
    for (int np : {10, 50}) {
        for (char const* nodes : {"Chebyshev", "equispaced", "random,"}) {
            expect_as_good_as_numpy(np, nodes);
        }
    }
}

// One test for each kind of node at 200 points, so that each stays short in a Debug build.
TEST(LagrangeConstruct, AsGoodAsNumPyAtTwoHundredChebyshevPoints) {
    expect_as_good_as_numpy(200, "Chebyshev");
}

TEST(LagrangeConstruct, AsGoodAsNumPyAtTwoHundredEquispacedPoints) {
    expect_as_good_as_numpy(200, "equispaced");
}

TEST(LagrangeConstruct, AsGoodAsNumPyAtTwoHundredRandomPoints) {
    expect_as_good_as_numpy(200, "random,");
}

// At every count from 4 to 200, through Chebyshev, equispaced and random points of [−1, 1], of
// the values 1, x, eˣ, sin 3x + ½ and random ones, the constructed interpolant is within twice
// numpy.polyfit's deviation from the exact interpolant of the same doubles, plus 4ε·max|f|, at
// 201 points of [min x, max x]. The table, from tests/data/construct_tous.py, carries polyfit's
// deviation and, but for 1 and x whose interpolants are themselves, the exact interpolant at the
// sample points rounded to doubles (so half an ulp of it is allowed as well).
struct every_count_failure {
    std::string name;
    double ours, bound;
};

std::vector<every_count_failure> every_count_failures(std::string const& nodes, int& seen) {
    std::vector<std::vector<std::string>> const rows = numerique_test::table("construct_tous.txt");
    auto const number = [](std::string const& w) { return std::strtod(w.c_str(), nullptr); };
    std::vector<every_count_failure> failures;
    std::vector<double> x;
    bool wanted = false;
    int np = 0;
    for (std::vector<std::string> const& row : rows) {
        if (row.at(0) == "noeuds") {
            wanted = row.at(1) == nodes;
            np = std::stoi(row.at(2));
            x.clear();
            for (std::size_t k = 0; k < static_cast<std::size_t>(np); ++k) {
                x.push_back(number(row.at(3 + k)));
            }
            continue;
        }
        if (!wanted) {
            continue;
        }
        ++seen;
        std::string const& values = row.at(1);
        double const numpy_deviation = number(row.at(2));
        std::size_t const n = x.size();
        std::vector<double> f = values == "one" ? std::vector<double>(n, 1.0) : x;
        if (values != "one" && values != "x") {
            for (std::size_t k = 0; k < n; ++k) {
                f[k] = number(row.at(3 + k));
            }
        }
        double const a = *std::min_element(x.begin(), x.end());
        double const b = *std::max_element(x.begin(), x.end());
        lagrange<double> const l = constructed(x, f);
        double worst = 0.0;
        double evaluation = 0.0;
        for (std::size_t i = 0; i <= 200; ++i) {
            double const t = a + (b - a) * static_cast<double>(i) / 200.0;
            double const exact = values == "one" ? 1.0 : values == "x" ? t : number(row.at(3 + n + i));
            quad value = 0;
            quad size = 0;
            for (int j = l.degre(); j >= 0; --j) {
                value = value * t + l[j];
                size = size * std::abs(t) + std::abs(l[j]);
            }
            quad const error = value - exact;
            worst = std::max(worst, static_cast<double>(error < 0 ? -error : error));
            evaluation = std::max(evaluation, static_cast<double>(size) * 0x1p-104 * (l.degre() + 1) +
                                                  std::abs(exact) * 0x1p-53);
        }
        double largest = 0.0;
        for (double v : f) {
            largest = std::max(largest, std::abs(v));
        }
        double const bound = 2.0 * numpy_deviation + 4.0 * std::numeric_limits<double>::epsilon() * largest;
        if (!(worst <= bound + evaluation)) {
            failures.push_back({std::to_string(np) + ' ' + nodes + ' ' + values, worst, bound});
        }
    }
    return failures;
}

void expect_as_good_as_numpy_at_every_count(std::string const& nodes) {
    int seen = 0;
    std::vector<every_count_failure> const failures = every_count_failures(nodes, seen);
    EXPECT_EQ(seen, 197 * 5) << nodes;
    for (every_count_failure const& e : failures) {
        ADD_FAILURE() << e.name << ": " << e.ours << " against at most " << e.bound;
    }
}

TEST(LagrangeConstruct, AsGoodAsNumPyAtEveryCountOfChebyshevPoints) {
    expect_as_good_as_numpy_at_every_count("Chebyshev");
}

TEST(LagrangeConstruct, AsGoodAsNumPyAtEveryCountOfEquispacedPoints) {
    expect_as_good_as_numpy_at_every_count("equispaced");
}

TEST(LagrangeConstruct, AsGoodAsNumPyAtEveryCountOfRandomPoints) {
    expect_as_good_as_numpy_at_every_count("random");
}

// From four points on, finite doubles take the least-squares solve: at exactly four the
// coefficients are ajuste(x, f, 3)'s to the bit, on data where the sum of the basis polynomials
// rounds otherwise (off-centre, wide exponents, clustered, unsorted, negative zero).
TEST(LagrangeConstruct, AtFourPointsIsTheCubicFitToTheBit) {
    struct cas {
        std::vector<double> x, f;
    };
    std::vector<cas> const cases = {
        {{-1.0, -0.3, 0.4, 1.0}, {0.1, 0.7, -0.2, 1.3}},
        {{1000.0, 1000.25, 1000.5, 1001.0}, {1.0, -2.0, 3.0, 0.5}},
        {{1e-5, 2e-5, 3.5e-5, 7e-5}, {1e10, -3e9, 2.5e10, 4.0}},
        {{0.5, -0.75, 0.1, 0.3}, {std::exp(0.5), std::exp(-0.75), std::exp(0.1), std::exp(0.3)}},
        {{1.0, 1.0 + 0x1p-30, 1.0 + 0x1p-29, 2.0}, {0.3, 0.30000001, 0.29999999, 0.7}},
        {{-0.0, 0.1, 0.2, 0.3}, {1.0 / 3.0, 2.0 / 3.0, 1.0 / 7.0, 5.0 / 9.0}},
    };
    for (cas const& c : cases) {
        poly const fit = poly::ajuste(c.x, c.f, 3);
        EXPECT_EQ(coefficient_bits(constructed(c.x, c.f)), coefficient_bits(fit)) << c.x[0] << ' ' << c.f[0];
    }
}

// Through 50 Chebyshev points of f = 1 the interpolant is 1 everywhere (the monomial sum of
// the basis polynomials gave 4.4e5 at x = 0.99).
TEST(LagrangeConstruct, TheConstantThroughFiftyChebyshevPoints) {
    std::vector<double> const x = numerique::noeuds_tchebychev(50, -1.0, 1.0);
    lagrange<double> const l = constructed(x, std::vector<double>(50, 1.0));
    for (double t : {-1.0, -0.5, 0.0, 0.99, 1.0}) {
        EXPECT_NEAR(l(t), 1.0, 1e-14) << t;
    }
}

// Where the differences of the abscissae or the basis polynomials' coefficients leave the
// double range, the coefficients that come out are still the representable ones.
TEST(LagrangeConstruct, AbscissaeAtTheEndsOfTheDoubleRange) {
    lagrange<double> const line = constructed({-DBL_MAX, DBL_MAX}, {1.0, 3.0});
    EXPECT_EQ(coefficient_bits(line), coefficient_bits(poly::depuis({2.0, 0x1p-1024})));
    EXPECT_EQ(line[1], 5.562684646268003e-309);

    // f = 1e200·x² through three points near 1e-200: c2 = 1e200, where 1/(Δx)² overflowed.
    lagrange<double> const tiny = constructed({1e-200, 2e-200, 4e-200}, {1e-200, 4e-200, 16e-200});
    EXPECT_NEAR(tiny[2], 1e200, 1e185);
    EXPECT_LE(std::abs(tiny[1]), 1e-15);
    EXPECT_LE(std::abs(tiny[0]), 1e-215);

    // The line y = x through five points near 1e+300: the differences overflow.
    std::vector<double> huge, same;
    for (int k = -2; k <= 2; ++k) {
        huge.push_back(k * 8e307);
    }
    lagrange<double> const through = constructed(huge, huge);
    EXPECT_EQ(coefficient_bits(through), coefficient_bits(poly::depuis({0.0, 1.0, 0.0, 0.0, 0.0})));
}

// Complex values on real abscissae take the solve of the doubles part by part: the bits of the
// two real interpolants, and e^(ix) through 50 Chebyshev points to rounding.
TEST(LagrangeConstruct, ComplexValuesOnRealAbscissaeArePartByPart) {
    using cd = complexe<double>;
    std::vector<double> const x = numerique::noeuds_tchebychev(50, -1.0, 1.0);
    std::vector<cd> z, f;
    std::vector<double> re, im;
    for (double t : x) {
        z.emplace_back(t, 0.0);
        f.emplace_back(std::cos(t), std::sin(t));
        re.push_back(std::cos(t));
        im.push_back(std::sin(t));
    }
    lagrange<cd> l(50);
    l.add_points(z);
    l.add_fpoints(f);
    l.construct();
    lagrange<double> const real_part = constructed(x, re);
    lagrange<double> const imaginary_part = constructed(x, im);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(bits(l[i].reel()), bits(real_part[i])) << i;
        EXPECT_EQ(bits(l[i].img()), bits(imaginary_part[i])) << i;
    }
    for (double t : {-1.0, 0.3, 0.99}) {
        cd const v = l(cd(t, 0.0));
        EXPECT_NEAR(v.reel(), std::cos(t), 1e-14) << t;
        EXPECT_NEAR(v.img(), std::sin(t), 1e-14) << t;
    }
}

// Infinite or NaN data are no misuse: two NaN abscissae of the same bits are distinct (NaN
// equals nothing), and the coefficients are what IEEE arithmetic makes of the sum of the basis.
TEST(LagrangeConstruct, NonFiniteDataKeepIEEEsAnswer) {
    double const nan = std::numeric_limits<double>::quiet_NaN();
    lagrange<double> const l = constructed({0.0, 1.0, nan, nan, 2.0}, {1.0, 2.0, 3.0, 4.0, 5.0});
    EXPECT_TRUE(std::isnan(l[0]));
    lagrange<double> const g =
        constructed({0.0, 1.0, 2.0, 3.0}, {1.0, std::numeric_limits<double>::infinity(), 3.0, 4.0});
    EXPECT_FALSE(std::isfinite(g[0]));
}

// Complex doubles on complex abscissae keep the sum of the basis polynomials at every np: the
// bits of the written-out sum ((0 + f0·L0) + f1·L1) + … at five points.
TEST(LagrangeConstruct, ComplexDoublesKeepTheSumOfTheBasis) {
    using cd = complexe<double>;
    std::vector<cd> const x = {cd(-1.0, 0.5), cd(0.0, 1.0), cd(1.0, 0.0), cd(2.0, -1.0), cd(0.5, 0.5)};
    std::vector<cd> const f = {cd(1.0, 0.0), cd(0.0, 2.0), cd(-1.0, 1.0), cd(3.0, 0.0), cd(0.25, -0.5)};
    lagrange<cd> l(5);
    l.add_points(x);
    l.add_fpoints(f);
    l.construct();
    polynome<cd, cd> sum(4);
    for (int k = 0; k < 5; ++k) {
        sum = f[static_cast<std::size_t>(k)] * l.lagrange_k(k) + sum;
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bits(l[i].reel()), bits(sum[i].reel())) << i;
        EXPECT_EQ(bits(l[i].img()), bits(sum[i].img())) << i;
    }
}

// ---- the strong guarantee

// For every k, the k-th allocation inside the call fails: the object is then exactly as it was
// (its coefficients, its interpolant, and whether its abscissae are distinct), and once k passes
// the call's allocations the call succeeds. Without building aside, a failed add_points left a
// fresh object saying its points were ready with no weights, and an old one mixing both states.
template <class Call, class Check>
void under_every_failure(Call call, Check unchanged) {
    for (long k = 1;; ++k) {
        bool threw = false;
        {
            numerique_test::failing_allocation const failing(k);
            try {
                call();
            } catch (std::bad_alloc const&) {
                threw = true;
            }
        }
        if (!threw) {
            EXPECT_GT(k, 1) << "the call allocates nothing";
            return;
        }
        unchanged(k);
    }
}

TEST(LagrangeStrongGuarantee, AddPointsLeavesTheOldStateOnFailure) {
    double const old_x[3] = {0.0, 1.0, 2.0};
    double const new_x[3] = {0.0, 1.0, 4.0};
    double const f[3] = {0.0, 1.0, 4.0};
    lagrange<double> used(3);
    used.add_points(old_x, 3);
    used.add_fpoints(f, 3);
    used.construct();
    std::vector<std::uint64_t> const coefficients = coefficient_bits(used);
    under_every_failure([&] { used.add_points(new_x, 3); },
                        [&](long k) {
                            EXPECT_EQ(used.interpole(1.5), 2.25) << k;
                            EXPECT_EQ(coefficient_bits(used), coefficients) << k;
                        });
    EXPECT_NE(used.interpole(1.5), 2.25);

    lagrange<double> fresh(3);
    fresh.add_fpoints(f, 3);
    under_every_failure(
        [&] { fresh.add_points(new_x, 3); },
        [&](long k) { EXPECT_EQ(fatal_message([&] { fresh.interpole(1.5); }), equal_abscissae) << k; });
    EXPECT_EQ(fresh.interpole(4.0), 4.0);
}

TEST(LagrangeStrongGuarantee, ConstructLeavesTheOldCoefficientsOnFailure) {
    for (int np : {3, 6}) {
        std::vector<double> const x = numerique::noeuds_tchebychev(np, -1.0, 1.0);
        std::vector<double> f(x.size(), 1.0);
        lagrange<double> l = constructed(x, f);
        std::vector<std::uint64_t> const before = coefficient_bits(l);
        f[1] = -1.0;
        l.add_fpoints(f);
        under_every_failure(
            [&] { (void)l.construct(); },
            [&](long k) { EXPECT_EQ(coefficient_bits(l), before) << "np " << np << ", k " << k; });
        EXPECT_NE(coefficient_bits(l), before);
    }
}

TEST(LagrangeStrongGuarantee, AddFpointsAllocatesNothing) {
    double const x[3] = {0.0, 1.0, 2.0};
    double const f[3] = {1.0, 2.0, 3.0};
    lagrange<double> l(3);
    l.add_points(x, 3);
    {
        numerique_test::failing_allocation const failing(1);
        l.add_fpoints(f, 3);
    }
    EXPECT_FALSE(numerique_test::failing_allocation::fired());
    EXPECT_EQ(l.interpole(2.0), 3.0);
}

// A moved-from interpolant has no point: given coefficients again through its polynomial base,
// it is a polynomial, and still not an interpolant with distinct abscissae.
TEST(Lagrange, AMovedFromInterpolantReassignedThroughItsBaseHasNoDistinctAbscissae) {
    lagrange<double> source = constructed({0.0, 1.0, 2.0}, {0.0, 1.0, 4.0});
    lagrange<double> moved(std::move(source));
    lagrange<double> assigned(1);
    assigned = std::move(moved);
    for (lagrange<double>* emptied : {&source, &moved}) {
        static_cast<poly&>(*emptied) = poly::depuis({1.0, 2.0});
        EXPECT_EQ((*emptied)(1.0), 3.0);
        EXPECT_EQ(fatal_message([&] { emptied->interpole(0.5); }), equal_abscissae);
        EXPECT_EQ(fatal_message([&] { (void)emptied->construct(); }), equal_abscissae);
        EXPECT_EQ(fatal_message([&] { (void)emptied->lagrange_k(0); }), index_message);
    }
    EXPECT_EQ(assigned.interpole(1.5), 2.25);
}

}  // namespace
