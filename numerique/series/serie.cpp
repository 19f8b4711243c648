// Series in the bases of the classical families: Clenshaw's algorithm, scalar and by vector
// lanes that repeat the scalar operations exactly, and the calculus, arithmetic and conversions
// on the coefficients.
#include "numerique/series/serie.hpp"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <Eigen/Dense>

#include "numerique/detail/parallele.hpp"
#include "numerique/fatal.hpp"
#include "numerique/polynomials/ajustement.hpp"
#include "numerique/polynomials/polynome.hpp"
#include "numerique/familles/detail/gauss.hpp"
#include "numerique/familles/detail/recurrences.hpp"
#include "numerique/series/detail/tchebychev.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace numerique {

namespace {

using detail::pas_recurrence;
using detail::recurrence;

bool fenetre_laguerre(famille f) {
    return f == famille::laguerre;
}

// The left end of the window: [0, 1] for Laguerre, [−1, 1] for the others.
double gauche_fenetre(famille f) {
    return fenetre_laguerre(f) ? 0.0 : -1.0;
}

// n + 1 without an int sum: n may be INT_MAX − 1 … and a degree −1 gives 0.
std::size_t taille(int n) {
    return static_cast<std::size_t>(static_cast<std::int64_t>(n) + 1);
}

// The other families: β_k = (c_k − c'_(k+1)·β_(k+2)) + (a_k·t + b_k)·β_(k+1), s = β_0, with the
// recurrence's step k (a_k, b_k) and the c' of step k + 1, from pas(k). Their steps are ratios
// that double cannot hold, and Clenshaw's intermediate sums can be much larger than the result
// (Gegenbauer's by n^(2λ − 1)): the steps and the sums are carried in long double, which keeps
// the members within SciPy's accuracy at degree 10000, and the sum is rounded once.
template <class Pas>
double clenshaw_long(double const* c, int n, double t, Pas const& pas) {
    if (n < 0) {
        return 0.0;
    }
    long double const tl = t;
    long double b1 = c[n];
    long double b2 = 0.0L;
    long double c_suivant = pas(n).c;
    for (int k = n - 1; k >= 0; --k) {
        detail::pas_recurrence_de<long double> const p = pas(k);
        long double const b0 = (c[k] - c_suivant * b2) + (p.a * tl + p.b) * b1;
        b2 = b1;
        b1 = b0;
        c_suivant = p.c;
    }
    return static_cast<double>(b1);
}

// At t = ±1 Clenshaw's sums grow as n² before they cancel (Gegenbauer's at degree 10000 would
// lose 68ε·max|Q_n| there), while the members' values are known ratio by ratio: the sum
// Σ c_k·Q_k(±1) in long double, ascending k, each Q_(k+1)(±1) the previous one times its ratio.
// Hermite and Laguerre (no such ends) keep Clenshaw.
// Laguerre by the forward recurrence, each L_k(t) in long double and the sum ascending, as SciPy's
// eval_genlaguerre does in double: for t ≥ 0 no solution of the recurrence dominates the one
// wanted, while Clenshaw's backward sums grow as the degree squared before they cancel (at degree
// 10000 they lost 154ε at t = 0, where L_n is 1).
template <class Pas>
double somme_avant(double const* c, int n, double t, Pas const& pas) {
    long double const tl = t;
    long double somme = 0.0L;
    long double q = 1.0L;
    long double precedent = 0.0L;
    for (int k = 0; k <= n; ++k) {
        somme = somme + c[k] * q;
        if (k < n) {
            detail::pas_recurrence_de<long double> const p = pas(k);
            long double const suivant = (p.a * tl + p.b) * q - p.c * precedent;
            precedent = q;
            q = suivant;
        }
    }
    return static_cast<double>(somme);
}

template <class Pas>
double somme_longue(famille f, double alpha, double beta, double const* c, int n, double t, Pas const& pas) {
    if (f == famille::laguerre && n >= 0) {
        return somme_avant(c, n, t, pas);
    }
    bool const bord = (t == 1.0 || t == -1.0) && f != famille::hermite && f != famille::hermite_e &&
                      f != famille::laguerre;
    if (!bord || n < 0) {
        return clenshaw_long(c, n, t, pas);
    }
    long double somme = 0.0L;
    long double q = 1.0L;
    for (int k = 0; k <= n; ++k) {
        somme = somme + c[k] * q;
        q = q * detail::rapport_au_bord(f, k, alpha, beta, t == 1.0);
    }
    return static_cast<double>(somme);
}

double clenshaw(famille f, double alpha, double beta, std::vector<double> const& c, double t) {
    int const n = static_cast<int>(c.size()) - 1;
    if (f == famille::tchebychev) {
        return detail::clenshaw_tchebychev(c.data(), n, t);
    }
    return somme_longue(f, alpha, beta, c.data(), n, t,
                        [=](int k) { return detail::recurrence_longue(f, k, alpha, beta); });
}

#if defined(__x86_64__)

// 4·V points at once (AVX2), each lane the scalar operations of clenshaw_tchebychev.
template <int V>
[[gnu::target("avx2")]] void groupe_tchebychev_avx2(double const* c, int n, double const* t, double* y) {
    __m256d point[V], u[V], b1[V], b2[V];
    __m256d const deux = _mm256_set1_pd(2.0);
#pragma GCC unroll 16
    for (int v = 0; v < V; ++v) {
        point[v] = _mm256_loadu_pd(t + 4 * v);
        u[v] = _mm256_mul_pd(deux, point[v]);
        b1[v] = _mm256_broadcast_sd(c + n);
        b2[v] = _mm256_setzero_pd();
    }
    for (int k = n - 1; k >= 1; --k) {
        __m256d const ck = _mm256_broadcast_sd(c + k);
#pragma GCC unroll 16
        for (int v = 0; v < V; ++v) {
            __m256d const b0 = _mm256_add_pd(_mm256_sub_pd(ck, b2[v]), _mm256_mul_pd(u[v], b1[v]));
            b2[v] = b1[v];
            b1[v] = b0;
        }
    }
    __m256d const c0 = _mm256_broadcast_sd(c);
#pragma GCC unroll 16
    for (int v = 0; v < V; ++v) {
        __m256d const s = _mm256_add_pd(_mm256_sub_pd(c0, b2[v]), _mm256_mul_pd(point[v], b1[v]));
        _mm256_storeu_pd(y + 4 * v, s);
    }
}


// 2·V points at once (SSE2, which every x86-64 processor has).
template <int V>
void groupe_tchebychev_sse2(double const* c, int n, double const* t, double* y) {
    __m128d point[V], u[V], b1[V], b2[V];
    __m128d const deux = _mm_set1_pd(2.0);
#pragma GCC unroll 16
    for (int v = 0; v < V; ++v) {
        point[v] = _mm_loadu_pd(t + 2 * v);
        u[v] = _mm_mul_pd(deux, point[v]);
        b1[v] = _mm_load1_pd(c + n);
        b2[v] = _mm_setzero_pd();
    }
    for (int k = n - 1; k >= 1; --k) {
        __m128d const ck = _mm_load1_pd(c + k);
#pragma GCC unroll 16
        for (int v = 0; v < V; ++v) {
            __m128d const b0 = _mm_add_pd(_mm_sub_pd(ck, b2[v]), _mm_mul_pd(u[v], b1[v]));
            b2[v] = b1[v];
            b1[v] = b0;
        }
    }
    __m128d const c0 = _mm_load1_pd(c);
#pragma GCC unroll 16
    for (int v = 0; v < V; ++v) {
        __m128d const s = _mm_add_pd(_mm_sub_pd(c0, b2[v]), _mm_mul_pd(point[v], b1[v]));
        _mm_storeu_pd(y + 2 * v, s);
    }
}


#endif

// One kernel call: the values at G points of the window.
using groupe_clenshaw = void (*)(double const* c, int n, double const* t, double* y);

// The values at count points, G at a time: the points are mapped onto the window by the scalar
// map, the last group is padded with zeros.
template <std::size_t G, class Carte>
void par_groupes(double const* c, int n, double const* x, double* y, std::size_t count, Carte const& carte,
                 groupe_clenshaw groupe) {
    double t[G];
    for (std::size_t k = 0; k < count; k += G) {
        std::size_t const m = std::min(G, count - k);
        std::fill_n(t, G, 0.0);
        for (std::size_t j = 0; j < m; ++j) {
            t[j] = carte(x[k + j]);
        }
        double valeurs[G];
        groupe(c, n, t, valeurs);
        std::copy_n(valeurs, m, y + k);
    }
}

// s·t on the coefficients, from t·Q_k = (Q_(k+1) − b_k·Q_k + c_k·Q_(k−1))/a_k: one more
// coefficient. In R = double with the double steps, in long double with the long ones.
template <class R, class Pas>
std::vector<R> fois_t_de(std::vector<R> const& v, Pas const& pas) {
    std::vector<R> w(v.size() + 1, R(0));
    for (std::size_t j = 0; j < v.size(); ++j) {
        detail::pas_recurrence_de<R> const p = pas(static_cast<int>(j));
        R const q = v[j] / p.a;
        w[j + 1] = w[j + 1] + q;
        w[j] = w[j] - p.b * q;
        if (j >= 1) {
            w[j - 1] = w[j - 1] + p.c * q;
        }
    }
    return w;
}

std::vector<double> fois_t(famille f, double alpha, double beta, std::vector<double> const& v) {
    return fois_t_de(v, [=](int k) { return recurrence(f, k, alpha, beta); });
}

}  // namespace

