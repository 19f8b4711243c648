/*
 * Checks the storage of `orthogonaux<double>`: its constructor takes a point count, a degree and a
 * parameter, and the object holds point arrays beside the coefficients of its polynomial base. The
 * tests cover zeroed construction, copies and moves across both kinds of storage, and the messages
 * for refused arguments.
 */
#include "numerique/interpolation/orthogonaux.hpp"

#include "tests/support.hpp"

namespace {

using numerique::orthogonaux;
using numerique_test::fatal_message;
using numerique_test::fields;
using numerique_test::orthogonaux_fields;
using numerique_test::text;

TEST(Orthogonaux, SizesAndZeroesItsStorage) {
    orthogonaux_fields<double> const o(3, 2, 1);
    fields<double> const base(o);
    EXPECT_EQ(base.degree(), 2);
    EXPECT_EQ(base.lower(), 0.0);
    EXPECT_EQ(base.upper(), 0.0);
    EXPECT_EQ(text(o), "(0)x^0 + (0)x^1 + (0)x^2");
    EXPECT_EQ(o.points_count(), 3);
    EXPECT_EQ(o.parameter(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(o.point(i), 0.0);
        EXPECT_EQ(o.fpoint(i), 0.0);
    }
    // The degree is independent of the number of points.
    EXPECT_EQ(fields<double>(orthogonaux<double>(1, -1, 0)).degree(), -1);
    EXPECT_EQ(fields<double>(orthogonaux<double>(2, 5, 0)).degree(), 5);
}

TEST(Orthogonaux, CopiesAreDeepAndMoveLeavesNoStorage) {
    orthogonaux_fields<double> source(3, 2, 7);
    orthogonaux_fields<double> copy(source);
    copy.set(4.0, 1);
    EXPECT_EQ(source[1], 0.0);
    EXPECT_EQ(copy.parameter(), 7);
    // Starts with one point and degree 0, so the assignment must grow both the points and the
    // coefficients before index 1 exists.
    orthogonaux_fields<double> target(1, 0, 0);
    target = copy;
    EXPECT_EQ(target[1], 4.0);
    EXPECT_EQ(target.points_count(), 3);
    orthogonaux_fields<double> moved(std::move(target));
    EXPECT_EQ(moved.parameter(), 7);
    EXPECT_FALSE(target.has_points());
    EXPECT_FALSE(fields<double>(target).has_array());
    // A moved-from object, though without arrays, must still accept an assignment.
    target = std::move(moved);
    EXPECT_EQ(target[1], 4.0);
}

TEST(Orthogonaux, MisuseIsFatal) {
    EXPECT_FATAL_EXIT(orthogonaux<double>(0, 2, 1), ">>> il faut au moins un point");
    // Degree -1 is accepted, so -2 is the first refused value.
    EXPECT_FATAL_EXIT(orthogonaux<double>(3, -2, 1), ">>> un degré ne peut être inférieur à -1");
    EXPECT_EQ(fatal_message([] { orthogonaux<double>(-1, 2, 1); }), ">>> il faut au moins un point");
}

}  // namespace
