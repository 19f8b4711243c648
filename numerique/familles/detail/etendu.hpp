#pragma once

// Internal to the families: the about-128-bit arithmetic shared by the coefficients of real
// parameters and the Laguerre refinement of the Gauss rules. Not installed.

#include "numerique/config.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace numerique::detail {

// A real number as (h + l)·2^e, an unevaluated sum of two long doubles, |l| ≤ half an ulp of h
// and h in [1/2, 1) (or 0): about 128 significant bits (106 where long double is double) and an
// exponent that neither overflows nor underflows, whatever the parameters. Products and quotients
// of real parameters keep their error near 2^−120 per operation, so a chain of n of them, or a
// sum whose terms cancel, rounds to the nearest double but in the rarest ties.
struct etendu {
    long double h, l;
    std::int64_t e;
};

inline etendu normalise(etendu x) {
    if (x.h == 0.0L) {
        return {0.0L, 0.0L, 0};
    }
    int k = 0;
    long double const m = std::frexp(x.h, &k);
    return {m, std::ldexp(x.l, -k), x.e + k};
}

inline etendu renormalise(long double h, long double l, std::int64_t e) {
    long double const s = h + l;
    return normalise({s, l - (s - h), e});
}

inline etendu etendu_de(long double a) {
    return normalise({a, 0.0L, 0});
}

// Knuth's exact sum.
inline etendu somme_exacte(long double a, long double b) {
    long double const s = a + b;
    long double const v = s - a;
    return {s, (a - (s - v)) + (b - v), 0};
}

// Veltkamp's split: a = haut + bas, each with half the significand's bits (|a| < 1: no overflow).
inline etendu coupe(long double a) {
    long double const facteur = std::ldexp(1.0L, (std::numeric_limits<long double>::digits + 1) / 2) + 1.0L;
    long double const c = facteur * a;
    long double const haut = c - (c - a);
    return {haut, a - haut, 0};
}

// Dekker's exact product.
inline etendu produit_exact(long double a, long double b) {
    long double const p = a * b;
    etendu const x = coupe(a), y = coupe(b);
    return {p, ((x.h * y.h - p) + x.h * y.l + x.l * y.h) + x.l * y.l, 0};
}

// y·2^−d, with y's exponent raised by d: the smaller operand aligned on the larger.
inline etendu aligne(etendu y, std::int64_t d) {
    if (d > 30000) {
        return {0.0L, 0.0L, y.e + d};
    }
    return {std::ldexp(y.h, static_cast<int>(-d)), std::ldexp(y.l, static_cast<int>(-d)), y.e + d};
}

inline etendu operator+(etendu x, etendu y) {
    if (x.h == 0.0L) {
        return y;
    }
    if (y.h == 0.0L) {
        return x;
    }
    if (x.e < y.e) {
        std::swap(x, y);
    }
    y = aligne(y, x.e - y.e);
    etendu const s = somme_exacte(x.h, y.h);
    etendu const t = somme_exacte(x.l, y.l);
    long double const h = s.h + (s.l + t.h);
    long double const l = (s.l + t.h) - (h - s.h);
    return renormalise(h, l + t.l, x.e);
}

inline etendu operator-(etendu x) {
    return {-x.h, -x.l, x.e};
}

inline etendu operator*(etendu x, etendu y) {
    etendu const p = produit_exact(x.h, y.h);
    return renormalise(p.h, p.l + (x.h * y.l + x.l * y.h), x.e + y.e);
}

inline etendu operator/(etendu x, etendu y) {
    long double const q1 = x.h / y.h;
    etendu const r = x + -(y * etendu{q1, 0.0L, x.e - y.e});
    long double const q2 = std::ldexp(r.h / y.h, static_cast<int>(std::clamp<std::int64_t>(r.e - x.e, -30000, 30000)));
    etendu const r2 = r + -(y * etendu{q2, 0.0L, x.e - y.e});
    long double const q3 = std::ldexp(r2.h / y.h, static_cast<int>(std::clamp<std::int64_t>(r2.e - x.e, -30000, 30000)));
    etendu const q = renormalise(q1, q2, x.e - y.e);
    return q + etendu{q3, 0.0L, x.e - y.e};
}

// a + k exactly: a double and an integer below 2^32 fit in two long doubles.
inline etendu plus_entier(etendu a, std::int64_t k) {
    return a + etendu_de(static_cast<long double>(k));
}

// The nearest double: h rounded, then moved one place when the rest says so (h alone would be
// rounded twice), then scaled by 2^e, which rounds again only below the normal range.
inline double vers_double(etendu x) {
    if (x.h == 0.0L) {
        return 0.0;
    }
    double d = static_cast<double>(x.h);
    long double const reste = (x.h - d) + x.l;
    if (reste != 0.0L) {
        double const voisin = std::nextafter(d, reste > 0.0L ? 2.0 : -2.0);
        if (std::abs(reste) > std::abs(static_cast<long double>(voisin) - d) / 2.0L) {
            d = voisin;
        }
    }
    return std::ldexp(d, static_cast<int>(std::clamp<std::int64_t>(x.e, -3000, 3000)));
}

}  // namespace numerique::detail