serie::serie(famille f, std::vector<double> coefficients, double debut, double fin, double pa, double pb,
             bool converge)
    : genre(f), parametre_a(pa), parametre_b(pb), a(debut), b(fin), c(std::move(coefficients)),
      convergee(converge) {}

serie::serie(famille f, std::vector<double> coefficients, double debut, double fin, double alpha, double beta)
    : serie(f, std::move(coefficients), debut, fin, alpha, beta, true) {
    if (!detail::parametres_valides(f, alpha, beta)) {
        fatal(message_parametre_famille);
    }
    verifie_intervalle(debut, fin);
}

serie::serie(famille f, std::vector<double> coefficients)
    : serie(f, std::move(coefficients), gauche_fenetre(f), 1.0, 0.0, 0.0) {}

serie& serie::operator=(serie const& r) {
    // The copy first: the only step that can fail, before anything of this one has changed.
    serie copie(r);
    return *this = std::move(copie);
}

// Every map onto the window divides by the half-width b/2 − a/2: on [0, 5e-324] it rounds to 0,
// and every value would be 0/0.
void serie::verifie_intervalle(double debut, double fin) {
    if (!(std::isfinite(debut) && std::isfinite(fin) && debut < fin && fin / 2.0 - debut / 2.0 > 0.0)) {
        fatal(message_intervalle);
    }
}

serie serie::membre_de_degre(famille f, int k, double alpha, double beta) {
    // k + 1 coefficients, counted in int by degre() and by every loop over them.
    if (k == INT_MAX) {
        fatal(message_depassement);
    }
    detail::verifie_degre_famille(k);
    std::vector<double> c(taille(k), 0.0);
    c.back() = 1.0;
    return serie(f, std::move(c), gauche_fenetre(f), 1.0, alpha, beta);
}

void serie::verifie_meme_base(serie const& r) const {
    // Parameters and bounds compared by ==: none is NaN (checked on entry).
    if (genre != r.genre || parametre_a != r.parametre_a || parametre_b != r.parametre_b || a != r.a ||
        b != r.b) {
        fatal(message_meme_base);
    }
}

serie serie::avec(std::vector<double> coefficients, bool converge) const {
    return serie(genre, std::move(coefficients), a, b, parametre_a, parametre_b, converge);
}

// The width of the window. The interval's own half-width is written b/2 − a/2 throughout: it
// never overflows, and it is (b − a)/2 to the bit wherever b − a is finite and a, b are normal
// (halving is exact).
double serie::largeur_fenetre() const {
    return fenetre_laguerre(genre) ? 1.0 : 2.0;
}

