// The orthonormal three-term recurrences of the Gauss families in __float128, for the reference
// nodes and weights of the large-size tests and of docs/scripts/reference_regles.cpp that makes
// their table. Gegenbauer is Jacobi with α = β = λ − 1/2: the same weight, so the same rule.
#pragma once

#include <quadmath.h>

#include "numerique/familles/familles.hpp"

namespace numerique_test {

// Diagonal a_k and squared off-diagonal b_k² (k ≥ 1) of the monic recurrence, and the mass.
struct recurrence {
    numerique::famille f;
    __float128 a, b;

    void coefficients(int k, __float128& diagonale, __float128& carre) const {
        __float128 const q = k;
        switch (f) {
        case numerique::famille::hermite:
            diagonale = 0;
            carre = q / 2;
            return;
        case numerique::famille::hermite_e:
            diagonale = 0;
            carre = q;
            return;
        case numerique::famille::laguerre:
            diagonale = 2 * q + a + 1;
            carre = q * (q + a);
            return;
        default: {
            __float128 const s = 2 * q + a + b;
            diagonale = k == 0 ? (b - a) / (a + b + 2) : (b * b - a * a) / (s * (s + 2));
            carre = k == 1 ? 4 * (1 + a) * (1 + b) / ((2 + a + b) * (2 + a + b) * (3 + a + b))
                           : 4 * q * (q + a) * (q + b) * (q + a + b) / (s * s * (s + 1) * (s - 1));
        }
        }
    }

    // log2 of the mass, by log-gamma values: the masses of large parameters (Laguerre past
    // α ≈ 1750, Jacobi past α + β ≈ 1750) leave even the __float128 range as gamma products.
    __float128 log2_masse() const {
        __float128 const ln2 = logq(2);
        switch (f) {
        case numerique::famille::hermite:
            return log2q(sqrtq(acosq(-1)));
        case numerique::famille::hermite_e:
            return log2q(sqrtq(2 * acosq(-1)));
        case numerique::famille::laguerre:
            return lgammaq(a + 1) / ln2;
        default:
            return a + b + 1 + (lgammaq(a + 1) + lgammaq(b + 1) - lgammaq(a + b + 2)) / ln2;
        }
    }

    __float128 masse() const { return exp2q(log2_masse()); }
};

inline recurrence recurrence_de(numerique::famille f, double alpha, double beta) {
    if (f == numerique::famille::gegenbauer) {
        __float128 const a = static_cast<__float128>(alpha) - 0.5;
        return {numerique::famille::jacobi, a, a};
    }
    return {f, alpha, beta};
}

// At x: p_n(x)/p_n'(x) (the Newton step) and log2 of the Christoffel weight 1/Σ_{k<n} q_k(x)²,
// rescaling by 2^±1000 on the way so that nothing overflows at any np.
inline void evalue(recurrence const& r, int n, __float128 x, __float128& pas, __float128& log2_poids) {
    // q_0 = 1 in place of 1/√mass: the mass comes back as log2 at the end.
    __float128 q_avant = 0, dq_avant = 0, q = 1, dq = 0, S = 1, b_k = 0;
    long e = 0;  // every q is 2^(1000·e) times the stored value
    for (int k = 0;; ++k) {
        __float128 a_k, carre;
        r.coefficients(k, a_k, carre);
        __float128 const t = (x - a_k) * q - b_k * q_avant;
        __float128 const dt = q + (x - a_k) * dq - b_k * dq_avant;
        if (k + 1 == n) {
            pas = t / dt;
            log2_poids = r.log2_masse() - (log2q(S) + 2000 * static_cast<__float128>(e));
            return;
        }
        __float128 a_suivant, carre_suivant;
        r.coefficients(k + 1, a_suivant, carre_suivant);
        __float128 const b_suivant = sqrtq(carre_suivant);
        q_avant = q;
        dq_avant = dq;
        q = t / b_suivant;
        dq = dt / b_suivant;
        b_k = b_suivant;
        S = S + q * q;
        if (fabsq(q) > 0x1p1000 || fabsq(dq) > 0x1p1000) {
            q *= 0x1p-1000;
            dq *= 0x1p-1000;
            q_avant *= 0x1p-1000;
            dq_avant *= 0x1p-1000;
            S = ldexpq(S, -2000);
            ++e;
        }
    }
}

// Newton from x, a given number of steps: the node and log2 of its weight.
inline void raffine(recurrence const& r, int n, __float128& x, __float128& log2_poids, int pas_newton) {
    __float128 pas = 0;
    for (int k = 0; k < pas_newton; ++k) {
        evalue(r, n, x, pas, log2_poids);
        x -= pas;
    }
    evalue(r, n, x, pas, log2_poids);
}

}  // namespace numerique_test
