#include "numerique/interpolation/noeuds.hpp"

#include <algorithm>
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

// Whether the nodes are formed from the centre: on an interval around 0 whose centre is no
// farther from 0 than either end. There the centre-and-sine form has its error relative to the
// small centre near 0 and to the ends near the ends, where forming a node from an end would
// leave an error relative to that end at the nodes near 0. A symmetric interval, a = −b, has the
// centre exactly 0 and an odd sine: the set is symmetric to the bit.
bool depuis_centre(double a, double b) {
    return a <= 0 && b >= 0 && std::abs(static_cast<long double>(a) + b) <= std::min(-a, b);
}

// (a + b)/2 + (b − a)/2 · sin(π·numerateur / denominateur), rounded once.
double centre_et_sinus(double a, double b, std::int64_t numerateur, std::int64_t denominateur) {
    long double const centre = (static_cast<long double>(a) + b) / 2;
    long double const demi = (static_cast<long double>(b) - a) / 2;
    long double const angle =
        pi * static_cast<long double>(numerateur) / static_cast<long double>(denominateur);
    return static_cast<double>(centre + demi * std::sin(angle));
}

// sin²(π·numerateur / denominateur) in long double.
long double sinus_carre(std::int64_t numerateur, std::int64_t denominateur) {
    long double const s =
        std::sin(pi * static_cast<long double>(numerateur) / static_cast<long double>(denominateur));
    return s * s;
}

// a + (b − a)·s, or b − (b − a)·s when depuis_b, rounded once. A node near an end is formed from
// that end: the centre-and-cosine form would subtract nearly equal values there, and its error
// is relative to the interval's width, not to the node (127 ulps at the first of 1000 Chebyshev
// nodes on [0, 1]).
double depuis_bout(double a, double b, long double s, bool depuis_b) {
    long double const largeur = static_cast<long double>(b) - a;
    return static_cast<double>(depuis_b ? b - largeur * s : a + largeur * s);
}

}  // namespace

std::vector<double> noeuds_equidistants(int np, double a, double b) {
    std::vector<double> x = alloue(np);
    if (np == 1) {
        x[0] = milieu(a, b);
        return x;
    }
    long double const largeur = static_cast<long double>(b) - a;
    bool const centre = depuis_centre(a, b);
    long double const milieu_l = (static_cast<long double>(a) + b) / 2;
    long double const demi = largeur / 2;
    std::int64_t const m = np - 1;
    for (std::int64_t k = 0; k <= m; ++k) {
        long double x_k = 0;
        if (centre) {
            // (a + b)/2 + (b − a)/2 · (2k − m)/m: the integer numerator is exact, so the nodes
            // near 0 keep their accuracy, and on a symmetric interval k and m − k give opposite
            // values.
            x_k = milieu_l + demi * (static_cast<long double>(2 * k - m) / static_cast<long double>(m));
        } else {
            x_k = 2 * k <= m ? a + largeur * (static_cast<long double>(k) / m)
                             : b - largeur * (static_cast<long double>(m - k) / m);
        }
        x[static_cast<std::size_t>(k)] = static_cast<double>(x_k);
    }
    x.front() = a;
    x.back() = b;
    return x;
}

// Node k is a + (b − a)·sin²((2k + 1)π/(4np)) in the lower half and, mirrored, b − (b − a)·
// sin²((2(np − 1 − k) + 1)π/(4np)) in the upper half: the same value as (a + b)/2 − (b − a)/2 ·
// cos((2k + 1)π/(2np)), formed from the nearer end.
std::vector<double> noeuds_tchebychev(int np, double a, double b) {
    std::vector<double> x = alloue(np);
    std::int64_t const n = np;
    bool const centre = depuis_centre(a, b);
    for (std::int64_t k = 0; k < n; ++k) {
        auto const i = static_cast<std::size_t>(k);
        if (centre) {
            x[i] = centre_et_sinus(a, b, 2 * k + 1 - n, 2 * n);
        } else if (2 * k + 1 <= n) {
            x[i] = depuis_bout(a, b, sinus_carre(2 * k + 1, 4 * n), false);
        } else {
            x[i] = depuis_bout(a, b, sinus_carre(2 * (n - 1 - k) + 1, 4 * n), true);
        }
    }
    return x;
}

// Node k is a + (b − a)·sin²(kπ/(2m)) with m = np − 1, and b − (b − a)·sin²((m − k)π/(2m)) in the
// upper half: (a + b)/2 − (b − a)/2 · cos(kπ/m) formed from the nearer end.
std::vector<double> noeuds_tchebychev_extremes(int np, double a, double b) {
    std::vector<double> x = alloue(np);
    if (np == 1) {
        x[0] = milieu(a, b);
        return x;
    }
    std::int64_t const m = np - 1;
    bool const centre = depuis_centre(a, b);
    for (std::int64_t k = 1; k < m; ++k) {
        auto const i = static_cast<std::size_t>(k);
        if (centre) {
            x[i] = centre_et_sinus(a, b, 2 * k - m, 2 * m);
        } else if (2 * k <= m) {
            x[i] = depuis_bout(a, b, sinus_carre(k, 2 * m), false);
        } else {
            x[i] = depuis_bout(a, b, sinus_carre(m - k, 2 * m), true);
        }
    }
    x.front() = a;
    x.back() = b;
    return x;
}

}  // namespace numerique