// t = x on the window itself; otherwise ((x/2 − a/2) − (b/2 − x/2))/(b/2 − a/2) onto [−1, 1] and
// (x/2 − a/2)/(b/2 − a/2) onto [0, 1], so that a and b land on the ends exactly.
double serie::fenetre(double x) const {
    double const gauche = gauche_fenetre(genre);
    if (a == gauche && b == 1.0) {
        return x;
    }
    double const demi = b / 2.0 - a / 2.0;
    double const depuis_a = x / 2.0 - a / 2.0;
    if (fenetre_laguerre(genre)) {
        return depuis_a / demi;
    }
    return (depuis_a - (b / 2.0 - x / 2.0)) / demi;
}

namespace {

// The limit at t = ±∞ of Σ c_k Q_k(t): the highest non-zero term rules, with the sign of its
// coefficient, of Q_m's leading coefficient (the product of the recurrence's a_k, negative for
// Laguerre's odd degrees and Gegenbauer's λ < 0) and of t^m; a constant stays itself, the zero
// series 0.
double limite(famille f, double alpha, double beta, std::vector<double> const& c, bool positif) {
    std::size_t m = c.size();
    while (m > 0 && c[m - 1] == 0.0) {
        --m;
    }
    if (m == 0) {
        return 0.0;
    }
    double const tete = c[m - 1];
    if (m == 1 || std::isnan(tete)) {
        return tete;
    }
    bool negatif = tete < 0.0;
    for (std::size_t k = 0; k + 1 < m; ++k) {
        negatif = negatif != (recurrence(f, static_cast<int>(k), alpha, beta).a < 0.0);
    }
    negatif = negatif != (!positif && (m - 1) % 2 == 1);
    return negatif ? -HUGE_VAL : HUGE_VAL;
}

// Clenshaw's sum in long double with its terms kept below 2^8000 by powers of two counted aside,
// so that a value beyond the double range comes out as ±∞ with its sign rather than as the NaN of
// ∞ − ∞ (Hermite's H_10000(0.3) is about 10^19330, beyond long double too). Only where the plain
// sum did not give a finite value: every finite result keeps its bits.
template <class Pas>
double clenshaw_echelonne(std::vector<double> const& c, double t, Pas const& pas) {
    int const n = static_cast<int>(c.size()) - 1;
    constexpr int saut = 8000;
    long double const plafond = std::ldexp(1.0L, saut);
    long double const tl = t;
    long double b1 = c.back();
    long double b2 = 0.0L;
    int e = 0;
    long double c_suivant = pas(n).c;
    for (int k = n - 1; k >= 0; --k) {
        detail::pas_recurrence_de<long double> const p = pas(k);
        // ldexp is a library call in long double, and most sums never need the scale.
        long double const cl = c[static_cast<std::size_t>(k)];
        long double const ck = e == 0 ? cl : std::ldexp(cl, -e);
        long double const b0 = (ck - c_suivant * b2) + (p.a * tl + p.b) * b1;
        b2 = b1;
        b1 = b0;
        c_suivant = p.c;
        if (std::abs(b1) > plafond) {
            b1 = std::ldexp(b1, -saut);
            b2 = std::ldexp(b2, -saut);
            e += saut;
        }
    }
    return static_cast<double>(std::ldexp(b1, e));
}

}  // namespace

// NaN gives NaN, whatever the series; ±∞ (or a point whose image on the window overflows) the
// limit; a finite point Clenshaw's sum, redone with scaled terms where it overflowed, its steps
// from the batch's table when there is one (the same values).
double serie::valeur(double x, double somme, detail::pas_recurrence_de<long double> const* table) const {
    if (std::isnan(x)) {
        return x;
    }
    double const t = fenetre(x);
    if (std::isinf(t)) {
        return limite(genre, parametre_a, parametre_b, c, t > 0.0);
    }
    if (std::isfinite(somme) || c.empty() ||
        !std::all_of(c.begin(), c.end(), [](double v) { return std::isfinite(v); })) {
        return somme;
    }
    if (table != nullptr) {
        return clenshaw_echelonne(c, t, [table](int k) { return table[static_cast<std::size_t>(k)]; });
    }
    return clenshaw_echelonne(
        c, t, [this](int k) { return detail::recurrence_longue(genre, k, parametre_a, parametre_b); });
}

double serie::operator()(double x) const {
    double const t = fenetre(x);
    double const somme = std::isfinite(t) ? clenshaw(genre, parametre_a, parametre_b, c, t) : 0.0;
    return std::isfinite(somme) && std::isfinite(t) ? somme : valeur(x, somme);
}

// Chebyshev's sums by the vector kernels; the other families' long double sums have no vector
// form, and take the recurrence's steps from one table instead (the same values).
// Pieces of this many points go to the threads: any split gives the same bits, each point's sum
// being its own.
constexpr std::size_t grain_evaluation = 4096;

void serie::evalue(std::span<double const> x, std::span<double> y) const {
    if (x.size() != y.size()) {
        fatal(message_tailles);
    }
    int const n = degre();
    if (genre != famille::tchebychev) {
        std::vector<detail::pas_recurrence_de<long double>> table;
        for (int k = 0; k <= n; ++k) {
            table.push_back(detail::recurrence_longue(genre, k, parametre_a, parametre_b));
        }
        detail::en_parallele(x.size(), grain_evaluation, [&](std::size_t debut, std::size_t fin) {
            evalue_longue(x.subspan(debut, fin - debut), y.subspan(debut, fin - debut), table.data());
        });
        return;
    }
    detail::en_parallele(x.size(), grain_evaluation, [&](std::size_t debut, std::size_t fin) {
        evalue_tchebychev(x.subspan(debut, fin - debut), y.subspan(debut, fin - debut));
    });
}

