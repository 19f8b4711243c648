#include "numerique/familles/detail/affinage.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace numerique::detail {

// Laguerre's nodes below 1 beyond 100 points: the long double recurrence rounds x − a_k against
// a_k up to 4np, a few ulps of so small a node. Two Newton steps on the monic recurrence
// p_(k+1) = (x − (2k + α + 1))·p_k − k(k + α)·p_(k−1) in about 128 bits, whose coefficients are
// exact there, then the weight mu0/S with S = Σ p_k²/Π_(j ≤ k) j(j + α), the same sum as the
// orthonormal one.
noeud_et_poids affine_laguerre(int np, double alpha, long double mu0, double depart) {
    etendu const a = etendu_de(alpha);
    etendu x = etendu_de(depart);
    auto b = [&](int k) { return etendu_de(k) * plus_entier(a, k); };
    for (int etape = 0; etape < 2; ++etape) {
        etendu avant = etendu_de(0.0L), p = etendu_de(1.0L), davant = etendu_de(0.0L), dp = etendu_de(0.0L);
        for (int k = 0; k < np; ++k) {
            etendu const c = x + -plus_entier(a, 2 * k + 1);
            etendu const t = c * p + -(b(k) * avant);
            etendu const dt = p + c * dp + -(b(k) * davant);
            avant = p;
            p = t;
            davant = dp;
            dp = dt;
        }
        x = x + -(p / dp);
    }
    etendu avant = etendu_de(0.0L), p = etendu_de(1.0L), produit = etendu_de(1.0L), somme = etendu_de(1.0L);
    for (int k = 0; k + 1 < np; ++k) {
        etendu const t = (x + -plus_entier(a, 2 * k + 1)) * p + -(b(k) * avant);
        avant = p;
        p = t;
        produit = produit * b(k + 1);
        somme = somme + t * t / produit;
    }
    return {vers_double(x), vers_double(etendu_de(mu0) / somme)};
}

// The monic Jacobi recurrence p_(k+1) = (x − a_k)·p_k − b_k²·p_(k−1) in about 128 bits, for the
// nodes beside an end whose exponent is negative: there the weights change fastest with the node,
// and the long double sums left 1.28 ulps at Gegenbauer λ = −0.49 and 2.2 at Jacobi (−0.99, 0.3),
// 200 points, on the node next to the end node. The same formulas as recurrence_de, each
// operation in the extended arithmetic.

recurrence_etendue recurrence_etendue_de(int np, long double alpha, long double beta) {
    recurrence_etendue r;
    etendu const p = etendu_de(alpha), q = etendu_de(beta);
    etendu const un = etendu_de(1.0L), deux = etendu_de(2.0L), quatre = etendu_de(4.0L);
    for (int k = 0; k < np; ++k) {
        etendu const kk = etendu_de(k);
        etendu const s = plus_entier(p + q, 2 * k);
        r.a.push_back(k == 0 ? (q + -p) / (p + q + deux) : (q + -p) * (q + p) / (s * (s + deux)));
        if (k == 0) {
            r.carre.push_back(etendu_de(0.0L));
        } else if (k == 1) {
            r.carre.push_back(quatre * (un + p) * (un + q) / ((s * s) * (s + un)));
        } else {
            r.carre.push_back(quatre * kk * plus_entier(p, k) * plus_entier(q, k) * plus_entier(p + q, k) /
                              ((s * s) * (s + un) * (s + -un)));
        }
    }
    return r;
}

// Two Newton steps from depart on the monic recurrence, then the weight mu0/S with
// S = Σ p_k²/Π_(1 ≤ j ≤ k) b_j², the orthonormal sum.
// How many nodes at such an end: the end node and the two beside it.

noeud_et_poids affine_bord(recurrence_etendue const& r, etendu mu0, double depart) {
    std::size_t const np = r.a.size();
    etendu x = etendu_de(depart);
    for (int etape = 0; etape < 2; ++etape) {
        etendu avant = etendu_de(0.0L), p = etendu_de(1.0L), davant = etendu_de(0.0L), dp = etendu_de(0.0L);
        for (std::size_t k = 0; k < np; ++k) {
            etendu const c = x + -r.a[k];
            etendu const t = c * p + -(r.carre[k] * avant);
            etendu const dt = p + c * dp + -(r.carre[k] * davant);
            avant = p;
            p = t;
            davant = dp;
            dp = dt;
        }
        x = x + -(p / dp);
    }
    etendu avant = etendu_de(0.0L), p = etendu_de(1.0L), produit = etendu_de(1.0L), somme = etendu_de(1.0L);
    for (std::size_t k = 0; k + 1 < np; ++k) {
        etendu const t = (x + -r.a[k]) * p + -(r.carre[k] * avant);
        avant = p;
        p = t;
        produit = produit * r.carre[k + 1];
        somme = somme + t * t / produit;
    }
    return {vers_double(x), vers_double(mu0 / somme)};
}

void affine_jacobi(int np, long double alpha, long double beta, valeur_exposee masse, std::span<std::size_t const> indices,
                   double* noeuds, double* poids) {
    recurrence_etendue const r = recurrence_etendue_de(np, alpha, beta);
    etendu const mu0 = normalise({masse.m, 0.0L, masse.e});
    for (std::size_t const i : indices) {
        noeud_et_poids const v = affine_bord(r, mu0, noeuds[i]);
        noeuds[i] = v.x;
        poids[i] = v.w;
    }
}

}  // namespace numerique::detail
