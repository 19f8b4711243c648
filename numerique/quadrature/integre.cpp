#include "numerique/quadrature/integre.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "numerique/fatal.hpp"

namespace numerique::detail {

namespace {

constexpr double epsilon = std::numeric_limits<double>::epsilon();
constexpr double plus_petit = std::numeric_limits<double>::min();
constexpr double infini = std::numeric_limits<double>::infinity();

// A node x ≥ 0 of a symmetric Gauss–Kronrod rule, its Kronrod weight and its Gauss weight (0 at
// the Kronrod-only nodes), nodes descending, the centre last. From tests/data/kronrod_reference.py
// --cpp (mpmath at 60 digits); QUADPACK's qk15 and qk21 constants agree to their 33 digits.
struct noeud_kronrod {
    long double x;
    long double k;
    long double g;
};

constexpr std::array<noeud_kronrod, 8> kronrod_15 = {{
    {9.914553711208126392069e-1L, 0.02293532201052922496373L, 0.0L},
    {9.491079123427585245262e-1L, 0.0630920926299785532907L, 0.1294849661688696932706L},
    {8.648644233597690727897e-1L, 0.1047900103222501838399L, 0.0L},
    {7.415311855993944398639e-1L, 0.1406532597155259187452L, 0.2797053914892766679015L},
    {5.860872354676911302941e-1L, 0.1690047266392679028266L, 0.0L},
    {4.058451513773971669066e-1L, 0.1903505780647854099133L, 0.3818300505051189449504L},
    {2.077849550078984676007e-1L, 0.2044329400752988924142L, 0.0L},
    {0.0L, 0.209482141084727828013L, 0.4179591836734693877551L},
}};

constexpr std::array<noeud_kronrod, 11> kronrod_21 = {{
    {9.956571630258080807355e-1L, 0.01169463886737187427806L, 0.0L},
    {9.73906528517171720078e-1L, 0.03255816230796472747882L, 0.06667134430868813759357L},
    {9.301574913557082260012e-1L, 0.05475589657435199603138L, 0.0L},
    {8.650633666889845107321e-1L, 0.07503967481091995276704L, 0.1494513491505805931458L},
    {7.808177265864168970637e-1L, 0.09312545458369760553507L, 0.0L},
    {6.794095682990244062343e-1L, 0.1093871588022976418992L, 0.2190863625159820439955L},
    {5.62757134668604683339e-1L, 0.123491976262065851078L, 0.0L},
    {4.333953941292471907993e-1L, 0.1347092173114733259281L, 0.2692667193099963550912L},
    {2.943928627014601981311e-1L, 0.1427759385770600807971L, 0.0L},
    {1.488743389816312108848e-1L, 0.1477391049013384913748L, 0.2955242247147528701739L},
    {0.0L, 0.1494455540029169056649L, 0.0L},
}};

// How a piece's variable t reaches x: itself on a finite piece; x = borne ± 1/t for t ∈ (0, 1]
// on a tail towards +∞ or −∞ that starts at borne ± 1, beside the finite piece from borne; and f(x) + f(−x)
// at x = 1/t on the two tails of the whole line beyond ±1. An infinite end becomes t = 0, where doubles are
// dense, so that an algebraic decay (a singularity at t = 0) is extrapolated like one at a finite end; the
// finite end itself stays on a finite piece of length 1 beside the tail. QUADPACK maps the whole
// of [a, ∞) onto (0, 1] by x = a + (1 − t)/t, which puts a at t = 1, where t moves in steps of
// 1.1e-16, and leaves an end singularity at a unresolved.
enum class genre { fini, vers_plus, vers_moins, droite };

struct morceau {
    double a;
    double b;
    long double valeur;
    double erreur;
    double abs;  // ∫|f| and ∫|f − mean| by the Kronrod rule
    double asc;
    // A bound on the error made by sampling f at the doubles nearest the nodes (bruit).
    double bruit;
    int niveau;
    genre g;
    double borne;
    // Whether a, b is an end of the interval or a breakpoint, where f may be singular.
    bool bord_a = true;
    bool bord_b = true;
    // At an end: the change of value at the bisection that made the piece (0 for a first one).
    double changement = 0.0;
};

// The midpoint without overflow at the ends of the double range.
double milieu(double a, double b) {
    double const m = 0.5 * (a + b);
    return std::isfinite(m) ? m : 0.5 * a + 0.5 * b;
}

// The Kronrod weights in the ascending order of the nodes (the left side, the centre, the right
// side), made once, for the sampling bound below.
template <std::size_t N>
constexpr std::array<double, 2 * N - 1> poids_croissants(std::array<noeud_kronrod, N> const& table) {
    std::array<double, 2 * N - 1> w{};
    for (std::size_t i = 0; i < N; ++i) {
        w[i] = w[2 * (N - 1) - i] = static_cast<double>(table[i].k);
    }
    return w;
}

constexpr auto poids_15 = poids_croissants(kronrod_15);
constexpr auto poids_21 = poids_croissants(kronrod_21);

constexpr std::size_t points_max = kronrod_21.size() * 2 - 1;

// f is called at the double nearest each node, and (on an infinite piece) at an x rounded again:
// the rule integrates f at abscissae moved by up to half an ulp, which matters where f varies much
// within an ulp of x (a narrow peak far from 0, a fast oscillation far from 0). Each node's move
// in t, times f's slope there (from its neighbours' values) and its weight, bounds that node's
// share to first order; their sum is added to the piece's estimate. Their signs are random, so
// the bound is pessimistic by about the square root of the number of nodes, but no smaller
// multiple has stayed above the true errors measured. A bound needs no more than a few digits:
// it is made in double, from the abscissae in ascending order and each one's move.
double bruit(std::span<double const> poids, std::array<double, points_max> const& t,
             std::array<double, points_max> const& deplacement, std::array<double, points_max> const& v,
             double h, genre g, double borne) {
    std::size_t const fin = poids.size() - 1;
    double total = 0.0;
    for (std::size_t j = 0; j <= fin; ++j) {
        std::size_t const avant = j == 0 ? 0 : j - 1;
        std::size_t const apres = j == fin ? fin : j + 1;
        double const dt = t[apres] - t[avant];
        double d = deplacement[j];
        if (g != genre::fini) {
            // x = borne ± 1/t rounded twice, moved back into t by dt/dx = t².
            d += epsilon * (std::fabs(borne) + 2.0 / t[j]) * t[j] * t[j];
        }
        // Halved first, so that neighbours of opposite signs near the largest double do not
        // overflow their difference.
        if (dt != 0.0 && d != 0.0) {
            double const demi_dv = 0.5 * v[apres] - 0.5 * v[avant];
            total += poids[j] * std::fabs(demi_dv) * (2.0 * d / dt);
        }
    }
    total *= std::fabs(h);
    // NaN only from values that are not finite, which stop the integration on their own.
    return std::isnan(total) ? 0.0 : total;
}

class integrateur {
public:
    explicit integrateur(integrande f) : f_(f) {}

