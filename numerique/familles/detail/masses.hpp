#pragma once

// The masses and weights of the families, for orthogonaux, the rules and the quadrature.

#include "numerique/config.hpp"

#include "numerique/familles/familles.hpp"

namespace numerique::detail {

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

// The masses in long double, for the recurrences of the rules: Gegenbauer's √π·Γ(λ + 1/2)/Γ(λ + 1),
// Laguerre's Γ(α + 1) and Jacobi's 2^(α + β + 1)·Γ(α + 1)·Γ(β + 1)/Γ(α + β + 2), +inf beyond the
// long double range.
long double masse_gegenbauer(double lambda);
long double masse_laguerre(double alpha);
long double masse_jacobi(double alpha, double beta);

}  // namespace numerique::detail
