/*
 * Pins down the exact behaviour of polynome over real and complex coefficients: degrees,
 * intervals, bit patterns, printed forms and fatal messages. Concepts and static assertions first
 * fix which operations each coefficient type offers; the tests then build polynomials, mostly
 * through make, and read them back as values, bits or text. Expected results are literals or come
 * from plain reference loops kept beside the tests. Fatal errors are observed by running a lambda
 * through fatal_message, which yields an empty text when nothing went wrong. The random tests seed
 * their own generators, and the one mutable flag shared between helpers, fragile::fail, is cleared
 * by the test that sets it.
 */
#include "numerique/polynomials/polynome.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/rationnel.hpp"
#include "tests/support.hpp"

namespace {

using numerique::complexe;
using numerique::polynome;
using numerique::rationnel;
using numerique_test::bits;
using numerique_test::bits_or_nan;
using numerique_test::coefficient_bits;
using numerique_test::degree;
using numerique_test::fatal_message;
using numerique_test::fields;
using numerique_test::stdout_of;
using numerique_test::text;
using testing::ElementsAre;

using complexe_d = complexe<double>;
using complexe_i = complexe<int>;
using complexe_r = complexe<rationnel>;
using poly = polynome<double, double>;
using poly_cd = polynome<complexe_d, complexe_d>;
using poly_ci = polynome<complexe_i, complexe_i>;
using poly_cr = polynome<complexe_r, complexe_r>;

constexpr double inf = std::numeric_limits<double>::infinity();

using numerique_test::make;

// Lets tests write make({1.0, 2.0}): a template cannot deduce its type from a braced list. The
// explicit <double> in the body selects the template from the support header; without it the call
// would recurse. Element i is the coefficient of x^i, and an empty list gives degree -1.
poly make(std::vector<double> const& c, double a = 0.0, double b = 0.0) {
    return make<double>(c, a, b);
}

// Lists the coefficients in ascending powers. Degree -1 gives an empty vector; a default
// polynomial has degree 0 but no array, so indexing it here would be fatal.
template <class T, class U>
std::vector<T> coefficients(polynome<T, U> const& p) {
    std::vector<T> c;
    for (int i = 0; i <= degree(p); ++i) {
        c.push_back(p[i]);
    }
    return c;
}

using numerique_test::coefficient_texts;

// Reads the bounds through fields, so it also works on a polynomial without an array, where
// text(p) is fatal.
template <class T, class U>
std::string interval(polynome<T, U> const& p) {
    fields<T, U> const f(p);
    return "[" + text(f.lower()) + ", " + text(f.upper()) + "]";
}

// Builds a/b + (c/d)i. The fractions are kept as written, not reduced, and many expected texts
// below rely on that.
complexe_r cr(int a, int b, int c, int d) {
    return {rationnel(a, b), rationnel(c, d)};
}

// The evaluation as first written: every power formed afresh as x·x·…·x.
double evaluate_with_fresh_powers(poly const& p, double x) {
    double sum = 0.0;
    // Adding p[0] to 0.0 instead of starting from p[0] matters for signed zeros: a constant term
    // of -0.0 evaluates to +0.0. The degree must be at least 0.
    sum = sum + p[0];
    for (int i = 1; i <= degree(p); ++i) {
        // Multiplies from left to right, so x³ is (x·x)·x. Carrying the previous power and
        // multiplying it once by x performs the same roundings, which is why the two ways can be
        // compared bit for bit.
        double power = x;
        for (int k = 1; k < i; ++k) {
            power = power * x;
        }
        sum = sum + p[i] * power;
    }
    return sum;
}

// Doubles of every kind that the products and sums must treat alike on both paths.
double special_or_random(std::mt19937_64& random, bool finite) {
    // Signed zeros, subnormals and the extremes of the range: products of the large values
    // overflow to infinities, whose differences become NaN, so even finite coefficients exercise
    // those paths.
    static constexpr double finite_values[] = {0.0, -0.0, DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MIN / 3,
                                               DBL_MAX, -DBL_MAX, 1e308, 1.0, -1.0};
    static double const non_finite[] = {inf, -inf, std::nan("")};
    // With finite set, kind stops at 3 and the non-finite case 4 cannot be drawn. Otherwise each
    // of the five kinds is equally likely: one in five special finite, one in five non-finite, the
    // rest ordinary.
    std::uniform_int_distribution<int> kind(0, finite ? 3 : 4);
    switch (kind(random)) {
        case 0:
            return finite_values[random() % std::size(finite_values)];
        case 4:
            return non_finite[random() % std::size(non_finite)];
        default:
            return std::uniform_real_distribution<double>(-1e3, 1e3)(random);
    }
}

poly random_poly(std::mt19937_64& random, int max_degree, bool finite) {
    // The size is the drawn degree plus one, so there is at least one coefficient. Callers rely on
    // this when they erase the first element or compute a product's size.
    std::vector<double> c(static_cast<std::size_t>(std::uniform_int_distribution<int>(0, max_degree)(random)) + 1);
    for (double& x : c) {
        x = special_or_random(random, finite);
    }
    return make(c);
}

std::vector<complexe_d> random_complex(std::mt19937_64& random, int max_degree, bool finite) {
    std::vector<complexe_d> c(static_cast<std::size_t>(std::uniform_int_distribution<int>(0, max_degree)(random)) + 1);
    for (complexe_d& z : c) {
        // The real part is drawn in a statement of its own before the imaginary one, so the order
        // of draws is fixed and a seeded round gives the same numbers again.
        double const re = special_or_random(random, finite);
        z = {re, special_or_random(random, finite)};
    }
    return c;
}

// ---- Types and what each form offers

template <class P>
concept has_primitive = requires(P const& p) { p.primitive(); };
// True only if both self-tests exist, so its negation shows that at least one is missing, not
// both. The parameter is a non-const reference because the self-tests overwrite their receiver.
template <class P>
concept has_double_self_tests = requires(P& p) {
    p.testu_d1();
    p.testu_i1();
};
template <class P>
concept has_fraction_self_test = requires(P& p) { p.testu_c1(); };

static_assert(has_primitive<poly> && has_primitive<poly_cd> && has_primitive<poly_cr>);
static_assert(!has_primitive<poly_ci>, "int parts cannot hold 1/(i + 1)");
static_assert(has_double_self_tests<poly> && !has_double_self_tests<poly_cd> && !has_double_self_tests<poly_cr>);
static_assert(has_fraction_self_test<poly_cr> && !has_fraction_self_test<poly> && !has_fraction_self_test<poly_ci>);
static_assert(!std::is_convertible_v<int, poly>, "p + 3 must not mean p plus a zero polynomial of degree 3");
// A std::vector that grows moves its elements only if their move constructor cannot throw;
// otherwise it copies them, which here would mean copying every coefficient array.
static_assert(std::is_nothrow_move_constructible_v<poly> && std::is_nothrow_move_assignable_v<poly>);

// A floating-point degree or index would be truncated without a word: none of these compile.
template <class T, class V>
concept indexable_with = requires(polynome<T, T> p, V v, T c) { p.set(c, v); } ||
                         requires(polynome<T, T> const p, V v) { p.get(v); } ||
                         requires(polynome<T, T> const p, V v) { p[v]; } ||
                         requires(polynome<T, T> const p, V v) { p.convert(v); };
static_assert(std::is_constructible_v<poly, int> && !std::is_constructible_v<poly, double> &&
              !std::is_constructible_v<poly, float>);
static_assert(std::is_constructible_v<poly, int, double, double> &&
              !std::is_constructible_v<poly, double, double, double>, "poly(1.0, 2.0, 3.0) is no list");
static_assert(!std::is_constructible_v<poly_cr, double> && !std::is_constructible_v<poly_cd, double, complexe_d, complexe_d>);
// indexable_with joins its four calls with "or", so its negation proves that set, get, [] and
// convert all refuse the type. Joining them with "and" would let three of them accept a double
// unnoticed.
static_assert(indexable_with<double, int> && !indexable_with<double, double> &&
              !indexable_with<complexe_r, double> && !indexable_with<complexe_i, float>);
// Any other integral type counts too, without a conversion (tests/comptes_test.cpp).
template <class T, class V>
concept fully_indexable_with = requires(polynome<T, T> p, V v, T c) {
    p.set(c, v);
    p.get(v);
    p[v];
    p.convert(v);
};
// The opposite shape from indexable_with: all four calls must compile here, so one that rejected a
// wider or unsigned type would show.
static_assert(fully_indexable_with<double, std::size_t> && fully_indexable_with<complexe_r, long> &&
              fully_indexable_with<complexe_i, short> && fully_indexable_with<complexe_d, unsigned>);
// An order of derivation is a count too.
template <class P, class V>
concept derivable_with = requires(P const& p, V v) { p.derivative(v); };
static_assert(derivable_with<poly, int> && derivable_with<poly_cr, std::size_t> && derivable_with<poly_ci, short> &&
              !derivable_with<poly, double> && !derivable_with<poly_cd, float>);
// bool is an integral type and would convert to degree 0 or 1, so its refusal needs a check of its
// own. The middle condition keeps construction from a count explicit.
static_assert(std::is_constructible_v<poly, std::size_t> && std::is_constructible_v<poly, long, double, double> &&
              !std::is_convertible_v<std::size_t, poly> && !std::is_constructible_v<poly, bool>);

// Assigning to the copy that get() or [] returns would change nothing: it does not compile.
template <class T>
concept assigns_to_a_copy = requires(polynome<T, T> p, T c) { p[0] = c; } ||
                            requires(polynome<T, T> p, T c) { p.get(1) = c; };
// For double the language itself forbids assigning to a returned value. For class types such as
// complexe that assignment normally compiles, so those three cases are the ones a change to the
// classes could break.
static_assert(!assigns_to_a_copy<double> && !assigns_to_a_copy<complexe_d> && !assigns_to_a_copy<complexe_i> &&
              !assigns_to_a_copy<complexe_r>);

// Every form that has a primitive has the inner product and the norm.
template <class P>
concept has_inner_product = requires(P const& p) {
    p.conjugue();
    p.norm2();
};
// poly_ci is absent because it has no primitive; its conjugue() does exist and is tested further
// down.
static_assert(has_inner_product<poly> && has_inner_product<poly_cd> && has_inner_product<poly_cr>);

// ---- Construction, copy and assignment

TEST(PolynomeCore, DefaultHasDegreeZeroZeroBoundsAndNoArray) {
    // The default polynomial reports degree 0 yet owns no coefficients, which sets it apart from
    // poly(0) with its single zero. Operations that read coefficients are fatal on it; reading its
    // degree or interval is not.
    fields<double> const f{poly()};
    EXPECT_EQ(f.degree(), 0);
    EXPECT_EQ(interval(f), "[0, 0]");
    EXPECT_FALSE(f.has_array());
    poly const copy{poly()};
    EXPECT_FALSE(fields<double>(copy).has_array());
}

TEST(PolynomeCore, CountedConstructorsGiveZeroCoefficients) {
    poly const p(2);
    EXPECT_EQ(text(p), "(0)x^0 + (0)x^1 + (0)x^2");
    EXPECT_EQ(interval(p), "[0, 0]");
    poly const q(1, -1.5, 2.5);
    EXPECT_EQ(text(q), "(0)x^0 + (0)x^1");
    EXPECT_EQ(interval(q), "[-1.5, 2.5]");
    // Degree -1 is the polynomial with no coefficients. It does have an array, an empty one, so it
    // prints as an empty text where the default polynomial would be fatal.
    poly const empty(-1);
    EXPECT_EQ(degree(empty), -1);
    EXPECT_TRUE(fields<double>(empty).has_array());
    EXPECT_EQ(text(empty), "");
    EXPECT_THAT(coefficient_texts(poly_cr(1)), ElementsAre("(0/1,0/1)", "(0/1,0/1)"));
    EXPECT_EQ(interval(poly_cr(0)), "[(0/1,0/1), (0/1,0/1)]");
}

TEST(PolynomeCore, CopiesAreDeep) {
    poly source = make({1.0, 2.0}, 0.0, 1.0);
    poly copy(source);
    // Writing to the copy and then reading the source shows that the two do not share an array.
    copy.set(9.0, 0);
    EXPECT_EQ(source[0], 1.0);
    // Starts with four coefficients and another interval, so the assignment has to replace the
    // size, the array and the bounds together.
    poly assigned(3);
    assigned = source;
    assigned.set(8.0, 1);
    EXPECT_EQ(source[1], 2.0);
    EXPECT_EQ(text(assigned), "(1)x^0 + (8)x^1");
    EXPECT_EQ(interval(assigned), "[0, 1]");
}

TEST(PolynomeCore, AssigningTheDefaultReleasesTheArray) {
    poly p = make({1.0, 2.0, 3.0}, 1.0, 2.0);
    // The receiver holds three coefficients beforehand; keeping them with degree 0 would leave an
    // array the default polynomial must not have.
    p = poly();
    fields<double> const f(p);
    EXPECT_EQ(f.degree(), 0);
    EXPECT_EQ(interval(f), "[0, 0]");
    EXPECT_FALSE(f.has_array());
}

TEST(PolynomeCore, SelfAndChainedAssignment) {
    poly p = make({1.0, 2.0}, 3.0, 4.0);
    poly& same = p;
    // Assignment to itself, through a reference. An implementation that released its array before
    // copying from the source would lose the coefficients here.
    p = same;
    EXPECT_EQ(text(p), "(1)x^0 + (2)x^1");
    EXPECT_EQ(interval(p), "[3, 4]");
    // (1 + 2x)² = 1 + 4x + 4x². The product is a complete temporary before p is replaced, so
    // reading p twice on the right is sound.
    p = p * p;
    EXPECT_EQ(text(p), "(1)x^0 + (4)x^1 + (4)x^2");
    poly a, b;
    // Groups from the right: b receives p first, then a receives b, which needs operator= to
    // return its receiver.
    a = b = p;
    EXPECT_EQ(text(a), text(p));
    EXPECT_EQ(text(b), text(p));
}

TEST(PolynomeCore, MovedFromIsTheDefaultPolynomial) {
    poly source = make({1.0, 2.0}, 3.0, 4.0);
    poly moved(std::move(source));
    EXPECT_EQ(text(moved), "(1)x^0 + (2)x^1");
    EXPECT_EQ(interval(moved), "[3, 4]");
    // The standard library generally promises only a valid, unspecified state after a move. Here
    // the class promises more, the exact default state, so inspecting source is meaningful.
    fields<double> const left(source);
    EXPECT_EQ(left.degree(), 0);
    EXPECT_EQ(interval(left), "[0, 0]");
    EXPECT_FALSE(left.has_array());
    // A moved-from polynomial can be assigned to again, and move assignment leaves its own source
    // without an array just as move construction does.
    source = std::move(moved);
    EXPECT_EQ(text(source), "(1)x^0 + (2)x^1");
    EXPECT_FALSE(fields<double>(moved).has_array());
}

// A coefficient whose copy can be made to fail, as an allocation would.
struct fragile {
    // Shared by all instances, so setting it once makes every copy fail, including the copies that
    // a polynome makes internally.
    static inline bool fail = false;
    double value = 0.0;
    fragile() = default;
    explicit fragile(double v) : value(v) {}
    fragile(fragile const& other) : value(other.value) { check(); }
    fragile& operator=(fragile const& other) {
        // Checked before value is written, so a failing assignment leaves the element itself
        // untouched.
        check();
        value = other.value;
        return *this;
    }
    static void check() {
        if (fail) {
            throw std::bad_alloc();
        }
    }
};

TEST(PolynomeCore, FailedCopyLeavesTheReceiverUnchanged) {
    polynome<fragile, double> receiver(0, 5.0, 6.0);
    receiver.set(fragile(7.0), 0);
    polynome<fragile, double> const source(3, 1.0, 2.0);
    // Both polynomials must be filled before fail is set, since storing coefficients copies them.
    // The source's degree 3 against the receiver's 0 calls for an array of another size.
    fragile::fail = true;
    EXPECT_THROW(receiver = source, std::bad_alloc);
    // Has to be cleared before the receiver is examined: receiver[0] returns a copy, which would
    // itself throw.
    fragile::fail = false;
    fields<fragile, double> const f(receiver);
    // Degree, bounds and coefficient must all be the old ones: a failed assignment may not leave
    // the new degree paired with the old array.
    EXPECT_EQ(f.degree(), 0);
    EXPECT_EQ(f.lower(), 5.0);
    EXPECT_EQ(f.upper(), 6.0);
    EXPECT_EQ(receiver[0].value, 7.0);
}

// ---- Coefficient access

TEST(PolynomeCore, AccessorsReturnCopies) {
    poly p = make({1.0, 2.0});
    // Both accessors return a plain value, not a reference, so no caller can keep a handle into
    // the array that outlives or bypasses the polynomial.
    static_assert(std::is_same_v<decltype(p[0]), double> && std::is_same_v<decltype(p.get(0)), double>);
    poly_cr q = make<complexe_r>({cr(1, 2, 3, 4)});
    q[0].reel().modify_n(9);  // changes the returned copy only
    q.get(0).img().modify_d(7);
    EXPECT_EQ(text(q), "((1/2,3/4))x^0");
    EXPECT_EQ(text(p), "(1)x^0 + (2)x^1");
}

TEST(PolynomeCore, IndicesOutsideTheArrayAreFatal) {
    constexpr char outside[] = ">>> indice hors du polynome";
    constexpr char no_array[] = ">>> polynome sans coefficients";
    // Valid indices are 0 to 2, so 3 and -1 are the nearest ones outside on either side.
    poly p(2);
    poly const none;
    EXPECT_EQ(fatal_message([&] { p.set(1.0, 3); }), outside);
    EXPECT_EQ(fatal_message([&] { p.set(1.0, -1); }), outside);
    EXPECT_EQ(fatal_message([&] { p.get(3); }), outside);
    EXPECT_EQ(fatal_message([&] { p[-1]; }), outside);
    // Degree -1 has an array without elements: even index 0 is reported as outside, not as a
    // missing array.
    EXPECT_EQ(fatal_message([&] { poly(-1)[0]; }), outside);
    // Index 0 looks valid for degree 0, but without an array the other message applies. The lines
    // that follow check that it also comes from evaluation, from sums and products on either side,
    // from printing and from derivation.
    EXPECT_EQ(fatal_message([&] { none[0]; }), no_array);
    EXPECT_EQ(fatal_message([&] { none(1.0); }), no_array);
    EXPECT_EQ(fatal_message([&] { p + none; }), no_array);
    EXPECT_EQ(fatal_message([&] { none * p; }), no_array);
    EXPECT_EQ(fatal_message([&] { text(none); }), no_array);
    EXPECT_EQ(fatal_message([&] { none.derivative(); }), no_array);
    // The highest valid index; the empty message means no fatal error occurred.
    EXPECT_EQ(fatal_message([&] { p.set(0.0, 2); }), "");
    EXPECT_FATAL_EXIT(p.set(1.0, 3), outside);
    EXPECT_FATAL_EXIT(none.convert(2), no_array);
}

TEST(PolynomeCore, DegreeBelowMinusOneIsFatal) {
    constexpr char below[] = ">>> un degré ne peut être inférieur à -1";
    EXPECT_FATAL_EXIT(poly(-2), below);
    EXPECT_EQ(fatal_message([] { poly(-2, 0.0, 1.0); }), below);
    // The lowest int: a degree check made after adding one would still pass it on as negative, and
    // the message must be the same as for -2.
    EXPECT_EQ(fatal_message([] { poly(INT_MIN); }), below);
}

// ---- Conversion

TEST(PolynomeCore, ConvertRaisesTheDegreeOnZeroBounds) {
    poly const p = make({1.0, 2.0, 3.0}, 1.0, 2.0);
    poly raised;
    // The empty captured output is part of the check: raising the degree prints no warning, and
    // neither does keeping it, as the next call shows.
    EXPECT_EQ(stdout_of([&] { raised = p.convert(5); }), "");
    EXPECT_THAT(coefficients(raised), ElementsAre(1.0, 2.0, 3.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(interval(raised), "[0, 0]");
    poly same;
    EXPECT_EQ(stdout_of([&] { same = p.convert(2); }), "");
    EXPECT_THAT(coefficients(same), ElementsAre(1.0, 2.0, 3.0));
    EXPECT_EQ(interval(same), "[0, 0]");
}

TEST(PolynomeCore, ConvertToALowerDegreeWarnsAndKeepsTheFirstCoefficients) {
    poly const p = make({1.0, 2.0, 3.0}, 1.0, 2.0);
    poly lowered;
    // Lowering the degree is not fatal: a line goes to standard output and the truncated
    // polynomial is still returned. The expected text must match the printed one letter for
    // letter, spelling included.
    EXPECT_EQ(stdout_of([&] { lowered = p.convert(1); }), "convertion not possible\n");
    EXPECT_THAT(coefficients(lowered), ElementsAre(1.0, 2.0));
    // Converting to -1 keeps no coefficient at all and still only warns.
    EXPECT_EQ(stdout_of([&] { lowered = p.convert(-1); }), "convertion not possible\n");
    EXPECT_EQ(degree(lowered), -1);
}

// ---- Sum

TEST(PolynomeCore, SumTakesTheLeftInterval) {
    poly const p = make({1.0, 2.0}, 0.0, 1.0);
    poly const q = make({3.0, 0.0, 5.0, 7.0}, 2.0, 4.0);
    poly const pq = p + q;
    poly const qp = q + p;
    // The shorter operand counts as zero beyond its degree: 1 + 3, 2 + 0, 0 + 5, 0 + 7. Swapping
    // the operands gives the same coefficients but the other interval.
    EXPECT_THAT(coefficients(pq), ElementsAre(4.0, 2.0, 5.0, 7.0));
    EXPECT_EQ(interval(pq), "[0, 1]");
    EXPECT_THAT(coefficients(qp), ElementsAre(4.0, 2.0, 5.0, 7.0));
    EXPECT_EQ(interval(qp), "[2, 4]");
    EXPECT_EQ(text(p), "(1)x^0 + (2)x^1");
}

TEST(PolynomeCore, SumOfOppositesKeepsItsDegree) {
    poly const x = make({0.0, 1.0});
    // Cancelled leading coefficients are kept, so the result has degree 1 with two zeros. The
    // constant term is 0.0 + (-0.0), which rounds to +0.0.
    poly const zero = x + (-1.0 * x);
    EXPECT_EQ(degree(zero), 1);
    EXPECT_THAT(coefficient_bits(zero), ElementsAre(bits(0.0), bits(0.0)));
}

// The shorter operand is read as +0.0 beyond its degree, and that zero is added: -0.0 becomes
// +0.0 whichever side it stands on.
TEST(PolynomeCore, SumAddsTheAppendedZeros) {
    poly const short_one = make({-0.0});
    poly const long_one = make({-0.0, -0.0});
    // Coefficient 0 is -0.0 + -0.0, the one sum of zeros that stays negative here. Coefficient 1
    // has +0.0 on one side and so becomes +0.0.
    EXPECT_THAT(coefficient_bits(short_one + long_one), ElementsAre(bits(-0.0), bits(0.0)));
    EXPECT_THAT(coefficient_bits(long_one + short_one), ElementsAre(bits(-0.0), bits(0.0)));
}

TEST(PolynomeCore, SumWithDegreeMinusOneTreatsItAsZeros) {
    poly const p = make({1.0, -0.0}, 1.0, 2.0);
    // No coefficients, but bounds of its own: as the left operand it still gives the sum its
    // interval.
    poly const empty(-1, 5.0, 6.0);
    poly left, right, both;
    EXPECT_EQ(stdout_of([&] {
                  left = empty + p;
                  right = p + empty;
                  both = empty + empty;
              }),
              "");
    // The -0.0 of p turns into +0.0 because the missing coefficient is really added as +0.0;
    // copying p would have kept its sign.
    EXPECT_THAT(coefficient_bits(left), ElementsAre(bits(1.0), bits(0.0)));
    EXPECT_EQ(interval(left), "[5, 6]");
    EXPECT_THAT(coefficient_bits(right), ElementsAre(bits(1.0), bits(0.0)));
    EXPECT_EQ(degree(both), -1);
}

// ---- Products

TEST(PolynomeCore, ProductBySchoolbookOnTheLeftInterval) {
    poly const p = make({1.0, 2.0, 1.0}, 1.0, 2.0);
    poly const q = make({2.0, 2.0}, 3.0, 4.0);
    poly const pq = p * q;
    // p is (1 + x)² and q is 2(1 + x), so the product is 2(1 + x)³, with coefficients 2, 6, 6, 2.
    EXPECT_THAT(coefficients(pq), ElementsAre(2.0, 6.0, 6.0, 2.0));
    EXPECT_EQ(interval(pq), "[1, 2]");
    EXPECT_EQ(interval(q * p), "[3, 4]");
    // Multiplying by the zero constant keeps degree 2 + 0 and yields three zeros; the degree
    // follows from the operands' degrees and not from the values.
    poly const by_zero = p * poly(0);
    EXPECT_THAT(coefficients(by_zero), ElementsAre(0.0, 0.0, 0.0));
}

TEST(PolynomeCore, ProductWithDegreeMinusOneHasDegreeMinusOne) {
    poly const p = make({1.0, 2.0}, 1.0, 2.0);
    poly const empty(-1, 5.0, 6.0);
    // Adding the degrees would give 1 + (-1) = 0 and a spurious constant term, so an empty operand
    // has to be treated apart. The interval is still the left one.
    poly const left = p * empty;
    EXPECT_EQ(degree(left), -1);
    EXPECT_EQ(interval(left), "[1, 2]");
    EXPECT_EQ(degree(empty * p), -1);
    EXPECT_EQ(interval(empty * p), "[5, 6]");
}

// The sums of l[j]·r[i − j] in ascending j over the j where both coefficients exist: what a
// product of doubles or complex doubles is, whatever the values.
template <class T>
std::vector<T> sums_within_degrees(std::vector<T> const& l, std::vector<T> const& r) {
    // Both operands need at least one coefficient: with two empty ones the unsigned size 0 + 0 − 1
    // would wrap around to a huge number.
    std::vector<T> out(l.size() + r.size() - 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (std::size_t j = 0; j < l.size(); ++j) {
            // i >= j is tested first because i - j is unsigned and would wrap below zero.
            if (i >= j && i - j < r.size()) {
                out[i] = out[i] + l[j] * r[i - j];
            }
        }
    }
    return out;
}

// The product of doubles leaves out the products with a coefficient beyond either degree. On
// finite coefficients it must give the same bits as the full sequence, on signed zeros,
// subnormals and values whose products overflow to infinities and NaNs; on non-finite ones,
// the sums of the products that exist.
TEST(PolynomeCore, ProductGivesTheBitsOfTheFullSequence) {
    std::mt19937_64 random(20261222);
    for (int round = 0; round < 600; ++round) {
        // Two rounds in three are finite, and every second round uses short operands. As 2 and 3
        // have no common factor, each combination comes up within any six rounds.
        bool const finite = round % 3 != 0;
        int const max_degree = round % 2 == 0 ? 7 : 90;  // short operands, and long ones taken by blocks
        poly const l = random_poly(random, max_degree, finite);
        poly const r = random_poly(random, max_degree, finite);
        std::vector<double> const lc = coefficients(l);
        std::vector<double> const rc = coefficients(r);
        std::vector<double> expected = sums_within_degrees(lc, rc);
        // With finite coefficients, a product with an absent one is ±0.0, and adding that to a sum
        // begun at +0.0 changes no bit, so the full sequence is a fair reference. With an infinity
        // the same product would be NaN, so those rounds keep the sums computed above.
        if (finite) {
            // The buffer still holds those sums, so it is zeroed before the full sequence writes
            // its result.
            std::fill(expected.begin(), expected.end(), 0.0);
            numerique::detail::produit_complet(lc.data(), degree(l), rc.data(), degree(r), expected.data());
        }
        std::vector<double> skipping(expected.size());
        // Called directly as well as through operator*, on a zeroed buffer, so a failure shows
        // whether the loop itself or the operator around it departs from the reference.
        numerique::detail::produit_sans_zeros(lc.data(), degree(l), rc.data(), degree(r), skipping.data());
        poly const product = l * r;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // bits_or_nan and not bits: overflow and non-finite input can yield NaN, whose sign
            // and payload are not settled by the arithmetic.
            ASSERT_EQ(bits_or_nan(product[static_cast<int>(i)]), bits_or_nan(expected[i]))
                << "round " << round << ", coefficient " << i;
            ASSERT_EQ(bits_or_nan(skipping[i]), bits_or_nan(expected[i]))
                << "round " << round << ", coefficient " << i;
        }
    }
}

// A product with a coefficient beyond a degree would be inf·0 or NaN·0, a NaN where the true
// coefficient is a number: (inf + x)² = inf + inf·x + x², (NaN·x + x²)² = NaN·(x + x² + x³) + x⁴.
TEST(PolynomeCore, NoProductWithACoefficientBeyondADegree) {
    double const nan = std::nan("");
    poly const a = make({inf, 1.0});
    EXPECT_THAT(coefficient_bits(a * a), ElementsAre(bits(inf), bits(inf), bits(1.0)));
    poly const b = make({0.0, nan, 1.0});
    // Coefficient 0 is 0·0 alone and coefficient 4 is 1·1 alone, so the NaN must not reach them.
    // Coefficients 1 to 3 each contain a product with the NaN itself.
    std::vector<double> const square = coefficients(b * b);
    ASSERT_EQ(square.size(), 5u);
    EXPECT_EQ(bits(square[0]), bits(0.0));
    EXPECT_TRUE(std::isnan(square[1]) && std::isnan(square[2]) && std::isnan(square[3]));
    EXPECT_EQ(bits(square[4]), bits(1.0));
}

// The same for complex doubles: (inf, 0)·(1, 0) has the imaginary part inf·0 + 0·1, a NaN of
// its own, but the x² coefficient is (1, 0)·(1, 0) alone.
TEST(PolynomeComplexe, NoProductWithACoefficientBeyondADegree) {
    double const nan = std::nan("");
    poly_cd const a = make<complexe_d>({{inf, 0.0}, {1.0, 0.0}});
    std::vector<complexe_d> const square_a = coefficients(a * a);
    ASSERT_EQ(square_a.size(), 3u);
    EXPECT_EQ(bits(square_a[2].reel()), bits(1.0));
    EXPECT_EQ(bits(square_a[2].img()), bits(0.0));
    // Only the real part is checked: (inf, 0)·(1, 0) has the real part inf·1 − 0·0 = inf, while
    // its imaginary part is properly a NaN.
    EXPECT_EQ(bits(square_a[1].reel()), bits(inf));
    poly_cd const b = make<complexe_d>({{0.0, 0.0}, {nan, 0.0}, {1.0, 0.0}});
    std::vector<complexe_d> const square_b = coefficients(b * b);
    ASSERT_EQ(square_b.size(), 5u);
    EXPECT_EQ(bits(square_b[0].reel()), bits(0.0));
    EXPECT_TRUE(std::isnan(square_b[2].reel()));
    EXPECT_EQ(bits(square_b[4].reel()), bits(1.0));
    EXPECT_EQ(bits(square_b[4].img()), bits(0.0));
}

// Finite complex doubles keep the bits of the full sequence, signed zeros and overflow
// included; non-finite ones give the sums of the products that exist.
TEST(PolynomeComplexe, ProductGivesTheBitsOfTheFullSequence) {
    std::mt19937_64 random(20261223);
    for (int round = 0; round < 300; ++round) {
        bool const finite = round % 3 != 0;
        int const max_degree = round % 2 == 0 ? 7 : 40;
        std::vector<complexe_d> const lc = random_complex(random, max_degree, finite);
        std::vector<complexe_d> const rc = random_complex(random, max_degree, finite);
        std::vector<complexe_d> expected = sums_within_degrees(lc, rc);
        // The same choice of reference as for doubles: the full sequence for finite values, the
        // sums within the degrees otherwise.
        if (finite) {
            std::fill(expected.begin(), expected.end(), complexe_d{});
            numerique::detail::produit_complet(lc.data(), static_cast<int>(lc.size()) - 1, rc.data(),
                                               static_cast<int>(rc.size()) - 1, expected.data());
        }
        std::vector<complexe_d> const product = coefficients(make(lc) * make(rc));
        ASSERT_EQ(product.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(bits_or_nan(product[i].reel()), bits_or_nan(expected[i].reel())) << "round " << round << ", " << i;
            ASSERT_EQ(bits_or_nan(product[i].img()), bits_or_nan(expected[i].img())) << "round " << round << ", " << i;
        }
    }
}

TEST(PolynomeCore, ScalarProductOnZeroBounds) {
    poly const p = make({1.0, 1.0}, 1.0, 3.0);
    poly const twice = 2.0 * p;
    EXPECT_THAT(coefficients(twice), ElementsAre(2.0, 2.0));
    EXPECT_EQ(interval(twice), "[0, 0]");
    EXPECT_EQ(interval(p), "[1, 3]");
    // The result is the bare product -1.0·0.0 = -0.0. Accumulating it onto a zero, as the product
    // of two polynomials does, would give +0.0.
    EXPECT_THAT(coefficient_bits(-1.0 * make({0.0})), ElementsAre(bits(-0.0)));
}

// ---- Evaluation

TEST(PolynomeCore, EvaluationSumsPowersInAscendingOrder) {
    EXPECT_EQ(make({1.0, 2.0, 1.0})(3.0), 16.0);
    EXPECT_EQ(bits(make({-0.0})(5.0)), bits(0.0));  // the sum starts at +0.0
    // No coefficients leave the sum at its starting value +0.0, whatever x is.
    EXPECT_EQ(bits(poly(-1)(5.0)), bits(0.0));
    // 0.1 + 0.3 + 0.9 in that order is the double 1.3; Horner's 0.1 + 3·(0.1 + 3·0.1) is not.
    double const x = 3.0;
    EXPECT_EQ(make({0.1, 0.1, 0.1})(x), 1.3);
    EXPECT_EQ(0.1 + x * (0.1 + x * 0.1), std::nextafter(1.3, 2.0));
}

TEST(PolynomeCore, EvaluationCarriesEachPowerWithTheBitsOfFreshPowers) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coefficient(-10.0, 10.0);
    // The points are chosen for their powers up to x^39: those of 1e10 overflow from x^31 on,
    // those of 1e-200 and DBL_TRUE_MIN underflow to zero at x², and those of -0.0 alternate in
    // sign.
    for (double const x : {0.9999, -1.5, 0.1, 3.0, -0.0, 1e-200, DBL_TRUE_MIN, 1e10}) {
        std::vector<double> c(40);
        for (double& v : c) {
            v = coefficient(random);
        }
        poly const p = make(c);
        EXPECT_EQ(bits(p(x)), bits(evaluate_with_fresh_powers(p, x))) << x;
    }
}

TEST(PolynomeCore, TextForm) {
    EXPECT_EQ(text(make({1.0, 2.5, -3.0})), "(1)x^0 + (2.5)x^1 + (-3)x^2");
    // Text shows six significant digits, the default of a stream, so it cannot tell neighbouring
    // doubles apart; tests that need that compare bits.
    EXPECT_EQ(text(make({1.0 / 3.0})), "(0.333333)x^0");
    EXPECT_EQ(text(make<complexe_r>({cr(1, 2, -1, 3)})), "((1/2,-1/3))x^0");
}

// ---- The core over complex coefficients

TEST(PolynomeComplexe, FractionSumAndProductFollowTheDocumentedSequence) {
    poly_cr const p = make<complexe_r>({cr(1, 2, 1, 1), cr(1, 1, 0, 1)});
    poly_cr const q = make<complexe_r>({cr(2, 1, -1, 1)});
    // Each coefficient starts from (0/1, 0/1); the appended zero of q is (0/1, 0/1) too.
    EXPECT_THAT(coefficient_texts(p + q), ElementsAre("(5/2,0/1)", "(1/1,0/1)"));
    EXPECT_THAT(coefficient_texts(q + p), ElementsAre("(5/2,0/1)", "(1/1,0/1)"));
    // coefficient 0: (0/1,0/1) + (2/2 − (-1/1), -1/2 + 2/1) = (0/1 + 4/2, 0/1 + 3/2)
    // coefficient 1: (0/1 + p0·0, …) + p1·q0, the first product with the zero (0/1, 0/1)
    EXPECT_THAT(coefficient_texts(p * q), ElementsAre("(4/2,3/2)", "(4/2,-2/2)"));
}

TEST(PolynomeComplexe, FractionConvertAndEvaluation) {
    poly_cr const p = make<complexe_r>({cr(1, 2, 0, 1), cr(1, 3, 1, 1)}, cr(1, 1, 0, 1), cr(2, 1, 0, 1));
    poly_cr const raised = p.convert(2);
    EXPECT_THAT(coefficient_texts(raised), ElementsAre("(1/2,0/1)", "(1/3,1/1)", "(0/1,0/1)"));
    EXPECT_EQ(interval(raised), "[(0/1,0/1), (0/1,0/1)]");
    // (0/1 + 1/2) + (1/3, 1/1)·(3/1, 0/1)
    EXPECT_EQ(text(p(cr(3, 1, 0, 1))), "(9/6,9/3)");
}

TEST(PolynomeComplexe, DoubleProductAndEvaluation) {
    poly_cd const p = make<complexe_d>({{1.0, 1.0}, {0.0, 2.0}}, {0.0, 0.0}, {1.0, 0.0});
    poly_cd const q = make<complexe_d>({{2.0, -1.0}, {1.0, 0.0}});
    // Constant term (1 + i)(2 − i) = 3 + i; x term (1 + i)·1 + 2i·(2 − i) = 3 + 5i; x² term 2i·1 =
    // 2i.
    EXPECT_THAT(coefficient_texts(p * q), ElementsAre("(3,1)", "(3,5)", "(0,2)"));
    EXPECT_EQ(interval(p * q), "[(0,0), (1,0)]");
    // (1 + i) + 2i·0.5 = 1 + 2i.
    EXPECT_EQ(text(p({0.5, 0.0})), "(1,2)");
    EXPECT_EQ(text(poly_cd(-1)({1.0, 1.0})), "(0,0)");
}

// ---- Calculus

TEST(PolynomeCalculus, DerivativeOfDoubles) {
    poly const p = make({1.0, 2.0, 1.0}, 1.0, 2.0);
    poly const d = p.derivative();
    EXPECT_THAT(coefficients(d), ElementsAre(2.0, 2.0));
    EXPECT_EQ(interval(d), "[0, 0]");
    // The derivative of a constant has degree -1, not a stored zero, and deriving again stays at
    // -1.
    EXPECT_EQ(degree(make({4.0}).derivative()), -1);
    EXPECT_EQ(degree(poly(-1).derivative()), -1);
}

TEST(PolynomeCalculus, PrimitiveMultipliesByTheReciprocal) {
    poly const p = make({1.0, 2.0, 1.0}, 1.0, 2.0);
    poly const q = p.primitive();
    EXPECT_THAT(coefficient_bits(q), ElementsAre(bits(0.0), bits(1.0), bits(1.0), bits(1.0 / 3.0 * 1.0)));
    EXPECT_EQ(interval(q), "[0, 0]");
    // The coefficient is multiplied by 1/(i + 1), not divided by i + 1: (1/5)·3 is
    // 0.6000000000000001, 3/5 is 0.6.
    poly const five = make({0.0, 0.0, 0.0, 0.0, 3.0});
    EXPECT_EQ(bits(five.primitive()[5]), bits(1.0 / 5.0 * 3.0));
    EXPECT_NE(bits(1.0 / 5.0 * 3.0), bits(3.0 / 5.0));
    // The degree rises from -1 to 0, so even the empty polynomial gains an integration constant,
    // +0.0.
    poly const of_empty = poly(-1).primitive();
    EXPECT_THAT(coefficient_bits(of_empty), ElementsAre(bits(0.0)));
}

TEST(PolynomeCalculus, IntegralOverTheOwnInterval) {
    struct Case {
        double a, b, expected;
    };
    // The integral of 1 + 2x + x² is x + x² + x³/3.
    for (Case const c : {Case{0.0, 1.0, 7.0 / 3.0}, Case{1.0, 1.0, 0.0}, Case{1.0, 0.0, -7.0 / 3.0},
                         Case{-1.0, 2.0, 9.0}}) {
        // Equal bounds give 0 and reversed ones change the sign. On [-1, 2] the primitive is worth
        // 26/3 at 2 and −1/3 at −1, and the difference is 9.
        EXPECT_NEAR(make({1.0, 2.0, 1.0}, c.a, c.b).integral(), c.expected, 1e-14) << c.a << ", " << c.b;
    }
    EXPECT_EQ(poly(-1, 0.0, 1.0).integral(), 0.0);
    // A primitive lies on [0, 0], so its own integral is 0.
    EXPECT_EQ(make({1.0, 2.0, 1.0}, 0.0, 1.0).primitive().integral(), 0.0);
}

TEST(PolynomeCalculus, DerivativeOfThePrimitiveGivesThePolynomialBack) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> value(-100.0, 100.0);
    // Sizes 1 to 30 go through each factor 1/(i + 1) from 1 down to 1/30, since some reciprocals
    // are inexact and others are not.
    for (int size = 1; size <= 30; ++size) {
        std::vector<double> c(static_cast<std::size_t>(size));
        for (double& v : c) {
            v = value(random);
        }
        std::vector<double> const back = coefficients(make(c).primitive().derivative());
        ASSERT_EQ(back.size(), c.size());
        for (std::size_t i = 0; i < c.size(); ++i) {
            EXPECT_NEAR(back[i], c[i], 4 * DBL_EPSILON * std::abs(c[i])) << i;
        }
    }
    poly_cd const z = make<complexe_d>({{1.0, -2.0}, {0.5, 3.0}, {-7.0, 0.25}});
    std::vector<complexe_d> const back = coefficients(z.primitive().derivative());
    for (std::size_t i = 0; i < back.size(); ++i) {
        // An absolute tolerance is enough here: the parts are at most 7 in magnitude, so a few
        // roundings stay well below 1e-14.
        EXPECT_NEAR(back[i].reel(), z[static_cast<int>(i)].reel(), 1e-14);
        EXPECT_NEAR(back[i].img(), z[static_cast<int>(i)].img(), 1e-14);
    }
}