    // One Gauss–Kronrod rule on [a, b] of the variable t: the Kronrod value and QUADPACK's error
    // estimate. The sums are kept in long double so that their own rounding stays far below the
    // floor put on the estimate.
    morceau regle(double a, double b, int niveau, genre g, double borne, bool bord_a, bool bord_b) {
        bool const fini = g == genre::fini;
        long double const c =
            fini ? static_cast<long double>(milieu(a, b)) : 0.5L * (static_cast<long double>(a) + b);
        long double const h = fini ? static_cast<long double>(b) / 2 - static_cast<long double>(a) / 2
                                   : 0.5L * (static_cast<long double>(b) - a);
        auto const& table =
            fini ? std::span<noeud_kronrod const>(kronrod_21) : std::span<noeud_kronrod const>(kronrod_15);
        std::span<double const> const poids =
            fini ? std::span<double const>(poids_21) : std::span<double const>(poids_15);
        std::size_t const n = table.size() - 1;
        std::size_t const dernier = 2 * n;
        // The abscissae in ascending order, each one's distance to its exact node, and the values
        // there; f is called on the pairs c − h·x, c + h·x first and at the centre last. Every entry
        // up to dernier is written before it is read.
        std::array<double, points_max> t;
        std::array<double, points_max> deplacement;
        // The values are doubles but on the whole line, where f(x) + f(−x) is kept in long double.
        std::array<double, points_max> vd;
        std::array<long double, points_max> vl;
        auto const place = [&](std::size_t j, long double exact) {
            t[j] = static_cast<double>(exact);
            deplacement[j] = static_cast<double>(std::fabs(t[j] - exact));
        };
        for (std::size_t i = 0; i < n; ++i) {
            place(i, c - h * table[i].x);
            place(dernier - i, c + h * table[i].x);
        }
        place(n, c);
        // A finite piece, the common case, calls f without the change of variable's switch.
        auto const remplit = [&](auto& v, auto valeur) {
            for (std::size_t i = 0; i < n; ++i) {
                v[i] = valeur(t[i]);
                v[dernier - i] = valeur(t[dernier - i]);
            }
            v[n] = valeur(t[n]);
        };
        if (fini) {
            remplit(vd, [&](double x) { return appel(x); });
        } else if (g != genre::droite) {
            remplit(vd, [&](double x) { return static_cast<double>(en(x, g, borne)); });
        } else {
            remplit(vl, [&](double x) { return en(x, g, borne); });
            for (std::size_t j = 0; j <= dernier; ++j) {
                vd[j] = static_cast<double>(vl[j]);
            }
        }
        // The sums in long double, in the same order whatever the values' type.
        auto const sommes = [&](auto const& v) {
            long double k = table[n].k * v[n];
            long double gauss = table[n].g * v[n];
            for (std::size_t i = 0; i < n; ++i) {
                long double const paire = static_cast<long double>(v[i]) + v[dernier - i];
                k += table[i].k * paire;
                gauss += table[i].g * paire;
            }
            return std::array<long double, 2>{k, gauss};
        };
        auto const [k, gauss] = g == genre::droite ? sommes(vl) : sommes(vd);
        // ∫|f| and ∫|f − mean| are estimates' scales: a few digits suffice, in double.
        double const moyenne = static_cast<double>(k / 2);
        double abs = 0.0;
        double asc = 0.0;
        for (std::size_t j = 0; j <= dernier; ++j) {
            abs += poids[j] * std::fabs(vd[j]);
            asc += poids[j] * std::fabs(vd[j] - moyenne);
        }
        double const dh = static_cast<double>(std::fabs(h));
        double const resabs = abs * dh;
        double const resasc = asc * dh;
        morceau m{a,
                  b,
                  k * h,
                  0.0,
                  resabs,
                  resasc,
                  bruit(poids, t, deplacement, vd, static_cast<double>(h), g, borne),
                  niveau,
                  g,
                  borne,
                  bord_a,
                  bord_b};
        double const ecart = static_cast<double>(std::fabs((k - gauss) * h));
        double err = ecart;
        if (resasc != 0.0 && err != 0.0) {
            // QUADPACK's (200·|K − G|/∫|f − mean|)^1.5, without pow's cost.
            double const rapport = 200.0 * err / resasc;
            err = resasc * std::min(1.0, rapport * std::sqrt(rapport));
        }
        // QUADPACK's power 1.5 supposes f smooth enough for the Kronrod rule to be far better than
        // the Gauss one. Against an end where f is x^α with α not an integer it is better by only
        // (10/21)^(2α + 2): about 30 times for α = 1.37, where the power had made the estimate ten
        // times too small. At an end the estimate keeps half of |K − G|.
        if (bord_a || bord_b) {
            err = std::max(err, 16.0 * ecart);
        }
        // f's own rounding and that of the abscissae, which no rule can see: a few units of the
        // last place of ∫|f| over the piece (QUADPACK takes 50, which would bar the default tolerance
        // from any f whose ∫|f| exceeds |∫f|).
        if (resabs > plus_petit / (50.0 * epsilon)) {
            err = std::max(2.0 * epsilon * resabs, err);
        }
        m.erreur = err;
        if (!std::isfinite(static_cast<double>(m.valeur)) || !std::isfinite(err)) {
            non_fini_ = true;
        }
        return m;
    }

