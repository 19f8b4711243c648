#include "numerique/familles/detail/masses.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace numerique::detail {

// ∫(1 − x²)^(λ − 1/2) over [−1, 1] = √π·Γ(λ + 1/2)/Γ(λ + 1): π·(1/2)(3/4)…((2λ − 1)/(2λ)) for an
// int λ. Beyond a thousand, where the factors' roundings would add up and the log-gamma form
// loses a dozen ulps, Γ(λ + 1/2)/Γ(λ + 1) = λ^(−1/2)·(1 − 1/(8λ) + 1/(128λ²) + 5/(1024λ³) −
// 21/(32768λ⁴) − 399/(262144λ⁵)), whose first omitted term is below 2^−70.
long double masse_gegenbauer(double lambda) {
    long double const pi = std::numbers::pi_v<long double>;
    long double const l = lambda;
    if (lambda > 1000.0) {
        long double const u = 1.0L / l;
        long double const serie =
            1.0L + u * (-1.0L / 8 + u * (1.0L / 128 + u * (5.0L / 1024 + u * (-21.0L / 32768 + u * (-399.0L / 262144)))));
        return std::sqrt(pi / l) * serie;
    }
    if (!entier_dans(lambda, 1.0)) {
        return std::sqrt(pi) * std::tgamma(l + 0.5L) / std::tgamma(l + 1.0L);
    }
    long double m = pi;
    for (int j = 1; j <= static_cast<int>(lambda); ++j) {
        m = m * static_cast<long double>(2 * j - 1) / static_cast<long double>(2 * j);
    }
    return m;
}

// Γ(α + 1): α! by products for an int α (stopping once it has left the long double range).
long double masse_laguerre(double alpha) {
    if (!entier_dans(alpha, 0.0)) {
        return std::tgamma(static_cast<long double>(alpha) + 1.0L);
    }
    long double m = 1.0L;
    for (int j = 2; j <= static_cast<int>(alpha) && std::isfinite(m); ++j) {
        m = m * static_cast<long double>(j);
    }
    return m;
}