TEST(PolynomeCalculus, ComplexFractionsAreExact) {
    poly_cr const p = make<complexe_r>({cr(1, 1, 1, 1), cr(2, 1, -1, 1), cr(1, 1, 0, 1)});
    EXPECT_THAT(coefficient_texts(p.derivative()), ElementsAre("(2/1,-1/1)", "(2/1,0/1)"));
    // Each denominator is multiplied by i + 1 and nothing is reduced: 2/1 becomes 2/2 and 0/1
    // becomes 0/3.
    EXPECT_THAT(coefficient_texts(p.primitive()), ElementsAre("(0/1,0/1)", "(1/1,1/1)", "(2/2,-1/2)", "(1/3,0/3)"));
    // The derivative of the primitive equals p in value: i·(p/(q·i)) = (i·p)/(q·i).
    std::vector<complexe_r> const back = coefficients(p.primitive().derivative());
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < back.size(); ++i) {
        // Compares values, not texts: coefficient 1 comes back as 2·(2/2) = 4/2, which equals 2/1
        // but prints differently.
        EXPECT_TRUE(back[i].reel() == p[static_cast<int>(i)].reel()) << i;
        EXPECT_TRUE(back[i].img() == p[static_cast<int>(i)].img()) << i;
    }
}

TEST(PolynomeCalculus, ComplexDoubleIntegralUsesEveryCoefficient) {
    // (1 + i) + 2x + 3i·x² over [0, 1]: (1 + i) + 1 + i.
    poly_cd const p = make<complexe_d>({{1.0, 1.0}, {2.0, 0.0}, {0.0, 3.0}}, {0.0, 0.0}, {1.0, 0.0});
    complexe_d const integral = p.integral();
    EXPECT_DOUBLE_EQ(integral.reel(), 2.0);
    EXPECT_DOUBLE_EQ(integral.img(), 2.0);
}

