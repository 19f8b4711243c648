#include "numerique/familles/detail/gauss_rapide.hpp"
#include "numerique/detail/parallele.hpp"
#include "numerique/familles/detail/affinage.hpp"
#include "numerique/familles/detail/masses.hpp"
#include "numerique/interpolation/detail/sinus_pi.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <vector>

namespace numerique::detail {

namespace {

using reel = long double;

constexpr reel pi = std::numbers::pi_v<reel>;

// The first zeros j_{0,k} of J_0 and J_1(j_{0,k})², to 24 digits (mpmath besseljzero, besselj):
// beyond k = 30 McMahon's series and the one of J_1² are within 2e-21 relative, below the
// long double rounding.
constexpr std::array<reel, 30> zeros_j0{
    2.40482555769577276862163L,  5.5200781102863106495966L,  8.6537279129110122169542L,
    11.791534439014281613743L,   14.9309177084877859477626L, 18.0710639679109225431479L,
    21.2116366298792589590784L,  24.3524715307493027370579L, 27.4934791320402547958773L,
    30.6346064684319751175496L,  33.7758202135735686842385L, 36.9170983536640439797695L,
    40.0584257646282392947993L,  43.1997917131767303575241L, 46.3411883716618140186858L,
    49.4826098973978171736028L,  52.6240518411149960292513L, 55.7655107550199793116835L,
    58.9069839260809421328344L,  62.0484691902271698828525L, 65.189964800206860440636L,
    68.3314693298567982709923L,  71.4729816035937328250631L, 74.6145006437018378838205L,
    77.7560256303880550377394L,  80.8975558711376278637721L, 84.0390907769381901578796L,
    87.1806298436411536512618L,  90.3221726372104800557178L, 93.4637187819447741711906L};
constexpr std::array<reel, 30> j1_carre{
    0.269514123941916926139022L,  0.115780138582203695807813L,  0.0736863511364082151406477L,
    0.0540375731981162820417749L, 0.0426614290172430912655106L, 0.0352421034909961013587473L,
    0.0300210701030546726750888L, 0.0261473914953080885904585L, 0.0231591218246913922652676L,
    0.0207838291222678576039808L, 0.0188504506693176678161057L, 0.017246157569665008299524L,
    0.0158935181059235978027066L, 0.0147376260964721895895743L, 0.013738465145387117918288L,
    0.0128661817376151328791407L, 0.0120980515486267975471075L, 0.0114164712244916085168627L,
    0.0108075927911802040115547L, 0.0102603729262807628110424L, 0.00976589713979105054059847L,
    0.00931689038762716508903563L, 0.00890735675400198958857184L, 0.00853231016135808291284313L,
    0.00818757036270815523185511L, 0.00786960646972076924590462L, 0.0075754155772976471716965L,
    0.00730242763147764091649963L, 0.00704843015099036255374957L, 0.00681150813101408616606624L};

// j_{0,k} and J_1(j_{0,k})², k ≥ 1.
struct zero_bessel {
    reel j, j1_2;
};

zero_bessel zero_j0(int k) {
    if (k <= 30) {
        auto const i = static_cast<std::size_t>(k - 1);
        return {zeros_j0[i], j1_carre[i]};
    }
    reel const b = (static_cast<reel>(k) - 0.25L) * pi;
    reel const r = 1.0L / (b * b);
    reel const j = b + (0.125L + r * (-31.0L / 384.0L + r * (3779.0L / 15360.0L +
                                                             r * (-6277237.0L / 3440640.0L +
                                                                  r * (2092163573.0L / 82575360.0L))))) / b;
    reel const s = 2.0L + r * r * (-7.0L / 24.0L + r * (151.0L / 80.0L + r * (-172913.0L / 8064.0L +
                                                                           r * (461797.0L / 1152.0L +
                                                                                r * (-171497088497.0L / 15206400.0L)))));
    return {j, s / (pi * b)};
}

// sin a and cos a for 0 < a ≤ π/2: the shared series on [0, π/4], reflected about π/4 against π/2
// split into two parts (the library's sincosl costs twice the rest of a node).
sinus_cosinus sin_cos(reel a) {
    constexpr reel demi_pi_haut = 0xc.90fdaa22168c235p-3L;
    constexpr reel demi_pi_bas = -2.5082788063341660118e-20L;
    static_assert(demi_pi_haut == pi / 2.0L);
    bool const reflechi = a > pi / 4.0L;
    sinus_cosinus const v = sinus_cosinus_taylor(reflechi ? (demi_pi_haut - a) + demi_pi_bas : a);
    return reflechi ? sinus_cosinus{v.c, v.s} : v;
}

// Node k = 1 … ⌈np/2⌉ counted from x = 1 (θ_k ascending) and its weight, from Bogaert's
// expansions in 1/(np + 1/2) carried to their third terms, in long double: at np > 200 the
// first omitted terms are below 2^−64 of θ and of the weight.
struct noeud_l {
    reel x, w;
};

noeud_l bogaert(int np, int k) {
    zero_bessel const z = zero_j0(k);
    reel const v = 1.0L / (static_cast<reel>(np) + 0.5L);
    reel const v2 = v * v;
    reel const a = v * z.j;
    auto const [s, c] = sin_cos(a);
    reel const u = c / s;
    reel const u2 = u * u;
    reel const ia = 1.0L / a;
    reel const ia2 = ia * ia;
    reel const f1 = (u - ia) / 8.0L;
    reel const f2 = (6.0L * (1.0L + u2) * ia + 25.0L * ia2 * ia - u * (31.0L * u2 + 33.0L)) / 384.0L;
    reel const f3 = u * (2595.0L + 6350.0L * u2 + 3779.0L * u2 * u2) / 15360.0L -
                    1073.0L / 5120.0L * ia2 * ia2 * ia +
                    (1.0L + u2) * (-(31.0L * u2 + 11.0L) / 1024.0L * ia + u / 512.0L * ia2 -
                                   25.0L / 3072.0L * ia2 * ia);
    // θ = a + d with |d| < 2^−15 above 200 points: cos θ = c·cos d − s·sin d by short series,
    // which leaves their terms below 2^−70 and saves a second trigonometric call.
    reel const d = v2 * (f1 + v2 * (f2 + v2 * f3));
    reel const d2 = d * d;
    reel const cos_d = 1.0L - d2 / 2.0L * (1.0L - d2 / 12.0L * (1.0L - d2 / 30.0L));
    reel const sin_d = d * (1.0L - d2 / 6.0L * (1.0L - d2 / 20.0L * (1.0L - d2 / 42.0L)));
    reel const w1 = (1.0L + (u * a - 1.0L) * ia2) / 8.0L;
    reel const w2 = (-27.0L - 84.0L * u2 - 56.0L * u2 * u2 + (6.0L * u * a + 6.0L * u2 - 3.0L) * ia2 +
                     (81.0L - 31.0L * u * a) * ia2 * ia2) /
                    384.0L;
    reel const u4 = u2 * u2;
    reel const q0 = 153.0L / 1024.0L + 295.0L / 256.0L * u2 + 187.0L / 96.0L * u4 + 151.0L / 160.0L * u4 * u2;
    reel const q1 = -u * (65.0L / 1024.0L + 119.0L / 768.0L * u2 + 35.0L / 384.0L * u4);
    reel const q2 = 5.0L / 512.0L + 15.0L / 512.0L * u2 + 7.0L / 384.0L * u4;
    reel const q3 = u * (u2 / 512.0L - 13.0L / 1536.0L);
    reel const q4 = 53.0L / 3072.0L - 7.0L / 384.0L * u2;
    reel const q5 = 3749.0L / 15360.0L * u;
    reel const q6 = -1125.0L / 1024.0L;
    reel const w3 = q0 + ia * (q1 + ia * (q2 + ia * (q3 + ia * (q4 + ia * (q5 + ia * q6)))));
    reel const w = 2.0L / (z.j1_2 * (a / s) * (1.0L / v2 + w1 + v2 * (w2 + v2 * w3)));
    return {c * cos_d - s * sin_d, w};
}

// Node i ≥ np/2 (ascending) comes from k = np − i and node np − 1 − i is its mirror with the
// same weight; the middle node of an odd count is +0.
// Every node is computed alone: from about 10^5 points the upper half is shared among threads.
void legendre(int np, double* x, double* w) {
    auto const debut = static_cast<std::size_t>(np / 2);
    std::size_t const n = static_cast<std::size_t>(np) - debut;
    en_parallele(n, grain_regle(n), [&](std::size_t premier, std::size_t fin) {
        for (std::size_t j = premier; j < fin; ++j) {
            int const i = static_cast<int>(debut + j);
            noeud_l const v = bogaert(np, np - i);
            double const xi = np % 2 == 1 && i == np / 2 ? 0.0 : static_cast<double>(v.x);
            x[i] = xi;
            w[i] = static_cast<double>(v.w);
            x[np - 1 - i] = 0.0 - xi;
            w[np - 1 - i] = w[i];
        }
    });
}


// The other families follow Glaser, Liu and Rokhlin: the member y solves p·y'' + q·y' + r·y = 0,
// whose Taylor series about any point comes from a recurrence, so the nodes are found one after
// the other by marching along the series (steps within half the distance to the nearest singular
// point and within one local half-period) and bracketed Newton on it, all in long double. The
// member's scale drifts along the way and only the ratio of weights is read from y'; the weights
// are then scaled to the family's total mass.
enum class equation { jacobi, hermite, laguerre };

// x + h rounded, and the exact rounding error: the series is then read at the rounded point
// itself, so that no rounding of the abscissae accumulates along the march.
struct somme_exacte {
    reel s, erreur;
};

somme_exacte deux_sommes(reel a, reel b) {
    reel const s = a + b;
    reel const bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

constexpr int termes = 80;

// The rounding error of a + b + c, with |c| small beside a + b: the exact rest of the two
// additions, below half an ulp of the sum.
reel reste_somme(reel a, reel b, reel c) {
    somme_exacte const ab = deux_sommes(a, b);
    somme_exacte const abc = deux_sommes(ab.s, c);
    return ab.erreur + abc.erreur;
}

struct ode {
    equation e;
    reel n, alpha, beta;
    // The rounding errors of α + β + 2 and β − α: with α = −0.9, β = 10^4 their sums take 67
    // bits, and the march would follow the equation of a β moved by 10^−15, which moves the
    // weights, spread over 10^3000, by 10^−14 relative across the rule. 0 wherever the sums are
    // exact (every parameter up to 10 with a short binary expansion keeps its bits).
    reel reste_s2 = 0.0L, reste_d = 0.0L;
    // Jacobi's n(n + α + β + 1) − k(k + α + β + 1) for k < termes, each as a rounded value and
    // the rest, which moins_exact keeps: the products' own roundings weigh 10^−24 of it.
    std::array<reel, termes> valeur_propre{}, reste{};
    // The factors of the Taylor recurrence that do not depend on x (see developpe): (j + 1)(j + 2)
    // and Laguerre's −(α + 1 + j)(j + 1).
    std::array<reel, termes> diviseur{}, facteur_laguerre{};
    // The floor of frequence, the Airy scale at the turning point: the same at every step.
    reel plancher = 1.0L;

    ode(equation eq, reel degre, reel a, reel b) : e(eq), n(degre), alpha(a), beta(b) {
        reel const s = a + b + 1.0L;
        // n(n + s) − j(j + s) moves by (n − j) times the rounding of s.
        reel const reste_s = reste_somme(a, b, 1.0L);
        reste_s2 = reste_somme(a, b, 2.0L);
        reste_d = reste_somme(b, -a, 0.0L);
        somme_exacte const grand = deux_sommes(n * n, n * s);
        for (std::size_t k = 0; k < termes; ++k) {
            reel const j = static_cast<reel>(k);
            somme_exacte const c = deux_sommes(grand.s, -(j * (j + s)));
            valeur_propre[k] = c.s;
            reste[k] = c.erreur + grand.erreur + (n - j) * reste_s;
            diviseur[k] = (j + 1.0L) * (j + 2.0L);
            facteur_laguerre[k] = -(a + 1.0L + j) * (j + 1.0L);
        }
        if (e == equation::hermite) {
            plancher = 2.0L * std::cbrt(2.0L * std::sqrt(2.0L * n + 1.0L));
        } else if (e == equation::laguerre) {
            plancher = 2.0L / std::cbrt(16.0L * n + 8.0L * alpha + 8.0L);
        }
    }

    // The larger positive exponent of the singular points' second solutions, (1 − x)^(−α),
    // (1 + x)^(−β) or x^(−α).
    reel exposant() const {
        return e == equation::jacobi ? std::max({alpha, beta, 0.0L}) : e == equation::laguerre ? std::max(alpha, 0.0L) : 0.0L;
    }

    // d/(1 + p) for each singular point at distance d whose second solution has the exponent
    // p > 10 (see pas_maximal).
    reel pas_singulier(reel x) const {
        auto pas = [](reel d, reel p) { return p > 10.0L ? d / (1.0L + p) : std::numeric_limits<reel>::infinity(); };
        switch (e) {
        case equation::jacobi:
            return std::min(pas(1.0L - x, alpha), pas(1.0L + x, beta));
        case equation::hermite:
            return std::numeric_limits<reel>::infinity();
        default:
            return pas(x, alpha);
        }
    }

    // Distance to the nearest singular point of the equation.
    reel distance(reel x) const {
        switch (e) {
        case equation::jacobi:
            return std::min(1.0L - x, 1.0L + x);
        case equation::hermite:
            return std::numeric_limits<reel>::infinity();
        default:
            return x;
        }
    }

    // Local frequency of the oscillation (the Liouville normal form's), floored at the turning
    // point by its Airy scale, so that a step never spans two nodes.
    reel frequence(reel x) const {
        reel i = 0.0L;
        switch (e) {
        case equation::jacobi: {
            reel const pp = (1.0L - x) * (1.0L + x);
            reel const q = beta - alpha - (alpha + beta + 2.0L) * x;
            reel const P = q / pp;
            reel const dP = (-(alpha + beta + 2.0L) * pp + 2.0L * x * q) / (pp * pp);
            i = n * (n + alpha + beta + 1.0L) / pp - P * P / 4.0L - dP / 2.0L;
            break;
        }
        case equation::hermite:
            i = 2.0L * n + 1.0L - x * x;
            break;
        case equation::laguerre: {
            reel const a1 = alpha + 1.0L;
            i = (4.0L * n + 2.0L * a1 - x) / (4.0L * x) - a1 * a1 / (4.0L * x * x) + a1 / (2.0L * x * x);
            break;
        }
        }
        return std::max(i > 0.0L ? std::sqrt(i) : 0.0L, plancher);
    }
};

// The series about x: value and derivative at x + h.
struct serie {
    std::array<reel, termes> t;
    int m;

    // The value and the derivative at h in one pass.
    void valeurs(reel h, reel& v, reel& d) const {
        v = 0.0L;
        d = 0.0L;
        for (int j = m - 1; j >= 0; --j) {
            d = d * h + v;
            v = v * h + t[static_cast<std::size_t>(j)];
        }
    }

    reel valeur(reel h) const {
        reel v = 0.0L;
        for (int j = m - 1; j >= 0; --j) {
            v = v * h + t[static_cast<std::size_t>(j)];
        }
        return v;
    }

    reel derivee(reel h) const {
        reel v = 0.0L;
        for (int j = m - 1; j >= 1; --j) {
            v = v * h + static_cast<reel>(j) * t[static_cast<std::size_t>(j)];
        }
        return v;
    }

    // valeur(h) and derivee(h) with the same operations in one loop: the two Horner chains are
    // independent, so the processor overlaps them (each waits on its own product otherwise).
    void valeur_et_derivee(reel h, reel& v, reel& d) const {
        v = 0.0L;
        d = 0.0L;
        for (int j = m - 1; j >= 1; --j) {
            auto const i = static_cast<std::size_t>(j);
            v = v * h + t[i];
            d = d * h + static_cast<reel>(j) * t[i];
        }
        v = v * h + t[0];
    }

    // valeur(h) and derivee(h), with derivee(g) beside them, in one loop the same way.
    void valeur_et_derivees(reel h, reel g, reel& v, reel& d, reel& dg) const {
        v = 0.0L;
        d = 0.0L;
        dg = 0.0L;
        for (int j = m - 1; j >= 1; --j) {
            auto const i = static_cast<std::size_t>(j);
            reel const jt = static_cast<reel>(j) * t[i];
            v = v * h + t[i];
            d = d * h + jt;
            dg = dg * g + jt;
        }
        v = v * h + t[0];
    }
};

// q − (c + d)·t for a coefficient c + d held in two parts (d below the rounding of c): c·t is
// rounded, but the difference is formed exactly and d·t joins its rounding error before the one
// final rounding. Added after it, d·t would vanish below half an ulp every time, and the march
// would follow the equation of the rounded coefficient: for Jacobi with α = 0.3, β = −0.4 that
// alone drifted the weights by 60 ulps over a million nodes.
reel moins_exact(reel q, reel c, reel d, reel t) {
    somme_exacte const e = deux_sommes(q, -(c * t));
    return e.s + (e.erreur - d * t);
}

// The Taylor coefficients t_j = y^(j)(x)/j! from t_0 = y and t_1 = y', from the differentiated
// equation, as many as make the rest below 2^−72 of the first two at distance h (at most
// termes):
//   Jacobi   (1 − x²)·y^(j+2) = ((α + β + 2 + 2j)x − (β − α))·y^(j+1) − (n(n + α + β + 1) − j(j + α + β + 1))·y^(j),
//   Hermite  ψ^(j+2) = −(2n + 1 − x²)·ψ^(j) + 2jx·ψ^(j−1) + j(j − 1)·ψ^(j−2),
//   Laguerre x·u^(j+2) = −(α + 1 + j)·u^(j+1) − (n + (α + 1)/2 − x/4)·u^(j) + (j/4)·u^(j−1).
//
// One loop a kind of equation, with the terms' constant factors read from the ode: the same
// operations as one loop over all kinds, without the choice at every term.
template <equation E>
bool developpe_de(ode const& o, reel x, reel y, reel dy, reel h, serie& s) {
    reel* const t = s.t.data();
    t[0] = y;
    t[1] = dy;
    reel const n = o.n, a = o.alpha, b = o.beta;
    reel const inverse = E == equation::jacobi ? 1.0L / ((1.0L - x) * (1.0L + x)) : 1.0L / x;
    reel const c1 = ((a + b + 2.0L) * x - (b - a)) + (o.reste_s2 * x - o.reste_d);
    reel const r = 2.0L * n + 1.0L - x * x;
    // n − x/4 + (α + 1)/2 with roundings that move with x: n + (α + 1)/2 rounded once would be a
    // constant error, the same at every step (see moins_exact).
    reel const r_laguerre = (n - x / 4.0L) + (a + 1.0L) / 2.0L;
    reel const ah = std::abs(h);
    reel const seuil = 0x1p-72L * (std::abs(y) + std::abs(dy * h));
    reel puissance = ah * ah;
    int petits = std::abs(y) <= seuil ? (std::abs(dy) * ah <= seuil ? 2 : 0) : 0;
    s.m = termes;
    for (std::size_t j = 0; j + 2 < termes; ++j) {
        reel const k = static_cast<reel>(j);
        reel v = 0.0L;
        if constexpr (E == equation::jacobi) {
            v = moins_exact((c1 + 2.0L * k * x) * (k + 1.0L) * t[j + 1], o.valeur_propre[j], o.reste[j], t[j]) * inverse;
        } else if constexpr (E == equation::hermite) {
            v = -r * t[j] + (j >= 1 ? 2.0L * x * t[j - 1] : 0.0L) + (j >= 2 ? t[j - 2] : 0.0L);
        } else {
            v = (o.facteur_laguerre[j] * t[j + 1] - r_laguerre * t[j] + (j >= 1 ? t[j - 1] / 4.0L : 0.0L)) * inverse;
        }
        // A division by the exact (j + 1)(j + 2): a rounded reciprocal would bias every step alike.
        t[j + 2] = v / o.diviseur[j];
        petits = std::abs(t[j + 2]) * puissance <= seuil ? petits + 1 : 0;
        if (petits == 3) {
            s.m = static_cast<int>(j) + 3;
            return true;
        }
        puissance *= ah;
    }
    return false;
}

bool developpe(ode const& o, reel x, reel y, reel dy, reel h, serie& s) {
    switch (o.e) {
    case equation::jacobi:
        return developpe_de<equation::jacobi>(o, x, y, dy, h, s);
    case equation::hermite:
        return developpe_de<equation::hermite>(o, x, y, dy, h, s);
    default:
        return developpe_de<equation::laguerre>(o, x, y, dy, h, s);
    }
}

// A point of the march: the member and its derivative at x, the derivative's binary exponent
// kept aside so that it never leaves the long double range. At a node, y is the series' value at
// the node rounded to long double (near 0, either sign) and ecart the rounding: x + ecart is the
// node itself.
struct etat {
    reel x, y, dy;
    long echelle;
    reel ecart;
    bool au_noeud;
    // At a node, y' at the node itself (x + ecart), for its weight: near a singular end y'
    // moves by 10^-14 between the node and its rounding.
    reel dy_noeud;
};

// The longest step from x: half the distance to the nearest singular point and 0.6 of a local
// half-period, and at most d/(1 + p) for each singular point at distance d whose second solution
// has an exponent p above 10. The Taylor recurrence carries that solution, (1 − x)^(−p) near 1, as
// its dominant one, and its terms at a step h hold Σ C(p + j − 1, j)(h/d)^j = (1 − h/d)^(−p) times
// the rounding of y: near e for h = d/(1 + p), where 0.5·d lets it reach 2^p (at p = 500 the nodes
// beyond the turning point drifted by 3000 ulps; at α = 10^4 the march from 1 drifted past 0, far
// from 1 but still under its singularity). The roundings of the steps add up between nodes far
// apart, which e^5.5 at 5.5·d/(1 + p) took to 5 ulps at β = 10^4; e at d/(1 + p) keeps them
// within 1. Up to p = 10, the range served first, the half distance alone keeps those rules' bits.
reel pas_maximal(ode const& o, reel x) {
    return std::min(std::min(0.5L * o.distance(x), o.pas_singulier(x)), 0.6L * pi / o.frequence(x));
}

// The next node beyond s.x in direction sens (±1): steps of at most pas_maximal until y changes
// sign, then Newton within the bracket (bisection when a step leaves it). The state comes back at
// the node, dy rescaled into [1/2, 1), and between nodes with the larger of |y| and |dy| rescaled
// so: before the first node of a large parameter y falls by far more than the long double range
// (by 10^(−24000) from P_n^(10^4, 0)(1) at 10^6 points). False if no sign change is met within a
// bounded number of steps.
bool noeud_suivant(ode const& o, etat& s, reel sens, serie& sr) {
    bool const positif = s.au_noeud ? sens * s.dy > 0.0L : s.y > 0.0L;
    // Before the first node of a large parameter p the steps grow by 1 + 1/(1 + p) at a time.
    long const pas_permis = 100000 + 64 * static_cast<long>(o.exposant());
    for (long pas = 0; pas < pas_permis; ++pas) {
        // A step whose series would need more than termes terms is halved until it does not.
        reel r = pas_maximal(o, s.x);
        somme_exacte fin = deux_sommes(s.x, sens * r);
        reel h = sens * r - fin.erreur;
        while (!developpe(o, s.x, s.y, s.dy, h, sr)) {
            r /= 2.0L;
            fin = deux_sommes(s.x, sens * r);
            h = sens * r - fin.erreur;
        }
        reel yh = 0.0L;
        reel dyh = 0.0L;
        sr.valeur_et_derivee(h, yh, dyh);
        // Just past a node the sign is that of its derivative: the bracket starts there.
        reel bas = s.au_noeud ? 0x1p-20L * h : 0.0L;
        if ((yh > 0.0L) == positif && yh != 0.0L) {
            int e = 0;
            std::frexp(std::max(std::abs(yh), std::abs(dyh)), &e);
            s = {fin.s, std::ldexp(yh, -e), std::ldexp(dyh, -e), s.echelle + e, 0.0L, false, 0.0L};
            continue;
        }
        reel haut = h;
        reel const y0 = sr.valeur(bas);
        reel t = (y0 - yh) != 0.0L ? bas + (h - bas) * y0 / (y0 - yh) : (bas + h) / 2.0L;
        // Newton converges quadratically: once a step is below 2^−36 of t, one more leaves t
        // at the long double rounding.
        bool dernier = false;
        for (int i = 0; i < 60; ++i) {
            reel v = 0.0L;
            reel d = 0.0L;
            sr.valeurs(t, v, d);
            ((v > 0.0L) == positif ? bas : haut) = t;
            reel suivant = d != 0.0L ? t - v / d : (bas + haut) / 2.0L;
            if ((suivant - bas) * (suivant - haut) > 0.0L) {
                suivant = (bas + haut) / 2.0L;
            }
            bool const petit = std::abs(suivant - t) <= 0x1p-36L * std::abs(t);
            t = suivant;
            if (dernier || v == 0.0L) {
                break;
            }
            dernier = petit;
        }
        somme_exacte const noeud = deux_sommes(s.x, t);
        reel const t_arrondi = t - noeud.erreur;
        reel y_noeud = 0.0L;
        reel dy_arrondi = 0.0L;
        reel dy_noeud = 0.0L;
        sr.valeur_et_derivees(t_arrondi, t, y_noeud, dy_arrondi, dy_noeud);
        int e = 0;
        reel const m = std::frexp(dy_arrondi, &e);
        reel const facteur = std::ldexp(1.0L, -e);
        s = {noeud.s, y_noeud * facteur, m, s.echelle + e, noeud.erreur, true, dy_noeud * facteur};
        return true;
    }
    return false;
}

// The long double rule of one side: count nodes beyond the start in direction sens, with
// unscaled weights poids(x, dy, echelle).
template <class Poids>
bool marche(ode const& o, etat depart, reel sens, int count, reel* x, valeur_exposee* w, Poids poids) {
    serie sr{};
    for (int k = 0; k < count; ++k) {
        if (!noeud_suivant(o, depart, sens, sr)) {
            return false;
        }
        x[k] = depart.x;
        w[k] = poids(depart.x, depart.ecart, depart.dy_noeud, depart.echelle);
    }
    return true;
}

// The weights are held as valeur_exposee: their scale may leave the long double range (Laguerre
// with α = 10^4 spans 2^(±10^5)).

// The largest exponent of the non-zero weights.
long exposant_maximal(std::vector<valeur_exposee> const& w) {
    long e = std::numeric_limits<long>::min();
    for (valeur_exposee const& v : w) {
        e = v.m != 0.0L ? std::max(e, v.e) : e;
    }
    return e;
}

// 2^e in long double for any long e: beyond ±20000 it is 0 or inf, as the double would be.
int borne(long e) { return static_cast<int>(std::clamp(e, -20000L, 20000L)); }

// Σ w·2^(−e_max) with the rounding of each addition carried (Kahan), so that scaling to the mass
// adds no error that grows with np. Weights below 2^(−16445) of the largest one vanish from it.
reel somme(std::vector<valeur_exposee> const& w, long e_max) {
    reel s = 0.0L;
    reel c = 0.0L;
    for (valeur_exposee const& p : w) {
        reel const v = std::ldexp(p.m, borne(p.e - e_max));
        reel const y = v - c;
        reel const t = s + y;
        c = (t - s) - y;
        s = t;
    }
    return s;
}

// e^(−(x + d)²) with x² formed exactly from the two 32-bit halves of x: the exponential of a
// rounded x² of 700 would lose 0.3 ulp.
reel gaussienne(reel x, reel d) {
    if (x == 0.0L) {
        return 1.0L;
    }
    reel const haut = std::ldexp(std::trunc(std::ldexp(x, 32 - std::ilogb(x))), std::ilogb(x) - 32);
    reel const bas = x - haut;
    return std::exp(-(haut * haut)) * std::exp(-(2.0L * haut * (bas + d) + (bas + d) * (bas + d)));
}

// Writes the long double rule, scaled to the mass and the nodes by facteur, in doubles. Each
// weight is its mantissa times the mass's over the sum, one rounding, then its exponent: the
// double it rounds to is inf or 0 only where the weight itself lies beyond the double range.
void ecrit(std::vector<reel> const& x, std::vector<valeur_exposee> const& w, valeur_exposee masse, reel facteur,
           double* noeuds, double* poids) {
    long const e_max = exposant_maximal(w);
    reel const s = masse.m / somme(w, e_max);
    for (std::size_t i = 0; i < x.size(); ++i) {
        noeuds[i] = static_cast<double>(x[i] * facteur);
        poids[i] = static_cast<double>(std::ldexp(w[i].m * s, borne(w[i].e - e_max + masse.e)));
    }
}

// The lower half made the mirror of the upper one, bit for bit.
void miroir(int np, double* noeuds, double* poids) {
    auto const n = static_cast<std::size_t>(np);
    for (std::size_t i = 0; i < n / 2; ++i) {
        noeuds[i] = 0.0 - noeuds[n - 1 - i];
        poids[i] = poids[n - 1 - i];
    }
}

// Hermite's rule, symmetric about 0: the positive half from x = 0, where y' = 0 for an even np
// and y = 0 for an odd one (marching away from 0 is stable: the equation has no singular point),
// mirrored to the bit once the weights are scaled.
template <class Poids>
bool symetrique_glr(ode const& o, int np, valeur_exposee masse, reel facteur, double* noeuds, double* poids, Poids p) {
    auto const n = static_cast<std::size_t>(np);
    int const moitie = np / 2;
    std::vector<reel> x(n);
    std::vector<valeur_exposee> w(n);
    reel* const xh = x.data() + (np + 1) / 2;
    valeur_exposee* const wh = w.data() + (np + 1) / 2;
    etat const depart = np % 2 == 0 ? etat{0.0L, 1.0L, 0.0L, 0, 0.0L, false, 0.0L} : etat{0.0L, 0.0L, 1.0L, 0, 0.0L, true, 1.0L};
    if (!marche(o, depart, 1.0L, moitie, xh, wh, p)) {
        return false;
    }
    if (np % 2 == 1) {
        x[n / 2] = 0.0L;
        w[n / 2] = p(0.0L, 0.0L, 1.0L, 0);
    }
    for (int i = 0; i < moitie; ++i) {
        x[static_cast<std::size_t>(moitie - 1 - i)] = -xh[i];
        w[static_cast<std::size_t>(moitie - 1 - i)] = wh[i];
    }
    ecrit(x, w, masse, facteur, noeuds, poids);
    miroir(np, noeuds, poids);
    return true;
}

// A node as the march leaves it.
struct noeud_m {
    reel x, ecart, dy;
    long echelle;
};

// The node nearest 1 from the member's series at 1 (t_0 = 1), for an exponent so near −1 that
// the node lies within a few units of long double's last place below 1: Newton in h = x − 1 from
// the root of the series' first two terms, h ≈ −2(a + 1)/(n(n + a + b + 1)), where they dominate.
noeud_m premier_noeud(serie const& sr) {
    reel h = -sr.t[0] / sr.t[1];
    for (int i = 0; i < 60; ++i) {
        reel v = 0.0L;
        reel d = 0.0L;
        sr.valeurs(h, v, d);
        reel const pas = v / d;
        h -= pas;
        if (std::abs(pas) <= 0x1p-60L * std::abs(h)) {
            break;
        }
    }
    somme_exacte const noeud = deux_sommes(1.0L, h);
    return {noeud.s, noeud.erreur, sr.derivee(h), 0};
}

// From x = 1 downwards on P_n^(a,b): the nodes above x0 in descending order, then the state at
// the midpoint between the last of them and the next node (the new x0; x0 itself if fixe). Marching away from the
// singular end keeps it stable: towards it, the second solution's growth would magnify the
// roundings in y'. The start is the member's own series at 1, 2F1(−n, n + a + b + 1; a + 1;
// (1 − x)/2), read at a sixteenth of 2(a + 1)/ρ², below 1 − x of the first node.
bool depuis_un(reel n, reel a, reel b, bool fixe, reel& x0, std::vector<noeud_m>& noeuds, etat& milieu, noeud_m& suivant) {
    ode const o{equation::jacobi, n, a, b};
    serie sr{};
    sr.t[0] = 1.0L;
    for (int k = 0; k + 1 < termes; ++k) {
        reel const j = static_cast<reel>(k);
        sr.t[static_cast<std::size_t>(k + 1)] =
            sr.t[static_cast<std::size_t>(k)] * (j - n) * (n + a + b + 1.0L + j) / ((a + 1.0L + j) * (j + 1.0L)) * -0.5L;
    }
    sr.m = termes;
    reel const rho = n + (a + b + 1.0L) / 2.0L;
    // An exponent within about 10^−14 of −1 puts the first node closer to 1 than long double can
    // tell from 1, and the start below would round to 1 itself, where the step, half the distance
    // to 1, is 0 and the march never moves. That node is then Newton's on the series in h = x − 1,
    // which keeps every bit of so small an h, and the march starts beyond it, before the second
    // node (near 1 − 7.3/ρ²).
    bool const au_bord = a + 1.0L < 0x1p-10L && (a + 1.0L) / (8.0L * rho * rho) < 0x1p-60L;
    if (au_bord) {
        noeuds.push_back(premier_noeud(sr));
    }
    reel const x = 1.0L - (au_bord ? std::max(1.0L / (8.0L * rho * rho), 0x1p-62L) : (a + 1.0L) / (8.0L * rho * rho));
    reel const h = x - 1.0L;
    etat s{x, sr.valeur(h), sr.derivee(h), 0, 0.0L, false, 0.0L};
    for (;;) {
        etat const avant = s;
        if (noeuds.size() > static_cast<std::size_t>(n) || !noeud_suivant(o, s, -1.0L, sr)) {
            return false;
        }
        if (s.x <= x0) {
            suivant = {s.x, s.ecart, s.dy_noeud, s.echelle};
            // Back to the last node above x0, then to the midpoint (or to x0 itself if fixe).
            if (!fixe) {
                x0 = (avant.x + s.x) / 2.0L;
            }
            reel const d = x0 - avant.x;
            developpe(o, avant.x, avant.y, avant.dy, d, sr);
            milieu = {x0, sr.valeur(d), sr.derivee(d), avant.echelle, 0.0L, false, 0.0L};
            return true;
        }
        noeuds.push_back({s.x, s.ecart, s.dy_noeud, s.echelle});
    }
}

// The weights in the double range but below 2^−1000 of the largest (the far end of a large
// parameter, where they span 10^3000): a relative error of 10^−19 in the march's constants moves
// them by a few ulps (2.6 at Jacobi (−0.9, 10^4), 2000 points, on 18 such weights). They take
// the 128-bit refinement, O(np) each, while their count times np is at most 5·10^4 (about the
// cost of the march itself); beyond (Jacobi (−0.9, 10^4) at 10^4 points, 3353 of them, within
// 1.1 ulps) they stay the march's.
void affine_extremes(int np, reel a, reel b, valeur_exposee masse, std::vector<valeur_exposee> const& w, double* noeuds,
                     double* poids) {
    long const e_max = exposant_maximal(w);
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (poids[i] >= std::numeric_limits<double>::min() && poids[i] < std::numeric_limits<double>::infinity() &&
            e_max - w[i].e > 1000) {
            indices.push_back(i);
        }
    }
    if (!indices.empty() && indices.size() * static_cast<std::size_t>(np) <= 50000) {
        affine_jacobi(np, a, b, masse, indices, noeuds, poids);
    }
}

// Jacobi (Gegenbauer as α = β = λ − 1/2): the nodes above a middle point from x = 1, those below
// from x = −1 (P_n^(α,β)(−x) = (−1)^n P_n^(β,α)(x)), the two scales matched at the middle.
// Symmetric rules take one side only and mirror it to the bit.
bool jacobi(int np, reel a, reel b, valeur_exposee masse, double* noeuds, double* poids) {
    reel const n = static_cast<reel>(np);
    bool const symetrique = a == b;
    std::vector<noeud_m> droite, gauche;
    // Between 0 and the first positive node when the middle node of a symmetric rule is 0. The
    // two marches of an unsymmetric rule meet near the mean of the nodes, (β − α)/(2n + α + β)
    // (the mean of the recurrence's diagonal, whose sum telescopes): with α = 10^4 at 2000 points
    // every node lies below −0.4 and no march would stop at 0. Parameters up to 10 keep 0, and
    // with it their bits.
    reel x0 = symetrique && np % 2 == 1 ? pi / (4.0L * n + 2.0L * (a + b + 1.0L))
              : symetrique || std::max(std::abs(a), std::abs(b)) <= 10.0L ? 0.0L
                                                                         : (b - a) / (2.0L * n + a + b);
    etat milieu_d{}, milieu_g{};
    noeud_m centre{}, autre{};
    if (!depuis_un(n, a, b, false, x0, droite, milieu_d, centre)) {
        return false;
    }
    reel rapport = 0.0L;
    long decalage = 0;
    if (!symetrique) {
        reel u0 = -x0;
        if (!depuis_un(n, b, a, true, u0, gauche, milieu_g, autre)) {
            return false;
        }
        // The right member is c times the left one: c² from y at x0, halfway between two nodes,
        // where it is near its local extreme and far from 0.
        bool const par_y = std::abs(milieu_g.y) * std::sqrt(n * (n + a + b + 1.0L)) >= std::abs(milieu_g.dy);
        reel const c = par_y ? milieu_d.y / milieu_g.y : milieu_d.dy / milieu_g.dy;
        rapport = c * c;
        decalage = -2 * (milieu_d.echelle - milieu_g.echelle);
    }
    std::size_t const cote = droite.size();
    bool const impair = symetrique && np % 2 == 1;
    if (symetrique ? 2 * cote + (impair ? 1 : 0) != static_cast<std::size_t>(np)
                   : cote + gauche.size() != static_cast<std::size_t>(np)) {
        return false;
    }
    auto const total = static_cast<std::size_t>(np);
    std::vector<reel> x(total);
    std::vector<valeur_exposee> w(total);
    auto poids_de = [](noeud_m const& v) {
        reel const p = ((1.0L - v.x) - v.ecart) * ((1.0L + v.x) + v.ecart);
        return expose(1.0L / (p * v.dy * v.dy), -2 * v.echelle);
    };
    for (std::size_t k = 0; k < cote; ++k) {
        x[total - 1 - k] = droite[k].x;
        w[total - 1 - k] = poids_de(droite[k]);
    }
    if (symetrique) {
        for (std::size_t k = 0; k < cote; ++k) {
            x[k] = -x[total - 1 - k];
            w[k] = w[total - 1 - k];
        }
        if (impair) {
            // The middle node is 0; the march from the last node lands there.
            x[cote] = 0.0L;
            w[cote] = expose(1.0L / (centre.dy * centre.dy), -2 * centre.echelle);
        }
    } else {
        for (std::size_t k = 0; k < gauche.size(); ++k) {
            x[k] = -gauche[k].x;
            valeur_exposee const p = poids_de(gauche[k]);
            w[k] = expose(p.m / rapport, p.e + decalage);
        }
    }
    ecrit(x, w, masse, 1.0L, noeuds, poids);
    if (symetrique) {
        miroir(np, noeuds, poids);
    } else {
        affine_extremes(np, a, b, masse, w, noeuds, poids);
    }
    return true;
}

// e^(−x²)/ψ'² for the Hermite function ψ = e^(−x²/2)·H_n, whose amplitude stays near 1.
bool hermite(int np, reel facteur, double* noeuds, double* poids) {
    ode const o{equation::hermite, static_cast<reel>(np), 0.0L, 0.0L};
    auto p = [](reel x, reel ecart, reel dy, long echelle) {
        return expose(gaussienne(x, ecart) / (dy * dy), -2 * echelle);
    };
    int e = 0;
    reel const m = std::frexp(std::sqrt(pi) * facteur, &e);
    return symetrique_glr(o, np, {m, e}, facteur, noeuds, poids, p);
}

// Nodes from the smallest up, marching u = e^(−x/2)·L_n, which solves x·u'' + (α + 1)·u' +
// (n + (α + 1)/2 − x/4)·u = 0 and keeps an amplitude near 1 (L_n itself grows as e^(x/2), and its
// series would need hundreds of terms near the largest nodes), from its own series at 0. Weights
// e^(−x)/(x·u'²); those far out underflow to +0 and never become NaN.
bool laguerre(int np, reel a, valeur_exposee masse, double* noeuds, double* poids) {
    ode const o{equation::laguerre, static_cast<reel>(np), a, 0.0L};
    auto const n = static_cast<std::size_t>(np);
    std::vector<reel> x(n);
    std::vector<valeur_exposee> w(n);
    serie sr{};
    // From 0 the series is the regular solution's: t_{j+1} = (t_{j−1}/4 − (n + (α + 1)/2)·t_j) /
    // ((α + 1 + j)(j + 1)). One step of a sixteenth of 4(α + 1)/(4n + 2α + 2), below the first
    // node, leaves 0 behind.
    sr.t[0] = 1.0L;
    for (std::size_t j = 0; j + 1 < termes; ++j) {
        reel const k = static_cast<reel>(j);
        reel const avant = j >= 1 ? sr.t[j - 1] : 0.0L;
        sr.t[j + 1] = (avant / 4.0L - (o.n * sr.t[j] + (a + 1.0L) / 2.0L * sr.t[j])) / ((a + 1.0L + k) * (k + 1.0L));
    }
    sr.m = termes;
    reel const h = 0.25L * (a + 1.0L) / (4.0L * o.n + 2.0L * a + 2.0L);
    etat const depart{h, sr.valeur(h), sr.derivee(h), 0, 0.0L, false, 0.0L};
    // e^(−x)/(x·u'²) at the node x + ecart, u = e^(−x/2)·L_n: L_n' = e^(x/2)·u' there. Past
    // x = 11000 e^(−x) leaves the long double range, but the weight of a large α need not leave
    // the double one: e^(−x) is then taken as m·2^e.
    auto p = [](reel xk, reel ecart, reel dy, long echelle) {
        reel const noeud = xk + ecart;
        valeur_exposee const g = xk > 11000.0L ? exponentielle(-xk) : valeur_exposee{std::exp(-xk), 0};
        return expose(g.m * (1.0L - ecart) / (noeud * dy * dy), g.e - 2 * echelle);
    };
    if (!marche(o, depart, 1.0L, np, x.data(), w.data(), p)) {
        return false;
    }
    ecrit(x, w, masse, 1.0L, noeuds, poids);
    return true;
}

}  // namespace

bool regle_gauss_rapide(famille f, int np, double alpha, double beta, double* noeuds, double* poids) {
    // Parameters up to 10^6 (parametre_maximal_regle): the march before the first node, about
    // (1 + p)·ln np steps, is slower there than the quadratic method at small sizes, but the
    // quadratic method lost the order of the nodes by the end of exponent −0.9 from 10^5.
    // Bogaert's expansions for Legendre miss their third terms' accuracy below 200 points (7 ulps
    // at 64); the march meets the quadratic method's 1 ulp from 51 points, at a tenth of its time
    // at 100 (0.3 ms for Jacobi, where SciPy takes 0.45), while its parameters are at most 100:
    // beyond, its (1 + p)·ln np steps before the first node cost more than the quadratic method
    // up to 200 points.
    int const seuil = f != famille::legendre && std::max(alpha, beta) <= 100.0 ? 50 : 200;
    if (np <= seuil || alpha > parametre_maximal_regle || beta > parametre_maximal_regle) {
        return false;
    }
    switch (f) {
    case famille::legendre:
        legendre(np, noeuds, poids);
        return true;
    case famille::gegenbauer:
        return jacobi(np, static_cast<reel>(alpha) - 0.5L, static_cast<reel>(alpha) - 0.5L,
                      masse_exposee(f, alpha, beta), noeuds, poids);
    case famille::jacobi:
        return jacobi(np, alpha, beta, masse_exposee(f, alpha, beta), noeuds, poids);
    case famille::hermite:
        return hermite(np, 1.0L, noeuds, poids);
    case famille::hermite_e:
        return hermite(np, std::numbers::sqrt2_v<reel>, noeuds, poids);
    case famille::laguerre:
        return laguerre(np, alpha, masse_exposee(f, alpha, beta), noeuds, poids);
    default:
        return false;
    }
}

}  // namespace numerique::detail
