/*
 * Tests three-point interpolation in the Lagrange basis, on doubles. Abscissae and ordinates are
 * loaded separately, construct() turns them into the polynomial's coefficients, and evaluation or
 * text output then reads those. The helpers from tests/support.hpp expose the stored points and
 * coefficients, so state is checked beside results. Comparisons are bit for bit where the
 * arithmetic comes out exact and within a tolerance for random points. The remaining tests cover
 * ownership on copy and move, and the fatal messages for misuse.
 */
#include "numerique/interpolation/lagrange.hpp"

#include <cmath>
#include <random>
#include <vector>

#include "tests/support.hpp"

namespace {

using numerique::lagrange;
using numerique::polynome;
using numerique_test::bits;
using numerique_test::coefficient_bits;
using numerique_test::fatal_message;
using numerique_test::fields;
using numerique_test::lagrange_fields;
using numerique_test::text;
using testing::ElementsAre;

using poly = polynome<double, double>;

// Messages are compared whole, so the leading space and the exact wording count.
constexpr char point_count[] = " Le nombre de points dans le tableau et le polynomes doivent correspondre";
constexpr char three_points[] = " le cas différent de np=3 (degree 2) ne sont pas implémentés";

// Symmetric about zero, so x[2] − x[0] is exactly twice 0.1, and 1/0.1 and 1/0.2 round to exactly
// 10 and 5. The bitwise expectations below rest on this.
double const demo_x[3] = {-0.1, 0.0, 0.1};

// The array references admit only three values at compile time. Both sets must be loaded before
// construct(), which reads them.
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
    // The degree is one less than the number of points: 2 for three points, and 0 for the single
    // point at the end.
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

TEST(Lagrange, AddPointsCopiesTheCallersValues) {
    lagrange_fields<double> l(3);
    double x[3] = {1.0, 2.0, 3.0};
    double const f[3] = {4.0, 5.0, 6.0};
    EXPECT_EQ(l.add_points(x, 3), 0);
    EXPECT_EQ(l.add_fpoints(f, 3), 0);
    x[0] = 9.0;
    EXPECT_EQ(l.point(0), 1.0);
    EXPECT_EQ(l.fpoint(2), 6.0);
    // A null array with the right count still returns 0 and leaves the earlier values in place.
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
    // The count is checked even when the array is null: null with 3 is accepted, null with 2 is
    // fatal.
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
    // The linear terms cancel: 1·(−10) + 10·1 = 0.
    EXPECT_THAT(coefficient_bits(l.lagrange_k(1)), ElementsAre(bits(1.0), bits(0.0), bits(-100.0)));
    // The constant term must be +0, although (−0)·0.5 alone is −0.
    EXPECT_THAT(coefficient_bits(l.lagrange_k(2)), ElementsAre(bits(0.0), bits(5.0), bits(50.0)));
    EXPECT_EQ(fields<double>(l.lagrange_k(0)).lower(), 0.0);
}

TEST(Lagrange, InterpolatesTheSineAsTheDemonstrationPrintsIt) {
    double const f[3] = {std::sin(-0.1), std::sin(0.0), std::sin(0.1)};
    lagrange_fields<double> const l = interpolant(demo_x, f);
    double const twice_5_sin = 5.0 * std::sin(0.1) + 5.0 * std::sin(0.1);
    // With s = sin(0.1) the ordinates are −s, 0, s: the linear term is (−5)(−s) + 5s, and the
    // quadratic one is −50s + 50s = 0.
    EXPECT_THAT(coefficient_bits(l), ElementsAre(bits(0.0), bits(twice_5_sin), bits(0.0)));
    // Holds exactly because doubling a double is exact here, so rounding 5s and then doubling
    // gives the same as rounding 10s.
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
        // Close abscissae make small divisors and large coefficients, whose rounding errors could
        // exceed the tolerance. Skipped rounds are not redrawn, so fewer than 200 may be checked.
        if (std::abs(x[0] - x[1]) < 0.5 || std::abs(x[1] - x[2]) < 0.5 || std::abs(x[0] - x[2]) < 0.5) {
            continue;
        }
        lagrange_fields<double> const l = interpolant(x, f);
        for (int i = 0; i < 3; ++i) {
            // The tolerance is nearly absolute for small ordinates and grows with large ones: |f|
            // = 9 allows 1e-10.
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
    // Only the ordinates change; the abscissae are kept. The coefficients must be replaced, not
    // added to: a leftover x² would show in the text.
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
    // Changes the copy's constant coefficient; the original keeps 2, its value at x = 0.
    copy.set(4.0, 0);
    EXPECT_EQ(l.point(0), -0.1);
    EXPECT_EQ(l.fpoint(0), 1.0);
    EXPECT_EQ(l[0], 2.0);
}

TEST(Lagrange, AssignmentIsDeepAndMoveLeavesNoPoints) {
    lagrange_fields<double> source(3);
    source.add_points(demo_x, 3);
    // Starts with one point, so the assignment must also change the size of the arrays.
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
    // A moved-from object must still accept an assignment.
    target = std::move(moved);
    EXPECT_EQ(target.point(1), 8.0);
}

TEST(Lagrange, OnlyThreePointsAreImplemented) {
    // Creating other sizes is allowed; only construct() and lagrange_k() refuse them. The indices
    // used below are valid, so the message concerns the count.
    lagrange<double> two(2);
    lagrange<double> four(4);
    EXPECT_FATAL_EXIT(two.construct(), three_points);
    EXPECT_FATAL_EXIT(four.lagrange_k(0), three_points);
    EXPECT_EQ(fatal_message([&] { four.construct(); }), three_points);
    EXPECT_EQ(fatal_message([&] { two.lagrange_k(1); }), three_points);
}

TEST(Lagrange, MisuseOfTheConstructorAndIndexIsFatal) {
    constexpr char no_point[] = ">>> il faut au moins un point";
    constexpr char index[] = ">>> l'indice d'un point doit être 0, 1 ou 2";
    EXPECT_FATAL_EXIT(lagrange<double>(0), no_point);
    EXPECT_EQ(fatal_message([] { lagrange<double>(-3); }), no_point);
    lagrange<double> l(3);
    EXPECT_FATAL_EXIT(l.lagrange_k(3), index);
    EXPECT_EQ(fatal_message([&] { l.lagrange_k(-1); }), index);
}

// Equal abscissae are not refused: the divisors are zero and the double result says so.
TEST(Lagrange, EqualAbscissaeGiveNonFiniteCoefficients) {
    double const x[3] = {1.0, 1.0, 2.0};
    double const f[3] = {1.0, 2.0, 3.0};
    lagrange_fields<double> const l = interpolant(x, f);
    // One non-finite coefficient is enough; the test does not say which.
    EXPECT_FALSE(std::isfinite(l[0]) && std::isfinite(l[1]) && std::isfinite(l[2]));
}

}  // namespace
