#pragma once

// The families' Gauss rules, for orthogonaux, the series and the quadrature.

#include "numerique/config.hpp"

#include "numerique/familles/familles.hpp"

namespace numerique::detail {

// The np nodes of the family's Gauss rule in ascending order and their weights, np ≥ 1. Above 50
// points (200 for Legendre and for parameters above 100; Chebyshev apart) the linear-time methods of detail/gauss_rapide.hpp;
// otherwise Newton on the orthonormal recurrence in long double from asymptotic (Legendre) or
// bisected (Sturm counts) starting values, O(np) per node, and closed forms for Chebyshev at
// every size. Symmetric rules (Jacobi with α = β among them) are computed on one half and
// mirrored, so they are symmetric to the bit.
void regle_gauss(famille f, int np, double alpha, double beta, double* noeuds, double* poids);

// The same rule by the quadratic method alone, at every size: regle_gauss's path where the
// linear-time one declines, and the reference it is checked against.
void regle_gauss_newton(famille f, int np, double alpha, double beta, double* noeuds, double* poids);

}  // namespace numerique::detail