// The long double sums of the other families point by point, each step from the table. (Four
// points in separate lanes, each its scalar operations, ran twice as slowly: x87 registers
// cannot hold the lanes, and every step went through memory.)
void serie::evalue_longue(std::span<double const> x, std::span<double> y,
                          detail::pas_recurrence_de<long double> const* table) const {
    int const n = degre();
    auto const pas = [table](int k) { return table[static_cast<std::size_t>(k)]; };
    std::transform(x.begin(), x.end(), y.begin(), [&](double v) {
        return somme_longue(genre, parametre_a, parametre_b, c.data(), n, fenetre(v), pas);
    });
    bords(x, y, table);
}

void serie::evalue_tchebychev(std::span<double const> x, std::span<double> y) const {
    int const n = degre();
    auto const carte = [this](double v) { return fenetre(v); };
    // A constant needs no kernel.
    detail::noyau const k = n <= 0 ? detail::noyau::portable : detail::noyau_choisi();
#if defined(__x86_64__)
    if (k == detail::noyau::avx2) {
        par_groupes<24>(c.data(), n, x.data(), y.data(), x.size(), carte, groupe_tchebychev_avx2<6>);
        bords(x, y);
        return;
    }
    if (k == detail::noyau::sse2) {
        par_groupes<12>(c.data(), n, x.data(), y.data(), x.size(), carte, groupe_tchebychev_sse2<6>);
        bords(x, y);
        return;
    }
#endif
    (void)k;
    std::transform(x.begin(), x.end(), y.begin(), [&](double v) { return detail::clenshaw_tchebychev(c.data(), n, carte(v)); });
    bords(x, y);
}

// The points where the sums did not give a finite value, or that are not finite, take
// operator()'s edges.
void serie::bords(std::span<double const> x, std::span<double> y,
                  detail::pas_recurrence_de<long double> const* table) const {
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!std::isfinite(y[i]) || !std::isfinite(x[i])) {
            y[i] = valeur(x[i], y[i], table);
        }
    }
}

std::vector<double> serie::evalue(std::span<double const> x) const {
    std::vector<double> y(x.size());
    evalue(x, std::span<double>(y));
    return y;
}

// With s' = Σ c_k Q'_k and Q_j = Q'_(j+1)/haut_j + milieu_j·Q'_j − Q'_(j−1)/bas_j, the
// coefficients d of s' satisfy c_k = d_(k−1)/haut_(k−1) + milieu_k·d_k − d_(k+1)/bas_(k+1), solved
// from the top: d_(k−1) = ((c_k − milieu_k·d_k) + d_(k+1)/bas_(k+1))·haut_(k−1). The coefficients
// are scaled to x first (2/(b − a), Laguerre 1/(b − a)), as NumPy does.
serie serie::derivative() const {
    int const n = degre();
    if (n <= 0) {
        return avec({}, convergee);
    }
    double const facteur = largeur_fenetre() / 2.0 / (b / 2.0 - a / 2.0);
    std::vector<double> d(taille(n + 1), 0.0);  // d_n = d_(n+1) = 0
    for (int k = n; k >= 1; --k) {
        auto const i = static_cast<std::size_t>(k);
        detail::pas_derivee const ici = detail::relation_derivee(genre, k, parametre_a, parametre_b);
        detail::pas_derivee const dessous = detail::relation_derivee(genre, k - 1, parametre_a, parametre_b);
        double v = c[i] * facteur - ici.milieu * d[i];
        if (k + 1 <= n) {
            double const bas = detail::relation_derivee(genre, k + 1, parametre_a, parametre_b).bas;
            if (bas != 0.0) {
                v = v + d[i + 1] / bas;
            }
        }
        d[i - 1] = v * dessous.haut;
    }
    d.resize(taille(n - 1));
    return avec(std::move(d), convergee);
}

// b_(k+1) += c_k/haut_k, b_k += milieu_k·c_k, b_(k−1) −= c_k/bas_k for k ascending (NumPy's
// chebint, legint, hermint, lagint and their kind), then the constant that makes it vanish at a.
serie serie::primitive() const {
    int const n = degre();
    double const facteur = (b / 2.0 - a / 2.0) * (2.0 / largeur_fenetre());
    std::vector<double> p(taille(n + 1), 0.0);
    for (int k = 0; k <= n; ++k) {
        auto const i = static_cast<std::size_t>(k);
        double const ck = c[i] * facteur;
        detail::pas_derivee const r = detail::relation_derivee(genre, k, parametre_a, parametre_b);
        p[i + 1] = p[i + 1] + ck / r.haut;
        if (r.milieu != 0.0) {
            p[i] = p[i] + r.milieu * ck;
        }
        if (r.bas != 0.0) {
            p[i - 1] = p[i - 1] - ck / r.bas;
        }
    }
    double const gauche = gauche_fenetre(genre);
    p[0] = p[0] + (0.0 - clenshaw(genre, parametre_a, parametre_b, p, gauche));
    return avec(std::move(p), convergee);
}

// Chebyshev: ∫_(−1)^1 T_k = 2/(1 − k²) for even k and 0 for odd k (Clenshaw–Curtis), summed from
// the top, where the terms are smallest. Others: the primitive's difference over the window.
double serie::integral() const {
    double const demi = (b / 2.0 - a / 2.0) * (2.0 / largeur_fenetre());
    if (genre == famille::tchebychev) {
        double somme = 0.0;
        for (int k = std::max(degre(), 0) / 2 * 2; k >= 0 && !c.empty(); k -= 2) {
            double const kd = static_cast<double>(k);
            somme = somme + c[static_cast<std::size_t>(k)] * (2.0 / (1.0 - kd * kd));
        }
        return somme * demi;
    }
    serie const p = primitive();
    double const gauche = gauche_fenetre(genre);
    return clenshaw(genre, parametre_a, parametre_b, p.c, 1.0) - clenshaw(genre, parametre_a, parametre_b, p.c, gauche);
}

serie serie::operator+(serie const& r) const {
    verifie_meme_base(r);
    std::vector<double> s(std::max(c.size(), r.c.size()), 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = (i < c.size() ? c[i] : 0.0) + (i < r.c.size() ? r.c[i] : 0.0);
    }
    return avec(std::move(s), convergee && r.convergee);
}

