#pragma once

#include <cstddef>

#include "numerique/familles/familles.hpp"

namespace numerique::detail {

// The np-point Gauss rule of f with parameters alpha, beta (as parametres_valides reads them), in
// O(np), for the sizes where the quadratic Newton of regle_gauss is too slow: fills the nodes
// (ascending) and weights and returns true. Returns false, leaving the quadratic method to do it,
// at 50 points or fewer (200 for Legendre, whose expansions need more, and for parameters above
// 100, whose march before the first node is long), for Chebyshev (whose
// closed forms are already linear), for parameters above parametre_maximal_regle, and should the
// march ever fail to bracket a node. A parameter p costs a march of about (1 + p)·ln(np) steps before the
// first node.
bool regle_gauss_rapide(famille f, int np, double alpha, double beta, double* noeuds, double* poids);

// The pieces en_parallele cuts n independent nodes of a rule into (Legendre's expansions,
// Chebyshev's closed forms): one piece below 5·10^4 nodes (a rule of about 10^5 points, computed
// on one half), where threads would cost more than they save; pieces of 8192 nodes above. Fixed by
// the size alone, and each node computed alone, so the bits are the same at every thread count.
constexpr std::size_t grain_regle(std::size_t n) {
    return n < 50000 ? n : 8192;
}

}  // namespace numerique::detail