    long evaluations() const { return evaluations_; }
    bool non_fini() const { return non_fini_; }

private:
    // f at the x of t, divided by dx/dt for an infinite piece.
    long double en(double t, genre g, double borne) {
        switch (g) {
            case genre::fini:
                return appel(t);
            case genre::vers_plus:
                return appel(borne + 1.0 / t) / t / t;
            case genre::vers_moins:
                return appel(borne - 1.0 / t) / t / t;
            case genre::droite: {
                double const x = 1.0 / t;
                return (static_cast<long double>(appel(x)) + appel(-x)) / t / t;
            }
        }
        return 0.0L;
    }

    double appel(double x) {
        ++evaluations_;
        return f_(x);
    }

    integrande f_;
    long evaluations_ = 0;
    bool non_fini_ = false;
};

// Wynn's ε-algorithm on the sums, QUADPACK's qelg: the table holds the last elements of the lowest
// diagonal; each new sum adds one, and the best extrapolant with an error from the last three.
// QUADPACK trusts the ε-algorithm's estimate (the spread of its last three extrapolants) as it
// is, with a floor of 5 ulps of the result. On end singularities x^α·log x the extrapolants can
// agree with each other at a value off by 30 ulps (α = −0.57) to a few hundred (α near −0.9), the
// error terms n·λⁿ of such sums being beyond what the ε-algorithm removes: the spread is doubled
// and the floor raised to 40 ulps, which covers every case measured with α ≥ −0.85.
constexpr double marge_wynn = 2.0;
constexpr double plancher_extrapolation = 40.0;

class epsilon_wynn {
    // QUADPACK's overflow mark: finite, so that differences with it stay comparisons of numbers.
    static constexpr double grand = std::numeric_limits<double>::max();

public:
    // Adds the sum s; returns the extrapolant and its error estimate (the largest double while there
    // are too few).
    std::pair<double, double> ajoute(double s) {
        table_[at(n_++)] = s;
        double resultat = table_[at(n_ - 1)];
        double abserr = grand;
        ++appels_;
        if (n_ < 3) {
            return {resultat, std::max(abserr, 5.0 * epsilon * std::fabs(resultat))};
        }
        int const limexp = 50;
        table_[at(n_ + 1)] = table_[at(n_ - 1)];
        int const nouveaux = (n_ - 1) / 2;
        table_[at(n_ - 1)] = grand;
        int const num = n_;
        int k1 = n_;
        for (int i = 1; i <= nouveaux; ++i) {
            int const k2 = k1 - 1;
            int const k3 = k1 - 2;
            double res = table_[at(k1 + 1)];
            double const e0 = table_[at(k3 - 1)];
            double const e1 = table_[at(k2 - 1)];
            double const e2 = res;
            double const e1abs = std::fabs(e1);
            double const delta2 = e2 - e1;
            double const err2 = std::fabs(delta2);
            double const tol2 = std::max(std::fabs(e2), e1abs) * epsilon;
            double const delta3 = e1 - e0;
            double const err3 = std::fabs(delta3);
            double const tol3 = std::max(e1abs, std::fabs(e0)) * epsilon;
            if (err2 <= tol2 && err3 <= tol3) {
                // The last three elements agree to rounding: the sequence has converged.
                return {res, std::max(err2 + err3, 5.0 * epsilon * std::fabs(res))};
            }
            double const e3 = table_[at(k1 - 1)];
            table_[at(k1 - 1)] = e1;
            double const delta1 = e1 - e3;
            double const err1 = std::fabs(delta1);
            double const tol1 = std::max(e1abs, std::fabs(e3)) * epsilon;
            if (err1 <= tol1 || err2 <= tol2 || err3 <= tol3) {
                n_ = i + i - 1;
                break;
            }
            double const ss = 1.0 / delta1 + 1.0 / delta2 - 1.0 / delta3;
            if (std::fabs(ss * e1) <= 1e-4) {
                // Irregular: the table stops at this diagonal.
                n_ = i + i - 1;
                break;
            }
            res = e1 + 1.0 / ss;
            table_[at(k1 - 1)] = res;
            k1 -= 2;
            double const erreur = err2 + std::fabs(res - e2) + err3;
            if (erreur <= abserr) {
                abserr = erreur;
                resultat = res;
            }
        }
        if (n_ == limexp) {
            n_ = 2 * (limexp / 2) - 1;
        }
        int ib = num % 2 == 0 ? 2 : 1;
        for (int i = 1; i <= nouveaux + 1; ++i) {
            table_[at(ib - 1)] = table_[at(ib + 1)];
            ib += 2;
        }
        if (num != n_) {
            int indx = num - n_ + 1;
            for (int i = 1; i <= n_; ++i) {
                table_[at(i - 1)] = table_[at(indx - 1)];
                ++indx;
            }
        }
        if (appels_ < 4) {
            derniers_[at(appels_ - 1)] = resultat;
            abserr = grand;
        } else {
            abserr = marge_wynn * (std::fabs(resultat - derniers_[2]) + std::fabs(resultat - derniers_[1]) +
                                   std::fabs(resultat - derniers_[0]));
            derniers_[0] = derniers_[1];
            derniers_[1] = derniers_[2];
            derniers_[2] = resultat;
        }
        return {resultat, std::max(abserr, 5.0 * epsilon * std::fabs(resultat))};
    }