serie serie::operator-(serie const& r) const {
    verifie_meme_base(r);
    std::vector<double> s(std::max(c.size(), r.c.size()), 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = (i < c.size() ? c[i] : 0.0) - (i < r.c.size() ? r.c[i] : 0.0);
    }
    return avec(std::move(s), convergee && r.convergee);
}

serie serie::operator-() const {
    std::vector<double> s(c);
    for (double& v : s) {
        v = -v;
    }
    return avec(std::move(s), convergee);
}

serie serie::operator*(double s) const {
    std::vector<double> p(c);
    for (double& v : p) {
        v = v * s;
    }
    return avec(std::move(p), convergee);
}

// Chebyshev: each product h = c_j·d_k adds h/2 to coefficients j + k and |j − k|, for j then k
// ascending. Others: Σ d_k Q_k(t)·s by Clenshaw, β_k = (d_k·s − c'_(k+1)·β_(k+2)) +
// (a_k·tβ_(k+1) + b_k·β_(k+1)), with the multiplication by t done on the coefficients. The sums
// are carried in long double, steps included, and rounded once: in double the products d_k·c_i of
// small coefficients underflow before the steps scale them back up (Hermite's at their natural
// size), and the steps' rounding costs a unit of the result's condition every few dozen degrees.
serie serie::operator*(serie const& r) const {
    verifie_meme_base(r);
    bool const converge = convergee && r.convergee;
    if (c.empty() || r.c.empty()) {
        return avec({}, converge);
    }
    std::vector<double> p(c.size() + r.c.size() - 1, 0.0);
    if (genre == famille::tchebychev) {
        for (std::size_t j = 0; j < c.size(); ++j) {
            for (std::size_t k = 0; k < r.c.size(); ++k) {
                double const h = (c[j] * r.c[k]) / 2.0;
                p[j + k] = p[j + k] + h;
                std::size_t const e = j > k ? j - k : k - j;
                p[e] = p[e] + h;
            }
        }
        return avec(std::move(p), converge);
    }
    int const m = r.degre();
    std::vector<detail::pas_recurrence_de<long double>> table;
    for (std::size_t k = 0; k < p.size(); ++k) {
        table.push_back(detail::recurrence_longue(genre, static_cast<int>(k), parametre_a, parametre_b));
    }
    auto const pas = [&table](int k) { return table[static_cast<std::size_t>(k)]; };
    using longs = std::vector<long double>;
    longs b1(c.size());
    for (std::size_t i = 0; i < c.size(); ++i) {
        b1[i] = static_cast<long double>(c[i]) * r.c.back();
    }
    longs b2;
    long double c_suivant = pas(m).c;
    for (int k = m - 1; k >= 0; --k) {
        detail::pas_recurrence_de<long double> const q = pas(k);
        longs const tb = fois_t_de(b1, pas);
        longs b0(std::max(tb.size(), c.size()), 0.0L);
        long double const dk = r.c[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < b0.size(); ++i) {
            long double const ds = i < c.size() ? dk * c[i] : 0.0L;
            long double const v2 = i < b2.size() ? b2[i] : 0.0L;
            long double const v1 = i < b1.size() ? b1[i] : 0.0L;
            long double const tv = i < tb.size() ? tb[i] : 0.0L;
            b0[i] = (ds - c_suivant * v2) + (q.a * tv + q.b * v1);
        }
        b2 = std::move(b1);
        b1 = std::move(b0);
        c_suivant = q.c;
    }
    b1.resize(p.size(), 0.0L);
    std::transform(b1.begin(), b1.end(), p.begin(), [](long double v) { return static_cast<double>(v); });
    return avec(std::move(p), converge);
}

// P_j = Q_j·r for j = 0 … n − m by the recurrence P_(j+1) = (a_j·t + b_j)·P_j − c_j·P_(j−1),
// then the long division from the top. NumPy forms each Q_j·r by a product of its own.
serie::division serie::divise(serie const& r) const {
    verifie_meme_base(r);
    std::size_t m = r.c.size();
    while (m > 0 && r.c[m - 1] == 0.0) {
        --m;
    }
    if (m == 0) {
        fatal(message_division_nulle);
    }
    --m;  // r's degree
    bool const converge = convergee && r.convergee;
    if (c.size() <= m) {
        return {avec({}, converge), avec(c, converge)};
    }
    std::size_t const n = c.size() - 1;
    using longs = std::vector<long double>;
    auto const pas = [this](int k) { return detail::recurrence_longue(genre, k, parametre_a, parametre_b); };
    std::vector<longs> produits;
    produits.emplace_back(r.c.begin(), r.c.begin() + static_cast<std::ptrdiff_t>(m + 1));
    for (std::size_t j = 0; j + m < n; ++j) {
        detail::pas_recurrence_de<long double> const p = pas(static_cast<int>(j));
        longs suivant = fois_t_de(produits[j], pas);
        for (std::size_t i = 0; i < suivant.size(); ++i) {
            long double const ici = i < produits[j].size() ? produits[j][i] : 0.0L;
            long double const avant = j >= 1 && i < produits[j - 1].size() ? produits[j - 1][i] : 0.0L;
            suivant[i] = (p.a * suivant[i] + p.b * ici) - p.c * avant;
        }
        produits.push_back(std::move(suivant));
    }
    longs reste(c.begin(), c.end());
    std::vector<double> q(n - m + 1, 0.0);
    for (std::size_t j = n - m + 1; j-- > 0;) {
        longs const& p = produits[j];
        long double const facteur = reste[j + m] / p[j + m];
        q[j] = static_cast<double>(facteur);
        for (std::size_t i = 0; i < j + m; ++i) {
            reste[i] = reste[i] - facteur * p[i];
        }
        reste[j + m] = 0.0L;
    }
    std::vector<double> rr(m);
    std::transform(reste.begin(), reste.begin() + static_cast<std::ptrdiff_t>(m), rr.begin(),
                   [](long double v) { return static_cast<double>(v); });
    return {avec(std::move(q), converge), avec(std::move(rr), converge)};
}

serie serie::operator/(serie const& r) const {
    return divise(r).quotient;
}

serie serie::operator%(serie const& r) const {
    return divise(r).reste;
}

