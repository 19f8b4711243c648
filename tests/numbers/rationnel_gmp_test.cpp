// Every fraction operation against GMP, an exact arithmetic that no one here wrote: the value
// must agree with GMP's, the numerator and denominator must be the formula's, computed with
// GMP's integers, and exactly the results that leave the int range must take the overflow path.
#include <gmpxx.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "numerique/numbers/rationnel.hpp"
#include "tests/support.hpp"

namespace {

using numerique::rationnel;
using numerique_test::fatal_message;

constexpr char zero_denominator[] = ">>> un dénominateur ne peut être nul";
constexpr char overflow[] = ">>> dépassement de capacité des entiers";

mpq_class value(rationnel r) {
    mpq_class q(r.num(), r.dem());
    q.canonicalize();
    return q;
}

bool fits(mpz_class const& z) {
    return z >= INT_MIN && z <= INT_MAX;
}

// Ints of every size that matters: small ones, ones near the limits, and ones near √INT_MAX,
// whose products fall on either side of the int range.
int interesting_int(std::mt19937_64& random) {
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_int_distribution<int> near(0, 3);
    std::uniform_int_distribution<int> small(-100, 100);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    switch (kind(random)) {
        case 0:
            return small(random);
        case 1:
            return INT_MAX - near(random);
        case 2:
            return INT_MIN + near(random);
        case 3:
            return (random() % 2 == 0 ? 1 : -1) * (46341 - 2 + near(random));
        default:
            return any(random);
    }
}

int nonzero_int(std::mt19937_64& random) {
    int v = 0;
    while (v == 0) {
        v = interesting_int(random);
    }
    return v;
}

// The outcome of one operation: the fatal message it gave, or its result.
struct outcome {
    std::string message;
    rationnel result;
};

template <class F>
outcome run(F&& f) {
    outcome o;
    o.message = fatal_message([&] { o.result = f(); });
    return o;
}

// An exact numerator and denominator expected from a formula, and the value GMP gives.
// Returns whether the result was expected to overflow.
bool expect_formula(outcome const& o, mpz_class const& n, mpz_class const& d, mpq_class const& reference,
                    std::string const& what) {
    if (!fits(n) || !fits(d)) {
        EXPECT_EQ(o.message, overflow) << what;
        return true;
    }
    EXPECT_EQ(o.message, "") << what;
    if (!o.message.empty()) {
        return false;
    }
    EXPECT_EQ(o.result.num(), n.get_si()) << what;
    EXPECT_EQ(o.result.dem(), d.get_si()) << what;
    EXPECT_EQ(value(o.result), reference) << what;
    return false;
}

// The formula of reduit() in GMP's integers: p/q divided by gcd(p, q), the sign moved to the
// numerator. Returns whether the result was expected to overflow.
bool expect_reduced(outcome const& o, mpz_class const& p, mpz_class const& q, std::string const& what) {
    mpz_class const g = gcd(p, q);
    mpz_class const n = sgn(q) * p / g;
    mpz_class const d = abs(q) / g;
    mpq_class reference(p, q);
    reference.canonicalize();
    return expect_formula(o, n, d, reference, what + " reduit");
}

// Whether x is the double nearest to q, a tie going to the even significand: x is compared
// exactly with the doubles on either side of it.
bool correctly_rounded(double x, mpq_class const& q) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    mpq_class const error = abs(mpq_class(x) - q);
    mpq_class const below = abs(mpq_class(std::nextafter(x, -infinity)) - q);
    mpq_class const above = abs(mpq_class(std::nextafter(x, infinity)) - q);
    if (error > below || error > above) {
        return false;
    }
    return (error != below && error != above) || numerique_test::bits(x) % 2 == 0;
}