TEST(PolynomeCalculus, PrimitiveOverflowOfFractionsIsFatal) {
    // The primitive multiplies the second denominator by 2, and 2·INT_MAX does not fit an int.
    poly_cr const p = make<complexe_r>({cr(1, 1, 0, 1), cr(1, INT_MAX, 0, 1)});
    EXPECT_EQ(fatal_message([&] { p.primitive(); }), ">>> dépassement de capacité des entiers");
}

// derivative(m) is derivative() applied m times, bits, degrees and intervals alike, however far
// past the degree m goes.
TEST(PolynomeCalculus, DerivativeOfOrderMIsMApplications) {
    std::mt19937_64 random(23);
    for (int trial = 0; trial < 20; ++trial) {
        // Moves the polynomial to [1, 2] so that order 0, which keeps the interval, can be told
        // apart from the higher orders, which land on [0, 0].
        poly const p = random_poly(random, 12, trial % 3 != 0).sur(1.0, 2.0);
        poly repeated = p;
        for (int m = 0; m <= degree(p) + 3; ++m) {
            poly const d = p.derivative(m);
            EXPECT_EQ(degree(d), degree(repeated)) << m;
            EXPECT_EQ(coefficient_bits(d), coefficient_bits(repeated)) << m;
            EXPECT_EQ(interval(d), m == 0 ? "[1, 2]" : "[0, 0]");
            // Updated at the end of the pass, so at the top repeated has been derived exactly m
            // times. Going to degree + 3 takes it past degree -1, where further derivation must
            // change nothing.
            repeated = repeated.derivative();
        }
    }
    poly_cr const c = make<complexe_r>({cr(1, 1, 1, 1), cr(2, 1, -1, 1), cr(1, 1, 0, 1), cr(1, 2, 1, 3)});
    EXPECT_EQ(coefficient_texts(c.derivative(2)), coefficient_texts(c.derivative().derivative()));
    // 2·(1/1, 0/1) then 1·…; and 3·(1/2, 1/3) = (3/2, 3/3), then 2·that = (6/2, 6/3).
    EXPECT_THAT(coefficient_texts(c.derivative(2)), ElementsAre("(2/1,0/1)", "(6/2,6/3)"));
    // An empty polynomial has nothing to derive, yet its interval is still reset, as for any order
    // above 0.
    EXPECT_EQ(degree(poly(-1, 1.0, 2.0).derivative(3)), -1);
    EXPECT_EQ(interval(poly(-1, 1.0, 2.0).derivative(3)), "[0, 0]");
    // An order far beyond the degree is valid input and ends at degree -1; it is not an overflow.
    EXPECT_EQ(degree(make({1.0, 2.0}).derivative(INT_MAX)), -1);
    EXPECT_EQ(degree(make({1.0, 2.0}).derivative(std::size_t{7})), -1);
}

