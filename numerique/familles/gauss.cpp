#include "numerique/familles/detail/gauss.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <compare>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <numbers>
#include <vector>

#include "numerique/detail/parallele.hpp"
#include "numerique/familles/detail/affinage.hpp"
#include "numerique/familles/detail/etendu.hpp"
#include "numerique/familles/detail/gauss_rapide.hpp"
#include "numerique/familles/detail/masses.hpp"
#include "numerique/interpolation/detail/sinus_pi.hpp"

namespace numerique::detail {

namespace {

// The orthonormal recurrence of a weight of total mass mu0: q_{k+1} = ((x − a_k)·q_k −
// s_k·q_{k−1}) / s_{k+1} with q_0 = 1, whose Jacobi matrix has a on its diagonal and s beside
// it; carre holds s² (entry 0 unused and 0).
struct recurrence {
    std::vector<long double> a, s, carre, inverse_s;
    long double mu0;
};

template <class Diagonale, class Carre>
recurrence fabrique(int np, long double mu0, Diagonale diagonale, Carre carre) {
    recurrence r{{}, {}, {}, {}, mu0};
    for (int k = 0; k < np; ++k) {
        long double const b = k == 0 ? 0.0L : carre(static_cast<long double>(k));
        r.a.push_back(diagonale(static_cast<long double>(k)));
        r.carre.push_back(b);
        r.s.push_back(std::sqrt(b));
        r.inverse_s.push_back(k == 0 ? 0.0L : 1.0L / r.s.back());
    }
    return r;
}

recurrence recurrence_de(famille f, int np, double alpha, double beta) {
    auto nulle = [](long double) { return 0.0L; };
    long double const p = alpha;
    long double const q = beta;
    switch (f) {
    case famille::legendre:
        return fabrique(np, 2.0L, nulle, [](long double k) { return k * k / (4.0L * k * k - 1.0L); });
    case famille::gegenbauer:
        // At k = 1 the factor 2λ = k + 2λ − 1 is cancelled: for a tiny λ both would round to 0.
        return fabrique(np, masse_gegenbauer(alpha), nulle, [p](long double k) {
            return k == 1.0L ? 1.0L / (2.0L * (1.0L + p)) : k * (k + 2.0L * p - 1.0L) / (4.0L * (k + p) * (k + p - 1.0L));
        });
    case famille::hermite:
        return fabrique(np, std::sqrt(std::numbers::pi_v<long double>), nulle,
                        [](long double k) { return k / 2.0L; });
    case famille::hermite_e:
        return fabrique(np, std::sqrt(2.0L * std::numbers::pi_v<long double>), nulle, [](long double k) { return k; });
    case famille::jacobi:
        // a_k = (β² − α²)/((2k + α + β)(2k + α + β + 2)), written (β − α)/(α + β + 2) at k = 0
        // (0/0 when α + β = 0); b_k² = 4k(k + α)(k + β)(k + α + β)/((2k + α + β)²(2k + α + β + 1)
        // (2k + α + β − 1)), with the factor k + α + β cancelled at k = 1 (0/0 when α + β = −1).
        return fabrique(
            np, masse_jacobi(alpha, beta),
            [p, q](long double k) {
                long double const s = 2.0L * k + p + q;
                return k == 0.0L ? (q - p) / (p + q + 2.0L) : (q - p) * (q + p) / (s * (s + 2.0L));
            },
            [p, q](long double k) {
                long double const s = 2.0L * k + p + q;
                if (k == 1.0L) {
                    return 4.0L * (1.0L + p) * (1.0L + q) / ((s * s) * (s + 1.0L));
                }
                return 4.0L * k * (k + p) * (k + q) * (k + p + q) / ((s * s) * (s + 1.0L) * (s - 1.0L));
            });
    default:
        return fabrique(np, masse_laguerre(alpha), [p](long double k) { return 2.0L * k + p + 1.0L; },
                        [p](long double k) { return k * (k + p); });
    }
}

// The degree-np value p and derivative dp of the recurrence at x (scaled by the product of the
// s_k, which does not move the roots), and S = Σ q_k² for k < np with its derivative dS. Far out
// on [0, ∞) (Laguerre with α above 10 from about 5000 points) q grows past the long double range
// and p/dp would be inf/inf: q, dq and their predecessors are then brought down by 2^−8000 and
// S, dS by 2^−16000, exactly, with echelle counting the 8000s (S is S·2^(2·echelle)). Nothing is
// scaled where the values stay in range, so those bits are unchanged.
struct valeurs {
    long double p, dp, S, dS;
    int echelle;
};

valeurs evalue(recurrence const& r, long double x) {
    long double q_avant = 0.0L, dq_avant = 0.0L, q = 1.0L, dq = 0.0L, S = 1.0L, dS = 0.0L;
    int echelle = 0;
    std::size_t const np = r.a.size();
    for (std::size_t k = 0;; ++k) {
        long double const t = (x - r.a[k]) * q - r.s[k] * q_avant;
        long double const dt = q + (x - r.a[k]) * dq - r.s[k] * dq_avant;
        if (k + 1 == np) {
            return {t, dt, S, dS, echelle};
        }
        q_avant = q;
        dq_avant = dq;
        q = t * r.inverse_s[k + 1];
        dq = dt * r.inverse_s[k + 1];
        if (std::abs(q) > 0x1p8000L || std::abs(dq) > 0x1p8000L) {
            q = std::ldexp(q, -8000);
            dq = std::ldexp(dq, -8000);
            q_avant = std::ldexp(q_avant, -8000);
            dq_avant = std::ldexp(dq_avant, -8000);
            S = std::ldexp(S, -16000);
            dS = std::ldexp(dS, -16000);
            echelle += 8000;
        }
        S = S + q * q;
        dS = dS + 2.0L * q * dq;
    }
}

// How many eigenvalues of the Jacobi matrix lie below x (Sturm count of the LDLᵀ pivots).
int sous(recurrence const& r, long double x) {
    int compte = 0;
    long double d = 1.0L;
    for (std::size_t k = 0; k < r.a.size(); ++k) {
        d = (r.a[k] - x) - (k == 0 ? 0.0L : r.carre[k] / d);
        if (d == 0.0L) {
            d = -std::numeric_limits<long double>::min();
        }
        compte += d < 0.0L;
    }
    return compte;
}

// Gershgorin's bound above every eigenvalue, with a margin.
long double borne(recurrence const& r) {
    long double h = 0.0L;
    for (std::size_t k = 0; k < r.a.size(); ++k) {
        long double const apres = k + 1 < r.a.size() ? r.s[k + 1] : 0.0L;
        h = std::max(h, std::abs(r.a[k]) + r.s[k] + apres);
    }
    return h + 1.0L;
}

// Eigenvalue k (ascending from 0), bisected in [l, h) to 24 bits: close enough for Newton to
// converge to it and to no neighbour. Near ±1 (bord), Jacobi nodes with α or β close to −1 lie
// far closer to the end than 2^−24: there the 24 bits are those of the distance to the end.
long double bissecte(recurrence const& r, int k, long double l, long double h, bool bord = false) {
    auto voulue = [&] {
        long double const haut = std::max(std::abs(l), std::abs(h));
        long double const distance = 1.0L - haut;
        return 0x1p-24L * (bord && distance > 0.0L ? std::min(haut, distance) : haut);
    };
    for (int i = 0; i < 256 && h - l > voulue(); ++i) {
        long double const m = (l + h) / 2.0L;
        (sous(r, m) > k ? h : l) = m;
    }
    return (l + h) / 2.0L;
}

using noeud = noeud_et_poids;

// Newton from x until the step falls below 2^−44 relative: the error after it is below the long
// double rounding. The weight mu0 / S is taken with S carried to the final node by that last
// step, S + δ·S′; S at the previous iterate would leave up to 3 ulps near the ends. Near ±1
// (bord, as for bissecte) the step is measured against the distance to the end as well, which
// is the scale of the weight there.
noeud newton(recurrence const& r, long double x, bool bord = false) {
    for (int i = 0;; ++i) {
        valeurs const v = evalue(r, x);
        long double const delta = v.dp != 0.0L ? -v.p / v.dp : 0.0L;
        long double const distance = 1.0L - std::abs(x);
        long double const echelle = bord && distance > 0.0L ? std::min(std::abs(x), distance) : std::abs(x);
        if (std::abs(delta) <= 0x1p-44L * echelle || i == 64) {
            // Far out on [0, ∞) (Laguerre from about 3000 points) S leaves the long double range
            // and δ·S′ is inf − inf: the weight, below mu0/LDBL_MAX, is then 0 in double.
            long double const somme = v.S + delta * v.dS;
            long double const poids = std::isfinite(somme) ? r.mu0 / somme : std::isfinite(v.S) ? r.mu0 / v.S : 0.0L;
            return {static_cast<double>(x + delta), static_cast<double>(std::ldexp(poids, -2 * v.echelle))};
        }
        x = x + delta;
    }
}

// Tricomi's approximation of node i of np (ascending), i ≥ np / 2.
long double depart_legendre(int np, int i) {
    long double const n = static_cast<long double>(np);
    long double const j = static_cast<long double>(np - i);
    long double const theta = std::numbers::pi_v<long double> * (4.0L * j - 1.0L) / (4.0L * n + 2.0L);
    return (1.0L - 1.0L / (8.0L * n * n) + 1.0L / (8.0L * n * n * n)) * std::cos(theta);
}

// Node i ≥ np / 2 and its weight is computed, and node np − 1 − i is 0 − node i with the same
// weight: the middle node of an odd count is then +0.
template <class Moitie>
void symetrique(int np, double* x, double* w, Moitie moitie) {
    for (int i = np / 2; i < np; ++i) {
        noeud const v = moitie(i);
        x[i] = v.x;
        w[i] = v.w;
        x[np - 1 - i] = 0.0 - v.x;
        w[np - 1 - i] = v.w;
    }
}

// The same for closed forms, whose nodes are computed alone: from about 10^5 points the upper
// half is shared among threads (moitie must neither throw nor reach fatal()).
template <class Moitie>
void symetrique_en_parallele(int np, double* x, double* w, Moitie moitie) {
    auto const debut = static_cast<std::size_t>(np / 2);
    std::size_t const n = static_cast<std::size_t>(np) - debut;
    en_parallele(n, grain_regle(n), [&](std::size_t premier, std::size_t fin) {
        for (std::size_t j = premier; j < fin; ++j) {
            int const i = static_cast<int>(debut + j);
            noeud const v = moitie(i);
            x[i] = v.x;
            w[i] = v.w;
            x[np - 1 - i] = 0.0 - v.x;
            w[np - 1 - i] = v.w;
        }
    });
}

// The nodes are the Chebyshev points themselves, sin(π(2i + 1 − np)/(2np)), with the bits
// noeuds_tchebychev gives them on [−1, 1] (centre 0 and half-width 1: the table's sine rounded
// where it can tell, std::sin of the rounded angle where not, the lower half mirrored), written
// in place: the vector it returns, copied, made this rule slower than U's. Every weight is π/np.
void regle_tchebychev(int np, double* x, double* w) {
    std::int64_t const q = 2 * static_cast<std::int64_t>(np);
    table_sinus_pi const sinus(q, np - 1);
    double const poids_commun = static_cast<double>(std::numbers::pi_v<long double> / static_cast<long double>(np));
    auto const debut = static_cast<std::size_t>(np / 2);
    std::size_t const n = static_cast<std::size_t>(np) - debut;
    en_parallele(n, grain_regle(n), [&](std::size_t premier, std::size_t fin) {
        for (std::size_t j = premier; j < fin; ++j) {
            int const i = static_cast<int>(debut + j);
            std::int64_t const p = 2 * static_cast<std::int64_t>(i) + 1 - np;
            long double const s = sinus(p);
            double noeud_i = 0.0;
            if (!arrondi_sur(s, std::abs(s) * ecart_sinus, noeud_i)) {
                noeud_i = static_cast<double>(sinus_pi_exact(p, q));
            }
            x[i] = noeud_i;
            x[np - 1 - i] = 0.0 - noeud_i;
            w[i] = poids_commun;
            w[np - 1 - i] = poids_commun;
        }
    });
}

// Nodes sin(π(2i + 1 − np) / (2(np + 1))), weights π/(np + 1)·(cosine of the same angle)². The
// nodes keep the bits of std::sin of the rounded angle (the table's sine says where it cannot
// tell, and std::sin is taken there). The cosine is the sine of the complement, exact on the
// integers: std::cos of the rounded angle near ±π/2 put the outer weights 24 ulps off at 10⁵
// points and 87 at 10⁶.
void regle_tchebychev_2(int np, double* x, double* w) {
    std::int64_t const q = 2 * static_cast<std::int64_t>(np) + 2;
    long double const facteur = 2.0L * std::numbers::pi_v<long double> / static_cast<long double>(q);
    table_sinus_pi const sinus(q, q / 2);
    symetrique_en_parallele(np, x, w, [&](int i) {
        std::int64_t const p = 2 * static_cast<std::int64_t>(i) + 1 - np;
        // Above π/4 the angle's complement, whose cosine is the node.
        bool const complement = 4 * p > q;
        sinus_cosinus const v = sinus.sinus_et_cosinus(complement ? q / 2 - p : p);
        long double const s = complement ? v.c : v.s;
        long double const c = complement ? v.s : v.c;
        double noeud_i = 0.0;
        if (!arrondi_sur(s, s * ecart_sinus, noeud_i)) {
            noeud_i = static_cast<double>(sinus_pi_exact(p, q));
        }
        return noeud{noeud_i, static_cast<double>(facteur * c * c)};
    });
}

}  // namespace

void regle_gauss(famille f, int np, double alpha, double beta, double* noeuds, double* poids) {
    if (!regle_gauss_rapide(f, np, alpha, beta, noeuds, poids)) {
        regle_gauss_newton(f, np, alpha, beta, noeuds, poids);
    }
}

void regle_gauss_newton(famille f, int np, double alpha, double beta, double* noeuds, double* poids) {
    if (f == famille::tchebychev) {
        return regle_tchebychev(np, noeuds, poids);
    }
    if (f == famille::tchebychev_2) {
        return regle_tchebychev_2(np, noeuds, poids);
    }
    recurrence const r = recurrence_de(f, np, alpha, beta);
    long double const h = borne(r);
    // Real exponents near −1 put the end nodes very near ±1 (int Gegenbauer λ keep their bits).
    bool const bord = f == famille::jacobi || (f == famille::gegenbauer && !entier_dans(alpha, 1.0));
    // The exponents of (1 − x) and (1 + x) as Jacobi's, and the nodes beside an end whose
    // exponent is negative, refined in about 128 bits (see recurrence_etendue).
    long double const p = exposant_alpha(f, alpha);
    long double const q = exposant_beta(f, alpha, beta);
    bool const grand = std::max(p, q) > 10.0L;
    bool const affine = bord && (p < 0.0L || q < 0.0L || grand) && std::isfinite(r.mu0);
    recurrence_etendue const re = affine ? recurrence_etendue_de(np, p, q) : recurrence_etendue{};
    auto au_bord = [&](int i) {
        return ((q < 0.0L || grand) && i < bord_affine) || ((p < 0.0L || grand) && i >= np - bord_affine);
    };
    if (f == famille::laguerre || (f == famille::jacobi && alpha != beta)) {
        long double const bas = f == famille::laguerre ? 0.0L : -h;
        for (int i = 0; i < np; ++i) {
            noeud v = newton(r, bissecte(r, i, bas, h, bord), bord);
            if (affine && au_bord(i)) {
                v = affine_bord(re, etendu_de(r.mu0), v.x);
            }
            // With α above 10 the smallest nodes sit higher, and the long double sums lose as
            // much up to about α/4 (1.27 ulps at α = 50, 200 points, x = 4.4).
            if (f == famille::laguerre && np > 100 && v.x < (alpha > 10.0 ? alpha / 4.0 : 1.0)) {
                v = affine_laguerre(np, alpha, r.mu0, v.x);
            }
            noeuds[i] = v.x;
            poids[i] = v.w;
        }
        return;
    }
    symetrique(np, noeuds, poids, [&](int i) {
        if (np % 2 == 1 && i == np / 2) {
            return newton(r, 0.0L);
        }
        noeud const v =
            newton(r, f == famille::legendre ? depart_legendre(np, i) : bissecte(r, i, 0.0L, h, bord), bord);
        return affine && au_bord(i) ? affine_bord(re, etendu_de(r.mu0), v.x) : v;
    });
}

}  // namespace numerique::detail