TEST(RationnelAgainstGmp, EveryOperationAgreesInValueFormulaAndOverflow) {
    std::mt19937_64 random(1789);
    int constexpr pairs = 20000;
    int checks = 0;
    int overflows = 0;
    for (int i = 0; i < pairs; ++i) {
        int const p = interesting_int(random), q = nonzero_int(random);
        int const r = interesting_int(random), s = nonzero_int(random);
        int const k = interesting_int(random);
        rationnel const a(p, q), b(r, s);
        mpq_class const va = value(a), vb = value(b);
        mpz_class const P(p), Q(q), R(r), S(s), K(k);
        std::string const what = std::to_string(p) + "/" + std::to_string(q) + " and " + std::to_string(r) + "/" +
                                 std::to_string(s);

        overflows += expect_formula(run([&] { return a + b; }), P * S + Q * R, Q * S, va + vb, what + " +");
        overflows += expect_formula(run([&] { return a - b; }), P * S - Q * R, Q * S, va - vb, what + " -");
        overflows += expect_formula(run([&] { return a * b; }), P * R, Q * S, va * vb, what + " *");
        if (r == 0) {
            EXPECT_EQ(run([&] { return a / b; }).message, zero_denominator) << what;
        } else {
            overflows += expect_formula(run([&] { return a / b; }), P * S, Q * R, va / vb, what + " /");
        }
        overflows += expect_formula(run([&] { return k * a; }), K * P, Q, K * va, std::to_string(k) + " * " + what);
        overflows += expect_formula(run([&] { return a * k; }), P * K, Q, va * K, what + " * " + std::to_string(k));
        overflows += expect_formula(run([&] { return -a; }), -P, Q, -va, "-" + what);
        overflows += expect_formula(run([&] { return rationnel(k); }), K, 1, mpq_class(K), std::to_string(k));
        overflows += expect_reduced(run([&] { return a.reduit(); }), P, Q, what);
        overflows += expect_reduced(run([&] { return b.reduit(); }), R, S, what);

        EXPECT_EQ(a < b, va < vb) << what;
        EXPECT_EQ(a > b, va > vb) << what;
        EXPECT_EQ(a <= b, va <= vb) << what;
        EXPECT_EQ(a >= b, va >= vb) << what;
        EXPECT_EQ(a == b, va == vb) << what;
        EXPECT_EQ(a != b, va != vb) << what;
        EXPECT_EQ(a.positif(), sgn(va) > 0) << what;
        EXPECT_EQ(a.negatif(), sgn(va) < 0) << what;
        EXPECT_TRUE(correctly_rounded(static_cast<double>(a), va)) << what;
        checks += 19;
        if (HasFailure()) {
            break;
        }
    }
    RecordProperty("checks", checks);
    std::cout << "checked " << checks << " fraction operations against GMP, " << overflows
              << " of them overflowing\n";
    EXPECT_GT(overflows, pairs / 2) << "the limits of the int range were hardly reached";
}

// Where the reduced form of a fraction holding INT_MIN fits an int and where it does not: the
// numerator and denominator are first taken to 64 bits, so only a result that is itself out of
// range, 2^31, is refused.
TEST(RationnelAgainstGmp, ReductionWithIntMinOverflowsOnlyWhereTheResultDoes) {
    struct reduction {
        int p, q;
        char const* expected;  // "" when the result cannot be held
    };
    reduction const cases[] = {
        {INT_MIN, 2, "-1073741824/1"},
        {2, INT_MIN, "-1/1073741824"},
        {INT_MIN, -2, "1073741824/1"},
        {INT_MIN, 1, "-2147483648/1"},
        {INT_MIN, INT_MIN, "1/1"},
        {INT_MIN, INT_MIN / 2, "2/1"},
        {0, INT_MIN, "0/1"},
        {INT_MIN, -1, ""},
        {1, INT_MIN, ""},
        {-1, INT_MIN, ""},
        {INT_MAX, INT_MIN, ""},
        {INT_MIN, 3, "-2147483648/3"},
        {-3, INT_MIN, ""},
    };
    int overflows = 0;
    for (reduction const& c : cases) {
        std::string const what = std::to_string(c.p) + "/" + std::to_string(c.q);
        outcome const o = run([&] { return rationnel(c.p, c.q).reduit(); });
        overflows += expect_reduced(o, mpz_class(c.p), mpz_class(c.q), what);
        EXPECT_EQ(o.message.empty() ? numerique_test::text(o.result) : "", c.expected) << what;
    }
    EXPECT_EQ(overflows, 5);
}

}  // namespace