TEST(PolynomeCalculus, ANegativeOrderOfDerivationIsFatal) {
    constexpr char negative[] = ">>> un ordre de dérivation ne peut être négatif";
    poly const p = make({1.0, 2.0});
    EXPECT_EQ(fatal_message([&] { (void)p.derivative(-1); }), negative);
    EXPECT_EQ(fatal_message([&] { (void)p.derivative(INT_MIN); }), negative);
    // 2^40 is a multiple of 2^32, so cutting it to 32 bits would give order 0 and silently return
    // p itself. The range has to be checked before any narrowing.
    EXPECT_EQ(fatal_message([&] { (void)p.derivative(std::size_t{1} << 40); }), ">>> dépassement de capacité des entiers");
    // Even with a valid order the default polynomial is refused, since there is no array to read.
    EXPECT_EQ(fatal_message([&] { (void)poly().derivative(1); }), ">>> polynome sans coefficients");
    EXPECT_FATAL_EXIT((void)p.derivative(-2L), negative);
}

// The primitive plus a constant: primitive() + c, constant term 0 + c, on [0, 0].
TEST(PolynomeCalculus, PrimitiveWithAConstant) {
    poly const p = make({1.0, 2.0, 1.0}, 1.0, 2.0);
    poly const q = p.primitive(0.5);
    EXPECT_EQ(coefficient_bits(q), coefficient_bits(p.primitive() + 0.5));
    EXPECT_THAT(coefficient_bits(q), ElementsAre(bits(0.5), bits(1.0), bits(1.0), bits(1.0 / 3.0 * 1.0)));
    EXPECT_EQ(interval(q), "[0, 0]");
    EXPECT_EQ(bits(p.primitive(-0.0)[0]), bits(0.0)) << "0.0 + −0.0";
    // The primitive of the empty polynomial is the constant 0, so the given constant is all that
    // remains.
    EXPECT_THAT(coefficient_bits(poly(-1, 1.0, 2.0).primitive(3.0)), ElementsAre(bits(3.0)));
    // The added constant disappears on derivation. The == also compares intervals, and both sides
    // lie on [0, 0].
    EXPECT_EQ(p.primitive(2.0).derivative(), p.primitive().derivative());
    poly_cr const c = make<complexe_r>({cr(1, 1, 1, 1), cr(2, 1, -1, 1)});
    // (0/1 + 1/3, 0/1 + 1/−2) = ((0·3 + 1·1)/(1·3), (0·−2 + 1·1)/(1·−2)).
    EXPECT_THAT(coefficient_texts(c.primitive(cr(1, 3, 1, -2))), ElementsAre("(1/3,1/-2)", "(1/1,1/1)", "(2/2,-1/2)"));
    poly_cd const z = make<complexe_d>({{1.0, 0.0}});
    EXPECT_THAT(coefficient_texts(z.primitive({0.0, -1.0})), ElementsAre("(0,-1)", "(1,0)"));
}

