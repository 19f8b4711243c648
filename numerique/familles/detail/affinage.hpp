#pragma once

// Internal to the families: the nodes and weights refined in about 128 bits where the long double
// sums of the rules fall short (beside an end whose exponent is negative, Laguerre's smallest
// nodes, the far end of a large parameter), for the quadratic method and the linear-time march
// alike. Not installed.

#include "numerique/config.hpp"

#include <cstddef>
#include <span>
#include <vector>

#include "numerique/familles/detail/etendu.hpp"
#include "numerique/familles/detail/masses.hpp"

namespace numerique::detail {

struct noeud_et_poids {
    double x, w;
};

// The monic Jacobi recurrence p_(k+1) = (x − a_k)·p_k − b_k²·p_(k−1) in about 128 bits, the same
// formulas as the rules' long double one, each operation in the extended arithmetic.
struct recurrence_etendue {
    std::vector<etendu> a, carre;
};
recurrence_etendue recurrence_etendue_de(int np, long double alpha, long double beta);

// How many nodes at such an end take the refinement: the end node and the two beside it.
inline constexpr int bord_affine = 3;

// Two Newton steps from depart on the monic recurrence, then the weight mu0/S with
// S = Σ p_k²/Π_(1 ≤ j ≤ k) b_j², the orthonormal sum.
noeud_et_poids affine_bord(recurrence_etendue const& r, etendu mu0, double depart);

// Laguerre's nodes below 1 (or below α/4 for α above 10) beyond 100 points: two Newton steps on
// the monic recurrence, whose coefficients are exact there, then the weight.
noeud_et_poids affine_laguerre(int np, double alpha, long double mu0, double depart);

// The nodes and weights at the given indices of a Jacobi rule of np points, refined in place.
void affine_jacobi(int np, long double alpha, long double beta, valeur_exposee masse, std::span<std::size_t const> indices,
                   double* noeuds, double* poids);

}  // namespace numerique::detail
