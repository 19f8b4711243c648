#include "numerique/interpolation/noeuds.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "numerique/fatal.hpp"
#include "numerique/interpolation/base_points.hpp"

namespace numerique {
namespace {

// π rounded to long double; the angles below keep its relative accuracy, near 0 too.
constexpr long double pi = std::numbers::pi_v<long double>;

std::vector<double> alloue(int np) {
    return std::vector<double>(static_cast<std::size_t>(detail::verifie_nombre_points(np)));
}

double milieu(double a, double b) {
    return static_cast<double>((static_cast<long double>(a) + b) / 2);
}

// (a + b)/2 + (b − a)/2 · sin(π·numerateur / denominateur), rounded once. With a = −1 and b = 1
// the centre is +0 and the half-width 1, so the node is the sine itself.
double sur_intervalle(double a, double b, std::int64_t numerateur, std::int64_t denominateur) {
    long double const centre = (static_cast<long double>(a) + b) / 2;
    long double const demi = (static_cast<long double>(b) - a) / 2;
    long double const angle =
        pi * static_cast<long double>(numerateur) / static_cast<long double>(denominateur);
    return static_cast<double>(centre + demi * std::sin(angle));
}

}  // namespace

std::vector<double> noeuds_equidistants(int np, double a, double b) {
    std::vector<double> x = alloue(np);
    if (np == 1) {
        x[0] = milieu(a, b);
        return x;
    }
    long double const largeur = static_cast<long double>(b) - a;
    std::int64_t const m = np - 1;
    for (std::int64_t k = 0; k <= m; ++k) {
        long double const x_k = 2 * k <= m ? a + largeur * (static_cast<long double>(k) / m)
                                           : b - largeur * (static_cast<long double>(m - k) / m);
        x[static_cast<std::size_t>(k)] = static_cast<double>(x_k);
    }
    return x;
}

std::vector<double> noeuds_tchebychev(int np, double a, double b) {
    std::vector<double> x = alloue(np);
    for (std::int64_t k = 0; k < np; ++k) {
        x[static_cast<std::size_t>(k)] = sur_intervalle(a, b, 2 * k + 1 - np, 2 * std::int64_t{np});
    }
    return x;
}

std::vector<double> noeuds_tchebychev_extremes(int np, double a, double b) {
    std::vector<double> x = alloue(np);
    if (np == 1) {
        x[0] = milieu(a, b);
        return x;
    }
    std::int64_t const m = np - 1;
    for (std::int64_t k = 1; k < m; ++k) {
        x[static_cast<std::size_t>(k)] = sur_intervalle(a, b, 2 * k - m, 2 * m);
    }
    x.front() = a;
    x.back() = b;
    return x;
}

}  // namespace numerique
