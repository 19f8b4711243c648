#pragma once

// The coefficients of the families' members, for orthogonaux and the series.

#include "numerique/config.hpp"

#include "numerique/familles/familles.hpp"
#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/rationnel.hpp"

namespace numerique::detail {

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

}  // namespace numerique::detail