serie serie::puissance_entiere(int k) const {
    if (k < 0) {
        fatal(message_puissance_negative);
    }
    if (k == 0) {
        return avec({1.0}, convergee);
    }
    // The result's degree k·n must leave room for its k·n + 1 coefficients in int.
    if (degre() > 0 && static_cast<std::int64_t>(k) * degre() > std::int64_t{INT_MAX} - 1) {
        fatal(message_depassement);
    }
    serie p = *this;
    for (int i = 1; i < k; ++i) {
        p = p * *this;
    }
    return p;
}

serie serie::tronque(double tol) const {
    if (!(tol >= 0.0)) {
        fatal(message_tolerance_negative);
    }
    std::size_t m = c.size();
    while (m > 0 && std::abs(c[m - 1]) <= tol) {
        --m;
    }
    if (m == 0 && !c.empty()) {
        return avec({0.0}, convergee);
    }
    return avec(std::vector<double>(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(m)), convergee);
}

serie serie::tronque_au_degre(int m) const {
    if (m < -1) {
        fatal(message_degre);
    }
    std::size_t const garde = std::min(c.size(), taille(m));
    return avec(std::vector<double>(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(garde)), convergee);
}

// g's steps taken once: the sums of en_base read each of them n times.
struct pas_table {
    std::vector<detail::pas_recurrence_de<long double>> pas;

    pas_table(famille g, double alpha, double beta, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            pas.push_back(detail::recurrence_longue(g, static_cast<int>(i), alpha, beta));
        }
    }
};

constexpr std::size_t grain_base = 2048;

serie serie::en_base(famille g, double alpha, double beta) const {
    detail::verifie_parametre(g, alpha, beta);
    serie const vide(g, {}, a, b, alpha, beta, convergee);
    if (c.empty()) {
        return vide;
    }
    // Both on [−1, 1]: the closed-form connection coefficients, a few times faster than the sums
    // below.
    if (genre == famille::tchebychev && g == famille::legendre) {
        return vide.avec(detail::tchebychev_vers_legendre(c), convergee);
    }
    if (genre == famille::legendre && g == famille::tchebychev) {
        return vide.avec(detail::legendre_vers_tchebychev(c), convergee);
    }
    // This window's variable t in g's window variable u: both are affine in x.
    bool const de_laguerre = fenetre_laguerre(genre);
    bool const vers_laguerre = fenetre_laguerre(g);
    long double const sigma = de_laguerre == vers_laguerre ? 1.0L : (vers_laguerre ? 2.0L : 0.5L);
    long double const tau = de_laguerre == vers_laguerre ? 0.0L : (vers_laguerre ? -1.0L : 0.5L);
    std::size_t const taille_c = c.size();
    pas_table const t(g, alpha, beta, taille_c + 1);
    // β_(k+1), β_(k+2) and the new β_k, each padded with zeros on both sides (index i + 1 holds
    // coefficient i), so that the stencil needs no test at the ends.
    using longs = std::vector<long double>;
    longs b1(taille_c + 2, 0.0L), b2(taille_c + 2, 0.0L), b0(taille_c + 2, 0.0L), quotients(taille_c + 2, 0.0L);
    b1[1] = c.back();
    int const n = degre();
    long double c_suivant = detail::recurrence_longue(genre, n, parametre_a, parametre_b).c;
    for (int k = n - 1; k >= 0; --k) {
        detail::pas_recurrence_de<long double> const q = detail::recurrence_longue(genre, k, parametre_a, parametre_b);
        // β_(k+1) has n − k coefficients, β_k one more.
        // t·β_(k+1) as fois_t_de forms it: q_i = β_i/a_i, then (q_(i−1) − b_i·q_i) + c_(i+1)·q_(i+1).
        // Each coefficient on its own: long steps go to the threads in pieces fixed by their length.
        auto const longueur = static_cast<std::size_t>(n - k + 1);
        detail::en_parallele(longueur - 1, grain_base, [&](std::size_t debut, std::size_t fin) {
            for (std::size_t i = debut; i < fin; ++i) {
                quotients[i + 1] = b1[i + 1] / t.pas[i].a;
            }
        });
        long double const ck = c[static_cast<std::size_t>(k)];
        detail::en_parallele(longueur, grain_base, [&](std::size_t debut, std::size_t fin) {
            for (std::size_t i = debut; i < fin; ++i) {
                long double const v1 = b1[i + 1];
                long double const ub =
                    (quotients[i] - t.pas[i].b * quotients[i + 1]) + t.pas[i + 1].c * quotients[i + 2];
                long double const tv = sigma * ub + tau * v1;
                b0[i + 1] = ((i == 0 ? ck : 0.0L) - c_suivant * b2[i + 1]) + (q.a * tv + q.b * v1);
            }
        });
        std::swap(b2, b1);
        std::swap(b1, b0);
        c_suivant = q.c;
    }
    std::vector<double> d(taille_c);
    std::transform(b1.begin() + 1, b1.begin() + 1 + static_cast<std::ptrdiff_t>(taille_c), d.begin(),
                   [](long double v) { return static_cast<double>(v); });
    return vide.avec(std::move(d), convergee);
}

bool serie::operator==(serie const& r) const {
    return genre == r.genre && parametre_a == r.parametre_a && parametre_b == r.parametre_b && a == r.a &&
           b == r.b && c == r.c;
}

