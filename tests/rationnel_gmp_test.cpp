// Every fraction operation against GMP, an exact arithmetic that no one here wrote: the value
// must agree with GMP's, the numerator and denominator must be the formula's, computed with
// GMP's integers, and exactly the results that leave the int range must take the overflow path.
#include <gmpxx.h>

#include <climits>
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

        EXPECT_EQ(a < b, va < vb) << what;
        EXPECT_EQ(a > b, va > vb) << what;
        EXPECT_EQ(a == b, va == vb) << what;
        EXPECT_EQ(a.positif(), sgn(va) > 0) << what;
        EXPECT_EQ(a.negatif(), sgn(va) < 0) << what;
        checks += 10;
        if (HasFailure()) {
            break;
        }
    }
    RecordProperty("checks", checks);
    std::cout << "checked " << checks << " fraction operations against GMP, " << overflows
              << " of them overflowing\n";
    EXPECT_GT(overflows, pairs / 2) << "the limits of the int range were hardly reached";
}

}  // namespace
