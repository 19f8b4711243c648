// Fractions from raw ints: every operation either gives the formula's exact numerator and
// denominator, or refuses a zero denominator or a result outside the int range, as the exact
// arithmetic says it must.
#include <climits>
#include <cstdint>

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
        // p/q − r/s has the sign of (p·s − q·r)·q·s.
        int const order = sign(P * S - Q * R) * sign(Q * S);
        check((a < b) == (order < 0), "less than");
        check((a > b) == (order > 0), "greater than");
        check((a == b) == (order == 0), "equality");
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
