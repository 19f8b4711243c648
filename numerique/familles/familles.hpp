#pragma once

#include "numerique/config.hpp"

#include <cmath>
#include <limits>
#include <ostream>

namespace numerique {

// The classical orthogonal families, each named with the weight of its Gauss rule:
// legendre 1 on [−1, 1]; tchebychev (1 − x²)^(−1/2) and tchebychev_2 (1 − x²)^(1/2) on [−1, 1];
// gegenbauer (1 − x²)^(λ − 1/2) on [−1, 1] with λ > −1/2, λ ≠ 0; hermite e^(−x²) on ℝ; laguerre
// x^α e^(−x) on [0, ∞) with α > −1; jacobi (1 − x)^α (1 + x)^β on [−1, 1] with α, β > −1;
// hermite_e, the probabilists' Hermite, e^(−x²/2) on ℝ. New families are appended: the values are
// kept.
enum class famille { legendre, tchebychev, tchebychev_2, gegenbauer, hermite, laguerre, jacobi, hermite_e };

// The enumerator's own name: "legendre", "tchebychev", …
constexpr char const* nom(famille f) {
    switch (f) {
    case famille::legendre:
        return "legendre";
    case famille::tchebychev:
        return "tchebychev";
    case famille::tchebychev_2:
        return "tchebychev_2";
    case famille::gegenbauer:
        return "gegenbauer";
    case famille::hermite:
        return "hermite";
    case famille::laguerre:
        return "laguerre";
    case famille::jacobi:
        return "jacobi";
    case famille::hermite_e:
        return "hermite_e";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& out, famille f) {
    return out << nom(f);
}

// A finite interval [a, b] with a < b is wanted: for a rule mapped onto it, and for a series.
inline constexpr char message_intervalle[] = ">>> l'intervalle doit être borné et non vide";

namespace detail {

// Whether (α, β) lies in f's domain: Gegenbauer λ = α > −1/2 with λ ≠ 0, Laguerre α > −1, Jacobi
// α > −1 and β > −1. A parameter the family does not read must be zero: a non-zero one can only
// be a caller's mistake. NaN lies outside every domain (every comparison with it is false), and
// so do the infinities, which no member or weight can be made of.
constexpr bool parametres_valides(famille f, double alpha, double beta) {
    constexpr double plus_grand = std::numeric_limits<double>::max();
    if (!(alpha >= -plus_grand && alpha <= plus_grand && beta >= -plus_grand && beta <= plus_grand)) {
        return false;
    }
    switch (f) {
    case famille::gegenbauer:
        return alpha > -0.5 && alpha != 0.0 && beta == 0.0;
    case famille::laguerre:
        return alpha > -1.0 && beta == 0.0;
    case famille::jacobi:
        return alpha > -1.0 && beta > -1.0;
    default:
        return alpha == 0.0 && beta == 0.0;
    }
}

// The largest parameter a double Gauss rule takes (Jacobi α and β, Gegenbauer λ, Laguerre α):
// up to it both methods are measured within their promises; beyond it the march before the first
// node would take more than (1 + p)·ln np ≈ 10^7 steps, and the quadratic method breaks down (at
// 10^17 every node of a 30-point Jacobi rule came out the same).
inline constexpr double parametre_maximal_regle = 1e6;

// Whether x is an integer in [bas, INT_MAX]: such parameters keep the exact integer formulas.
inline bool entier_dans(double x, double bas) {
    return x >= bas && x <= static_cast<double>(std::numeric_limits<int>::max()) && x == std::floor(x);
}

// Whether the family's weight lives on [−1, 1] (the others: on ℝ or [0, ∞)).
constexpr bool sur_segment(famille f) {
    return f != famille::hermite && f != famille::hermite_e && f != famille::laguerre;
}

// The exponents of (1 − x) and (1 + x) in the weight of a family on [−1, 1]: α and β for Jacobi,
// λ − 1/2 for Gegenbauer, ∓1/2 for Chebyshev T and U, 0 for Legendre.
constexpr long double exposant_alpha(famille f, double alpha) {
    switch (f) {
    case famille::tchebychev: return -0.5L;
    case famille::tchebychev_2: return 0.5L;
    case famille::gegenbauer: return static_cast<long double>(alpha) - 0.5L;
    case famille::jacobi: return alpha;
    default: return 0.0L;
    }
}
constexpr long double exposant_beta(famille f, double alpha, double beta) {
    return f == famille::jacobi ? beta : exposant_alpha(f, alpha);
}

}  // namespace detail

}  // namespace numerique