namespace {

// The tail of Stirling's series, ln Γ(z) − ((z − 1/2)·ln z − z + ln √(2π)), for z ≥ 20: six terms,
// the first omitted below 10^−19 of the result.
long double stirling(long double z) {
    long double const u = 1.0L / (z * z);
    return (1.0L / 12 + u * (-1.0L / 360 + u * (1.0L / 1260 + u * (-1.0L / 1680 + u * (1.0L / 1188 + u * (-691.0L / 360360)))))) / z;
}

// ln(2^(x + y − 1)·Γ(x)·Γ(y)/Γ(x + y)) for x + y ≥ 1000, without the cancellation of the three
// log-gamma values (each near 10^5 at x = y = 10^4, where their sum is −4: 141 ulps were lost).
// Stirling's large terms are gathered into ratios near 1 first; a parameter below 20 keeps its
// own log-gamma, which is small and accurate.
long double log_masse_jacobi(long double x, long double y) {
    long double const ln2 = std::numbers::ln2_v<long double>;
    long double const s = x + y;
    if (std::min(x, y) >= 20.0L) {
        long double const d = (x - y) / s;
        return (x - 0.5L) * std::log1p(d) + (y - 0.5L) * std::log1p(-d) - 0.5L * std::log(s) +
               0.5L * std::log(2.0L * std::numbers::pi_v<long double>) + stirling(x) + stirling(y) - stirling(s);
    }
    long double const petit = std::min(x, y);
    long double const grand = std::max(x, y);
    return std::lgamma(petit) + (grand - 0.5L) * (ln2 - std::log1p(petit / grand)) + (petit - 0.5L) * ln2 -
           petit * std::log(s) + petit + stirling(grand) - stirling(s);
}

// ln(Γ(x)·Γ(y)/Γ(x + y)) for x + y ≥ 1000: the logarithm above without its (x + y − 1)·ln 2.
// When one parameter is far larger than the other that power of two is nearly the whole mass
// (2^10001/10001 at α = 10^4, β = 0), and a logarithm of 7000 rounded in long double leaves 2 ulps
// of double in its exponential; taken apart as an exponent, what is left has only small terms,
// (x − 1/2)·ln(x/(x + y)) near −y among them.
long double log_beta_jacobi(long double x, long double y) {
    long double const s = x + y;
    long double const petit = std::min(x, y);
    long double const grand = std::max(x, y);
    if (petit >= 20.0L) {
        return (grand - 0.5L) * std::log1p(-petit / s) + (petit - 0.5L) * std::log(petit / s) - 0.5L * std::log(s) +
               0.5L * std::log(2.0L * std::numbers::pi_v<long double>) + stirling(x) + stirling(y) - stirling(s);
    }
    return std::lgamma(petit) - (grand - 0.5L) * std::log1p(petit / grand) - petit * std::log(s) + petit +
           stirling(grand) - stirling(s);
}

// 2^(α + β + 1)·Γ(α + 1)·Γ(β + 1)/Γ(α + β + 2) as m·2^e: by the gamma values themselves up to
// α + β = 1000, beyond by the one of the logarithms above whose terms are the smaller (the power
// of two apart when one parameter is far larger than the other, where it is the larger part).
valeur_exposee masse_jacobi_exposee(double alpha, double beta) {
    long double const a = alpha, b = beta;
    long double const g = std::tgamma(a + 1.0L) * std::tgamma(b + 1.0L) / std::tgamma(a + b + 2.0L);
    if (std::isfinite(g) && g > 0.0L && a + b < 1000.0L) {
        return expose(std::exp2(a + b + 1.0L) * g, 0);
    }
    long double const x = a + 1.0L, y = b + 1.0L, s = x + y;
    long double const petit = std::min(x, y), grand = std::max(x, y);
    // The size of each form's largest terms, on which its rounding rests: in between (α = 3β at
    // 10^4) both are near 10^4 and the mass only within about 3·10^−16.
    long double const d = (grand - petit) / s;
    long double const avec = grand * std::log1p(d) - petit * std::log1p(-d);
    long double const sans = -grand * std::log1p(-petit / s) - petit * std::log(petit / s);
    if (petit >= 20.0L && avec <= sans) {
        return exponentielle(log_masse_jacobi(x, y));
    }
    // 2^(α + β + 1) as 2^α·2^β·2, each split into its integer and fractional parts exactly: α + β
    // rounded in long double (α = −0.9, β = 10^4) would have moved 2^(α + β) by 6·10^−16.
    long double const ka = std::clamp(std::floor(a), -0x1p40L, 0x1p40L);
    long double const kb = std::clamp(std::floor(b), -0x1p40L, 0x1p40L);
    valeur_exposee const m = exponentielle(log_beta_jacobi(x, y));
    return expose(m.m * std::exp2(a - ka) * std::exp2(b - kb), m.e + static_cast<long>(ka) + static_cast<long>(kb) + 1);
}

}  // namespace

// The same in long double: +inf beyond its range (α + β beyond about 16000).
long double masse_jacobi(double alpha, double beta) {
    valeur_exposee const m = masse_jacobi_exposee(alpha, beta);
    return std::ldexp(m.m, static_cast<int>(std::clamp(m.e, -20000L, 20000L)));
}

double masse_famille(famille f, double alpha, double beta) {
    long double const pi = std::numbers::pi_v<long double>;
    switch (f) {
    case famille::legendre:
        return 2.0;
    case famille::tchebychev:
        return std::numbers::pi;
    case famille::tchebychev_2:
        return std::numbers::pi / 2.0;
    case famille::gegenbauer:
        return static_cast<double>(masse_gegenbauer(alpha));
    case famille::hermite:
        return static_cast<double>(std::sqrt(pi));
    case famille::hermite_e:
        return static_cast<double>(std::sqrt(2.0L * pi));
    case famille::laguerre:
        return static_cast<double>(masse_laguerre(alpha));
    case famille::jacobi:
        return static_cast<double>(masse_jacobi(alpha, beta));
    }
    return 0.0;
}

valeur_exposee expose(long double v, long e) {
    int k = 0;
    long double const m = std::frexp(v, &k);
    return {m, m == 0.0L ? 0 : e + k};
}

