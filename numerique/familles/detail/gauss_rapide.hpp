#pragma once

#include "numerique/familles/familles.hpp"

namespace numerique::detail {

// The np-point Gauss rule of f with parameters alpha, beta (as parametres_valides reads them), in
// O(np), for the sizes where the quadratic Newton of regle_gauss is too slow: fills the nodes
// (ascending) and weights and returns true. Returns false, leaving the quadratic method to do it,
// at 200 points or fewer (where that method already meets the rounding floor), for Chebyshev
// (whose closed forms are already linear), for parameters above parametre_maximal_regle, and should the march ever
// fail to bracket a node. A parameter p costs a march of about (1 + p)·ln(np) steps before the
// first node.
bool regle_gauss_rapide(famille f, int np, double alpha, double beta, double* noeuds, double* poids);

}  // namespace numerique::detail
