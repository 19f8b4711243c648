#include "numerique/interpolation/familles.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <numbers>
#include <vector>

#include "numerique/interpolation/gauss_rapide.hpp"
#include "numerique/interpolation/noeuds.hpp"

namespace numerique::detail {

namespace {

std::uint32_t u(int k) {
    return static_cast<std::uint32_t>(k);
}

// A natural number in 32-bit limbs, least significant first. The exact coefficients outgrow 64
// bits from degree 30 or so, and a double is only exact when rounded once from the exact value.
class naturel {
public:
    explicit naturel(std::uint32_t v) : limbs{v} {}

    void fois(std::uint32_t k) {
        std::uint64_t retenue = 0;
        for (std::uint32_t& l : limbs) {
            std::uint64_t const t = std::uint64_t{l} * k + retenue;
            l = static_cast<std::uint32_t>(t);
            retenue = t >> 32;
        }
        if (retenue != 0) {
            limbs.push_back(static_cast<std::uint32_t>(retenue));
        }
    }

    // Rounded down: dividing by a, then by b, gives the quotient by a·b, so a quotient known to
    // be exact may be taken one small factor at a time.
    void divise(std::uint32_t k) {
        std::uint64_t reste = 0;
        for (auto l = limbs.rbegin(); l != limbs.rend(); ++l) {
            std::uint64_t const t = (reste << 32) | *l;
            *l = static_cast<std::uint32_t>(t / k);
            reste = t % k;
        }
        while (limbs.size() > 1 && limbs.back() == 0) {
            limbs.pop_back();
        }
    }

    // The number times 2^e, rounded to nearest with ties to even (overflow gives infinity).
    double vers_double(int e) const {
        int const l = longueur();
        if (l <= 53) {
            return std::ldexp(static_cast<double>(fenetre(0)), e);
        }
        int const bas = l - 53;
        std::uint64_t m = fenetre(bas);
        if (bit(bas - 1) && (m % 2 == 1 || non_nul_sous(bas - 1))) {
            ++m;
        }
        return std::ldexp(static_cast<double>(m), e + bas);
    }

    // Its 64 leading bits, truncated, in [2^63, 2^64) unless the number is smaller; the number
    // is that times 2^exposant.
    long double tete(int& exposant) const {
        exposant = std::max(longueur() - 64, 0);
        return static_cast<long double>(fenetre(exposant));
    }

private:
    int longueur() const {
        return 32 * static_cast<int>(limbs.size() - 1) + static_cast<int>(std::bit_width(limbs.back()));
    }

    bool bit(int i) const {
        auto const limb = static_cast<std::size_t>(i / 32);
        return i >= 0 && limb < limbs.size() && ((limbs[limb] >> (i % 32)) & 1U) != 0;
    }

    // Bits debut … debut + 63 as an integer.
    std::uint64_t fenetre(int debut) const {
        std::uint64_t r = 0;
        for (int i = 63; i >= 0; --i) {
            r = (r << 1) | static_cast<std::uint64_t>(bit(debut + i));
        }
        return r;
    }

