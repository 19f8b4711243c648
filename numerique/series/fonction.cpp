// Piecewise Chebyshev series with automatic splitting (after Pachón, Platte and Trefethen,
// "Piecewise-smooth chebfuns", 2010): the construction that finds the pieces, and the calculus,
// arithmetic, roots and extremes on them.
#include "numerique/series/fonction.hpp"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>

#include "numerique/fatal.hpp"
#include "numerique/detail/parallele.hpp"
#include "numerique/series/detail/tchebychev.hpp"

namespace numerique {

namespace {

constexpr double eps = std::numeric_limits<double>::epsilon();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The samplings of a piece: 17 points first, 257 at most while splitting is on (Runge's function,
// 193 coefficients, stays one piece), 65537 without splitting, as serie::approxime.
constexpr std::size_t premier = 16;
constexpr std::size_t dernier_decoupe = 256;
constexpr std::size_t dernier_entier = 65536;

// The doubles counted in order, −0 and +0 as one: adjacent doubles are adjacent integers.
std::int64_t ordinal(double x) {
    auto const i = std::bit_cast<std::int64_t>(x);
    return i < 0 ? -(i & std::numeric_limits<std::int64_t>::max()) : i;
}

double depuis_ordinal(std::int64_t k) {
    return k < 0 ? -std::bit_cast<double>(-k) : std::bit_cast<double>(k);
}

// How many doubles from l up to r (l ≤ r); the difference of two ordinals does not fit an int64.
std::uint64_t ecart(double l, double r) {
    return static_cast<std::uint64_t>(ordinal(r)) - static_cast<std::uint64_t>(ordinal(l));
}

// The double halfway between l and r counted in doubles: the arithmetic midpoint within a binade,
// about the geometric one across many, so that any interval comes down to adjacent doubles in at
// most 64 halvings (and one around 0 tries 0 itself).
double milieu_doubles(double l, double r) {
    return depuis_ordinal(std::midpoint(ordinal(l), ordinal(r)));
}

double ulp(double x) {
    x = std::abs(x);
    return x < DBL_MIN ? std::numeric_limits<double>::denorm_min() : std::ldexp(1.0, std::ilogb(x) - 52);
}

// A piece narrower than a few ulps of its ends: nothing finer can be sampled.
bool etroit(double lo, double hi) {
    return ecart(lo, hi) <= 8 || hi / 2 - lo / 2 <= 2 * ulp(std::max(std::abs(lo), std::abs(hi)));
}

// Chebfun's sample test: two points that no sampling hits (serie's own).
constexpr double temoins[] = {-0.357998918959666, 0.036785641195074};

struct essai {
    std::vector<double> c;
    bool resolu;
};

struct bord {
    double x;
    bool trouve;
};

// The largest divided differences of orders 1 … n on a grid, and around which grid points.
struct derivees_max {
    double gauche[4];
    double droite[4];
    double valeur[4];
};

// Where a failed piece is split, and whether its children lean on a singular end (−1 at the left,
// +1 at the right).
struct coupe {
    double x;
    int bout_gauche;
    int bout_droit;
    bool milieu;
};

class constructeur {
public:
    constructeur(std::function<double(double)> const& g, options_fonction const& o, double a, double b,
                 std::size_t intervalles)
        : f(g),
          reglages(o),
          debut(a),
          fin(b),
          largeur(2 * std::min(b / 2 - a / 2, DBL_MAX / 2)),
          prevus(intervalles) {}

    // f at x, counted, and its size taken into max|f|.
    double mesure(double x) {
        double const v = evalue(x);
        voit(v);
        return v;
    }

    // The pieces of [lo, hi], appended in order with the breakpoints between them.
    void intervalle(double lo, double hi, int bout) {
        if (etroit(lo, hi)) {
            double const x = ecart(lo, hi) >= 2 ? milieu_doubles(lo, hi) : lo;
            pieces.emplace_back(famille::tchebychev, std::vector<double>{evalue(x)}, lo, hi);
            return;
        }
        essai e = essaie(lo, hi, reglages.decoupage ? dernier_decoupe : dernier_entier, reglages.decoupage);
        if (e.resolu || !reglages.decoupage || !peut_couper()) {
            resolu = resolu && e.resolu;
            pieces.emplace_back(famille::tchebychev, std::move(e.c), lo, hi);
            return;
        }
        ++prevus;
        coupe const k = point_de_coupe(lo, hi, bout);
        double const valeur = mesure(k.x);
        std::size_t const premier_gauche = pieces.size();
        intervalle(lo, k.x, k.bout_gauche);
        std::size_t const dernier_gauche = pieces.size() - 1;
        points.push_back(k.x);
        valeurs.push_back(valeur);
        intervalle(k.x, hi, k.bout_droit);
        // Two single pieces on each side are the halves of [lo, hi], which failed.
        if (k.milieu && (dernier_gauche != premier_gauche || pieces.size() != dernier_gauche + 2)) {
            fusionne(dernier_gauche);
        }
    }

    std::vector<serie> pieces;
    std::vector<double> points;
    std::vector<double> valeurs;
    bool resolu = true;

private:
    double evalue(double x) {
        ++evaluations;
        return f(x);
    }

    void voit(double v) {
        if (std::isfinite(v)) {
            echelle = std::max(echelle, std::abs(v));
        }
    }

    bool peut_couper() const {
        return prevus + 1 <= static_cast<std::size_t>(std::max(reglages.morceaux_max, 1)) &&
               evaluations < reglages.evaluations_max;
    }

    // Where a piece of [lo, hi] samples f: at a and b themselves, one ulp inside every other end.
    double gauche_de(double lo, double hi) const { return lo == debut ? lo : std::nextafter(lo, hi); }
    double droite_de(double lo, double hi) const { return hi == fin ? hi : std::nextafter(hi, lo); }

    // The sampling of serie::approxime on [lo, hi], with fonction's own test of resolution at each
    // size and, while splitting, an early stop where the coefficients decay too slowly to resolve.
    essai essaie(double lo, double hi, std::size_t dernier, bool abandon) {
        double const gauche = gauche_de(lo, hi);
        double const droite = droite_de(lo, hi);
        std::vector<double> valeurs_n;
        for (std::size_t N = premier;; N *= 2) {
            std::vector<double> x = detail::points_extremes(lo, hi, N);
            x.front() = gauche;
            x.back() = droite;
            std::vector<double> v(N + 1);
            bool fini = true;
            double plus_grand = 0;
            for (std::size_t j = 0; j <= N; ++j) {
                v[j] = N != premier && j % 2 == 0 ? valeurs_n[j / 2] : evalue(x[j]);
                if (std::isfinite(v[j])) {
                    plus_grand = std::max(plus_grand, std::abs(v[j]));
                } else {
                    fini = false;
                }
            }
            valeurs_n = std::move(v);
            voit(plus_grand);
            std::vector<double> c = detail::coefficients_extremes(valeurs_n);
            if (!fini) {
                return {std::move(c), false};
            }
            if (accepte(c, plus_grand, lo, hi)) {
                return {std::move(c), true};
            }
            if (N >= dernier || (abandon && sans_espoir(c))) {
                return {std::move(c), false};
            }
        }
    }

    // The plateau rule at the tolerance (brought to the piece's own scale) and every dropped
    // coefficient at most tolerance·max|f| (plus f's own rounding, where a tail of noise asks for
    // it), then the sample test; c is chopped when they hold.
    bool accepte(std::vector<double>& c, double plus_grand, double lo, double hi) {
        double const tol = reglages.tolerance;
        double const grandeur = std::max(echelle, plus_grand);
        double const relative =
            plus_grand > 0 ? std::min(1.0, tol * std::max(1.0, grandeur / plus_grand)) : 1.0;
        std::size_t const garde = detail::coupure(c, relative);
        if (garde >= c.size()) {
            return false;
        }
        auto const queue_sous = [&](double seuil) {
            return std::all_of(c.begin() + static_cast<std::ptrdiff_t>(garde), c.end(),
                               [&](double v) { return std::abs(v) <= seuil; });
        };
        if (!queue_sous(tol * grandeur) && !queue_sous(tol * grandeur + bruit(lo, hi))) {
            return false;
        }
        serie const s(famille::tchebychev,
                      std::vector<double>(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(garde)), lo, hi);
        for (double const t : temoins) {
            double const x = detail::image_intervalle(lo, hi, t);
            if (!(std::abs(evalue(x) - s(x)) <= std::sqrt(relative) * plus_grand)) {
                return false;
            }
        }
        c.resize(garde);
        return true;
    }

    // f's own rounding on [lo, hi]: the second difference f(x − h) − 2f(x) + f(x + h) over
    // h = 1031 ulps, where the true function's change is far below rounding and the arguments'
    // rounding errors are uncorrelated (over one ulp, 250x rounds alike three times and the
    // difference vanishes while 250x itself is off by 125 ulps of x). Eight points across the
    // piece, the second largest kept, so that one point near an edge does not count; measured
    // once per piece, and only when a tail above the tolerance asks for it.
    double bruit(double lo, double hi) {
        if (bruit_de.first != lo || bruit_de.second != hi) {
            bruit_de = {lo, hi};
            double const h =
                std::min(1031 * ulp(std::max(std::abs(lo), std::abs(hi))), (hi / 2 - lo / 2) / 32);
            std::vector<double> d;
            for (int i = 0; i < 8; ++i) {
                double const t = -0.95 + 1.9 * (i + 0.3719) / 8;
                double const x = detail::image_intervalle(lo, hi, t);
                double const d2 = evalue(std::max(x - h, gauche_de(lo, hi))) - 2 * evalue(x) +
                                  evalue(std::min(x + h, droite_de(lo, hi)));
                d.push_back(std::isfinite(d2) ? std::abs(d2) : 0.0);
            }
            std::sort(d.begin(), d.end());
            niveau_bruit = d[d.size() - 2];
        }
        return niveau_bruit;
    }

    // Algebraic decay k^(−p), the mark of an edge inside the piece, over the last two octaves,
    // extrapolated to degree 200 (where a plateau must begin for 257 samples to chop): far above
    // the tolerance, 257 samples would not resolve it either. Geometric decay speeds up from one
    // octave to the next and is never stopped.
    bool sans_espoir(std::vector<double> const& c) const {
        std::size_t const N = c.size() - 1;
        if (N < 32) {
            return false;
        }
        auto enveloppe = [&](std::size_t k) {
            double m = 0;
            for (std::size_t j = k; j <= N; ++j) {
                m = std::max(m, std::abs(c[j]));
            }
            return m;
        };
        double const e0 = enveloppe(N / 4);
        double const e1 = enveloppe(N / 2);
        double const e2 = enveloppe(N - 1);
        if (!(e2 > 0)) {
            return false;
        }
        double const r1 = e0 / e1;
        double const r2 = e1 / e2;
        if (!(r1 >= 1.5 && r2 >= 1.5) || r2 > 1.5 * r1) {
            return false;
        }
        double const prevu = e2 * std::pow(static_cast<double>(N - 1) / 200.0, std::log2(r2));
        return prevu > 100 * reglages.tolerance * echelle;
    }

    coupe point_de_coupe(double lo, double hi, int bout) {
        double const quart = (hi / 2 - lo / 2) / 32;  // a sixty-fourth of the width
        auto dedans = [&](double x) { return x > lo && x < hi ? x : milieu_doubles(lo, hi); };
        if (bout < 0) {
            return {dedans(lo + quart), -1, 0, false};
        }
        if (bout > 0) {
            return {dedans(hi - quart), 0, 1, false};
        }
        // An edge within a sixty-fourth of an end is taken for a singularity at that end, or just
        // beyond it (x·log|x| seen from [−1, −10⁻⁴]): the piece is split toward that end, and the
        // splits go on toward it until the pieces resolve or an edge stands clear of their ends.
        bord const b = detecte(lo, hi);
        if (b.trouve) {
            bool const pres_gauche = b.x / 2 - lo / 2 < quart / 2;
            bool const pres_droite = hi / 2 - b.x / 2 < quart / 2;
            if (!pres_gauche && !pres_droite) {
                return {b.x, 0, 0, false};
            }
            if (pres_gauche) {
                return {dedans(lo + quart), -1, 0, false};
            }
            return {dedans(hi - quart), 0, 1, false};
        }
        return {dedans(lo / 2 + hi / 2), 0, 0, true};
    }

    // Chebfun's detectEdge: the largest divided differences of orders 1 … 4 on 50 points, then on
    // 15 points around the largest of the highest order that still grows as the grid refines (an
    // edge in the (j−1)th derivative makes the jth grow like the inverse of the spacing). A jump
    // of f or of f' goes to bisection once the interval is below 10⁻³ of [a, b]; a higher edge is
    // followed down to the rounding of its abscissa.
    bord detecte(double lo, double hi) {
        double const g0 = gauche_de(lo, hi);
        double const d0 = droite_de(lo, hi);
        auto dedans = [&](double x) { return std::clamp(x, g0, d0); };
        int ordre = 4;
        derivees_max d = derivees(lo, hi, ordre, 50, dedans);
        double g = d.gauche[3];
        double dr = d.droite[3];
        while (std::isfinite(d.valeur[ordre - 1]) && dr > g &&
               dr - g > eps * std::max(std::abs(g), std::abs(dr))) {
            derivees_max const avant = d;
            d = derivees(g, dr, ordre, 15, dedans);
            int j = 0;
            while (j < ordre && !(d.valeur[j] > (4.5 - j) * avant.valeur[j] &&
                                  d.valeur[j] > 10 * echelle / std::pow(largeur, j + 1))) {
                ++j;
            }
            if (j == ordre) {
                return {nan, false};
            }
            ordre = j + 1;
            if (ordre <= 2 && d.droite[j] - d.gauche[j] < 1e-3 * largeur) {
                double const l = dedans(d.gauche[j]);
                double const r = dedans(d.droite[j]);
                return {ordre == 1 ? saut(l, r, dedans) : coude(l, r), true};
            }
            g = d.gauche[j];
            dr = d.droite[j];
        }
        return {dedans(g / 2 + dr / 2), true};
    }

    template <class Dedans>
    derivees_max derivees(double lo, double hi, int ordre, int n, Dedans const& dedans) {
        std::vector<double> x(static_cast<std::size_t>(n));
        std::vector<double> y(x.size());
        double const demi = hi / 2 - lo / 2;
        for (std::size_t i = 0; i < x.size(); ++i) {
            double const t = 2.0 * static_cast<double>(i) / static_cast<double>(n - 1);
            x[i] = i + 1 == x.size() ? hi : std::min(lo + t * demi, hi);
            y[i] = mesure(dedans(x[i]));
        }
        double const pas = 2 * demi / (n - 1);
        derivees_max d{};
        std::size_t taille = x.size();
        for (int j = 0; j < ordre; ++j) {
            --taille;
            std::size_t plus = 0;
            double m = -1;
            for (std::size_t i = 0; i < taille; ++i) {
                y[i] = (y[i + 1] - y[i]) / pas;
                if (std::abs(y[i]) > m) {
                    m = std::abs(y[i]);
                    plus = i;
                }
            }
            // Two steps around the largest difference, as Chebfun; at an end of the grid, up to that
            // end, so that an edge there stays inside. Order 2, whose edges go to bisection, keeps
            // its whole stencil.
            auto const centre = [&](std::size_t k) {
                return x[k] / 2 + x[k + static_cast<std::size_t>(j) + 1] / 2;
            };
            d.valeur[j] = std::max(m, 0.0);
            if (j == 1) {
                d.gauche[j] = x[plus];
                d.droite[j] = x[plus + 2];
            } else {
                d.gauche[j] = plus == 0 ? x.front() : centre(plus - 1);
                d.droite[j] = plus + 1 == taille ? x.back() : centre(plus + 1);
            }
        }
        return d;
    }

    // A jump of f in [l, r]: the half with the larger change, down to adjacent doubles; the edge is
    // the one of them across which f jumps the most (an isolated value, as sign at 0, is its own
    // breakpoint).
    template <class Dedans>
    double saut(double l, double r, Dedans const& dedans) {
        double fl = mesure(l);
        double fr = mesure(r);
        while (ecart(l, r) > 1) {
            double const m = milieu_doubles(l, r);
            double const fm = mesure(m);
            if (std::abs(fm - fl) >= std::abs(fr - fm)) {
                r = m;
                fr = fm;
            } else {
                l = m;
                fl = fm;
            }
        }
        double const avant = mesure(dedans(std::nextafter(l, -INFINITY)));
        double const apres = mesure(dedans(std::nextafter(r, INFINITY)));
        return std::abs(avant - fr) > std::abs(fl - apres) ? l : r;
    }

    // A jump of f' in [l, r]: of the change of slope inside the left half, inside the right half
    // and across the middle, the largest says where it lies; each step halves [l, r] in doubles,
    // down to the one double between two.
    double coude(double l, double r) {
        double m = milieu_doubles(l, r);
        double fl = mesure(l);
        double fm = mesure(m);
        double fr = mesure(r);
        auto pente = [](double x0, double y0, double x1, double y1) {
            return x1 > x0 ? (y1 - y0) / (x1 - x0) : 0.0;
        };
        while (ecart(l, r) > 2) {
            double const q1 = milieu_doubles(l, m);
            double const q2 = milieu_doubles(m, r);
            double const f1 = q1 > l && q1 < m ? mesure(q1) : fl;
            double const f2 = q2 > m && q2 < r ? mesure(q2) : fr;
            double const s_l1 = pente(l, fl, q1, f1);
            double const s_1m = pente(q1, f1, m, fm);
            double const s_m2 = pente(m, fm, q2, f2);
            double const s_2r = pente(q2, f2, r, fr);
            double const a1 = std::abs(s_1m - s_l1);
            double const a2 = std::abs(s_2r - s_m2);
            double const am = std::abs(s_m2 - s_1m);
            if (a1 > am && a1 >= a2) {
                r = m;
                fr = fm;
                m = q1;
                fm = f1;
            } else if (a2 > am && a2 > a1) {
                l = m;
                fl = fm;
                m = q2;
                fm = f2;
            } else {
                l = q1;
                fl = f1;
                r = q2;
                fr = f2;
            }
            if (!(l < m && m < r)) {
                break;
            }
        }
        return m;
    }

    // Pieces i and i + 1 as one series, when one resolves them with no more coefficients than the
    // two together.
    void fusionne(std::size_t i) {
        if (!peut_couper()) {
            return;
        }
        serie const& gauche = pieces[i];
        serie const& droite = pieces[i + 1];
        essai e = essaie(gauche.debut(), droite.fin(), dernier_decoupe, true);
        if (!e.resolu || e.c.size() > gauche.coefficients().size() + droite.coefficients().size()) {
            return;
        }
        pieces[i] = serie(famille::tchebychev, std::move(e.c), gauche.debut(), droite.fin());
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        valeurs.erase(valeurs.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        --prevus;
    }

    std::function<double(double)> const& f;
    options_fonction const& reglages;
    double debut;
    double fin;
    double largeur;      // b − a, DBL_MAX beyond
    std::size_t prevus;  // the pieces made and those still to be made
    long evaluations = 0;
    double echelle = 0;  // max|f| over the values seen so far
    std::pair<double, double> bruit_de{nan, nan};
    double niveau_bruit = 0;
};

bool nulle(serie const& s) {
    return std::all_of(s.coefficients().begin(), s.coefficients().end(), [](double v) { return v == 0.0; });
}

// A bound of max|s|: Σ|c_k|.
double borne(serie const& s) {
    double total = 0;
    for (double const v : s.coefficients()) {
        total += std::abs(v);
    }
    return total;
}

}  // namespace

fonction::fonction(std::vector<serie> morceaux, std::vector<double> ruptures, std::vector<double> v,
                   bool converge, options o)
    : pieces(std::move(morceaux)),
      points(std::move(ruptures)),
      valeurs(std::move(v)),
      convergee(converge),
      reglages(o) {}

void fonction::verifie_intervalle(double a, double b) {
    if (!(std::isfinite(a) && std::isfinite(b) && a < b)) {
        fatal(message_intervalle);
    }
}

fonction fonction::construction(std::function<double(double)> const& f, std::span<double const> ruptures,
                                options const& o) {
    if (ruptures.size() < 2) {
        fatal(message_intervalle);
    }
    for (std::size_t k = 0; k < ruptures.size(); ++k) {
        if (!std::isfinite(ruptures[k]) || (k > 0 && !(ruptures[k - 1] < ruptures[k]))) {
            fatal(message_ruptures);
        }
    }
    if (!(o.tolerance >= 0)) {
        fatal(message_tolerance_negative);
    }
    constructeur c(f, o, ruptures.front(), ruptures.back(), ruptures.size() - 1);
    c.points.push_back(ruptures.front());
    c.valeurs.push_back(c.mesure(ruptures.front()));
    for (std::size_t k = 0; k + 1 < ruptures.size(); ++k) {
        c.intervalle(ruptures[k], ruptures[k + 1], 0);
        c.points.push_back(ruptures[k + 1]);
        c.valeurs.push_back(c.mesure(ruptures[k + 1]));
    }
    return fonction(std::move(c.pieces), std::move(c.points), std::move(c.valeurs), c.resolu, o);
}

// The piece whose interval holds x (points[k] ≤ x < points[k + 1]); the last breakpoint for b.
// A few breakpoints are counted without a branch (random points would mispredict the search's
// every step), more by binary search.
std::size_t fonction::morceau_de(double x) const {
    constexpr std::size_t compte_direct = 16;
    if (points.size() <= compte_direct) {
        std::size_t k = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            k += static_cast<std::size_t>(x >= points[i]);
        }
        return k;
    }
    auto const apres = std::upper_bound(points.begin(), points.end(), x);
    return static_cast<std::size_t>(apres - points.begin()) - 1;
}

namespace {

// Both results formed and one kept, so that the compiler may choose without a branch: with random
// points the pieces alternate, and a branch on which map applies would be mispredicted.
double fenetre_morceau(serie const& s, double x) {
    double const a = s.debut();
    double const b = s.fin();
    double const demi = b / 2.0 - a / 2.0;
    double const depuis_a = x / 2.0 - a / 2.0;
    double const t = (depuis_a - (b / 2.0 - x / 2.0)) / demi;
    bool const identite = (a == -1.0) & (b == 1.0);
    return identite ? x : t;
}

}  // namespace

double fonction::valeur(double x) const {
    if (!(x >= points.front() && x <= points.back())) {
        return nan;
    }
    std::size_t const k = morceau_de(x);
    if (x == points[k]) {
        return valeurs[k];
    }
    serie const& s = pieces[k];
    return detail::clenshaw_tchebychev(s.coefficients().data(), s.degre(), fenetre_morceau(s, x));
}

double fonction::operator()(double x) const {
    return valeur(x);
}

// The scalar steps of valeur() in separate passes over a block of points (which piece, the map
// onto [−1, 1], the sum), each without calls or branches to mispredict, so that the divisions of
// the maps overlap: the same operations, the same bits.
void fonction::evalue(std::span<double const> x, std::span<double> y) const {
    if (x.size() != y.size()) {
        fatal(message_tailles);
    }
    std::size_t const m = pieces.size();
    std::vector<double> gauche(m), droite(m), demi(m);
    std::vector<char> identite(m);
    for (std::size_t k = 0; k < m; ++k) {
        gauche[k] = pieces[k].debut() / 2.0;
        droite[k] = pieces[k].fin() / 2.0;
        demi[k] = droite[k] - gauche[k];
        identite[k] = pieces[k].debut() == -1.0 && pieces[k].fin() == 1.0;
    }
    constexpr std::size_t bloc = 256;
    // Each value is its own, so pieces of points fixed by the count alone give the same bits on
    // any number of threads.
    detail::en_parallele(x.size(), 16 * bloc, [&](std::size_t debut, std::size_t fin) {
        std::size_t quel[bloc];
        double t[bloc];
        for (std::size_t premier_point = debut; premier_point < fin; premier_point += bloc) {
            std::size_t const n = std::min(bloc, fin - premier_point);
            double const* const xb = x.data() + premier_point;
            double* const yb = y.data() + premier_point;
            for (std::size_t j = 0; j < n; ++j) {
                double const v = xb[j];
                // Outside [a, b] (or NaN) the first piece is read, and the result replaced below.
                quel[j] = v >= points.front() && v <= points.back() ? morceau_de(v) : 0;
                quel[j] = std::min(quel[j], m - 1);
            }
            for (std::size_t j = 0; j < n; ++j) {
                std::size_t const k = quel[j];
                double const v = xb[j];
                double const depuis_a = v / 2.0 - gauche[k];
                double const general = (depuis_a - (droite[k] - v / 2.0)) / demi[k];
                t[j] = identite[k] ? v : general;
            }
            for (std::size_t j = 0; j < n; ++j) {
                serie const& s = pieces[quel[j]];
                yb[j] = detail::clenshaw_tchebychev(s.coefficients().data(), s.degre(), t[j]);
            }
            for (std::size_t j = 0; j < n; ++j) {
                double const v = xb[j];
                if (!(v >= points.front() && v <= points.back())) {
                    yb[j] = nan;
                } else if (std::size_t const k = morceau_de(v); v == points[k]) {
                    yb[j] = valeurs[k];
                }
            }
        }
    });
}

std::vector<double> fonction::evalue(std::span<double const> x) const {
    std::vector<double> y(x.size());
    evalue(x, std::span<double>(y));
    return y;
}

fonction fonction::derivative() const {
    std::vector<serie> d;
    for (serie const& s : pieces) {
        d.push_back(s.derivative());
    }
    std::vector<double> v(points.size());
    v.front() = d.front()(points.front());
    v.back() = d.back()(points.back());
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
        v[k] = d[k - 1](points[k]) / 2 + d[k](points[k]) / 2;
    }
    return fonction(std::move(d), points, std::move(v), convergee, reglages);
}

fonction fonction::primitive() const {
    std::vector<serie> p;
    std::vector<double> v;
    double somme = 0;
    for (serie const& s : pieces) {
        v.push_back(somme);
        p.push_back(s.primitive() + serie(famille::tchebychev, {somme}, s.debut(), s.fin()));
        somme = somme + s.integral();
    }
    v.push_back(somme);
    return fonction(std::move(p), points, std::move(v), convergee, reglages);
}

double fonction::integral() const {
    double somme = 0;
    for (serie const& s : pieces) {
        somme = somme + s.integral();
    }
    return somme;
}

void fonction::verifie_meme_intervalle(fonction const& g) const {
    if (debut() != g.debut() || fin() != g.fin()) {
        fatal(message_meme_base);
    }
}

// h built again on the union of the breakpoints of f, of g and the new ones (inside (a, b)), all
// kept, with the larger tolerance and caps of the two.
fonction fonction::combine(fonction const& g, std::vector<double> nouvelles,
                           std::function<double(double, double)> const& op) const {
    verifie_meme_intervalle(g);
    std::vector<double> r = points;
    r.insert(r.end(), g.points.begin(), g.points.end());
    for (double const x : nouvelles) {
        if (x > debut() && x < fin()) {
            r.push_back(x);
        }
    }
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    options o = reglages;
    o.tolerance = std::max(reglages.tolerance, g.reglages.tolerance);
    o.morceaux_max = std::max(reglages.morceaux_max, g.reglages.morceaux_max);
    o.evaluations_max = std::max(reglages.evaluations_max, g.reglages.evaluations_max);
    fonction const& f = *this;
    return construction([&](double x) { return op(f(x), g(x)); }, r, o);
}

fonction fonction::operator+(fonction const& g) const {
    return combine(g, {}, [](double u, double v) { return u + v; });
}

fonction fonction::operator-(fonction const& g) const {
    return combine(g, {}, [](double u, double v) { return u - v; });
}

fonction fonction::operator*(fonction const& g) const {
    return combine(g, {}, [](double u, double v) { return u * v; });
}

fonction fonction::operator+(double s) const {
    return combine(*this, {}, [s](double u, double) { return u + s; });
}

fonction fonction::operator-(double s) const {
    return combine(*this, {}, [s](double u, double) { return u - s; });
}

fonction fonction::operator*(double s) const {
    std::vector<serie> p;
    for (serie const& m : pieces) {
        p.push_back(m * s);
    }
    std::vector<double> v = valeurs;
    for (double& x : v) {
        x = x * s;
    }
    return fonction(std::move(p), points, std::move(v), convergee, reglages);
}

fonction fonction::operator-() const {
    std::vector<serie> p;
    for (serie const& m : pieces) {
        p.push_back(-m);
    }
    std::vector<double> v = valeurs;
    for (double& x : v) {
        x = -x;
    }
    return fonction(std::move(p), points, std::move(v), convergee, reglages);
}

namespace {

// Every real root of f: those of its pieces away from their ends and the breakpoints where f is
// within rounding of zero. The zero function has none here.
std::vector<double> zeros(fonction const& f) {
    auto const pieces = f.morceaux();
    auto const points = f.ruptures();
    auto const valeurs = f.valeurs_aux_ruptures();
    double echelle = 0;
    for (double const v : valeurs) {
        if (std::isfinite(v)) {
            echelle = std::max(echelle, std::abs(v));
        }
    }
    for (serie const& s : pieces) {
        echelle = std::max(echelle, borne(s));
    }
    std::vector<double> r;
    for (serie const& s : pieces) {
        if (nulle(s)) {
            continue;
        }
        double const pres = 8 * eps * (s.fin() - s.debut());
        for (double const x : s.racines()) {
            if (x - s.debut() > pres && s.fin() - x > pres) {
                r.push_back(x);
            }
        }
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (std::abs(valeurs[k]) <= 8 * eps * echelle) {
            r.push_back(points[k]);
        }
    }
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

}  // namespace

fonction fonction::abs() const {
    return combine(*this, zeros(*this), [](double u, double) { return std::abs(u); });
}

fonction max(fonction const& f, fonction const& g) {
    return f.combine(g, zeros(f - g), [](double u, double v) { return std::max(u, v); });
}

fonction min(fonction const& f, fonction const& g) {
    return f.combine(g, zeros(f - g), [](double u, double v) { return std::min(u, v); });
}

std::vector<double> fonction::racines() const {
    if (std::all_of(pieces.begin(), pieces.end(), nulle) &&
        std::all_of(valeurs.begin(), valeurs.end(), [](double v) { return v == 0.0; })) {
        fatal(message_racines_nul);
    }
    return zeros(*this);
}

fonction::extremum fonction::extreme(bool plus_grand) const {
    extremum meilleur{nan, nan};
    auto voit = [&](double v, double x) {
        bool const mieux = plus_grand ? v > meilleur.valeur : v < meilleur.valeur;
        if (std::isfinite(v) &&
            (!std::isfinite(meilleur.valeur) || mieux || (v == meilleur.valeur && x < meilleur.abscisse))) {
            meilleur = {v, x};
        }
    };
    for (std::size_t k = 0; k < points.size(); ++k) {
        voit(valeurs[k], points[k]);
    }
    for (serie const& s : pieces) {
        voit(s(s.debut()), s.debut());
        voit(s(s.fin()), s.fin());
        serie const d = s.derivative();
        if (!nulle(d)) {
            for (double const x : d.racines()) {
                voit(s(x), x);
            }
        }
    }
    return meilleur;
}

fonction::extremum fonction::maximum() const {
    return extreme(true);
}

fonction::extremum fonction::minimum() const {
    return extreme(false);
}

double fonction::norme_inf() const {
    return std::max(std::abs(maximum().valeur), std::abs(minimum().valeur));
}

double fonction::norme2() const {
    double somme = 0;
    for (serie const& s : pieces) {
        somme = somme + (s * s).integral();
    }
    return std::sqrt(somme);
}

}  // namespace numerique
