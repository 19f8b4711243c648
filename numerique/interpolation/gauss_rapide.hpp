#pragma once

#include "numerique/interpolation/familles.hpp"

namespace numerique::detail {

// The np-point Gauss rule of f with parameters alpha, beta (as parametres_valides reads them), in
// O(np), for the sizes where the quadratic Newton of regle_gauss is too slow: fills the nodes
// (ascending) and weights and returns true; returns false, touching nothing, below the size
// where the family switches over, and for Chebyshev, whose closed forms are already linear.
bool regle_gauss_rapide(famille f, int np, double alpha, double beta, double* noeuds, double* poids);

}  // namespace numerique::detail
