#include "numerique/quadrature/regle.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "numerique/familles/detail/recurrences.hpp"

namespace numerique {

// The rules' makers below fill a rule's arrays, which only they and regle itself can reach.
struct fabrique_regle {
    static regle nouvelle(int n, bool avec_gauss, detail::description_regle d) {
        return regle(n, avec_gauss, d);
    }
    static double* x(regle& r) { return r.x_.get(); }
    static double* w(regle& r) { return r.w_.get(); }
    static double* g(regle& r) { return r.g_.get(); }
    static void noeuds_longs(regle& r, std::unique_ptr<long double[]> x) { r.x_long_ = std::move(x); }
    static long double const* noeuds_longs(regle const& r) { return r.x_long_.get(); }
};

namespace {

std::unique_ptr<double[]> copie(std::unique_ptr<double[]> const& source, std::size_t n) {
    if (!source) {
        return nullptr;
    }
    auto c = std::make_unique<double[]>(n);
    std::copy(source.get(), source.get() + n, c.get());
    return c;
}

std::unique_ptr<long double[]> copie(std::unique_ptr<long double[]> const& source, std::size_t n) {
    if (!source) {
        return nullptr;
    }
    auto c = std::make_unique<long double[]>(n);
    std::copy(source.get(), source.get() + n, c.get());
    return c;
}

}  // namespace

regle::regle(int n, bool avec_gauss, detail::description_regle d)
    : n_(n),
      x_(std::make_unique<double[]>(static_cast<std::size_t>(n))),
      w_(std::make_unique<double[]>(static_cast<std::size_t>(n))),
      g_(avec_gauss ? std::make_unique<double[]>(static_cast<std::size_t>(n)) : nullptr),
      d_(d) {}

regle::regle(regle const& source)
    : n_(source.n_),
      x_(copie(source.x_, source.taille_points())),
      w_(copie(source.w_, source.taille_points())),
      g_(copie(source.g_, source.taille_points())),
      x_long_(copie(source.x_long_, source.taille_points())),
      d_(source.d_) {}

regle& regle::operator=(regle const& source) {
    if (this != &source) {
        regle c(source);
        *this = std::move(c);
    }
    return *this;
}

namespace detail {

namespace {

constexpr int plus_grand_affine = 4096;

void verifie_points(int np, int minimum) {
    if (np < minimum) {
        fatal(minimum == 1 ? message_au_moins_un_point : message_deux_points);
    }
}

// Γ(z)/Γ(z + s) for z > 0, s ≥ 0, in long double, without overflow or the cancellation of two
// large log-gammas: z is first raised past 20 by the recurrence, then Stirling's series of the
// difference, with the large terms (z − 1/2)·ln z − (z + s − 1/2)·ln(z + s) regrouped as
// −(z − 1/2)·log1p(s/z) − s·ln(z + s).
long double rapport_gamma(long double z, long double s) {
    long double produit = 1.0L;
    while (z < 20.0L) {
        produit *= (z + s) / z;
        z += 1.0L;
    }
    // B_2k / (2k(2k − 1)), k = 1 … 8.
    constexpr long double bernoulli[] = {1.0L / 12,   -1.0L / 360,      1.0L / 1260, -1.0L / 1680,
                                         1.0L / 1188, -691.0L / 360360, 1.0L / 156,  -3617.0L / 122400};
    auto const serie = [&](long double w) {
        long double const inverse = 1.0L / w;
        long double const carre = inverse * inverse;
        long double terme = inverse;
        long double somme = 0.0L;
        for (long double const b : bernoulli) {
            somme += b * terme;
            terme *= carre;
        }
        return somme;
    };
    long double const l = -(z - 0.5L) * std::log1p(s / z) - s * std::log(z + s) + s + serie(z) - serie(z + s);
    return produit * std::exp(l);
}

// The Newton step P_n(x)/P_n'(x) at a rounded node x of the degree-n member of g, in long double
// on the family's recurrence; the true node is x minus it. Rescaled as it climbs, since only the
// ratio is wanted.
long double pas_newton(famille g, int n, double alpha, double beta, double x) {
    long double const t = x;
    long double p0 = 0.0L, p1 = 1.0L, d0 = 0.0L, d1 = 0.0L;
    for (int k = 0; k < n; ++k) {
        auto const [a, b, c] = recurrence_longue(g, k, alpha, beta);
        long double const p2 = (a * t + b) * p1 - c * p0;
        long double const d2 = a * p1 + (a * t + b) * d1 - c * d0;
        p0 = p1;
        p1 = p2;
        d0 = d1;
        d1 = d2;
        long double const taille = std::max(std::fabs(p1), std::fabs(d1));
        if (taille > 0x1p4000L) {
            p0 *= 0x1p-4000L;
            p1 *= 0x1p-4000L;
            d0 *= 0x1p-4000L;
            d1 *= 0x1p-4000L;
        }
    }
    return d1 != 0.0L ? p1 / d1 : 0.0L;
}

// The corrections of the n nodes x[0 … n) of g's Gauss rule into delta: nodes within a quarter
// of the middle need none, since 1 ± x keeps its digits there; none either above
// plus_grand_affine points, where the quadratic cost is refused.
void corrections(famille g, int n, double alpha, double beta, double const* x, long double* delta) {
    for (int i = 0; i < n; ++i) {
        bool const utile = n <= plus_grand_affine && std::fabs(x[i]) > 0.25;
        long double const d = utile ? pas_newton(g, n, alpha, beta, x[i]) : 0.0L;
        // The rounded node is within an ulp or two of the true one: a longer step (or a NaN,
        // from a recurrence that overflows for huge parameters) is no correction.
        long double const ulp = std::nextafter(std::fabs(x[i]), 2.0) - std::fabs(x[i]);
        delta[i] = std::fabs(d) <= 4 * ulp ? d : 0.0L;
    }
}

// The interior rule of Lobatto and Radau: the Gauss rule of the weight (1 − x)^a·(1 + x)^b, as
// Chebyshev U where it is that weight (its closed forms), as Jacobi otherwise.
famille famille_interieure(long double a, long double b) {
    return a == 0.5L && b == 0.5L ? famille::tchebychev_2 : famille::jacobi;
}

void gauss_interieur(long double a, long double b, int n, double* x, double* w) {
    famille const g = famille_interieure(a, b);
    double const pa = g == famille::jacobi ? static_cast<double>(a) : 0.0;
    double const pb = g == famille::jacobi ? static_cast<double>(b) : 0.0;
    detail::regle_gauss(g, n, pa, pb, x, w);
}

void corrections_interieures(long double a, long double b, int n, double const* x, long double* delta) {
    famille const g = famille_interieure(a, b);
    corrections(g, n, g == famille::jacobi ? static_cast<double>(a) : 0.0,
                g == famille::jacobi ? static_cast<double>(b) : 0.0, x, delta);
}

// 2^(a + b + 1)·(b + 1)·Γ(b + 1)²·Γ(z)Γ(N + a + 1)/(Γ(z + b + 1)Γ(N + a + b + 2)): the weight at
// −1 of Lobatto (z = N) and of Radau (z = N + 1) for the weight (1 − x)^a·(1 + x)^b, N + 1 nodes
// in all (Shen, Tang & Wang, Spectral Methods, 2011, §3.2). The weight at +1 swaps a and b.
long double poids_bout(long double a, long double b, long double z, long double n) {
    long double const gb = std::tgamma(b + 1.0L);
    return std::exp2(a + b + 1.0L) * (b + 1.0L) * gb * gb * rapport_gamma(z, b + 1.0L) *
           rapport_gamma(n + a + 1.0L, b + 1.0L);
}

}  // namespace

regle regle_gauss(famille f, int np, double alpha, double beta) {
    verifie_points(np, 1);
    verifie_parametre(f, alpha, beta);
    regle r = fabrique_regle::nouvelle(np, false, {sorte_regle::gauss, f, alpha, beta, 0.0});
    detail::regle_gauss(f, np, alpha, beta, fabrique_regle::x(r), fabrique_regle::w(r));
    return r;
}

regle regle_lobatto(famille f, int np, double alpha, double beta) {
    verifie_points(np, 2);
    verifie_parametre(f, alpha, beta);
    if (!sur_segment(f)) {
        fatal(message_intervalle);
    }
    long double const a = exposant_alpha(f, alpha);
    long double const b = exposant_beta(f, alpha, beta);
    regle r = fabrique_regle::nouvelle(np, false, {sorte_regle::lobatto, f, alpha, beta, 0.0});
    double* const x = fabrique_regle::x(r);
    double* const w = fabrique_regle::w(r);
    int const m = np - 2;
    if (m > 0) {
        gauss_interieur(a + 1.0L, b + 1.0L, m, x + 1, w + 1);
        std::vector<long double> delta(static_cast<std::size_t>(m));
        corrections_interieures(a + 1.0L, b + 1.0L, m, x + 1, delta.data());
        for (int i = 1; i <= m; ++i) {
            long double const d = delta[static_cast<std::size_t>(i - 1)];
            long double const gauche = (1.0L + x[i]) - d;
            long double const droite = (1.0L - x[i]) + d;
            w[i] = static_cast<double>(w[i] / (gauche * droite));
        }
    }
    long double const n = np - 1;
    x[0] = -1.0;
    x[np - 1] = 1.0;
    w[0] = static_cast<double>(poids_bout(a, b, n, n));
    w[np - 1] = static_cast<double>(poids_bout(b, a, n, n));
    return r;
}

regle regle_radau(famille f, int np, double extremite, double alpha, double beta) {
    verifie_points(np, 1);
    verifie_parametre(f, alpha, beta);
    bool const laguerre = f == famille::laguerre && extremite == 0.0;
    bool const segment = sur_segment(f) && (extremite == -1.0 || extremite == 1.0);
    if (!laguerre && !segment) {
        fatal(message_extremite_radau);
    }
    regle r = fabrique_regle::nouvelle(np, false, {sorte_regle::radau, f, alpha, beta, extremite});
    double* const x = fabrique_regle::x(r);
    double* const w = fabrique_regle::w(r);
    int const m = np - 1;
    if (laguerre) {
        if (m > 0) {
            detail::regle_gauss(famille::laguerre, m, alpha + 1.0, 0.0, x + 1, w + 1);
            for (int i = 1; i <= m; ++i) {
                w[i] = static_cast<double>(static_cast<long double>(w[i]) / x[i]);
            }
        }
        long double const a = alpha;
        long double const ga = std::tgamma(a + 1.0L);
        x[0] = 0.0;
        w[0] = static_cast<double>((a + 1.0L) * ga * ga * rapport_gamma(m + 1.0L, a + 1.0L));
        return r;
    }
    long double const a = exposant_alpha(f, alpha);
    long double const b = exposant_beta(f, alpha, beta);
    bool const gauche = extremite == -1.0;
    // The interior nodes take the places after the end at −1, before the end at +1.
    double* const xi = gauche ? x + 1 : x;
    double* const wi = gauche ? w + 1 : w;
    long double const ai = gauche ? a : a + 1.0L;
    long double const bi = gauche ? b + 1.0L : b;
    if (m > 0) {
        gauss_interieur(ai, bi, m, xi, wi);
        std::vector<long double> delta(static_cast<std::size_t>(m));
        corrections_interieures(ai, bi, m, xi, delta.data());
        for (int i = 0; i < m; ++i) {
            long double const d = delta[static_cast<std::size_t>(i)];
            long double const ecart = gauche ? (1.0L + xi[i]) - d : (1.0L - xi[i]) + d;
            wi[i] = static_cast<double>(wi[i] / ecart);
        }
    }
    long double const z = m + 1.0L;
    int const bout = gauche ? 0 : np - 1;
    x[bout] = extremite;
    w[bout] = static_cast<double>(gauche ? poids_bout(a, b, z, m) : poids_bout(b, a, z, m));
    return r;
}

namespace {

// The recurrence coefficients of the Kronrod rule's Jacobi matrix (Laurie 1997, as in Gautschi's
// r_kronrod), from the monic Legendre ones: a (all zero here, by symmetry) and b, b[0] = 2 the
// mass. 2n + 1 of each.
std::vector<long double> laurie(int n) {
    std::size_t const taille = static_cast<std::size_t>(2 * n + 1);
    std::size_t const m = static_cast<std::size_t>(3 * n / 2 + 2);
    std::vector<long double> b0(std::max(m, taille) + 1, 0.0L);
    b0[0] = 2.0L;
    for (std::size_t k = 1; k < b0.size(); ++k) {
        long double const kd = static_cast<long double>(k);
        b0[k] = kd * kd / (4.0L * kd * kd - 1.0L);
    }
    std::vector<long double> b(taille, 0.0L);
    for (std::size_t k = 0; k <= static_cast<std::size_t>((3 * n + 1) / 2) && k < taille; ++k) {
        b[k] = b0[k];
    }
    std::size_t const ns = static_cast<std::size_t>(n / 2 + 2);
    std::vector<long double> s(ns, 0.0L), t(ns, 0.0L);
    std::size_t const un = static_cast<std::size_t>(n);
    t[1] = b[un + 1];
    // With every a zero, Laurie's mixed moments lose their a-terms.
    for (int mm = 0; mm <= n - 2; ++mm) {
        long double acc = 0.0L;
        for (int k = (mm + 1) / 2; k >= 0; --k) {
            std::size_t const ku = static_cast<std::size_t>(k);
            std::size_t const l = static_cast<std::size_t>(mm - k);
            acc += b[ku + un + 1] * s[ku] - b[l] * s[ku + 1];
            s[ku + 1] = acc;
        }
        std::swap(s, t);
    }
    for (int j = n / 2; j >= 0; --j) {
        s[static_cast<std::size_t>(j) + 1] = s[static_cast<std::size_t>(j)];
    }
    for (int mm = n - 1; mm <= 2 * n - 3; ++mm) {
        long double acc = 0.0L;
        std::size_t j = 0;
        for (int k = mm + 1 - n; k <= (mm - 1) / 2; ++k) {
            std::size_t const ku = static_cast<std::size_t>(k);
            std::size_t const l = static_cast<std::size_t>(mm - k);
            j = static_cast<std::size_t>(n - 1 - (mm - k));
            acc += -b[ku + un + 1] * s[j + 1] + b[l] * s[j + 2];
            s[j + 1] = acc;
        }
        std::size_t const k = static_cast<std::size_t>((mm + 1) / 2);
        if (mm % 2 != 0) {
            b[k + un + 1] = s[j + 1] / s[j + 2];
        }
        std::swap(s, t);
    }
    return b;
}

// p_N(x)/p_N'(x) of the orthonormal polynomials of the Jacobi matrix with zero diagonal and
// off-diagonal √b[1 …], N = b.size(), and the Christoffel sum Σ_(k<N) p_k(x)².
struct valeur_kronrod {
    long double pas;
    long double christoffel;
};

valeur_kronrod evalue_kronrod(std::vector<long double> const& racines, long double x) {
    std::size_t const n = racines.size();
    long double p0 = 0.0L, p1 = 1.0L / racines[0], d0 = 0.0L, d1 = 0.0L, somme = 0.0L;
    for (std::size_t k = 0; k < n; ++k) {
        somme += p1 * p1;
        long double const haut = k + 1 < n ? racines[k + 1] : 1.0L;
        long double const bas = k > 0 ? racines[k] : 0.0L;
        long double const p2 = (x * p1 - bas * p0) / haut;
        long double const d2 = (p1 + x * d1 - bas * d0) / haut;
        p0 = p1;
        p1 = p2;
        d0 = d1;
        d1 = d2;
    }
    return {d1 != 0.0L ? p1 / d1 : 0.0L, somme};
}

// The number of eigenvalues of the matrix below x (Sturm: the negative pivots of T − x).
int sous(std::vector<long double> const& b, long double x) {
    int compte_negatifs = 0;
    long double d = 1.0L;
    for (std::size_t k = 0; k < b.size(); ++k) {
        d = -x - (k > 0 ? b[k] / d : 0.0L);
        if (d == 0.0L) {
            d = -std::numeric_limits<long double>::epsilon() * (1.0L + std::fabs(x));
        }
        compte_negatifs += d < 0.0L ? 1 : 0;
    }
    return compte_negatifs;
}

}  // namespace

regle regle_kronrod(int np) {
    verifie_points(np, 1);
    int const n = np;
    int const total = 2 * n + 1;
    std::vector<long double> const b = laurie(n);
    std::vector<long double> racines(b.size());
    for (std::size_t k = 0; k < b.size(); ++k) {
        racines[k] = std::sqrt(b[k]);
    }
    std::vector<double> gx(static_cast<std::size_t>(n)), gw(static_cast<std::size_t>(n));
    detail::regle_gauss(famille::legendre, n, 0.0, 0.0, gx.data(), gw.data());
    regle r = fabrique_regle::nouvelle(total, true, {sorte_regle::kronrod, famille::legendre, 0.0, 0.0, 0.0});
    double* const x = fabrique_regle::x(r);
    double* const w = fabrique_regle::w(r);
    double* const g = fabrique_regle::g(r);
    auto longs = std::make_unique<long double[]>(static_cast<std::size_t>(total));
    // The lower half and the centre, mirrored: the rule is symmetric to the bit.
    for (int i = 0; i <= n; ++i) {
        long double t;
        if (i == n) {
            t = 0.0L;
        } else if (i % 2 == 1) {
            t = gx[static_cast<std::size_t>(i / 2)];
        } else {
            int const j = i / 2;
            long double lo = j == 0 ? -1.0L : static_cast<long double>(gx[static_cast<std::size_t>(j - 1)]);
            long double hi = gx[static_cast<std::size_t>(j)];
            for (int k = 0; k < 48; ++k) {
                long double const mid = (lo + hi) / 2;
                (sous(b, mid) <= i ? lo : hi) = mid;
            }
            t = (lo + hi) / 2;
        }
        if (i != n) {
            for (int k = 0; k < 3; ++k) {
                t -= evalue_kronrod(racines, t).pas;
            }
        }
        long double const poids = 1.0L / evalue_kronrod(racines, t).christoffel;
        std::size_t const gauche = static_cast<std::size_t>(i);
        std::size_t const droite = static_cast<std::size_t>(total - 1 - i);
        longs[gauche] = t;
        x[gauche] = static_cast<double>(t);
        if (droite != gauche) {
            longs[droite] = -t;
            x[droite] = -x[gauche];
        }
        w[gauche] = w[droite] = static_cast<double>(poids);
        bool const de_gauss = i % 2 == 1;
        g[gauche] = g[droite] = de_gauss ? gw[static_cast<std::size_t>(i / 2)] : 0.0;
    }
    fabrique_regle::noeuds_longs(r, std::move(longs));
    return r;
}

}  // namespace detail

regle regle::sur(double a, double b) const {
    if (d_.sorte == detail::sorte_regle::deplacee || !detail::sur_segment(d_.f) || !(a < b) ||
        !std::isfinite(a) || !std::isfinite(b)) {
        fatal(message_intervalle);
    }
    std::size_t const n = taille_points();
    // x_true = x − delta for each node.
    std::vector<long double> delta(n, 0.0L);
    long double const ea = detail::exposant_alpha(d_.f, d_.alpha);
    long double const eb = detail::exposant_beta(d_.f, d_.alpha, d_.beta);
    switch (d_.sorte) {
        case detail::sorte_regle::gauss:
            detail::corrections(d_.f, n_, d_.alpha, d_.beta, x_.get(), delta.data());
            break;
        case detail::sorte_regle::lobatto:
            if (n_ > 2) {
                detail::corrections_interieures(ea + 1.0L, eb + 1.0L, n_ - 2, x_.get() + 1, delta.data() + 1);
            }
            break;
        case detail::sorte_regle::radau: {
            bool const gauche = d_.extremite == -1.0;
            if (n_ > 1) {
                detail::corrections_interieures(gauche ? ea : ea + 1.0L, gauche ? eb + 1.0L : eb, n_ - 1,
                                                x_.get() + (gauche ? 1 : 0), delta.data() + (gauche ? 1 : 0));
            }
            break;
        }
        case detail::sorte_regle::kronrod:
            for (std::size_t i = 0; i < n; ++i) {
                delta[i] = x_[i] - x_long_[i];
            }
            break;
        case detail::sorte_regle::deplacee:
            break;
    }
    long double const demi = (static_cast<long double>(b) - a) / 2.0L;
    long double const echelle = std::pow(demi, 1.0L + ea + eb);
    regle r = fabrique_regle::nouvelle(
        n_, static_cast<bool>(g_), {detail::sorte_regle::deplacee, d_.f, d_.alpha, d_.beta, d_.extremite});
    double* const x = fabrique_regle::x(r);
    double* const w = fabrique_regle::w(r);
    for (std::size_t i = 0; i < n; ++i) {
        long double const xi = x_[i];
        x[i] = static_cast<double>(xi <= 0.0L ? a + demi * ((1.0L + xi) - delta[i])
                                              : b - demi * ((1.0L - xi) + delta[i]));
        w[i] = static_cast<double>(echelle * w_[i]);
        if (g_) {
            fabrique_regle::g(r)[i] = static_cast<double>(echelle * g_[i]);
        }
    }
    return r;
}

}  // namespace numerique
