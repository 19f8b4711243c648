#include "numerique/series/detail/tchebychev.hpp"

#include <Eigen/Core>
#include <Eigen/Eigenvalues>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numerique/detail/parallele.hpp"

namespace numerique::detail {
namespace {

constexpr double eps = std::numeric_limits<double>::epsilon();

// Transforms go to the threads by pieces of this many entries (butterflies count two), so from
// 2^12 samples up; below, a piece is the whole transform and it runs on the calling thread.
constexpr std::size_t grain_transforme = 2048;

// The last `bits` bits of i in reverse order.
constexpr std::size_t renverse(std::size_t i, unsigned bits) {
    std::size_t r = 0;
    for (unsigned b = 0; b < bits; ++b) {
        r = (r << 1) | ((i >> b) & 1);
    }
    return r;
}

// std::has_single_bit without a popcount instruction is a library call; this is two operations.
constexpr bool puissance_de_deux(std::uint64_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

// π as a 33-bit head, whose product by any p < 2^20 is exact, and a tail (fdlibm's π/2 pair).
constexpr double pi_tete = 2 * 1.57079632673412561417e+00;
constexpr double pi_queue = 2 * 6.07710050650619224932e-11;

// sin(πp/q) for integers 0 ≤ 2p ≤ q, by the minimax polynomials of fdlibm's kernels on [0, π/4]:
// the same bits on every machine, where the C library's sine takes another path on processors
// with fused multiply-add. Past π/4 it is the cosine of the complement, (q − 2p)π/2q, so that
// sin(π/2) is exactly 1. The angle is carried in two parts, x + y; when q is a power of two (every
// angle of the adaptive construction) the result is within 0.75 ulp of the true value, otherwise
// within 1.25 ulp.
double sin_pi(std::int64_t p, std::int64_t q) {
    bool const sinus = 4 * p <= q;
    double const m = static_cast<double>(sinus ? p : q - 2 * p);
    auto const diviseur = static_cast<std::uint64_t>(sinus ? q : 2 * q);
    double a = pi_tete * m;
    double b = pi_queue * m;
    if (puissance_de_deux(diviseur)) {
        // Dividing by 2^k is multiplying by 2^(−k), written directly: no division at all.
        auto const k = static_cast<std::uint64_t>(std::countr_zero(diviseur));
        double const inverse = std::bit_cast<double>((1023 - k) << 52);
        a *= inverse;
        b *= inverse;
    } else {
        a /= static_cast<double>(diviseur);
        b /= static_cast<double>(diviseur);
    }
    double const x = a + b;
    double const y = b - (x - a);
    double const z = x * x;
    if (sinus) {
        double const v = z * x;
        double const r = 8.33333333332248946124e-03 +
                         z * (-1.98412698298579493134e-04 +
                              z * (2.75573137070700676789e-06 +
                                   z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)));
        return x - ((z * (0.5 * y - v * r) - y) - v * -1.66666666666666324348e-01);
    }
    double const r =
        z * (4.16666666666666019037e-02 +
             z * (-1.38888888888741095749e-03 +
                  z * (2.48015872894767294178e-05 +
                       z * (-2.75573143513906633035e-07 +
                            z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
    double const h = z / 2;
    double const w = 1 - h;
    return w + (((1 - w) - h) + (z * r - x * y));
}

// Our own transform, not FFTW: FFTW chooses its codelets by processor, so the same call would give
// other last bits on another machine. Every operation below happens in a fixed order.
struct cplx {
    double re, im;
};

cplx operator+(cplx u, cplx v) {
    return {u.re + v.re, u.im + v.im};
}

cplx operator-(cplx u, cplx v) {
    return {u.re - v.re, u.im - v.im};
}

cplx operator*(cplx u, cplx v) {
    return {u.re * v.re - u.im * v.im, u.re * v.im + u.im * v.re};
}

cplx conj(cplx u) {
    return {u.re, -u.im};
}

// cos(πk/K) for k = 0 … K (K even), each the sine of an angle of at most π/2, so that entries k
// and K − k are exact opposites and e^(−iπk/K) keeps the symmetries of the circle.
class cercle {
public:
    explicit cercle(std::size_t k) : K(k), t(k + 1) {
        en_parallele(K / 2 + 1, grain_transforme, [&](std::size_t debut, std::size_t fin) {
            for (std::size_t i = debut; i < fin; ++i) {
                t[i] = sin_pi(static_cast<std::int64_t>(K - 2 * i), static_cast<std::int64_t>(2 * K));
                if (2 * i < K) {
                    t[K - i] = -t[i];
                }
            }
        });
    }

    // e^(−iπ·i/K) for 0 ≤ i < 2K.
    cplx expo(std::size_t i) const {
        if (i <= K) {
            return {t[i], -sinus(i)};
        }
        return {t[2 * K - i], sinus(i - K)};
    }

    std::size_t const K;

private:
    // sin(πi/K) for 0 ≤ i ≤ K, that is cos(π(K/2 − i)/K).
    double sinus(std::size_t i) const { return t[2 * i <= K ? K / 2 - i : i - K / 2]; }

    std::vector<double> t;
};

void papillon(std::span<cplx> z, std::size_t i, std::size_t demi, cplx w) {
    cplx const u = z[i];
    cplx const v = z[i + demi] * w;
    z[i] = u + v;
    z[i + demi] = u - v;
}

// The forward transform X_k = Σ z_j e^(−2πijk/L) in place, L a power of two dividing 2K, by
// decimation in time. Within a stage the butterflies touch disjoint pairs and each computes its pair
// as it would alone, so cutting a stage into pieces of butterflies, wherever the cuts fall, leaves
// every bit of the result as it is on one thread; only the stages follow one another.
void tfd_deux(std::span<cplx> z, cercle const& c) {
    std::size_t const L = z.size();
    auto const bits = static_cast<unsigned>(std::countr_zero(L));
    en_parallele(L, grain_transforme, [&](std::size_t debut, std::size_t fin) {
        // Each i swapped with its bit reversal j by the piece that holds the smaller of the two;
        // j counts up in reversed binary from the piece's start.
        for (std::size_t i = debut, j = renverse(debut, bits); i < fin; ++i) {
            if (i < j) {
                std::swap(z[i], z[j]);
            }
            std::size_t bit = L >> 1;
            for (; (j & bit) != 0; bit >>= 1) {
                j ^= bit;
            }
            j |= bit;
        }
    });
    // The first stages stay within blocks of grain_transforme entries: one piece a block takes
    // them all, so that a large transform meets the threads once for them.
    auto const bits_bloc = std::min(bits, static_cast<unsigned>(std::countr_zero(grain_transforme)));
    std::size_t const bloc = std::size_t{1} << bits_bloc;
    en_parallele(L, bloc, [&](std::size_t debut, std::size_t fin) {
        for (unsigned etage = 1; etage <= bits_bloc; ++etage) {
            std::size_t const demi = std::size_t{1} << (etage - 1);
            std::size_t const pas = 2 * c.K >> etage;  // e^(−2πij/2·demi) = expo(j·pas)
            for (std::size_t j = 0; j < demi; ++j) {
                cplx const w = c.expo(j * pas);
                for (std::size_t i = debut + j; i < fin; i += 2 * demi) {
                    papillon(z, i, demi, w);
                }
            }
        }
    });
    // The later stages never change an index's low bits_bloc bits: for each r < bloc, the entries
    // r + m·bloc make a transform of their own through those stages. A piece takes a run of r's,
    // about bloc entries in all, and every stage for them.
    std::size_t const hauts = L / bloc;
    en_parallele(bloc, std::max<std::size_t>(1, bloc / hauts), [&](std::size_t debut, std::size_t fin) {
        for (unsigned etage = bits_bloc + 1; etage <= bits; ++etage) {
            std::size_t const demi = std::size_t{1} << (etage - 1);
            std::size_t const pas = 2 * c.K >> etage;
            for (std::size_t groupe = 0; groupe < L; groupe += 2 * demi) {
                for (std::size_t haut = 0; haut < demi; haut += bloc) {
                    for (std::size_t r = debut; r < fin; ++r) {
                        papillon(z, groupe + haut + r, demi, c.expo((haut + r) * pas));
                    }
                }
            }
        }
    });
}

// Any length by Bluestein's chirp: jk = (j² + k² − (k − j)²)/2 turns the transform into a
// convolution, done by transforms of a power-of-two length M ≥ 2L − 1.
void tfd_bluestein(std::span<cplx> z) {
    std::size_t const L = z.size();
    std::size_t const M = std::bit_ceil(2 * L - 1);
    cercle const angles(2 * L);
    std::vector<cplx> w(L);  // w_m = e^(−iπm²/L), the square reduced modulo 2L so that it stays exact
    for (std::size_t m = 0; m < L; ++m) {
        std::uint64_t const carre = static_cast<std::uint64_t>(m) * m % (2 * L);
        w[m] = angles.expo(static_cast<std::size_t>(2 * carre));
    }
    std::vector<cplx> u(M, cplx{0, 0}), v(M, cplx{0, 0});
    for (std::size_t m = 0; m < L; ++m) {
        u[m] = z[m] * w[m];
        v[m] = conj(w[m]);
        if (m != 0) {
            v[M - m] = conj(w[m]);
        }
    }
    cercle const racines(M);
    tfd_deux(u, racines);
    tfd_deux(v, racines);
    // The inverse transform as the conjugate of the forward one of the conjugate.
    for (std::size_t m = 0; m < M; ++m) {
        u[m] = conj(u[m] * v[m]);
    }
    tfd_deux(u, racines);
    double const inverse = 1.0 / static_cast<double>(M);  // a power of two: exact
    for (std::size_t k = 0; k < L; ++k) {
        cplx const p = conj(u[k]);
        z[k] = cplx{p.re * inverse, p.im * inverse} * w[k];
    }
}

// c.K is a multiple of z.size()/2 when z.size() is a power of two.
void tfd(std::span<cplx> z, cercle const& c) {
    if (z.size() <= 1) {
        return;
    }
    if (puissance_de_deux(z.size())) {
        tfd_deux(z, c);
    } else {
        tfd_bluestein(z);
    }
}

// Exactly even (odd) samples give a series without odd (even) terms; rounding would leave them.
void parite(std::span<double const> v, std::vector<double>& c) {
    bool pair = true;
    bool impair = true;
    for (std::size_t j = 0, k = v.size() - 1; j < k; ++j, --k) {
        pair = pair && v[j] == v[k];
        impair = impair && v[j] == -v[k];
    }
    impair = impair && (v.size() % 2 == 0 || v[v.size() / 2] == 0);
    for (std::size_t k = pair ? 1 : 0; (pair || impair) && k < c.size(); k += 2) {
        c[k] = 0;
    }
}


// Σ c_k T_k(t) by Clenshaw's recurrence b_k = c_k + 2t·b_(k+1) − b_(k+2), and its derivative
// from the same recurrence differentiated.
struct valeur_derivee {
    double valeur, derivee;
};

valeur_derivee clenshaw(std::span<double const> c, double t) {
    double b1 = 0, b2 = 0, d1 = 0, d2 = 0;
    for (std::size_t k = c.size(); k-- > 1;) {
        double const b = c[k] + 2 * t * b1 - b2;
        double const d = 2 * b1 + 2 * t * d1 - d2;
        b2 = b1;
        b1 = b;
        d2 = d1;
        d1 = d;
    }
    if (c.empty()) {
        return {0, 0};
    }
    return {c[0] + t * b1 - b2, b1 + t * d1 - d2};
}

// Points of [a, b] from points t of [−1, 1]. Near an end the point is that end plus a small
// distance computed without cancellation, so that [0, 1] keeps every digit near 0.
class intervalle {
public:
    intervalle(double a, double b)
        : debut(a), fin(b),
          centre(std::isfinite(a + b) ? (a + b) / 2 : a / 2 + b / 2),
          demi(std::isfinite(b - a) ? (b - a) / 2 : b / 2 - a / 2) {}

    // The point j = 0 … N of the N + 1 extreme points −cos(jπ/N), ascending.
    double extreme(std::size_t j, std::size_t N) const {
        auto const i = static_cast<std::int64_t>(j);
        auto const n = static_cast<std::int64_t>(N);
        std::int64_t const m = 2 * i - n;
        double x;
        if (3 * std::abs(m) <= n) {
            // −cos(jπ/N) = sin((2j − N)π/2N): exactly opposite for j and N − j.
            double const t = sin_pi(std::abs(m), 2 * n);
            x = centre + demi * (m < 0 ? -t : t);
        } else if (m < 0) {
            // 1 − cos θ = 2 sin²(θ/2)
            double const s = sin_pi(i, 2 * n);
            x = debut + demi * (2 * s * s);
        } else {
            double const s = sin_pi(n - i, 2 * n);
            x = fin - demi * (2 * s * s);
        }
        return dedans(x);
    }

    double image(double t) const { return dedans(centre + demi * t); }

private:
    double dedans(double x) const { return std::min(std::max(x, debut), fin); }

    double debut, fin, centre, demi;
};

// Chebfun's sample test: at two points that no sampling hits, the chopped series must agree with
// f to √ε of the samples' scale. Seventeen samples of T_50 are those of T_14, and the chop alone
// would take one for the other.
bool echantillons_ok(std::function<double(double)> const& f, intervalle const& I,
                     std::span<double const> c, double echelle) {
    for (double const t : {-0.357998918959666, 0.036785641195074}) {
        if (!(std::abs(f(I.image(t)) - clenshaw(c, t).valeur) <= std::sqrt(eps) * echelle)) {
            return false;
        }
    }
    return true;
}

// The chop is a guess from the coefficients' shape, and a slow algebraic fall (|x|³'s k⁻⁴) looks
// like a plateau: the largest value at the samples of what it drops, Σ_(k ≥ garde) c_k·T_k at the
// N + 1 extreme points, is the chopped series' error there. The DCT-I is its own inverse up to a
// scale, so those values cost one more transform: with u_k the dropped coefficients, the ends
// doubled, read as values in reverse, the transform's entry i is 2/N times the value at
// cos(iπ/N) (1/N at the ends).
double erreur_coupure(std::span<double const> c, std::size_t garde) {
    std::size_t const N = c.size() - 1;
    std::vector<double> u(c.size(), 0.0);
    for (std::size_t k = garde; k <= N; ++k) {
        double const bout = k == 0 || k == N ? 2.0 : 1.0;
        u[N - k] = c[k] * bout;
    }
    std::vector<double> const valeurs = coefficients_extremes(u);
    double pire = 0;
    for (std::size_t i = 0; i <= N; ++i) {
        double const bout = i == 0 || i == N ? 2.0 : 1.0;
        pire = std::max(pire, std::abs(valeurs[i] * bout));
    }
    return pire * static_cast<double>(N) / 2;
}

// What a resolved series may still miss at the samples: 16ε of their scale; the rounding that
// Clenshaw's sum of the kept coefficients may itself make, 2(n + 1)ε·Σ|c_k| (|T_k| ≤ 1); and what
// the samples themselves carry from being taken at the doubles nearest the points, ε·|x|·|f'(x)|
// at most, with |f'| bounded by Σ|c'_k| over the half-width (T_50 sampled at those doubles is
// 50ε off its values at the true points; sin on [10⁶, 10⁶ + 1], 10⁶ε).
double tolerance_resolue(std::span<double const> retenus, double echelle, double a, double b) {
    double somme = 0;
    for (double const v : retenus) {
        somme += std::abs(v);
    }
    // chebder's recurrence d_(k−1) = d_(k+1) + 2k·c_k, from the top, d_0 halved.
    double pente = 0;
    double d_haut = 0;
    double d = 0;
    for (std::size_t k = retenus.size(); k-- > 1;) {
        double const suivant = d_haut + 2 * static_cast<double>(k) * retenus[k];
        d_haut = d;
        d = suivant;
        pente += std::abs(k == 1 ? d / 2 : d);
    }
    double const demi = b / 2 - a / 2;
    double const abscisse = std::max(std::abs(a), std::abs(b));
    return 16 * eps * echelle + 2 * static_cast<double>(retenus.size()) * eps * somme +
           eps * abscisse * (pente / demi);
}

// The point where Chebfun splits a long series: off the centre, so that it is no root of the
// common symmetric functions.
constexpr double partage = -0.004849834917525;
// Above this many coefficients the series is split instead of given to the eigenvalue solver.
constexpr std::size_t plus_long_direct = 50;

// Diagonal scaling by powers of two (exact) that brings each row and column of the colleague
// matrix to the same size, as LAPACK's dgebal does: a series whose coefficients fall steeply has
// a last column far larger than the rest, and the eigenvalues would lose digits to it. The zero
// pattern, and so the Hessenberg form, is kept.
void equilibre(Eigen::MatrixXd& H) {
    auto const n = H.rows();
    for (bool change = true; change;) {
        change = false;
        for (Eigen::Index i = 0; i < n; ++i) {
            double colonne = 0;
            double ligne = 0;
            for (Eigen::Index j = 0; j < n; ++j) {
                if (j != i) {
                    colonne += std::abs(H(j, i));
                    ligne += std::abs(H(i, j));
                }
            }
            if (colonne == 0 || ligne == 0) {
                continue;
            }
            double const total = colonne + ligne;
            double facteur = 1;
            while (colonne < ligne / 2) {
                facteur *= 2;
                colonne *= 4;
            }
            while (colonne >= ligne * 2) {
                facteur /= 2;
                colonne /= 4;
            }
            if ((colonne + ligne) / facteur < 0.95 * total) {
                change = true;
                H.row(i) /= facteur;
                H.col(i) *= facteur;
            }
        }
    }
}

// The eigenvalues of the colleague matrix of Σ c_k T_k (c.size() ≥ 3, last entry non-zero) that
// are real to within htol and in [−1 − htol, 1 + htol], clamped to [−1, 1]. The matrix is the
// transpose of the usual one (x·T_0 = T_1, x·T_k = (T_(k−1) + T_(k+1))/2, T_n from the series),
// so that it is upper Hessenberg and goes to the QR iteration as it is. False when that iteration
// does not converge.
bool valeurs_propres(std::span<double const> c, double htol, std::vector<double>& racines) {
    auto const n = static_cast<Eigen::Index>(c.size() - 1);
    Eigen::MatrixXd H = Eigen::MatrixXd::Zero(n, n);
    H(1, 0) = 1;
    for (Eigen::Index k = 1; k < n; ++k) {
        H(k - 1, k) = 0.5;
        if (k + 1 < n) {
            H(k + 1, k) = 0.5;
        }
    }
    double const dernier = 2 * c.back();
    for (Eigen::Index j = 0; j < n; ++j) {
        H(j, n - 1) -= c[static_cast<std::size_t>(j)] / dernier;
    }
    equilibre(H);
    Eigen::RealSchur<Eigen::MatrixXd> schur(n);
    schur.computeFromHessenberg(H, Eigen::MatrixXd::Identity(n, n), false);
    if (schur.info() != Eigen::Success) {
        return false;
    }
    Eigen::MatrixXd const& T = schur.matrixT();
    for (Eigen::Index i = 0; i < n; ++i) {
        double re = T(i, i);
        double im = 0;
        if (i + 1 < n && T(i + 1, i) != 0) {
            // A 2×2 block holds a complex pair.
            double const p = (T(i, i) - T(i + 1, i + 1)) / 2;
            im = std::sqrt(std::abs(p * p + T(i + 1, i) * T(i, i + 1)));
            re = T(i + 1, i + 1) + p;
            ++i;
        }
        if (im < htol && std::abs(re) <= 1 + htol) {
            racines.push_back(std::clamp(re, -1.0, 1.0));
        }
    }
    return true;
}

// The coefficients on [−1, 1] of s restricted to [debut, fin], through as many extreme points.
std::vector<double> reexpanse(std::span<double const> c, double debut, double fin) {
    intervalle const I(debut, fin);
    std::size_t const N = c.size() - 1;
    std::vector<double> v(c.size());
    for (std::size_t j = 0; j <= N; ++j) {
        v[j] = clenshaw(c, I.extreme(j, N)).valeur;
    }
    return coefficients_extremes(v);
}

// Chebfun's rootsunit: the real roots in [−1, 1] of the series, unsorted. Short series go to the
// colleague matrix; long ones are split at `partage` and each half re-expanded, the tolerance on
// stray imaginary parts doubling at each level.
void racines_unite(std::vector<double> c, double htol, int profondeur, std::vector<double>& racines) {
    double norme = 0;
    for (double const v : c) {
        norme += std::abs(v);
    }
    // Trailing coefficients below 5ε‖c‖₁ are rounding, not a degree.
    double const queue = 5 * eps * norme;
    while (!c.empty() && !(std::abs(c.back()) > queue)) {
        c.pop_back();
    }
    if (c.size() <= 1) {
        return;
    }
    if (c.size() == 2) {
        double const r = -c[0] / c[1];
        if (std::abs(r) <= 1 + htol) {
            racines.push_back(std::clamp(r, -1.0, 1.0));
        }
        return;
    }
    constexpr int profondeur_maximale = 64;
    if (c.size() <= plus_long_direct || profondeur == profondeur_maximale) {
        if (valeurs_propres(c, htol, racines) || profondeur == profondeur_maximale) {
            return;
        }
    }
    // Left half [−1, s] and right half [s, 1], roots mapped back from each half's [−1, 1].
    std::vector<double> gauche, droite;
    racines_unite(reexpanse(c, -1, partage), 2 * htol, profondeur + 1, gauche);
    racines_unite(reexpanse(c, partage, 1), 2 * htol, profondeur + 1, droite);
    std::size_t const premier = racines.size();
    for (double const r : gauche) {
        racines.push_back(std::clamp((partage - 1) / 2 + (partage + 1) / 2 * r, -1.0, partage));
    }
    auto const fin_gauche = std::max_element(racines.begin() + static_cast<std::ptrdiff_t>(premier), racines.end());
    bool const pres_gauche = fin_gauche != racines.end() && partage - *fin_gauche <= 2 * htol;
    for (double const r : droite) {
        double const x = std::clamp((partage + 1) / 2 + (1 - partage) / 2 * r, partage, 1.0);
        // A root at the split point is found from both sides: it is kept once.
        if (!(pres_gauche && x - partage <= 2 * htol)) {
            racines.push_back(x);
        }
    }
}

// Newton's step on the series itself, kept when it is small and makes the value smaller, brings
// each root to the last digits the series allows.
std::vector<double> polit(std::span<double const> c, std::vector<double> racines, double htol) {
    for (double& r : racines) {
        for (int pas = 0; pas < 3; ++pas) {
            valeur_derivee const p = clenshaw(c, r);
            if (p.valeur == 0 || p.derivee == 0) {
                break;
            }
            double const suivant = std::clamp(r - p.valeur / p.derivee, -1.0, 1.0);
            if (!(std::abs(suivant - r) <= htol) ||
                !(std::abs(clenshaw(c, suivant).valeur) < std::abs(p.valeur))) {
                break;
            }
            r = suivant;
        }
    }
    // Two eigenvalues of a double root may end on the same double.
    std::sort(racines.begin(), racines.end());
    racines.erase(std::unique(racines.begin(), racines.end()), racines.end());
    return racines;
}

// The power of two that brings the largest finite value near 1 when the values lie so far out
// that a transform's sums would overflow or its products fall into subnormals; 0 otherwise. A
// power of two scales every rounding alike, so the bits are those of the unscaled transform
// wherever that one neither overflows nor underflows.
int exposant_hors_echelle(std::span<double const> v) {
    double m = 0;
    for (double const x : v) {
        if (std::isfinite(x)) {
            m = std::max(m, std::abs(x));
        }
    }
    constexpr double grand = 0x1p960;
    constexpr double petit = 0x1p-960;
    return m >= grand || (m > 0 && m < petit) ? std::ilogb(m) : 0;
}

// The values times 2^(−e), in copie when e is not 0.
std::span<double const> ramene(std::span<double const> v, int e, std::vector<double>& copie) {
    if (e == 0) {
        return v;
    }
    copie.resize(v.size());
    std::transform(v.begin(), v.end(), copie.begin(), [&](double x) { return std::ldexp(x, -e); });
    return copie;
}

void remet(std::vector<double>& c, int e) {
    if (e != 0) {
        for (double& v : c) {
            v = std::ldexp(v, e);
        }
    }
}

// Λ(k) = C(2k, k)/4^k for k < n, by Λ(k + 1) = Λ(k)·(2k + 1)/(2k + 2) in long double: the
// recurrence's drift, k·2^(−64), stays within an ulp of a double up to k ≈ 10^4.
std::vector<double> lambdas(std::size_t n) {
    std::vector<double> l(n);
    long double v = 1;
    for (std::size_t k = 0; k < n; ++k) {
        l[k] = static_cast<double>(v);
        v = v * static_cast<long double>(2 * k + 1) / static_cast<long double>(2 * k + 2);
    }
    return l;
}

// Σ a_j·b_j·c_j for j < n in four interleaved partial sums, added pairwise at the end: an order
// fixed by n alone, with independent additions the processor can overlap.
double somme_produits(double const* a, double const* b, double const* c, std::size_t n) {
    double s[4] = {0, 0, 0, 0};
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) {
        for (std::size_t i = 0; i < 4; ++i) {
            s[i] += a[j + i] * b[j + i] * c[j + i];
        }
    }
    for (std::size_t i = 0; j < n; ++j, ++i) {
        s[i] += a[j] * b[j] * c[j];
    }
    return (s[0] + s[1]) + (s[2] + s[3]);
}

// Coefficients m of one parity, x_(2i + r) at i: the connection sums step through them by one.
struct parites {
    std::vector<double> paire, impaire;

    explicit parites(std::size_t n) : paire((n + 1) / 2), impaire(n / 2) {}
    std::vector<double>& de(std::size_t m) { return m % 2 == 0 ? paire : impaire; }
};

constexpr std::size_t grain_connexion = 256;

}  // namespace

// d_m = w_m·Σ_k Λ(k) Λ(m + k) c_(m+2k), w_0 = 1 and w_m = 2 above.
std::vector<double> legendre_vers_tchebychev(std::span<double const> c) {
    std::size_t const n = c.size();
    std::vector<double> const l = lambdas(n);
    parites p(n);
    for (std::size_t m = 0; m < n; ++m) {
        p.de(m)[m / 2] = c[m];
    }
    std::vector<double> d(n);
    en_parallele(n, grain_connexion, [&](std::size_t debut, std::size_t fin) {
        for (std::size_t m = debut; m < fin; ++m) {
            double const s =
                somme_produits(l.data(), l.data() + m, p.de(m).data() + m / 2, (n - 1 - m) / 2 + 1);
            d[m] = m == 0 ? s : 2 * s;
        }
    });
    return d;
}

// The same sums solved from the top: c_m/w_m = Λ(m)·y_m + Σ_(k ≥ 1) Λ(k) Λ(m + k) y_(m+2k).
std::vector<double> tchebychev_vers_legendre(std::span<double const> c) {
    std::size_t const n = c.size();
    std::vector<double> const l = lambdas(n);
    parites y(n);
    for (std::size_t m = n; m-- > 0;) {
        std::vector<double>& v = y.de(m);
        std::size_t const i = m / 2;
        double const s = somme_produits(l.data() + 1, l.data() + m + 1, v.data() + i + 1, (n - 1 - m) / 2);
        v[i] = ((m == 0 ? c[m] : c[m] / 2) - s) / l[m];
    }
    std::vector<double> d(n);
    for (std::size_t m = 0; m < n; ++m) {
        d[m] = y.de(m)[m / 2];
    }
    return d;
}

void equilibre(double* h, std::size_t n) {
    auto const taille = static_cast<Eigen::Index>(n);
    Eigen::MatrixXd H = Eigen::Map<Eigen::MatrixXd>(h, taille, taille);
    equilibre(H);
    Eigen::Map<Eigen::MatrixXd>(h, taille, taille) = H;
}

std::vector<double> coefficients_premiere_espece(std::span<double const> valeurs) {
    std::size_t const n = valeurs.size();
    // Makhoul's reordering: the cosine sum at the points −cos((2j + 1)π/2n) becomes one
    // transform of length n, evens forward then odds backward.
    int const e = exposant_hors_echelle(valeurs);
    std::vector<double> copie;
    std::span<double const> const v = ramene(valeurs, e, copie);
    std::vector<cplx> u(n);
    for (std::size_t m = 0; 2 * m < n; ++m) {
        u[m] = {v[2 * m], 0};
    }
    for (std::size_t m = 0; 2 * m + 1 < n; ++m) {
        u[n - 1 - m] = {v[2 * m + 1], 0};
    }
    cercle const c(2 * n);
    tfd(u, c);
    std::vector<double> coefficients(n);
    double const echelle = 2.0 / static_cast<double>(n);
    for (std::size_t k = 0; k < n; ++k) {
        cplx const w = c.expo(k);  // e^(−iπk/2n)
        double const somme = w.re * u[k].re - w.im * u[k].im;
        // Ascending points are the descending ones reflected: T_k(−t) = (−1)^k T_k(t).
        double const signe = k % 2 == 0 ? 1.0 : -1.0;
        coefficients[k] = signe * somme * echelle;
    }
    if (n != 0) {
        coefficients[0] /= 2;
    }
    remet(coefficients, e);
    return coefficients;
}

std::vector<double> coefficients_extremes(std::span<double const> valeurs) {
    std::size_t const n = valeurs.size();
    if (n <= 1) {
        return std::vector<double>(valeurs.begin(), valeurs.end());
    }
    std::size_t const N = n - 1;
    // g_j = f(cos(jπ/N)) for j = 0 … 2N − 1, even about N; the real transform of length 2N is one
    // complex transform of length N of z_m = g_2m + i·g_(2m+1).
    int const e = exposant_hors_echelle(valeurs);
    std::vector<double> copie;
    std::span<double const> const v = ramene(valeurs, e, copie);
    auto g = [&](std::size_t j) { return v[j <= N ? N - j : j - N]; };
    std::vector<cplx> z(N);
    en_parallele(N, grain_transforme, [&](std::size_t debut, std::size_t fin) {
        for (std::size_t m = debut; m < fin; ++m) {
            z[m] = {g(2 * m), g(2 * m + 1)};
        }
    });
    // The angles are multiples of π/N; the table needs an even count of them.
    std::size_t const pas = N % 2 == 0 ? 1 : 2;
    cercle const c(pas * N);
    tfd(z, c);
    std::vector<double> coefficients(n);
    double const inverse = 1.0 / static_cast<double>(N);
    en_parallele(n, grain_transforme, [&](std::size_t debut, std::size_t fin) {
        for (std::size_t k = debut; k < fin; ++k) {
            cplx const zk = z[k == N ? 0 : k];
            cplx const zr = z[k == 0 ? 0 : N - k];
            cplx const w = c.expo(pas * k);  // e^(−iπk/N)
            // G_k = E_k + e^(−iπk/N)·O_k with E_k, O_k the transforms of the even and odd samples.
            double const pair = zk.re + zr.re;
            double const impair_re = zk.im + zr.im;
            double const impair_im = zr.re - zk.re;
            double const G = (pair + (w.re * impair_re - w.im * impair_im)) / 2;
            coefficients[k] = k == 0 || k == N ? G * inverse / 2 : G * inverse;
        }
    });
    remet(coefficients, e);
    parite(valeurs, coefficients);
    return coefficients;
}

std::size_t coupure(std::span<double const> c, double tol) {
    std::size_t const n = c.size();
    if (tol >= 1) {
        return 1;
    }
    if (n < 17) {
        return n;
    }
    // Positions j = 1 … n as in the paper: e(j) is the envelope at c[j − 1].
    std::vector<double> enveloppe(n);
    enveloppe[n - 1] = std::abs(c[n - 1]);
    for (std::size_t i = n - 1; i-- > 0;) {
        enveloppe[i] = std::max(std::abs(c[i]), enveloppe[i + 1]);
    }
    if (enveloppe[0] == 0) {
        return 1;
    }
    double const m1 = enveloppe[0];
    for (double& e : enveloppe) {
        e /= m1;
    }
    auto e = [&](std::size_t j) -> double& { return enveloppe[j - 1]; };
    std::size_t plateau = 0;
    std::size_t j2 = 0;
    double const log_tol = std::log(tol);
    // Above tol^(2/3) the threshold r is at least 1 and the envelope cannot rise: no plateau, and
    // no logarithm needed (the margin keeps a rounded r near 1 on the side the formula gives).
    double const sans_plateau = 1.01 * std::pow(tol, 2.0 / 3.0);
    for (std::size_t j = 2; j <= n; ++j) {
        j2 = (5 * j + 22) / 4;  // round(1.25j + 5), halves up
        if (j2 > n) {
            return n;
        }
        double const e1 = e(j);
        double const e2 = e(j2);
        if (e1 >= sans_plateau) {
            continue;
        }
        if (e1 == 0 || e2 / e1 > 3 * (1 - std::log(e1) / log_tol)) {
            plateau = j - 1;
            break;
        }
    }
    if (e(plateau) == 0) {
        return plateau;
    }
    double const plancher = std::pow(tol, 7.0 / 6.0);
    auto const j3 = static_cast<std::size_t>(
        std::count_if(enveloppe.begin(), enveloppe.end(), [&](double v) { return v >= plancher; }));
    if (j3 < j2) {
        j2 = j3 + 1;
        e(j2) = plancher;
    }
    // The lowest point of the envelope seen from a line tilted by a third of the digits.
    double const pente = -std::log10(tol) / 3;
    std::size_t d = 1;
    double plus_bas = std::numeric_limits<double>::infinity();
    for (std::size_t j = 1; j <= j2; ++j) {
        double const s =
            std::log10(e(j)) + static_cast<double>(j - 1) * pente / static_cast<double>(j2 - 1);
        if (s < plus_bas) {
            plus_bas = s;
            d = j;
        }
    }
    return std::max<std::size_t>(d - 1, 1);
}

approximation approxime_tchebychev(std::function<double(double)> const& f, double a, double b) {
    intervalle const I(a, b);
    constexpr std::size_t premier = 16;
    constexpr std::size_t dernier = 65536;
    std::vector<double> valeurs;  // at the N + 1 extreme points of the last sampling, ascending
    for (std::size_t N = premier;; N *= 2) {
        // Nested: the even points of this sampling are those of the last one.
        std::vector<double> v(N + 1);
        double echelle = 0;
        bool fini = true;
        for (std::size_t j = 0; j <= N; ++j) {
            v[j] = N != premier && j % 2 == 0 ? valeurs[j / 2] : f(I.extreme(j, N));
            fini = fini && std::isfinite(v[j]);
            echelle = std::max(echelle, std::abs(v[j]));
        }
        valeurs = std::move(v);
        std::vector<double> c = coefficients_extremes(valeurs);
        if (!fini) {
            // Nothing finer can mend a pole or a NaN.
            return {std::move(c), false};
        }
        std::size_t const garde = coupure(c, eps);
        if (garde < c.size()) {
            std::span<double const> const retenus(c.data(), garde);
            if (echantillons_ok(f, I, retenus, echelle)) {
                // The series it reached, flagged unless the chop is within the rounding.
                bool const resolue = erreur_coupure(c, garde) <= tolerance_resolue(retenus, echelle, a, b);
                c.resize(garde);
                return {std::move(c), resolue};
            }
        }
        if (N == dernier) {
            return {std::move(c), false};
        }
    }
}

std::vector<double> points_extremes(double a, double b, std::size_t N) {
    intervalle const I(a, b);
    std::vector<double> x(N + 1);
    for (std::size_t j = 0; j <= N; ++j) {
        x[j] = I.extreme(j, N);
    }
    return x;
}

double image_intervalle(double a, double b, double t) {
    return intervalle(a, b).image(t);
}

std::vector<double> racines_tchebychev(std::span<double const> c) {
    constexpr double htol = 100 * eps;
    // Scaled by a power of two, as Chebfun divides by the function's scale: the roots are the
    // same, and Clenshaw's sums stay far from overflow and underflow.
    std::vector<double> copie;
    std::span<double const> const d = ramene(c, exposant_hors_echelle(c), copie);
    std::vector<double> racines;
    racines_unite(std::vector<double>(d.begin(), d.end()), htol, 0, racines);
    return polit(d, std::move(racines), htol);
}

}  // namespace numerique::detail