// Clenshaw with polynomials in x for β: β_k = (c_k − c'_(k+1)·β_(k+2)) + (a_k·t(x) + b_k)·β_(k+1),
// t(x) = σx + τ the map onto the window.
polynome<double> serie::en_polynome() const {
    int const n = degre();
    if (n < 0) {
        return polynome<double>(-1, a, b);
    }
    double const gauche = gauche_fenetre(genre);
    bool const identite = a == gauche && b == 1.0;
    double const demi = b / 2.0 - a / 2.0;
    double const sigma = identite ? 1.0 : largeur_fenetre() / 2.0 / demi;
    double const tau = identite ? 0.0 : (fenetre_laguerre(genre) ? -(a / 2.0) / demi : -(a / 2.0 + b / 2.0) / demi);
    std::vector<double> b1{c.back()};
    std::vector<double> b2;
    double c_suivant = recurrence(genre, n, parametre_a, parametre_b).c;
    for (int k = n - 1; k >= 0; --k) {
        pas_recurrence const q = recurrence(genre, k, parametre_a, parametre_b);
        double const lineaire = q.a * sigma;
        double const constant = q.a * tau + q.b;
        std::vector<double> b0(b1.size() + 1, 0.0);
        for (std::size_t i = 0; i < b0.size(); ++i) {
            double const v2 = i < b2.size() ? b2[i] : 0.0;
            double const v1 = i < b1.size() ? b1[i] : 0.0;
            double const v1_bas = i >= 1 ? b1[i - 1] : 0.0;
            double const ck = i == 0 ? c[static_cast<std::size_t>(k)] : 0.0;
            b0[i] = (ck - c_suivant * v2) + (lineaire * v1_bas + constant * v1);
        }
        b2 = std::move(b1);
        b1 = std::move(b0);
        c_suivant = q.c;
    }
    return polynome<double>::depuis(std::span<double const>(b1), a, b);
}

// Horner's scheme in the basis, x = μ + ν·t: S = p_n, then S = (ν·tS + μ·S) + p_i·Q_0.
serie serie::depuis(polynome<double> const& p, famille f, double a, double b, double alpha, double beta) {
    serie const vide(f, {}, a, b, alpha, beta);
    int const n = p.degre();
    if (n < 0) {
        return vide;
    }
    bool const laguerre = fenetre_laguerre(f);
    double const mu = laguerre ? a : a / 2.0 + b / 2.0;
    double const nu = laguerre ? 2.0 * (b / 2.0 - a / 2.0) : b / 2.0 - a / 2.0;
    std::vector<double> s{p[n]};
    for (int i = n - 1; i >= 0; --i) {
        std::vector<double> ts = fois_t(f, alpha, beta, s);
        for (std::size_t j = 0; j < ts.size(); ++j) {
            ts[j] = nu * ts[j] + (j < s.size() ? mu * s[j] : 0.0);
        }
        ts[0] = ts[0] + p[i];
        s = std::move(ts);
    }
    return vide.avec(std::move(s), true);
}

// The roots of another family come from its values interpolated in Chebyshev's basis, which
// rounds them once more (12 units of 2^−53 for C_20^(2.5)): a Newton step on the series itself,
// kept only where it stays in [a, b] and lowers |s|, brings them back to the rounding of s.
void serie::polit(std::vector<double>& x) const {
    serie const d = derivative();
    for (double& r : x) {
        double const v = (*this)(r);
        double const pente = d(r);
        double const suivant = r - v / pente;
        if (std::isfinite(suivant) && suivant >= a && suivant <= b && std::abs((*this)(suivant)) < std::abs(v)) {
            r = suivant;
        }
    }
    std::sort(x.begin(), x.end());
}

// Column k of the comrade matrix is t·Q_k = (Q_(k+1) − b_k·Q_k + c_k·Q_(k−1))/a_k, and in the last
// one Q_n = −Σ_(j<n) (c_j/c_n)·Q_j modulo s.
std::vector<complexe<double>> serie::racines_complexes() const {
    std::size_t m = c.size();
    while (m > 0 && c[m - 1] == 0.0) {
        --m;
    }
    if (m == 0) {
        fatal(message_racines_nul);
    }
    std::size_t const n = m - 1;
    std::vector<complexe<double>> racines;
    if (n == 0) {
        return racines;
    }
    auto const taille_n = static_cast<Eigen::Index>(n);
    Eigen::MatrixXd H = Eigen::MatrixXd::Zero(taille_n, taille_n);
    for (std::size_t k = 0; k < n; ++k) {
        auto const j = static_cast<Eigen::Index>(k);
        pas_recurrence const p = recurrence(genre, static_cast<int>(k), parametre_a, parametre_b);
        H(j, j) = -p.b / p.a;
        if (k >= 1) {
            H(j - 1, j) = p.c / p.a;
        }
        if (k + 1 < n) {
            H(j + 1, j) = 1.0 / p.a;
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                H(static_cast<Eigen::Index>(i), j) -= (c[i] / c[n]) / p.a;
            }
        }
    }
    detail::equilibre(H.data(), n);
    Eigen::EigenSolver<Eigen::MatrixXd> const valeurs(H, false);
    if (valeurs.info() != Eigen::Success) {
        return racines;
    }
    double const demi = b / 2.0 - a / 2.0;
    bool const laguerre = fenetre_laguerre(genre);
    double const origine = laguerre ? a : a / 2.0 + b / 2.0;
    double const pente = laguerre ? 2.0 * demi : demi;
    bool const identite = a == gauche_fenetre(genre) && b == 1.0;
    for (Eigen::Index i = 0; i < taille_n; ++i) {
        std::complex<double> const t = valeurs.eigenvalues()(i);
        racines.emplace_back(identite ? t.real() : origine + pente * t.real(), identite ? t.imag() : pente * t.imag());
    }
    std::sort(racines.begin(), racines.end(), [](complexe<double> const& u, complexe<double> const& v) {
        return u.reel() < v.reel() || (u.reel() == v.reel() && u.img() < v.img());
    });
    return racines;
}

std::vector<double> serie::racines() const {
    if (std::all_of(c.begin(), c.end(), [](double v) { return v == 0.0; })) {
        fatal(message_racines_nul);
    }
    std::vector<double> t;
    if (genre == famille::tchebychev) {
        t = detail::racines_tchebychev(c);
    } else {
        t = detail::racines_tchebychev(detail::coefficients_premiere_espece(evalue(noeuds_tchebychev(degre() + 1, a, b))));
    }
    // r in [−1, 1] onto [a, b]: each end exact, from the nearer one.
    bool const identite = a == -1.0 && b == 1.0;
    double const demi = b / 2.0 - a / 2.0;
    std::vector<double> x;
    for (double r : t) {
        double const v = identite ? r : (r <= 0.0 ? a + demi * (r + 1.0) : b - demi * (1.0 - r));
        x.push_back(std::clamp(v, a, b));
    }
    if (genre != famille::tchebychev) {
        polit(x);
    }
    x.erase(std::unique(x.begin(), x.end()), x.end());
    return x;
}