// ---- Conjugate, inner product and norm

TEST(PolynomeInner, ConjugateOfDoublesIsAnExactCopy) {
    poly const p = make({1.0, -0.0, 3.0}, 1.0, 2.0);
    // Real coefficients are their own conjugates, so everything is copied, the interval and the
    // sign of -0.0 included. The complex forms in the next test go to zero bounds instead.
    poly const c = p.conjugue();
    EXPECT_EQ(coefficient_bits(c), coefficient_bits(p));
    EXPECT_EQ(interval(c), "[1, 2]");
}

TEST(PolynomeInner, ConjugateOfComplexCoefficientsOnZeroBounds) {
    poly_cd const d = make<complexe_d>({{1.0, 2.0}, {3.0, -4.0}}, {1.0, 0.0}, {2.0, 0.0});
    EXPECT_THAT(coefficient_texts(d.conjugue()), ElementsAre("(1,-2)", "(3,4)"));
    EXPECT_EQ(interval(d.conjugue()), "[(0,0), (0,0)]");
    poly_ci i(1, {1, 0}, {2, 0});
    i.set({1, 2}, 0);
    i.set({3, -4}, 1);
    EXPECT_THAT(coefficient_texts(i.conjugue()), ElementsAre("(1,-2)", "(3,4)"));
    EXPECT_EQ(interval(i.conjugue()), "[(0,0), (0,0)]");
    // conjugue() returns a new polynomial; the receiver keeps its signs.
    EXPECT_THAT(coefficient_texts(i), ElementsAre("(1,2)", "(3,-4)"));
}

