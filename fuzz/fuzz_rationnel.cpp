// Fractions from raw ints: every operation either gives the formula's exact numerator and
// denominator, or refuses a zero denominator or a result outside the int range, as the exact
// arithmetic says it must, with an int k on either side as k/1; the comparisons and the
// conversion to double agree with the values.
#include <climits>
#include <cstdint>
#include <numeric>

#include "fuzz/fuzz_support.hpp"
#include "numerique/numbers/rationnel.hpp"

namespace {

using numerique::rationnel;
using numerique_fuzz::check;
using numerique_fuzz::misuse;
using wide = __int128;

bool fits(wide v) {
    return v >= INT_MIN && v <= INT_MAX;
}

// The outcome the exact formula n/d says an operation must have.
void expect(auto operation, wide n, wide d, char const* what) {
    bool const must_refuse = d == 0 || !fits(n) || !fits(d);
    try {
        rationnel const r = operation();
        check(!must_refuse, what);
        check(r.num() == n && r.dem() == d, what);
    } catch (misuse const&) {
        check(must_refuse, what);
    }
}

int sign(wide v) {
    return (v > 0) - (v < 0);
}

// p/q in lowest terms with a positive denominator: divided by gcd(p, q), the sign moved to the
// numerator; refused exactly when that result is out of range.
void expect_reduced(rationnel const& r) {
    wide const p = r.num(), q = r.dem();
    wide const g = std::gcd(std::int64_t{r.num()}, std::int64_t{r.dem()});
    expect([&] { return r.reduit(); }, sign(q) * p / g, (q < 0 ? -q : q) / g, "reduction");
}

// The conversion to double is the correctly rounded value, so equal values convert to the same
// double and the order of values is kept.
void check_conversions(rationnel const& a, rationnel const& b) {
    double const x = static_cast<double>(a), y = static_cast<double>(b);
    check(a != b || x == y, "equal values, equal doubles");
    check(!(a < b) || x <= y, "conversion keeps the order");
    try {
        check(static_cast<double>(a.reduit()) == x, "reduction keeps the double");
    } catch (misuse const&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    numerique_fuzz::install_handler();
    numerique_fuzz::bytes in(data, size);
    while (!in.empty()) {
        int const p = in.take<int>(), q = in.take<int>(), r = in.take<int>(), s = in.take<int>();
        int const k = in.take<int>();
        if (q == 0 || s == 0) {
            try {
                rationnel(p, q == 0 ? q : s);
                check(false, "zero denominator accepted");
            } catch (misuse const&) {
            }
            continue;
        }
        rationnel const a(p, q), b(r, s);
        wide const P = p, Q = q, R = r, S = s;
        expect([&] { return a + b; }, P * S + Q * R, Q * S, "sum");
        expect([&] { return a - b; }, P * S - Q * R, Q * S, "difference");
        expect([&] { return a * b; }, P * R, Q * S, "product");
        expect([&] { return a / b; }, P * S, Q * R, "quotient");
        expect([&] { return k * a; }, wide{k} * P, Q, "int product");
        expect([&] { return a * k; }, P * wide{k}, Q, "product by an int");
        expect([&] { return -a; }, -P, Q, "negation");
        expect([&] { return rationnel(k); }, k, 1, "k/1");
        // An int beside a fraction is k/1 in the same formulas, on either side.
        wide const K = k;
        expect([&] { return a + k; }, P * 1 + Q * K, Q * 1, "sum with an int");
        expect([&] { return k + a; }, K * Q + 1 * P, 1 * Q, "int plus a fraction");
        expect([&] { return a - k; }, P * 1 - Q * K, Q * 1, "difference with an int");
        expect([&] { return k - a; }, K * Q - 1 * P, 1 * Q, "int minus a fraction");
        expect([&] { return a / k; }, P * 1, Q * K, "quotient by an int");
        expect([&] { return k / a; }, K * Q, 1 * P, "int over a fraction");
        int const order_k = sign(P - Q * K) * sign(Q);
        check((a < k) == (order_k < 0) && (k > a) == (order_k < 0), "less than an int");
        check((a > k) == (order_k > 0) && (k < a) == (order_k > 0), "greater than an int");
        check((a <= k) == (order_k <= 0) && (k >= a) == (order_k <= 0), "at most an int");
        check((a == k) == (order_k == 0) && (k == a) == (order_k == 0) && (a != k) == (order_k != 0),
              "equal to an int");
        expect_reduced(a);
        expect_reduced(b);
        check_conversions(a, b);
        // p/q − r/s has the sign of (p·s − q·r)·q·s.
        int const order = sign(P * S - Q * R) * sign(Q * S);
        check((a < b) == (order < 0), "less than");
        check((a > b) == (order > 0), "greater than");
        check((a == b) == (order == 0), "equality");
        check((a <= b) == (order <= 0), "at most");
        check((a >= b) == (order >= 0), "at least");
        check((a != b) == (order != 0), "inequality");
        check(a.positif() == (sign(P) * sign(Q) > 0), "positif");
        check(a.negatif() == (sign(P) * sign(Q) < 0), "negatif");
        rationnel c = a;
        c.modify_n(r);
        check(c.num() == r && c.dem() == q, "modify_n");
        try {
            c.modify_d(k);
            check(k != 0 && c.dem() == k, "modify_d");
        } catch (misuse const&) {
            check(k == 0 && c.dem() == q, "modify_d(0) refused, fraction unchanged");
        }
    }
    return 0;
}
