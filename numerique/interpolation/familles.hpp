#pragma once

#include "numerique/config.hpp"

#include <limits>

#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/rationnel.hpp"

namespace numerique {

// The classical orthogonal families, each named with the weight of its Gauss rule:
// legendre 1 on [−1, 1]; tchebychev (1 − x²)^(−1/2) and tchebychev_2 (1 − x²)^(1/2) on [−1, 1];
// gegenbauer (1 − x²)^(λ − 1/2) on [−1, 1] with λ > −1/2, λ ≠ 0; hermite e^(−x²) on ℝ; laguerre
// x^α e^(−x) on [0, ∞) with α > −1; jacobi (1 − x)^α (1 + x)^β on [−1, 1] with α, β > −1;
// hermite_e, the probabilists' Hermite, e^(−x²/2) on ℝ. New families are appended: the values are
// kept.
enum class famille { legendre, tchebychev, tchebychev_2, gegenbauer, hermite, laguerre, jacobi, hermite_e };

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

// The n + 1 coefficients c0 … cn of the degree-n member, parameters already in the family's
// domain. Integer parameters (and Legendre, Chebyshev, both Hermite kinds) by each family's
// explicit formula: every coefficient is an integer times a power of two (Laguerre: a ratio of
// integers), computed exactly in wide integers, then rounded to the nearest double (Laguerre:
// within 1 ulp, from a long double quotient). Real parameters by the same products in a pair of
// long doubles (about 128 bits), rounded once. Jacobi: with α ≠ β of the form p/2^k (k ≤ 62) up
// to degree 100, exactly in wide integers and rounded once; otherwise the sum of the (x − 1)/2
// expansion in about 128 bits, within half an ulp of its largest term. Fractions follow the same formulas exactly (Jacobi: in wide integers over one common
// denominator, then reduced) and stay in lowest terms with a positive denominator; one that
// leaves the int range is fatal. Quadratic in n.
void coefficients_famille(famille f, int n, double alpha, double beta, double* out);
void coefficients_famille(famille f, int n, rationnel alpha, rationnel beta, complexe<rationnel>* out);

// The np nodes of the family's Gauss rule in ascending order and their weights, np ≥ 1. Above 200
// points (Chebyshev apart) the linear-time methods of gauss_rapide.hpp;
// otherwise Newton on the orthonormal recurrence in long double from asymptotic (Legendre) or
// bisected (Sturm counts) starting values, O(np) per node, and closed forms for Chebyshev at
// every size. Symmetric rules (Jacobi with α = β among them) are computed on one half and
// mirrored, so they are symmetric to the bit.
void regle_gauss(famille f, int np, double alpha, double beta, double* noeuds, double* poids);

// The same rule by the quadratic method alone, at every size: regle_gauss's path where the
// linear-time one declines, and the reference it is checked against.
void regle_gauss_newton(famille f, int np, double alpha, double beta, double* noeuds, double* poids);

// The integral of the family's weight over its support, and the weight at x: 0 outside the
// support, +inf at an end of [−1, 1] (or at 0 for Laguerre) whose exponent is negative, NaN at
// NaN. Both computed in long double and rounded once.
double masse_famille(famille f, double alpha, double beta);

// m·2^e with m in [1/2, 1): a value whose exponent may leave the long double range.
struct valeur_exposee {
    long double m;
    long e;
};

// v·2^e with the mantissa brought into [1/2, 1) (0 as {0, 0}).
valeur_exposee expose(long double v, long e);

// e^l as m·2^e for any l whose exponent fits a long, within an ulp or so of long double.
valeur_exposee exponentielle(long double l);

// The mass of Gegenbauer, Jacobi or Laguerre, the same long double value masse_famille rounds,
// as m·2^e: where that value overflows (Laguerre's Γ(α + 1) past α ≈ 1754, Jacobi past
// α + β ≈ 16000) the rules' weights still need it, since some of them stay in the double range.
valeur_exposee masse_exposee(famille f, double alpha, double beta);
double poids_famille(famille f, double alpha, double beta, double x);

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
