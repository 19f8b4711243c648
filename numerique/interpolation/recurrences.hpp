#pragma once

// The three-term recurrences of the classical families, for the layers that evaluate and
// transform series in their bases. Internal to the library: not installed.

#include "numerique/config.hpp"

#include "numerique/interpolation/familles.hpp"

namespace numerique::detail {

// One step Q_(k+1)(t) = (a·t + b)·Q_k(t) − c·Q_(k−1)(t), with Q_0 = 1 and Q_(−1) = 0, in the
// normalisation of orthogonaux (P_k(1) = 1, T_k(1) = 1, U_k(1) = k + 1, Gegenbauer C_k^(λ) with
// λ = alpha, physicists' H_k, probabilists' He_k, Laguerre L_k^(α), Jacobi P_k^(α, β)). c is
// zero at k = 0, where Q_(−1) is absent.
template <class R>
struct pas_recurrence_de {
    R a;
    R b;
    R c;
};
using pas_recurrence = pas_recurrence_de<double>;

// The step from Q_k to Q_(k+1), k ≥ 0, for parameters in the family's domain
// (parametres_valides). Each entry is the exact rational expression of k and the parameters
// evaluated in double, left to right as written beside each family in recurrences.cpp: the same
// bits for the same arguments, which is what lets a vector lane repeat the scalar sum.
// In long double for the sums that carry extra digits.
pas_recurrence recurrence(famille f, int k, double alpha, double beta);
pas_recurrence_de<long double> recurrence_longue(famille f, int k, double alpha, double beta);

// Q_(k+1)(t)/Q_k(t) at t = 1 (droite) or t = −1, in closed form, for the families on [−1, 1]
// whose members do not vanish there (all but Hermite and Laguerre, whose windows are not
// symmetric ends: NaN for them). Chebyshev T: ±1; Legendre: ±1; U: ±(k + 2)/(k + 1); Gegenbauer:
// ±(k + 2λ)/(k + 1); Jacobi: (k + 1 + α)/(k + 1) and −(k + 1 + β)/(k + 1).
long double rapport_au_bord(famille f, int k, double alpha, double beta, bool droite);

// The relation of each member to the derivatives of its neighbours,
// Q_k = Q'_(k+1)/haut + milieu·Q'_k − Q'_(k−1)/bas, which gives derivatives and primitives on
// the coefficients of any family. bas = 0 where the family has no Q'_(k−1) term (and at k ≤ 1,
// where Q'_(k−1) is zero); milieu is zero but for Laguerre and Jacobi.
struct pas_derivee {
    double haut;
    double milieu;
    double bas;
};
pas_derivee relation_derivee(famille f, int k, double alpha, double beta);

}  // namespace numerique::detail