TEST(PolynomeInner, SquaredNormsOfDoubles) {
    // ∫₀¹ (1 + 2x)² = 1 + 2 + 4/3 = 13/3, and on the next line ∫₀¹ (2 − x)² = 4 − 2 + 1/3 = 7/3.
    // The value is the squared norm; no root is taken.
    EXPECT_NEAR(make({1.0, 2.0}, 0.0, 1.0).norm2(), 13.0 / 3.0, 1e-14);
    EXPECT_NEAR(make({2.0, -1.0}, 0.0, 1.0).norm2(), 7.0 / 3.0, 1e-14);
    EXPECT_EQ(poly(-1, 0.0, 1.0).norm2(), 0.0);
}

TEST(PolynomeInner, InnerProductIntegratesOverTheLeftInterval) {
    poly const one = make({1.0}, 0.0, 1.0);
    poly const x = make({0.0, 1.0}, 0.0, 2.0);
    // The inner product is an overloaded comma operator, so the inner parentheses are required:
    // without them the macro would see separate arguments. Over the left interval [0, 1] this is ∫
    // x = 1/2; with x on the left it is taken over [0, 2] and gives 2.
    EXPECT_DOUBLE_EQ((one, x), 0.5);
    EXPECT_DOUBLE_EQ((x, one), 2.0);
    // An empty operand on either side makes the product empty, and its integral is exactly 0.
    EXPECT_EQ((one, poly(-1, 0.0, 1.0)), 0.0);
    EXPECT_EQ((poly(-1, 0.0, 1.0), one), 0.0);
}

TEST(PolynomeInner, ComplexInnerProductConjugatesTheRightOperand) {
    // (i, i) over [0, 1] is ∫ i·(−i) = 1; (1 + x, 1 + x) is 7/3; the constant 1 + i has 2.
    complexe_d const zero(0.0, 0.0);
    complexe_d const one(1.0, 0.0);
    poly_cd const i = make<complexe_d>({{0.0, 1.0}}, zero, one);
    EXPECT_EQ(text((i, i)), "(1,0)");
    EXPECT_NEAR(make<complexe_d>({one, one}, zero, one).norm2(), 7.0 / 3.0, 1e-14);
    EXPECT_EQ(make<complexe_d>({{1.0, 1.0}}, zero, one).norm2(), 2.0);
    EXPECT_EQ(poly_cd(-1, zero, one).norm2(), 0.0);
}

// The inner product's modulus is taken scaled where its parts' squares would underflow, so a
// complex polynomial has the norm its real twin has.
TEST(PolynomeInner, ComplexNormOfATinyPolynomial) {
    complexe_d const zero(0.0, 0.0);
    complexe_d const one(1.0, 0.0);
    // The inner product is about 1e-200 and its square would be 1e-400, below the smallest double:
    // a plain √(re² + im²) would return 0 here.
    EXPECT_EQ(make<complexe_d>({{1e-100, 0.0}}, zero, one).norm2(), make({1e-100}, 0.0, 1.0).norm2());
    EXPECT_EQ(make({1e-100}, 0.0, 1.0).norm2(), 1e-100 * 1e-100);
}

// ---- Everyday operations

TEST(PolynomeEveryday, DegreeIntervalAndSur) {
    poly const p = make({1.0, 2.0, 3.0}, -1.0, 2.0);
    EXPECT_EQ(p.degre(), 2);
    EXPECT_EQ(p.debut(), -1.0);
    EXPECT_EQ(p.fin(), 2.0);
    EXPECT_EQ(poly(-1).degre(), -1);
    // sur() returns the same coefficients on another interval and leaves p where it was.
    poly const q = p.sur(0.0, 1.0);
    EXPECT_EQ(interval(q), "[0, 1]");
    EXPECT_EQ(coefficient_bits(q), coefficient_bits(p));
    EXPECT_EQ(interval(p), "[-1, 2]");
    // The scalar product lands on [0, 0]; sur() puts it where the caller means: ∫₀¹ 2 + 4x + 6x².
    EXPECT_EQ((2.0 * p).integral(), 0.0);
    EXPECT_DOUBLE_EQ((2.0 * p).sur(0.0, 1.0).integral(), 6.0);
}

TEST(PolynomeEveryday, DepuisTakesAscendingCoefficients) {
    poly const p = poly::depuis({1.0, -2.0, 0.5}, 3.0, 4.0);
    EXPECT_EQ(text(p), "(1)x^0 + (-2)x^1 + (0.5)x^2");
    EXPECT_EQ(interval(p), "[3, 4]");
    EXPECT_EQ(interval(poly::depuis({7.0})), "[0, 0]");
    // An empty list gives degree -1, an empty polynomial on [0, 0], and not the default one
    // without an array.
    EXPECT_EQ(poly::depuis({}).degre(), -1);
    std::vector<complexe_r> const c = {cr(1, 2, 0, 1), cr(0, 1, -1, 3)};
    poly_cr const q = poly_cr::depuis(std::span<complexe_r const>(c));
    EXPECT_THAT(coefficient_texts(q), ElementsAre("(1/2,0/1)", "(0/1,-1/3)"));
    EXPECT_EQ(poly_cd::depuis(std::span<complexe_d const>()).degre(), -1);
    // A degree is given in parentheses; poly{2} does not compile (compile_errors/accolades.cpp),
    // and empty braces are the default polynomial.
    EXPECT_EQ(poly(2).degre(), 2);
    EXPECT_FALSE(numerique_test::fields<double>(poly{}).has_array());
}

