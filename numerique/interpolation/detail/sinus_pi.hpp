#pragma once

#include "numerique/config.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

namespace numerique::detail {

// sin and cos of one angle.
struct sinus_cosinus {
    long double s, c;
};

// sin x and cos x for 0 ≤ x ≤ π/4 by Taylor's series in long double, the first omitted terms
// below 2⁻⁷⁰: a few units of 2⁻⁶⁴. The callers reduce their angles into that range (Legendre's
// expansions against a two-part π/2, the table below exactly on the integers).
sinus_cosinus sinus_cosinus_taylor(long double x);

// sin(π·p/q) for the integers |p| ≤ plus_grand ≤ q/2, from a table of about 4√plus_grand
// long double entries: with p = i·pas + j, sin(π·i·pas/q)·cos(π·j/q) + cos(π·i·pas/q)·sin(π·j/q),
// two positive products on angles in [0, π/2]. Each entry is Taylor's series on [0, π/4], the
// complement reduced exactly on the integers, so that a sine costs a tenth of std::sin. A value is
// within 9 units of 2⁻⁶⁴ of the true sine, relative (4.5 measured). As a cosine, cos(π·p/q) =
// sin(π·(q/2 − p)/q) for an even q, it is as accurate near ±π/2 as elsewhere, where std::cos of
// the rounded angle is not.
class table_sinus_pi {
public:
    table_sinus_pi(std::int64_t q, std::int64_t plus_grand);

    long double operator()(std::int64_t p) const {
        std::int64_t const m = p < 0 ? -p : p;
        double const* const g = grossiers_.get() + 4 * (m >> decalage_);
        double const* const f = fins_ + 4 * (m & (pas_ - 1));
        long double const s = lit(g) * lit(f + 2) + lit(g + 2) * lit(f);
        return p < 0 ? -s : s;
    }

    // sin and cos of π·p/q for 0 ≤ 4p ≤ q from the same four entries: the cosine's difference of
    // products loses nothing there, where the cosine is at least √2/2 (within 13 units of 2⁻⁶⁴, 3.3
    // measured; within ecart_sinus of std::sin of the complement, as the sine above).
    sinus_cosinus sinus_et_cosinus(std::int64_t p) const {
        double const* const g = grossiers_.get() + 4 * (p >> decalage_);
        double const* const f = fins_ + 4 * (p & (pas_ - 1));
        long double const sg = lit(g);
        long double const cg = lit(g + 2);
        long double const sf = lit(f);
        long double const cf = lit(f + 2);
        return {sg * cf + cg * sf, cg * cf - sg * sf};
    }

private:
    // An entry's long double, exactly: its double rounding and the rest, which fits in a double.
    // Two 8-byte loads and a sum cost less than one 10-byte load.
    static long double lit(double const* e) { return static_cast<long double>(e[0]) + e[1]; }

    // pas_ = 2^decalage_. Entries 4i … 4i + 3 of grossiers_ are sin and cos of π·i·pas_/q, each
    // as two doubles, for i·pas_ ≤ plus_grand; fins_ points past them, to sin and cos of π·j/q for
    // j < pas_.
    int decalage_;
    std::int64_t pas_;
    std::unique_ptr<double[]> grossiers_;
    double const* fins_;
};

// std::sin of the long double angle π·p/q: the value whose bits the table's callers keep.
inline long double sinus_pi_exact(std::int64_t p, std::int64_t q) {
    return std::sin(std::numbers::pi_v<long double> * static_cast<long double>(p) /
                    static_cast<long double>(q));
}

// The relative bound of the table's sine against std::sin of the long double angle π·p/q, with
// room for the few roundings of a product or a sum that a caller makes on top of it: 6 units of
// 2⁻⁶⁴ are measured (the table's 4.5, std::sin's own error and the angle's rounding), and the
// callers add at most 4.
inline constexpr long double ecart_sinus = 0x1p-60L;

// Writes to x the double nearest to every value within ecart of v, and returns true, when they
// all round to the same double; returns false, leaving x, when v is too near the midpoint of two
// doubles for its error to tell which side the exact formula falls on. A fast formula within
// ecart of a slower reference then gives the reference's bits or says it cannot.
inline bool arrondi_sur(long double v, long double ecart, double& x) {
    double const bas = static_cast<double>(v - ecart);
    double const haut = static_cast<double>(v + ecart);
    if (bas != haut) {
        return false;
    }
    x = bas;
    return true;
}

}  // namespace numerique::detail