    bool non_nul_sous(int fin) const {
        for (int i = 0; i < fin; ++i) {
            if (bit(i)) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::uint32_t> limbs;
};

// A ratio of integers as three factors over three: every factor below 2^32.
struct rapport {
    std::array<std::int64_t, 3> haut, bas;
};

// The members of one parity: c[n − 2k] = (−1)^k·|c[n − 2k]| for k = 0 … n/2, the others zero.
// |c[n]| is the product of debut(j) for j = 1 … longueur, and |c[n − 2k − 2]| is |c[n − 2k]|
// times pas(k). |c|·2^echelle is an integer after every factor and every step, so a wide
// integer follows it exactly.
struct parite {
    int longueur, echelle;
    std::function<rapport(std::int64_t)> debut, pas;
};

parite parite_de(famille f, int n, int param) {
    std::int64_t const m = n;
    std::int64_t const l = f == famille::tchebychev_2 ? 1 : param;
    switch (f) {
    case famille::legendre:
        // C(n, k)·C(2n − 2k, n) / 2^n.
        return {n, n, [m](std::int64_t j) { return rapport{{m + j, 1, 1}, {2 * j, 1, 1}}; },
                [m](std::int64_t k) {
                    return rapport{{m - k, m - 2 * k, m - 2 * k - 1}, {k + 1, 2 * m - 2 * k, 2 * m - 2 * k - 1}};
                }};
    case famille::tchebychev:
        // n/(n − k)·C(n − k, k)·2^(n − 2k − 1), for n ≥ 1.
        return {n - 1, 1, [](std::int64_t) { return rapport{{2, 1, 1}, {1, 1, 1}}; },
                [m](std::int64_t k) { return rapport{{m - 2 * k, m - 2 * k - 1, 1}, {k + 1, m - k - 1, 4}}; }};
    case famille::hermite:
        // n! / (k!·(n − 2k)!)·2^(n − 2k).
        return {n, 0, [](std::int64_t) { return rapport{{2, 1, 1}, {1, 1, 1}}; },
                [m](std::int64_t k) { return rapport{{m - 2 * k, m - 2 * k - 1, 1}, {k + 1, 4, 1}}; }};
    default:
        // (n − k + λ − 1)! / ((λ − 1)!·k!·(n − 2k)!)·2^(n − 2k); λ = 1 gives U_n.
        return {n, 0, [l](std::int64_t j) { return rapport{{2, l - 1 + j, 1}, {j, 1, 1}}; },
                [m, l](std::int64_t k) {
                    return rapport{{m - 2 * k, m - 2 * k - 1, 1}, {k + 1, m - k + l - 1, 4}};
                }};
    }
}

naturel applique(naturel x, rapport const& r) {
    for (std::int64_t const h : r.haut) {
        x.fois(static_cast<std::uint32_t>(h));
    }
    for (std::int64_t const b : r.bas) {
        x.divise(static_cast<std::uint32_t>(b));
    }
    return x;
}

// The ratio in lowest terms, each factor of the top reduced against each of the bottom before
// the products are taken: the products overflow only when the reduced ratio leaves the int
// range.
rationnel reduit(rapport r) {
    for (std::int64_t& h : r.haut) {
        for (std::int64_t& b : r.bas) {
            std::int64_t const g = std::gcd(h, b);
            h /= g;
            b /= g;
        }
    }
    auto produit = [](std::array<std::int64_t, 3> const& facteurs) {
        std::int64_t p = 1;
        for (std::int64_t const f : facteurs) {
            p = entier(p * f);
        }
        return static_cast<int>(p);
    };
    return rationnel(produit(r.haut), produit(r.bas));
}

// c times the positive ratio r, both in lowest terms: each numerator is reduced against the
// other's denominator first, so the product is already in lowest terms and overflows only when
// the result itself leaves the int range.
rationnel applique(rationnel const& c, rapport const& r) {
    rationnel const q = reduit(r);
    rationnel const gauche = rationnel(c.num(), q.dem()).reduit();
    rationnel const droite = rationnel(q.num(), c.dem()).reduit();
    return (gauche * droite).reduit();
}

// Hands each non-zero coefficient of a member of one parity to ecrit(k, |c[n − 2k]|).
template <class X, class Ecrit>
void parcourt(parite const& p, int n, X x, Ecrit ecrit) {
    for (std::int64_t j = 1; j <= p.longueur; ++j) {
        x = applique(std::move(x), p.debut(j));
    }
    for (int k = 0; k <= n / 2; ++k) {
        ecrit(k, x);
        if (k + 1 <= n / 2) {
            x = applique(std::move(x), p.pas(k));
        }
    }
}

template <class V>
V alterne(std::int64_t k, V const& v) {
    return k % 2 == 0 ? v : -v;
}

// L_n^(α): c[j] = (−1)^j C(n + α, n − j) / j!, from the explicit formula: the three-term
// recurrence subtracts nearly equal values. Both integers are exact; their leading 64 bits
// (relative error below 2^−63 each) give a long double quotient that rounds to within 1 ulp.
void laguerre(int n, int alpha, double* c) {
    std::uint32_t const m = u(n);
    std::uint32_t const a = u(alpha);
    naturel binome(1);
    for (std::uint32_t i = 1; i <= m; ++i) {
        binome.fois(a + i);
        binome.divise(i);
    }
    naturel factorielle(1);
    for (std::uint32_t j = 0;; ++j) {
        int en = 0;
        int ed = 0;
        long double const haut = binome.tete(en);
        long double const bas = factorielle.tete(ed);
        c[j] = alterne(j, static_cast<double>(std::ldexp(haut / bas, en - ed)));
        if (j == m) {
            return;
        }
        binome.fois(m - j);
        binome.divise(a + j + 1);
        factorielle.fois(j + 1);
    }
}

// The same coefficients as fractions: |c[0]| is the product of (α + i)/i for i = 1 … n, and
// |c[j + 1]| is |c[j]|·(n − j)/((α + j + 1)·(j + 1)), each factor reduced.
void laguerre(int n, int alpha, complexe<rationnel>* c) {
    rationnel x(1);
    for (std::int64_t i = 1; i <= n; ++i) {
        x = applique(x, rapport{{alpha + i, 1, 1}, {i, 1, 1}});
    }
    for (std::int64_t j = 0;; ++j) {
        c[j] = complexe<rationnel>(alterne(j, x), rationnel());
        if (j == n) {
            return;
        }
        x = applique(x, rapport{{n - j, 1, 1}, {alpha + j + 1, j + 1, 1}});
    }
}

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

// ∫(1 − x²)^(λ − 1/2) over [−1, 1] = π·(1/2)(3/4)…((2λ − 1)/(2λ)); beyond a thousand factors their
// roundings would add up, and the log-gamma form is used.
long double masse_gegenbauer(int lambda) {
    long double const pi = std::numbers::pi_v<long double>;
    if (lambda > 1000) {
        long double const l = static_cast<long double>(lambda);
        return std::sqrt(pi) * std::exp(std::lgamma(l + 0.5L) - std::lgamma(l + 1.0L));
    }
    long double m = pi;
    for (int j = 1; j <= lambda; ++j) {
        m = m * static_cast<long double>(2 * j - 1) / static_cast<long double>(2 * j);
    }
    return m;
}

// α! = Γ(α + 1); the product stops once it has left the long double range.
long double masse_laguerre(int alpha) {
    long double m = 1.0L;
    for (int j = 2; j <= alpha && std::isfinite(m); ++j) {
        m = m * static_cast<long double>(j);
    }
    return m;
}

recurrence recurrence_de(famille f, int np, int param) {
    auto nulle = [](long double) { return 0.0L; };
    long double const p = static_cast<long double>(param);
    switch (f) {
    case famille::legendre:
        return fabrique(np, 2.0L, nulle, [](long double k) { return k * k / (4.0L * k * k - 1.0L); });
    case famille::gegenbauer:
        return fabrique(np, masse_gegenbauer(param), nulle, [p](long double k) {
            return k * (k + 2.0L * p - 1.0L) / (4.0L * (k + p) * (k + p - 1.0L));
        });
    case famille::hermite:
        return fabrique(np, std::sqrt(std::numbers::pi_v<long double>), nulle,
                        [](long double k) { return k / 2.0L; });
    default:
        return fabrique(np, masse_laguerre(param), [p](long double k) { return 2.0L * k + p + 1.0L; },
                        [p](long double k) { return k * (k + p); });
    }
}

// The degree-np value p and derivative dp of the recurrence at x (scaled by the product of the
// s_k, which does not move the roots), and S = Σ q_k² for k < np with its derivative dS.
struct valeurs {
    long double p, dp, S, dS;
};

valeurs evalue(recurrence const& r, long double x) {
    long double q_avant = 0.0L, dq_avant = 0.0L, q = 1.0L, dq = 0.0L, S = 1.0L, dS = 0.0L;
    std::size_t const np = r.a.size();
    for (std::size_t k = 0;; ++k) {
        long double const t = (x - r.a[k]) * q - r.s[k] * q_avant;
        long double const dt = q + (x - r.a[k]) * dq - r.s[k] * dq_avant;
        if (k + 1 == np) {
            return {t, dt, S, dS};
        }
        q_avant = q;
        dq_avant = dq;
        q = t * r.inverse_s[k + 1];
        dq = dt * r.inverse_s[k + 1];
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
// converge to it and to no neighbour.
long double bissecte(recurrence const& r, int k, long double l, long double h) {
    for (int i = 0; i < 256 && h - l > 0x1p-24L * std::max(std::abs(l), std::abs(h)); ++i) {
        long double const m = (l + h) / 2.0L;
        (sous(r, m) > k ? h : l) = m;
    }
    return (l + h) / 2.0L;
}

struct noeud {
    double x, w;
};

// Newton from x until the step falls below 2^−44 relative: the error after it is below the long
// double rounding. The weight mu0 / S is taken with S carried to the final node by that last
// step, S + δ·S′; S at the previous iterate would leave up to 3 ulps near the ends.
noeud newton(recurrence const& r, long double x) {
    for (int i = 0;; ++i) {
        valeurs const v = evalue(r, x);
        long double const delta = v.dp != 0.0L ? -v.p / v.dp : 0.0L;
        if (std::abs(delta) <= 0x1p-44L * std::abs(x) || i == 64) {
            return {static_cast<double>(x + delta), static_cast<double>(r.mu0 / (v.S + delta * v.dS))};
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

// 2i + 1 − np, exact in long double for every int.
long double milieu(int i, int np) {
    return 2.0L * static_cast<long double>(i) + 1.0L - static_cast<long double>(np);
}

// The nodes are the Chebyshev points themselves; every weight is π/np.
void regle_tchebychev(int np, double* x, double* w) {
    std::vector<double> const t = numerique::noeuds_tchebychev(np, -1.0, 1.0);
    std::copy(t.begin(), t.end(), x);
    std::fill(w, w + np, static_cast<double>(std::numbers::pi_v<long double> / static_cast<long double>(np)));
}

// Nodes sin(π(2i + 1 − np) / (2(np + 1))), weights π/(np + 1)·(cosine of the same angle)².
void regle_tchebychev_2(int np, double* x, double* w) {
    long double const pi = std::numbers::pi_v<long double>;
    long double const d = 2.0L * (static_cast<long double>(np) + 1.0L);
    symetrique(np, x, w, [&](int i) {
        long double const angle = pi * milieu(i, np) / d;
        long double const c = std::cos(angle);
        return noeud{static_cast<double>(std::sin(angle)), static_cast<double>(2.0L * pi / d * c * c)};
    });
}

}  // namespace

void coefficients_famille(famille f, int n, int param, double* out) {
    std::fill(out, out + n + 1, 0.0);
    if (f == famille::laguerre) {
        return laguerre(n, param, out);
    }
    parite const p = parite_de(f, n, param);
    naturel echelle(1);
    for (int e = 0; e < p.echelle; ++e) {
        echelle.fois(2);
    }
    parcourt(p, n, std::move(echelle), [&](int k, naturel const& x) {
        out[n - 2 * k] = alterne(k, x.vers_double(-p.echelle));
    });
}

void coefficients_famille(famille f, int n, int param, complexe<rationnel>* out) {
    std::fill(out, out + n + 1, complexe<rationnel>());
    if (f == famille::laguerre) {
        return laguerre(n, param, out);
    }
    parcourt(parite_de(f, n, param), n, rationnel(1), [&](int k, rationnel const& x) {
        out[n - 2 * k] = complexe<rationnel>(alterne(k, x), rationnel());
    });
}

void regle_gauss(famille f, int np, int param, double* noeuds, double* poids) {
    if (regle_gauss_rapide(f, np, param, 0.0, noeuds, poids)) {
        return;
    }
    if (f == famille::tchebychev) {
        return regle_tchebychev(np, noeuds, poids);
    }
    if (f == famille::tchebychev_2) {
        return regle_tchebychev_2(np, noeuds, poids);
    }
    recurrence const r = recurrence_de(f, np, param);
    long double const h = borne(r);
    if (f == famille::laguerre) {
        for (int i = 0; i < np; ++i) {
            noeud const v = newton(r, bissecte(r, i, 0.0L, h));
            noeuds[i] = v.x;
            poids[i] = v.w;
        }
        return;
    }
    symetrique(np, noeuds, poids, [&](int i) {
        if (np % 2 == 1 && i == np / 2) {
            return newton(r, 0.0L);
        }
        return newton(r, f == famille::legendre ? depart_legendre(np, i) : bissecte(r, i, 0.0L, h));
    });
}

}  // namespace numerique::detail