// ln 2 in two parts, the first of 32 bits, so that k·ln 2_haut is exact for every |k| below 2^31,
// the second ln 2 − ln 2_haut to 64 bits (mpmath): taken as the long double ln 2 minus the first,
// it kept that value's rounding, 2^−65, which k = 28000 made 3.5·10^−16 of the result.
valeur_exposee exponentielle(long double l) {
    constexpr long double ln2_haut = 0xb.17217f8p-4L;
    constexpr long double ln2_bas = -4.20091507268108472918234319245e-11L;
    // Beyond 2^40 the value is 0 or inf in every format, and k stays within a long.
    long double const k = std::clamp(std::floor(l / std::numbers::ln2_v<long double>), -0x1p40L, 0x1p40L);
    return expose(std::exp((l - k * ln2_haut) - k * ln2_bas), static_cast<long>(k));
}

namespace {

// Γ(α + 1) past the long double range: Γ(z) for z = α + 1 − j in [1701, 1702), then the j
// factors z, z + 1, …, α, each product brought back into [1/2, 1) exactly. The factors' roundings
// add up as a random walk, about √j·2^(−65) relative: 10^(−18) at α = 10^5. Beyond 10^6, where
// every weight of a rule is far past the double range, the log-gamma value will do.
valeur_exposee gamma_expose(double alpha) {
    long double const a = alpha;
    if (a > 1e6L) {
        return exponentielle(std::lgamma(a + 1.0L));
    }
    long double const j = std::floor(a) - 1700.0L;
    long double z = a + 1.0L - j;
    valeur_exposee g = expose(std::tgamma(z), 0);
    for (long double k = 0.0L; k < j; k += 1.0L) {
        g = expose(g.m * (z + k), g.e);
    }
    return g;
}

}  // namespace

valeur_exposee masse_exposee(famille f, double alpha, double beta) {
    if (f == famille::jacobi) {
        return masse_jacobi_exposee(alpha, beta);
    }
    long double const m = f == famille::laguerre ? masse_laguerre(alpha) : masse_gegenbauer(alpha);
    return f == famille::laguerre && !std::isfinite(m) ? gamma_expose(alpha) : expose(m, 0);
}

double poids_famille(famille f, double alpha, double beta, double x) {
    if (std::isnan(x)) {
        return x;
    }
    long double const t = x;
    switch (f) {
    case famille::hermite:
        return static_cast<double>(std::exp(-(t * t)));
    case famille::hermite_e:
        return static_cast<double>(std::exp(-(t * t) / 2.0L));
    case famille::laguerre:
        // x^α·e^(−x) as one exponential, which neither overflows nor underflows on the way.
        if (x <= 0.0) {
            return x < 0.0 || alpha > 0.0 ? 0.0 : alpha == 0.0 ? 1.0 : std::numeric_limits<double>::infinity();
        }
        // The limit, which α·ln x − x would make ∞ − ∞ (or 0·∞ at α = 0).
        if (x == std::numeric_limits<double>::infinity()) {
            return 0.0;
        }
        return static_cast<double>(std::exp(static_cast<long double>(alpha) * std::log(t) - t));
    default:
        break;
    }
    if (x < -1.0 || x > 1.0) {
        return 0.0;
    }
    // Both factors exact or rounded once in long double: 1 − x and 1 + x lose nothing near the
    // end where they are small.
    long double const a = exposant_alpha(f, alpha);
    long double const b = exposant_beta(f, alpha, beta);
    long double const gauche = std::pow(1.0L - t, a);
    long double const droite = std::pow(1.0L + t, b);
    if (std::isfinite(gauche) && std::isfinite(droite) && gauche != 0.0L && droite != 0.0L) {
        return static_cast<double>(gauche * droite);
    }
    // A factor beyond the long double range, with exponents in the tens of thousands: its product
    // with the other would be ∞·0 (NaN) or lose the other's size. One exponential of the sum of
    // logarithms instead; where the result is a double the sum cancels terms above 11356, and
    // their roundings leave a few ulps.
    if (t == 1.0L || t == -1.0L) {
        // The vanishing factor decides, the other only where its exponent is 0.
        long double const e = t == 1.0L ? a : b;
        return e > 0.0L ? 0.0 : e < 0.0L ? std::numeric_limits<double>::infinity()
                                         : static_cast<double>(t == 1.0L ? droite : gauche);
    }
    return static_cast<double>(std::exp(a * std::log1p(-t) + b * std::log1p(t)));
}

}  // namespace numerique::detail