// Coefficient i of p − q is p[i] − q[i], the shorter read as zeros, on the receiver's interval.
TEST(PolynomeEveryday, DifferenceMirrorsTheSum) {
    struct Case {
        std::vector<double> p, q;
    };
    // In order: left shorter, right shorter, equal zeros, a signed zero beside an overflow to
    // infinity (1e308 − (−1e308)), left empty, right empty.
    Case const cases[] = {{{1.0, 2.0}, {0.5, 0.25, 3.0}}, {{1.0, 2.0, 3.0}, {4.0}}, {{0.0}, {0.0}},
                          {{-0.0, 1e308}, {0.0, -1e308}}, {{}, {1.0}}, {{2.0}, {}}};
    for (Case const& c : cases) {
        poly const p = make(c.p, 1.0, 2.0);
        poly const q = make(c.q, 3.0, 4.0);
        poly const d = p - q;
        std::size_t const size = std::max(c.p.size(), c.q.size());
        ASSERT_EQ(degree(d), static_cast<int>(size) - 1);
        EXPECT_EQ(interval(d), "[1, 2]");
        for (std::size_t i = 0; i < size; ++i) {
            // The missing side is +0.0 and is really subtracted from or by: 0.0 − 3.0 is -3.0, and
            // a missing left term against 0.0 would give +0.0, where negation would give -0.0.
            double const left = i < c.p.size() ? c.p[i] : 0.0;
            double const right = i < c.q.size() ? c.q[i] : 0.0;
            EXPECT_EQ(bits(d[static_cast<int>(i)]), bits(left - right));
        }
    }
    poly_cr const f = make<complexe_r>({cr(1, 2, 1, 3), cr(2, 1, 0, 1)});
    poly_cr const g = make<complexe_r>({cr(1, 3, 1, 2)});
    // 1/2 − 1/3 = (1·3 − 2·1)/(2·3) = 1/6 and 1/3 − 1/2 = (1·2 − 3·1)/(3·2) = −1/6.
    EXPECT_THAT(coefficient_texts(f - g), ElementsAre("(1/6,-1/6)", "(2/1,0/1)"));
    EXPECT_THAT(coefficient_texts(g - f), ElementsAre("(-1/6,1/6)", "(-2/1,0/1)"));
}

TEST(PolynomeEveryday, DifferenceWithItselfIsZero) {
    std::mt19937_64 random(11);
    for (int trial = 0; trial < 50; ++trial) {
        // Finite coefficients are needed: inf − inf is NaN. For any finite double, -0.0 included,
        // x − x is +0.0.
        poly p = random_poly(random, 12, true);
        poly const d = p - p;
        for (int i = 0; i <= degree(p); ++i) {
            EXPECT_EQ(bits(d[i]), bits(0.0));
        }
        // Receiver and operand are the same object, so each coefficient must be read before it is
        // overwritten.
        p -= p;
        EXPECT_EQ(coefficient_bits(p), coefficient_bits(d));
    }
    poly_cr const f = make<complexe_r>({cr(1, 2, 1, 3), cr(-2, 7, 0, 1)});
    // The values are zero but the denominators still multiply: 2·2 = 4, 3·3 = 9, 7·7 = 49.
    EXPECT_THAT(coefficient_texts(f - f), ElementsAre("(0/4,0/9)", "(0/49,0/1)"));
}

TEST(PolynomeEveryday, NegationFlipsEachCoefficient) {
    poly const p = make({0.0, -1.5, inf}, 1.0, 2.0);
    poly const m = -p;
    // Negation flips the sign of zero as well, which subtracting from 0.0 would not do: 0.0 − 0.0
    // is +0.0.
    EXPECT_THAT(coefficient_bits(m), ElementsAre(bits(-0.0), bits(1.5), bits(-inf)));
    EXPECT_EQ(interval(m), "[1, 2]");
    EXPECT_EQ(coefficient_bits(-m), coefficient_bits(p));
    EXPECT_TRUE(-(-make<complexe_r>({cr(1, -2, 3, 4)})) == make<complexe_r>({cr(1, -2, 3, 4)}));
    // The sign goes to the numerator and the denominator stays as written, so 1/-2 becomes -1/-2
    // and a second negation restores it exactly.
    EXPECT_THAT(coefficient_texts(-make<complexe_r>({cr(1, -2, 3, 4)})), ElementsAre("(-1/-2,-3/4)"));
    EXPECT_EQ(degree(-poly(-1)), -1);
    // −INT_MIN has no int representation, so it is reported where a plain negation would be
    // undefined behaviour.
    EXPECT_EQ(fatal_message([] { -make<complexe_i>({{1, INT_MIN}}); }), ">>> dépassement de capacité des entiers");
    EXPECT_EQ(fatal_message([] { -poly(); }), ">>> polynome sans coefficients");
}

TEST(PolynomeEveryday, ScalarOnTheRightKeepsTheInterval) {
    poly const p = make({1.0, 0.1}, 2.0, 3.0);
    poly const r = p * 3.0;
    EXPECT_THAT(coefficient_bits(r), ElementsAre(bits(3.0), bits(0.1 * 3.0)));
    EXPECT_EQ(interval(r), "[2, 3]");
    // The side of the scalar decides the interval: on the right p's is kept, on the left the
    // result lies on [0, 0].
    EXPECT_EQ(interval(3.0 * p), "[0, 0]");
    poly_cr const f = make<complexe_r>({cr(1, 2, 1, 3)}, cr(0, 1, 0, 1), cr(1, 1, 0, 1));
    // The complex product: re 2/2 − 0/3 = 6/6, im 0/2 + 2/3 = 4/6.
    EXPECT_THAT(coefficient_texts(f * cr(2, 1, 0, 1)), ElementsAre("(6/6,4/6)"));
    EXPECT_EQ(interval(f * cr(2, 1, 0, 1)), "[(0/1,0/1), (1/1,0/1)]");
}

// Each compound assignment has the bits of the form it abbreviates, self-operations included.
TEST(PolynomeEveryday, CompoundAssignmentsSpellOutTheirForms) {
    std::mt19937_64 random(5);
    for (int trial = 0; trial < 40; ++trial) {
        // Degrees up to 60 cover short and long operands. The two moduli differ, so non-finite
        // values appear on one side, on the other, and now and then on both.
        poly const p = random_poly(random, 60, trial % 4 != 0);
        poly const q = random_poly(random, 60, trial % 3 != 0);
        double const s = special_or_random(random, true);
        poly x = p;
        x += q;
        EXPECT_EQ(coefficient_bits(x), coefficient_bits(p + q));
        x = p;
        x -= q;
        EXPECT_EQ(coefficient_bits(x), coefficient_bits(p - q));
        x = p;
        x *= q;
        EXPECT_EQ(coefficient_bits(x), coefficient_bits(p * q));
        x = p;
        x *= s;
        EXPECT_EQ(coefficient_bits(x), coefficient_bits(p * s));
        x = p;
        // The product reads every coefficient of both operands several times, so writing results
        // into x while computing would corrupt it. p still holds the original for comparison.
        x *= x;
        EXPECT_EQ(coefficient_bits(x), coefficient_bits(p * p));
        x = p;
        x += x;
        EXPECT_EQ(coefficient_bits(x), coefficient_bits(p + p));
    }
    poly_cr f = make<complexe_r>({cr(1, 2, 1, 3), cr(1, 1, 0, 1)});
    // A copy taken before f is overwritten; comparing with f * f afterwards would square the
    // result again.
    poly_cr const g = f;
    f *= f;
    EXPECT_EQ(coefficient_texts(f), coefficient_texts(g * g));
}

