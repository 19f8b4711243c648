// The classical recurrences (DLMF §18.9) as the orthogonaux normalisation gives them.
#include "numerique/interpolation/recurrences.hpp"

#include <limits>

namespace numerique::detail {

namespace {

double reel(int k) {
    return static_cast<double>(k);
}

// Jacobi, s = 2k + α + β and D = 2(k + 1)(k + α + β + 1)s: a = s(s + 1)(s + 2)/D,
// b = (s + 1)(α² − β²)/D, c = 2(k + α)(k + β)(s + 2)/D. At k = 0 the general form is 0/0 when
// α + β is 0 or −1, and Q_1 = (α + β + 2)t/2 + (α − β)/2 is written out.
template <class R>
pas_recurrence_de<R> jacobi(int k, R alpha, R beta) {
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
pas_recurrence_de<R> pas_de(famille f, int k, R alpha, R beta) {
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
        return jacobi(k, alpha, beta);
    }
    return {};
}

}  // namespace

pas_recurrence recurrence(famille f, int k, double alpha, double beta) {
    return pas_de<double>(f, k, alpha, beta);
}

pas_recurrence_de<long double> recurrence_longue(famille f, int k, double alpha, double beta) {
    return pas_de<long double>(f, k, alpha, beta);
}

long double rapport_au_bord(famille f, int k, double alpha, double beta, bool droite) {
    long double const suivant = static_cast<long double>(k) + 1;
    long double const signe = droite ? 1 : -1;
    switch (f) {
    case famille::legendre:
    case famille::tchebychev:
        return signe;
    case famille::tchebychev_2:
        return signe * ((suivant + 1) / suivant);
    case famille::gegenbauer:
        return signe * ((suivant - 1 + 2 * static_cast<long double>(alpha)) / suivant);
    case famille::jacobi:
        return signe * ((suivant + static_cast<long double>(droite ? alpha : beta)) / suivant);
    default:
        return std::numeric_limits<long double>::quiet_NaN();
    }
}

// Chebyshev T_k = T'_(k+1)/(2(k + 1)) − T'_(k−1)/(2(k − 1)) (T_0 = T'_1, T_1 = T'_2/4);
// Legendre, U and Gegenbauer C_k = (C'_(k+1) − C'_(k−1))/(2(k + λ)) with λ = 1/2, 1, α (the
// Legendre divisor written 2k + 1); H_k = H'_(k+1)/(2(k + 1)); He_k = He'_(k+1)/(k + 1);
// L_k = L'_k − L'_(k+1); Jacobi, with λ = α + β + 1: haut = (2k + λ)(2k + λ + 1)/(2(k + λ)),
// milieu = 2(α − β)/((2k + λ − 1)(2k + λ + 1)), bas = (k + λ − 1)(2k + λ − 1)(2k + λ)/
// (2(k + α)(k + β)), and haut = (α + β + 2)/2 at k = 0, where the general forms can be 0/0.
pas_derivee relation_derivee(famille f, int k, double alpha, double beta) {
    double const kd = reel(k);
    double const voisin = k == 0 ? 0.0 : 1.0;  // no Q'_(k−1) term at k = 0
    switch (f) {
    case famille::legendre:
        return {2.0 * kd + 1.0, 0.0, voisin * (2.0 * kd + 1.0)};
    case famille::tchebychev:
        if (k <= 1) {
            return {k == 0 ? 1.0 : 4.0, 0.0, 0.0};
        }
        return {2.0 * (kd + 1.0), 0.0, 2.0 * (kd - 1.0)};
    case famille::tchebychev_2:
        return {2.0 * (kd + 1.0), 0.0, voisin * (2.0 * (kd + 1.0))};
    case famille::gegenbauer:
        return {2.0 * (kd + alpha), 0.0, voisin * (2.0 * (kd + alpha))};
    case famille::hermite:
        return {2.0 * (kd + 1.0), 0.0, 0.0};
    case famille::hermite_e:
        return {kd + 1.0, 0.0, 0.0};
    case famille::laguerre:
        return {-1.0, 1.0, 0.0};
    case famille::jacobi: {
        if (k == 0) {
            return {(alpha + beta + 2.0) / 2.0, 0.0, 0.0};
        }
        double const l = alpha + beta + 1.0;
        double const haut = (2.0 * kd + l) * (2.0 * kd + l + 1.0) / (2.0 * (kd + l));
        double const milieu = 2.0 * (alpha - beta) / ((2.0 * kd + l - 1.0) * (2.0 * kd + l + 1.0));
        double const bas = k == 1 ? 0.0
                                  : (kd + l - 1.0) * (2.0 * kd + l - 1.0) * (2.0 * kd + l) /
                                        (2.0 * (kd + alpha) * (kd + beta));
        return {haut, milieu, bas};
    }
    }
    return {};
}

}  // namespace numerique::detail
