#include "numerique/interpolation/noeuds.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "numerique/fatal.hpp"
#include "numerique/polynomials/base_points.hpp"
#include "numerique/interpolation/detail/sinus_pi.hpp"

namespace numerique {
namespace {

// The count first, then the interval: ascending nodes need a ≤ b, and with more than one point
// a < b, else two nodes would be equal; an infinite end would give infinite or NaN nodes.
std::vector<double> alloue(int np, double a, double b) {
    auto const nombre = static_cast<std::size_t>(detail::verifie_nombre_points(np));
    if (!std::isfinite(a) || !std::isfinite(b) || b < a || (a == b && np > 1)) {
        fatal(message_intervalle_noeuds);
    }
    return std::vector<double>(nombre);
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

// The nodes (a + b)/2 + (b − a)/2 · sin(π·p/q), each rounded once. The table's sine gives the
// bits of the formula with std::sin wherever its error cannot cross a rounding boundary, which is
// all but about one node in eighty; those few take std::sin itself.
class depuis_le_centre {
public:
    depuis_le_centre(double a, double b, std::int64_t q, std::int64_t plus_grand)
        : centre_((static_cast<long double>(a) + b) / 2),
          demi_((static_cast<long double>(b) - a) / 2),
          q_(q),
          sinus_(q, plus_grand) {}

    double operator()(std::int64_t p) const {
        long double const terme = demi_ * sinus_(p);
        double x = 0.0;
        if (detail::arrondi_sur(centre_ + terme, (std::abs(centre_) + std::abs(terme)) * detail::ecart_sinus,
                                x)) {
            return x;
        }
        return static_cast<double>(centre_ + demi_ * detail::sinus_pi_exact(p, q_));
    }

private:
    long double centre_, demi_;
    std::int64_t q_;
    detail::table_sinus_pi sinus_;
};

// The nodes a + (b − a)·sin²(π·p/q), or b − (b − a)·sin²(π·p/q) from the upper end, each rounded
// once, with the table's sine as above. A node near an end is formed from that end: the
// centre-and-cosine form would subtract nearly equal values there, and its error is relative to
// the interval's width, not to the node (127 ulps at the first of 1000 Chebyshev nodes on [0, 1]).
class depuis_les_bouts {
public:
    depuis_les_bouts(double a, double b, std::int64_t q, std::int64_t plus_grand)
        : a_(a), b_(b), largeur_(static_cast<long double>(b) - a), q_(q), sinus_(q, plus_grand) {}

    double operator()(std::int64_t p, bool depuis_b) const {
        long double const s = sinus_(p);
        // The square doubles the sine's relative error.
        long double const ecart = 2 * detail::ecart_sinus *
                                  ((depuis_b ? std::abs(b_) : std::abs(a_)) + std::abs(largeur_ * (s * s)));
        double x = 0.0;
        if (detail::arrondi_sur(forme(s, depuis_b), ecart, x)) {
            return x;
        }
        return static_cast<double>(forme(detail::sinus_pi_exact(p, q_), depuis_b));
    }

private:
    long double forme(long double s, bool depuis_b) const {
        return depuis_b ? b_ - largeur_ * (s * s) : a_ + largeur_ * (s * s);
    }

    double a_, b_;
    long double largeur_;
    std::int64_t q_;
    detail::table_sinus_pi sinus_;
};

}  // namespace

std::vector<double> noeuds_equidistants(int np, double a, double b) {
    std::vector<double> x = alloue(np, a, b);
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
    std::vector<double> x = alloue(np, a, b);
    std::int64_t const n = np;
    if (depuis_centre(a, b)) {
        depuis_le_centre const noeud(a, b, 2 * n, n - 1);
        // On a symmetric interval the centre is 0 and the lower half is the mirror of the upper.
        std::int64_t const premier = a == -b ? n / 2 : 0;
        for (std::int64_t k = premier; k < n; ++k) {
            x[static_cast<std::size_t>(k)] = noeud(2 * k + 1 - n);
        }
        for (std::int64_t k = 0; k < premier; ++k) {
            x[static_cast<std::size_t>(k)] = 0.0 - x[static_cast<std::size_t>(n - 1 - k)];
        }
        return x;
    }
    depuis_les_bouts const noeud(a, b, 4 * n, n);
    for (std::int64_t k = 0; k < n; ++k) {
        x[static_cast<std::size_t>(k)] =
            2 * k + 1 <= n ? noeud(2 * k + 1, false) : noeud(2 * (n - 1 - k) + 1, true);
    }
    return x;
}

// Node k is a + (b − a)·sin²(kπ/(2m)) with m = np − 1, and b − (b − a)·sin²((m − k)π/(2m)) in the
// upper half: (a + b)/2 − (b − a)/2 · cos(kπ/m) formed from the nearer end.
std::vector<double> noeuds_tchebychev_extremes(int np, double a, double b) {
    std::vector<double> x = alloue(np, a, b);
    if (np == 1) {
        x[0] = milieu(a, b);
        return x;
    }
    std::int64_t const m = np - 1;
    if (depuis_centre(a, b)) {
        depuis_le_centre const noeud(a, b, 2 * m, m);
        for (std::int64_t k = 1; k < m; ++k) {
            x[static_cast<std::size_t>(k)] = noeud(2 * k - m);
        }
    } else {
        depuis_les_bouts const noeud(a, b, 2 * m, m / 2);
        for (std::int64_t k = 1; k < m; ++k) {
            x[static_cast<std::size_t>(k)] = 2 * k <= m ? noeud(k, false) : noeud(m - k, true);
        }
    }
    x.front() = a;
    x.back() = b;
    return x;
}

}  // namespace numerique