    int taille() const { return n_; }

private:
    static std::size_t at(int k) { return static_cast<std::size_t>(k); }

public:
private:
    std::array<double, 52> table_{};
    std::array<double, 3> derniers_{};
    int n_ = 0;
    int appels_ = 0;
};

void verifie(std::span<double const> ruptures, options_integration const& o) {
    if (ruptures.size() < 2) {
        fatal(message_intervalle);
    }
    for (std::size_t i = 0; i < ruptures.size(); ++i) {
        bool const bout = i == 0 || i + 1 == ruptures.size();
        if (std::isnan(ruptures[i]) || (!bout && std::isinf(ruptures[i])) ||
            (i > 0 && !(ruptures[i - 1] <= ruptures[i]))) {
            fatal(message_intervalle);
        }
    }
    if (!(o.tolerance_absolue >= 0.0) || !(o.tolerance_relative >= 0.0)) {
        fatal(message_tolerance_negative);
    }
}

// The pieces of [r₀, r_last] as intervals of their own variable.
std::vector<morceau> pieces(std::span<double const> r) {
    std::vector<morceau> p;
    std::size_t const n = r.size();
    auto const ajoute = [&](double a, double b, genre g, double borne) {
        p.push_back({a, b, 0.0L, 0.0, 0.0, 0.0, 0.0, 0, g, borne});
    };
    if (std::isinf(r[0]) && std::isinf(r[n - 1]) && n == 2) {
        ajoute(-1.0, 1.0, genre::fini, 0.0);
        ajoute(0.0, 1.0, genre::droite, 0.0);
        return p;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (r[i] == r[i + 1]) {
            continue;
        }
        if (std::isinf(r[i])) {
            ajoute(0.0, 1.0, genre::vers_moins, r[i + 1]);
            ajoute(r[i + 1] - 1.0, r[i + 1], genre::fini, 0.0);
        } else if (std::isinf(r[i + 1])) {
            ajoute(r[i], r[i] + 1.0, genre::fini, 0.0);
            ajoute(0.0, 1.0, genre::vers_plus, r[i]);
        } else {
            p.push_back({r[i], r[i + 1], 0.0L, 0.0, 0.0, 0.0, 0.0, 0, genre::fini, 0.0});
        }
    }
    return p;
}

// The order of the pieces by decreasing error, kept by insertion.
void range(std::vector<std::size_t>& ordre, std::vector<morceau> const& m, std::size_t i) {
    auto const position = std::upper_bound(ordre.begin(), ordre.end(), i, [&](std::size_t x, std::size_t y) {
        return m[x].erreur > m[y].erreur;
    });
    ordre.insert(position, i);
}

double somme_erreurs(std::vector<morceau> const& m) {
    long double s = 0.0L;
    for (auto const& x : m) {
        s += x.erreur;
    }
    return static_cast<double>(s);
}

long double somme(std::vector<morceau> const& m) {
    long double s = 0.0L;
    for (auto const& x : m) {
        s += x.valeur;
    }
    return s;
}

// At an end where f is a sum of powers x^α (with logarithms), the halves' own estimates can be
// far below their errors: |K − G| of one power can cancel that of another, as with
// x^(−1/2)·(0.138 + x + 0.389x²) on [0, 128], whose piece at 0 was 12 times off. The change of
// value at the bisection is a second witness: the error of a piece at a power x^α of its end
// shrinks by q = 2^(−α − 1) per halving, so the half at the end is off by at most q/(1 − q) times
// that change. q is read from two successive changes at the same end (twice it, for safety, and
// at most 0.9, which is α = −0.85); after a first bisection, where there is only one, it is 0.9.
constexpr double q_plus_grand = 0.9;

void heritage(morceau const& parent, morceau& g1, morceau& g2) {
    double const changement = static_cast<double>(std::fabs(parent.valeur - (g1.valeur + g2.valeur)));
    double const avant = parent.changement;
    double const q = avant > 0.0 ? std::min(q_plus_grand, 2.0 * changement / avant) : q_plus_grand;
    for (morceau* g : {&g1, &g2}) {
        if (g->bord_a || g->bord_b) {
            g->changement = changement;
            g->erreur = std::max(g->erreur, changement * q / (1.0 - q));
        }
    }
}

// QUADPACK's qagse (and qagie, qagpe), with each piece's level of bisection in place of its
// length, so that finite, infinite and broken intervals share one loop.
integrale adaptatif(integrande f, std::span<double const> r, options_integration const& o) {
    integrateur regle(f);
    std::vector<morceau> m = pieces(r);
    for (auto& x : m) {
        x = regle.regle(x.a, x.b, 0, x.g, x.borne, true, true);
    }
    long double bruit_total = 0.0L;
    for (auto const& x : m) {
        bruit_total += x.bruit;
    }
    // The error of sampling (see bruit), added to every estimate.
    auto const echantillons = [&] { return static_cast<double>(bruit_total); };
    auto const fin = [&](double valeur, double erreur, bool converge) {
        return integrale{valeur, erreur + echantillons(), regle.evaluations(), converge};
    };
    long double aire = somme(m);
    double errsum = 0.0;
    double defabs = 0.0;
    double resasc = 0.0;
    for (auto const& x : m) {
        errsum += x.erreur;
        defabs += x.abs;
        resasc += x.asc;
    }
    if (regle.non_fini()) {
        return fin(static_cast<double>(aire), infini, false);
    }
    double const premier = static_cast<double>(aire);
    double errbnd = std::max(o.tolerance_absolue, o.tolerance_relative * std::fabs(premier));
    // An estimate equal to ∫|f − mean| says only that the rule saw too little of f.
    if ((errsum + echantillons() <= errbnd && errsum != resasc) || errsum + echantillons() == 0.0) {
        return fin(premier, errsum, true);
    }
    // Room for the pieces of most integrals at once, rather than growth one piece at a time.
    constexpr std::size_t prevus = 64;
    m.reserve(prevus);
    std::vector<std::size_t> ordre;
    ordre.reserve(prevus);
    for (std::size_t i = 0; i < m.size(); ++i) {
        range(ordre, m, i);
    }
    epsilon_wynn wynn;
    wynn.ajoute(premier);
    double resultat = premier;
    double abserr = infini;
    double correc = 0.0;
    double erlarg = 0.0;
    double ertest = 0.0;
    int petit = 2;
    std::size_t nrmax = 0;
    int ktmin = 0;
    bool extrap = false;
    bool noext = false;
    int ierro = 0;
    int iroff1 = 0, iroff2 = 0, iroff3 = 0;
    int ier = 0;
    int const ksgn = std::fabs(premier) >= (1.0 - 50.0 * epsilon) * defabs ? 1 : -1;
    bool premiere = true;
    bool somme_finale = false;
    for (;;) {
        std::size_t const imax = ordre[nrmax];
        morceau const vieux = m[imax];
        long const par_regle = vieux.g == genre::fini ? 21 : (vieux.g == genre::droite ? 30 : 15);
        if (regle.evaluations() + 2 * par_regle > o.evaluations_max) {
            ier = 1;
            break;
        }
        double const errmax = vieux.erreur;
        double const erlast = errmax;
        double const c = milieu(vieux.a, vieux.b);
        morceau g1 = regle.regle(vieux.a, c, vieux.niveau + 1, vieux.g, vieux.borne, vieux.bord_a, false);
        morceau g2 = regle.regle(c, vieux.b, vieux.niveau + 1, vieux.g, vieux.borne, false, vieux.bord_b);
        heritage(vieux, g1, g2);
        if (regle.non_fini()) {
            m[imax] = g1;
            m.push_back(g2);
            return fin(static_cast<double>(somme(m)), infini, false);
        }
        long double const area12 = g1.valeur + g2.valeur;
        double const erro12 = g1.erreur + g2.erreur;
        // Summed afresh: kept by differences, as QUADPACK does, the total of large errors long
        // gone leaves a rounding larger than the small ones that remain, and may turn negative.
        m[imax] = g1;
        m.push_back(g2);
        errsum = somme_erreurs(m);
        bruit_total = std::max(0.0L, bruit_total + g1.bruit + g2.bruit - vieux.bruit);
        aire = aire + area12 - vieux.valeur;
        // Roundoff: the halves change neither the value nor the estimate.
        if (g1.asc != g1.erreur && g2.asc != g2.erreur) {
            if (std::fabs(static_cast<double>(vieux.valeur - area12)) <=
                    1e-5 * std::fabs(static_cast<double>(area12)) &&
                erro12 >= 0.99 * errmax) {
                (extrap ? iroff2 : iroff1) += 1;
            }
            if (m.size() > 10 && erro12 > errmax) {
                ++iroff3;
            }
        }
        ordre.erase(ordre.begin() + static_cast<std::ptrdiff_t>(nrmax));
        range(ordre, m, imax);
        range(ordre, m, m.size() - 1);
        errbnd = std::max(o.tolerance_absolue, o.tolerance_relative * std::fabs(static_cast<double>(aire)));
        if (iroff1 + iroff2 >= 10 || iroff3 >= 20) {
            ier = 2;
        }
        if (iroff2 >= 5) {
            ierro = 3;
        }
        // A piece too short to be split again in doubles.
        if (std::max(std::fabs(g1.a), std::fabs(g2.b)) <=
            (1.0 + 100.0 * epsilon) * (std::fabs(g2.a) + 1000.0 * plus_petit)) {
            ier = 4;
        }
        if (errsum + echantillons() <= errbnd) {
            somme_finale = true;
            break;
        }
        if (ier != 0) {
            break;
        }
        nrmax = 0;
        if (premiere) {
            premiere = false;
            erlarg = errsum;
            ertest = errbnd;
            wynn.ajoute(static_cast<double>(aire));
            continue;
        }
        if (noext) {
            continue;
        }
        erlarg -= erlast;
        if (g1.niveau < petit) {
            erlarg += erro12;
        }
        if (!extrap) {
            if (m[ordre[0]].niveau < petit) {
                continue;
            }
            extrap = true;
            nrmax = 1;
        }
        bool grand = false;
        if (ierro != 3 && erlarg > ertest) {
            // The large pieces are bisected first while they still carry more than the tolerance.
            while (nrmax < ordre.size()) {
                if (m[ordre[nrmax]].niveau < petit) {
                    grand = true;
                    break;
                }
                ++nrmax;
            }
            if (!grand) {
                nrmax = ordre.size() - 1;
            }
        }
        if (grand) {
            continue;
        }
        auto const [reseps, abseps_] = wynn.ajoute(static_cast<double>(aire));
        double const abseps = abseps_ == std::numeric_limits<double>::max()
                                  ? infini
                                  : std::max(abseps_, plancher_extrapolation * epsilon * std::fabs(reseps));
        ++ktmin;
        if (ktmin > 5 && abserr < 1e-3 * errsum) {
            ier = 5;
        }
        if (abseps < abserr) {
            ktmin = 0;
            abserr = abseps;
            resultat = reseps;
            correc = erlarg;
            ertest = std::max(o.tolerance_absolue, o.tolerance_relative * std::fabs(reseps));
            // An extrapolant is trusted only where it gains much over the sum: on a smooth f the
            // sums converge too fast for the ε-algorithm, whose last three values can then agree
            // with each other and not with the integral.
            if (abserr + echantillons() <= ertest && abserr <= 0.1 * errsum) {
                break;
            }
        }
        if (wynn.taille() == 1) {
            noext = true;
        }
        if (ier == 5) {
            break;
        }
        nrmax = 0;
        extrap = false;
        ++petit;
        erlarg = errsum;
    }
    double const total = static_cast<double>(somme(m));
    if (somme_finale || abserr == infini) {
        return fin(total, errsum, ier == 0 && somme_finale);
    }
    if (ier + ierro != 0) {
        if (ierro == 3) {
            abserr += correc;
        }
        if (ier == 0) {
            ier = 3;
        }
        bool const prend_somme = resultat != 0.0 && total != 0.0
                                     ? abserr / std::fabs(resultat) > errsum / std::fabs(total)
                                     : abserr > errsum;
        if (prend_somme) {
            return fin(total, errsum, false);
        }
        if (total == 0.0) {
            return fin(resultat, abserr, false);
        }
    }
    // The extrapolant far from the sum, or a sum smaller than its error: divergence.
    if (!(ksgn == -1 && std::max(std::fabs(resultat), std::fabs(total)) <= defabs * 0.01)) {
        if (total == 0.0 || 0.01 > resultat / total || resultat / total > 100.0 ||
            errsum > std::fabs(total)) {
            ier = 6;
        }
    }
    return fin(resultat, abserr, ier == 0);
}

}  // namespace

integrale integre(integrande f, std::span<double const> ruptures, options_integration const& o) {
    verifie(ruptures, o);
    if (ruptures.front() == ruptures.back()) {
        return {0.0, 0.0, 0, true};
    }
    return adaptatif(f, ruptures, o);
}

}  // namespace numerique::detail