// A scalar changes the constant term alone, where it is written; the other coefficients keep
// their bits (−0.0 included), the degree is max(n, 0) and the interval p's.
TEST(PolynomeEveryday, ScalarSumsChangeTheConstantTermOnly) {
    poly const p = make({0.5, -0.0, 2.0}, 1.0, 2.0);
    struct Case {
        poly result;
        std::vector<double> expected;
    };
    Case const cases[] = {
        {p + 0.25, {0.75, -0.0, 2.0}},
        {0.25 + p, {0.75, -0.0, 2.0}},
        {p - 0.25, {0.25, -0.0, 2.0}},
        {0.25 - p, {-0.25, 0.0, -2.0}},  // −p, then 0.25 + (−0.5)
        {p + 1, {1.5, -0.0, 2.0}},
        {poly(-1, 1.0, 2.0) + 3.0, {3.0}},  // degree −1: the constant term read as zero
        {3.0 - poly(-1, 1.0, 2.0), {3.0}},
        {poly(-1, 1.0, 2.0) - 3.0, {-3.0}},
        {poly(-1, 1.0, 2.0) + -0.0, {0.0}},  // 0.0 + (−0.0)
        {make({-0.0}, 1.0, 2.0) + -0.0, {-0.0}},
        {make({inf, 1.0}, 1.0, 2.0) - inf, {std::nan(""), 1.0}},
    };
    for (Case const& c : cases) {
        std::vector<std::uint64_t> expected;
        for (double const x : c.expected) {
            // One expected value is a NaN, from inf − inf, and NaN does not equal itself, so both
            // sides are turned into integers first.
            expected.push_back(bits_or_nan(x));
        }
        std::vector<std::uint64_t> got;
        for (double const x : coefficients(c.result)) {
            got.push_back(bits_or_nan(x));
        }
        EXPECT_EQ(got, expected) << text(c.result);
        EXPECT_EQ(interval(c.result), "[1, 2]");
    }
    std::mt19937_64 random(17);
    for (int trial = 0; trial < 40; ++trial) {
        poly const q = random_poly(random, 30, trial % 4 != 0);
        double const s = special_or_random(random, trial % 3 != 0);
        std::vector<std::uint64_t> rest = coefficient_bits(q);
        // Drops the constant term, the one a scalar may change. random_poly yields at least one
        // coefficient, so there is always an element to erase.
        rest.erase(rest.begin());
        poly x = q;
        x += s;
        EXPECT_EQ(coefficient_bits(x), coefficient_bits(q + s));
        // The constant term may be NaN when q or s is not finite, hence the looser comparison
        // here; the remaining coefficients are compared by their bits below.
        EXPECT_EQ(bits_or_nan(x[0]), bits_or_nan(q[0] + s));
        x = q;
        x -= s;
        EXPECT_EQ(coefficient_bits(x), coefficient_bits(q - s));
        EXPECT_EQ(bits_or_nan(x[0]), bits_or_nan(q[0] - s));
        std::vector<std::uint64_t> got = coefficient_bits(x);
        got.erase(got.begin());
        EXPECT_EQ(got, rest);
        // Subtracting from a scalar negates all coefficients and then adds, so a +0.0 above the
        // constant term becomes -0.0, unlike in p − s.
        EXPECT_EQ(coefficient_bits(s - q), coefficient_bits(s + -q));
    }
}

// Fractions by their formulas, the scalar's fraction on the side where it is written.
TEST(PolynomeEveryday, ScalarSumsOfComplexFractionsAreExact) {
    poly_cr const p = make<complexe_r>({cr(1, 2, 0, 1), cr(1, 3, 1, 1)}, cr(0, 1, 0, 1), cr(1, 1, 0, 1));
    complexe_r const s = cr(1, 3, 1, -2);
    // 1/2 + 1/3 = (1·3 + 2·1)/(2·3); 0/1 + 1/−2 = (0·−2 + 1·1)/(1·−2).
    EXPECT_THAT(coefficient_texts(p + s), ElementsAre("(5/6,1/-2)", "(1/3,1/1)"));
    // 1/3 + 1/2 = (1·2 + 3·1)/(3·2); 1/−2 + 0/1 = (1·1 + −2·0)/(−2·1).
    EXPECT_THAT(coefficient_texts(s + p), ElementsAre("(5/6,1/-2)", "(1/3,1/1)"));
    // 1/2 − 1/3 = (1·3 − 2·1)/(2·3); 0/1 − 1/−2 = (0·−2 − 1·1)/(1·−2).
    EXPECT_THAT(coefficient_texts(p - s), ElementsAre("(1/6,-1/-2)", "(1/3,1/1)"));
    // −p, then 1/3 + (−1/2) = (1·2 + 3·−1)/(3·2) and 1/−2 + 0/1.
    EXPECT_THAT(coefficient_texts(s - p), ElementsAre("(-1/6,1/-2)", "(-1/3,-1/1)"));
    EXPECT_EQ(interval(s - p), "[(0/1,0/1), (1/1,0/1)]");
    EXPECT_EQ(interval(p + s), "[(0/1,0/1), (1/1,0/1)]");
    // Adding s and taking it away again restores the value but not the fraction: 1/2 comes back as
    // 9/18, with the denominators of s still multiplied in.
    poly_cr x = p;
    x += s;
    x -= s;
    // 5/6 − 1/3 = (5·3 − 6·1)/(6·3); 1/−2 − 1/−2 = (1·−2 − −2·1)/(−2·−2).
    EXPECT_THAT(coefficient_texts(x), ElementsAre("(9/18,0/4)", "(1/3,1/1)"));
}

TEST(PolynomeEveryday, EqualityComparesDegreeIntervalAndValues) {
    poly const p = make({1.0, 2.0}, 0.0, 1.0);
    EXPECT_TRUE(p == make({1.0, 2.0}, 0.0, 1.0));
    EXPECT_FALSE(p != make({1.0, 2.0}, 0.0, 1.0));
    // Degrees are compared first of all as stored, so 1 + 2x and 1 + 2x + 0x² differ even though
    // they agree at every point.
    EXPECT_TRUE(p != make({1.0, 2.0, 0.0}, 0.0, 1.0)) << "a zero leading coefficient still counts";
    EXPECT_TRUE(p != make({1.0, 2.0}, 0.0, 2.0));
    EXPECT_TRUE(p != make({1.0, 2.5}, 0.0, 1.0));
    // Coefficients are compared as values, not bits: the two zeros are equal here, and in the next
    // line a NaN differs even from itself.
    EXPECT_TRUE(make({0.0}) == make({-0.0}));
    EXPECT_FALSE(make({std::nan("")}) == make({std::nan("")}));
    EXPECT_TRUE(poly(-1) == poly(-1));
    // Unreduced fractions are equal when their values are: 1/2 and 2/4, 1/3 and -1/-3.
    EXPECT_TRUE(make<complexe_r>({cr(1, 2, 1, 3)}) == make<complexe_r>({cr(2, 4, -1, -3)}));
    EXPECT_EQ(fatal_message([&] { (void)(p == poly()); }), ">>> polynome sans coefficients");
}

// ---- Conjugate, inner product and norm of complex fractions

// c = (1 + i) + (2 − i)x on [0, 1]: |c|² = 2 + 2x + 5x², whose integral is 14/3. The primitive
// is 2/1·x + 2/2·x² + 5/3·x³, worth 168/36 at 1 and 0/36 at 0, so the exact difference is
// (168·36 − 36·0)/(36·36) = 6048/1296. Larger fractions soon leave the int range unreduced.
TEST(PolynomeInner, ComplexFractionsAreExact) {
    complexe_r const zero = cr(0, 1, 0, 1);
    complexe_r const one = cr(1, 1, 0, 1);
    poly_cr const c = make<complexe_r>({cr(1, 1, 1, 1), cr(2, 1, -1, 1)}, zero, one);
    poly_cr const conjugate = c.conjugue();
    EXPECT_THAT(coefficient_texts(conjugate), ElementsAre("(1/1,-1/1)", "(2/1,1/1)"));
    EXPECT_EQ(interval(conjugate), "[(0/1,0/1), (0/1,0/1)]");
    complexe_r const inner = (c, c);
    EXPECT_EQ(text(inner), "(6048/1296,0/1296)");
    // 6048/1296 reduces to 14/3 by dividing both by 432; the text above fixes the unreduced form,
    // this line its value.
    EXPECT_TRUE(inner.reel() == rationnel(14, 3));
    EXPECT_EQ(c.norm2(), 14.0 / 3.0);
    // Conjugating twice restores the coefficients but leaves the result on [0, 0], and == compares
    // intervals, so c has to be moved there first.
    EXPECT_TRUE(c.conjugue().conjugue() == c.sur(zero, zero));
}

// Over [1, 0] the inner product of the constant 1 with itself is −1: the norm is its modulus.
TEST(PolynomeInner, NormIsTheModulusWhereTheInnerProductIsNotPositive) {
    poly_cd const one = make<complexe_d>({{1.0, 0.0}}, {1.0, 0.0}, {0.0, 0.0});
    EXPECT_EQ(text((one, one)), "(-1,0)");
    EXPECT_EQ(one.norm2(), 1.0);
    EXPECT_EQ(make<complexe_r>({cr(1, 1, 0, 1)}, cr(1, 1, 0, 1), cr(0, 1, 0, 1)).norm2(), 1.0);
    // The real form takes no modulus, so over reversed bounds its norm2() is the negative integral
    // itself, unlike the complex forms above.
    EXPECT_EQ(make({1.0}, 1.0, 0.0).norm2(), -1.0);
}

// ---- Self-tests

TEST(PolynomeSelfTests, PassWhateverTheReceiverHeld) {
    // The receiver starts with another degree, other values and another interval than any
    // self-test leaves behind, so leftovers would show in the checks below.
    poly p = make({5.0, 6.0, 7.0, 8.0}, -1.0, 1.0);
    EXPECT_EQ(p.testu_d1(), 0);
    EXPECT_EQ(degree(p), 4);
    EXPECT_EQ(interval(p), "[0, 0]");
    // The thirds are written as 1.0 / 3.0 * 2.0, the reciprocal first as in primitive(), because
    // the comparison is exact and 2.0 / 3.0 may round otherwise.
    EXPECT_THAT(coefficients(p), ElementsAre(2.0, 8.0, 10.0, 4.0 + 1.0 / 3.0 * 2.0, 1.0 / 3.0 * 2.0));
    // Runs on what the previous self-test left, of degree 4 on [0, 0], and must still end with two
    // coefficients on [0, 1].
    EXPECT_EQ(p.testu_i1(), 0);
    EXPECT_THAT(coefficients(p), ElementsAre(2.0, -1.0));
    EXPECT_EQ(interval(p), "[0, 1]");
    poly_cr c(7);
    EXPECT_EQ(c.testu_c1(), 0);
    EXPECT_EQ(degree(c), 4);
    EXPECT_EQ(text(c[1]), "(8/1,-1/1)");
}

}  // namespace
