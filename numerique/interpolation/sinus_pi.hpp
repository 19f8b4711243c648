#pragma once

#include "numerique/config.hpp"

#include <cstdint>
#include <memory>

namespace numerique::detail {

// sin and cos of one angle.
struct sinus_cosinus {
    long double s, c;
};

// sin(π·p/q) for the integers |p| ≤ plus_grand ≤ q/2, from a table of about 4√plus_grand long
// doubles: with p = i·pas + j, sin(π·i·pas/q)·cos(π·j/q) + cos(π·i·pas/q)·sin(π·j/q), two positive
// products on angles in [0, π/2]. Each entry is Taylor's series on [0, π/4], the complement
// reduced exactly on the integers, so that a sine costs a tenth of std::sin. A value is within 9
// units of 2⁻⁶⁴ of the true sine, relative (4.5 measured). As a cosine, cos(π·p/q) =
// sin(π·(q/2 − p)/q) for an even q, it is as accurate near ±π/2 as elsewhere, where std::cos of
// the rounded angle is not.
class table_sinus_pi {
public:
    table_sinus_pi(std::int64_t q, std::int64_t plus_grand);

    long double operator()(std::int64_t p) const {
        std::int64_t const m = p < 0 ? -p : p;
        long double const* const g = valeurs_.get() + 2 * (m >> decalage_);
        long double const* const f = fins_ + 2 * (m & (pas_ - 1));
        long double const s = g[0] * f[1] + g[1] * f[0];
        return p < 0 ? -s : s;
    }

    // sin and cos of π·p/q for 0 ≤ 4p ≤ q from the same four entries: the cosine's difference of
    // products loses nothing there, where the cosine is at least √2/2 (within 13 units of 2⁻⁶⁴).
    sinus_cosinus sinus_et_cosinus(std::int64_t p) const {
        long double const* const g = valeurs_.get() + 2 * (p >> decalage_);
        long double const* const f = fins_ + 2 * (p & (pas_ - 1));
        return {g[0] * f[1] + g[1] * f[0], g[1] * f[1] - g[0] * f[0]};
    }

private:
    // pas_ = 2^decalage_. Entries 2i, 2i + 1 of valeurs_ are sin and cos of π·i·pas_/q for
    // i·pas_ ≤ plus_grand; fins_ points past them, to sin and cos of π·j/q for j < pas_.
    int decalage_;
    std::int64_t pas_;
    std::unique_ptr<long double[]> valeurs_;
    long double const* fins_;
};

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
