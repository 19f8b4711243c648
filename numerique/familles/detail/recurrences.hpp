#pragma once

// The three-term recurrences of the classical families, for the layers that evaluate and
// transform series in their bases and for the exact members of the families.

#include "numerique/config.hpp"

#include "numerique/familles/familles.hpp"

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

// The step from Q_k to Q_(k+1) in the arithmetic of R, each entry the rational expression of k
// and the parameters written beside each family, evaluated left to right: in double and long
// double for the tables below, exactly for an exact field (the members of orthogonaux over
// mpq_class).
// Jacobi, s = 2k + α + β and D = 2(k + 1)(k + α + β + 1)s: a = s(s + 1)(s + 2)/D,
// b = (s + 1)(α² − β²)/D, c = 2(k + α)(k + β)(s + 2)/D. At k = 0 the general form is 0/0 when
// α + β is 0 or −1, and Q_1 = (α + β + 2)t/2 + (α − β)/2 is written out.
template <class R>
pas_recurrence_de<R> pas_jacobi(int k, R const& alpha, R const& beta) {
    if (k == 0) {
        return {(alpha + beta + 2) / 2, (alpha - beta) / 2, 0};
    }
    R const kd = static_cast<R>(k);
    R const s = 2 * kd + alpha + beta;
    R const d = 2 * (kd + 1) * (kd + alpha + beta + 1) * s;
    return {s * (s + 1) * (s + 2) / d, (s + 1) * (alpha * alpha - beta * beta) / d,
            2 * (kd + alpha) * (kd + beta) * (s + 2) / d};
}

template <class R>
pas_recurrence_de<R> pas_famille(famille f, int k, R const& alpha, R const& beta) {
    R const kd = static_cast<R>(k);
    R const suivant = kd + 1;
    switch (f) {
    case famille::legendre:  // (2k + 1)/(k + 1), k/(k + 1)
        return {(2 * kd + 1) / suivant, 0, kd / suivant};
    case famille::tchebychev:  // T_1 = t, then 2 and 1
        return {R(k == 0 ? 1 : 2), 0, R(k == 0 ? 0 : 1)};
    case famille::tchebychev_2:
        return {2, 0, R(k == 0 ? 0 : 1)};
    case famille::gegenbauer:  // 2(k + λ)/(k + 1), (k + 2λ − 1)/(k + 1)
        return {2 * (kd + alpha) / suivant, 0, (kd + 2 * alpha - 1) / suivant};
    case famille::hermite:
        return {2, 0, 2 * kd};
    case famille::hermite_e:
        return {1, 0, kd};
    case famille::laguerre:  // −1/(k + 1), (2k + 1 + α)/(k + 1), (k + α)/(k + 1)
        return {-1 / suivant, (2 * kd + 1 + alpha) / suivant, (kd + alpha) / suivant};
    case famille::jacobi:
        return pas_jacobi(k, alpha, beta);
    }
    return {};
}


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