std::ostream& operator<<(std::ostream& out, serie const& s) {
    out << s.famille_de() << '(' << s.alpha() << ", " << s.beta() << ") on [" << s.debut() << ", " << s.fin()
        << "]: {";
    char const* separateur = "";
    for (double v : s.coefficients()) {
        out << separateur << v;
        separateur = ", ";
    }
    return out << '}';
}

// Laguerre's rule lives on [0, ∞), its window [0, 1]: t as it is; the others' windows are
// [−1, 1], onto which Hermite's nodes on ℝ are read the same way. Each x from the nearer end, as
// racines() maps its roots.
serie::noeuds_de_regle serie::regle_sur(famille g, int n, double debut, double fin, double alpha, double beta) {
    noeuds_de_regle r;
    auto const taille_n = static_cast<std::size_t>(n);
    r.t.resize(taille_n);
    r.w.resize(taille_n);
    detail::regle_gauss(g, n, alpha, beta, r.t.data(), r.w.data());
    double const demi = fin / 2.0 - debut / 2.0;
    double const gauche = gauche_fenetre(g);
    bool const identite = debut == gauche && fin == 1.0;
    for (double const t : r.t) {
        double x = t;
        if (!identite) {
            x = fenetre_laguerre(g) ? debut + 2.0 * demi * t
                                    : (t <= 0.0 ? debut + demi * (t + 1.0) : fin - demi * (1.0 - t));
        }
        r.x.push_back(x);
    }
    r.valeurs.resize(taille_n);
    return r;
}

// Q_k at every node by the recurrence, one degree after another, and the two sums of each
// coefficient in long double; the discrete norm Σ w_j Q_k(t_j)² is the rule's, exact for
// k ≤ n − 1, so no closed form is needed.
serie serie::interpolant_regle(noeuds_de_regle const& r, famille g, double debut, double fin, double alpha,
                               double beta) {
    std::size_t const n = r.t.size();
    std::vector<long double> q(n, 1.0L), precedent(n, 0.0L);
    std::vector<double> d(n);
    for (std::size_t k = 0; k < n; ++k) {
        long double produit = 0.0L;
        long double norme = 0.0L;
        for (std::size_t j = 0; j < n; ++j) {
            long double const wq = r.w[j] * q[j];
            produit = produit + wq * r.valeurs[j];
            norme = norme + wq * q[j];
        }
        d[k] = static_cast<double>(produit / norme);
        if (k + 1 < n) {
            detail::pas_recurrence_de<long double> const p = detail::recurrence_longue(g, static_cast<int>(k), alpha, beta);
            for (std::size_t j = 0; j < n; ++j) {
                long double const suivant = (p.a * r.t[j] + p.b) * q[j] - p.c * precedent[j];
                precedent[j] = q[j];
                q[j] = suivant;
            }
        }
    }
    return serie(g, std::move(d), debut, fin, alpha, beta);
}

serie serie::ajustement(std::span<double const> x, std::span<double const> y, int degre, famille g, double debut,
                        double fin, double alpha, double beta, std::span<double const> poids) {
    if (x.size() != y.size() || (!poids.empty() && poids.size() != x.size())) {
        fatal(message_tailles);
    }
    if (degre < 0) {
        fatal(message_ajustement_degre);
    }
    std::vector<double> tri(x.begin(), x.end());
    std::sort(tri.begin(), tri.end());
    auto const distinctes = static_cast<std::size_t>(std::unique(tri.begin(), tri.end()) - tri.begin());
    auto const p = static_cast<std::size_t>(degre) + 1;
    if (distinctes < p) {
        fatal(message_ajustement_points);
    }
    serie const vide(g, {}, debut, fin, alpha, beta);
    auto const m = static_cast<Eigen::Index>(x.size());
    auto const colonnes = static_cast<Eigen::Index>(p);
    Eigen::MatrixXd V(m, colonnes);
    Eigen::VectorXd droite(m);
    for (Eigen::Index j = 0; j < m; ++j) {
        auto const i = static_cast<std::size_t>(j);
        double const w = poids.empty() ? 1.0 : poids[i];
        long double const t = vide.fenetre(x[i]);
        long double q = 1.0L;
        long double precedent = 0.0L;
        for (Eigen::Index k = 0; k < colonnes; ++k) {
            V(j, k) = static_cast<double>(q) * w;
            detail::pas_recurrence_de<long double> const r = detail::recurrence_longue(g, static_cast<int>(k), alpha, beta);
            long double const suivant = (r.a * t + r.b) * q - r.c * precedent;
            precedent = q;
            q = suivant;
        }
        droite(j) = y[i] * w;
    }
    // Unit columns, as NumPy scales them: the members' sizes differ by orders (Hermite, Laguerre).
    Eigen::VectorXd echelle = V.colwise().norm().transpose();
    for (Eigen::Index k = 0; k < colonnes; ++k) {
        if (echelle(k) == 0.0) {
            echelle(k) = 1.0;
        }
        V.col(k) /= echelle(k);
    }
    Eigen::VectorXd const solution = V.householderQr().solve(droite);
    std::vector<double> c(p);
    for (Eigen::Index k = 0; k < colonnes; ++k) {
        c[static_cast<std::size_t>(k)] = solution(k) / echelle(k);
    }
    return vide.avec(std::move(c), true);
}

serie serie::interpolant(std::span<double const> valeurs, double debut, double fin) {
    return serie(famille::tchebychev, detail::coefficients_premiere_espece(valeurs), debut, fin);
}

serie serie::approximation(std::function<double(double)> const& f, double debut, double fin) {
    detail::approximation r = detail::approxime_tchebychev(f, debut, fin);
    return serie(famille::tchebychev, std::move(r.coefficients), debut, fin, 0.0, 0.0, r.converge);
}

}  // namespace numerique
