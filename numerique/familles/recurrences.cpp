// The classical recurrences (DLMF §18.9) as the orthogonaux normalisation gives them.
#include "numerique/familles/detail/recurrences.hpp"

#include <limits>

namespace numerique::detail {

namespace {

double reel(int k) {
    return static_cast<double>(k);
}

}  // namespace

pas_recurrence recurrence(famille f, int k, double alpha, double beta) {
    return pas_famille<double>(f, k, alpha, beta);
}

pas_recurrence_de<long double> recurrence_longue(famille f, int k, double alpha, double beta) {
    return pas_famille<long double>(f, k, alpha, beta);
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
