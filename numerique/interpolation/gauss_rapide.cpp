#include "numerique/interpolation/gauss_rapide.hpp"

#include <array>
#include <cmath>
#include <numbers>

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

// sin a and cos a for 0 < a ≤ π/2 by Taylor series on [0, π/4] (the first omitted terms below
// 2^−70), reflected about π/4 against π/2 split into two parts: the library's sincosl costs
// twice the rest of a node.
struct sinus_cosinus {
    reel s, c;
};

sinus_cosinus sin_cos(reel a) {
    constexpr reel demi_pi_haut = 0xc.90fdaa22168c235p-3L;
    constexpr reel demi_pi_bas = -2.5082788063341660118e-20L;
    static_assert(demi_pi_haut == pi / 2.0L);
    bool const reflechi = a > pi / 4.0L;
    reel const b = reflechi ? (demi_pi_haut - a) + demi_pi_bas : a;
    reel const b2 = b * b;
    reel s = 0.0L;
    reel c = 0.0L;
    for (int k = 22; k >= 2; k -= 2) {
        s = 1.0L - b2 / static_cast<reel>(k * (k + 1)) * s;
        c = 1.0L - b2 / static_cast<reel>((k - 1) * k) * c;
    }
    s = b * s;
    return reflechi ? sinus_cosinus{c, s} : sinus_cosinus{s, c};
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
void legendre(int np, double* x, double* w) {
    for (int i = np / 2; i < np; ++i) {
        noeud_l const v = bogaert(np, np - i);
        double const xi = np % 2 == 1 && i == np / 2 ? 0.0 : static_cast<double>(v.x);
        x[i] = xi;
        w[i] = static_cast<double>(v.w);
        x[np - 1 - i] = 0.0 - xi;
        w[np - 1 - i] = w[i];
    }
}

}  // namespace

bool regle_gauss_rapide(famille f, int np, double alpha, double beta, double* noeuds, double* poids) {
    (void)alpha;
    (void)beta;
    if (f == famille::legendre && np > 200) {
        legendre(np, noeuds, poids);
        return true;
    }
    return false;
}

}  // namespace numerique::detail
