#include "numerique/interpolation/familles.hpp"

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

#include "numerique/interpolation/gauss_rapide.hpp"
#include "numerique/interpolation/noeuds.hpp"
#include "numerique/interpolation/sinus_pi.hpp"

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
    static naturel de(std::uint64_t v) {
        naturel x(static_cast<std::uint32_t>(v >> 32));
        x.limbs.insert(x.limbs.begin(), static_cast<std::uint32_t>(v));
        x.normalise();
        return x;
    }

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
        normalise();
    }

    // The remainder of the division by k.
    std::uint32_t reste(std::uint32_t k) const {
        std::uint64_t r = 0;
        for (auto l = limbs.rbegin(); l != limbs.rend(); ++l) {
            r = ((r << 32) | *l) % k;
        }
        return static_cast<std::uint32_t>(r);
    }

    // Schoolbook product.
    void fois(naturel const& k) {
        std::vector<std::uint32_t> p(limbs.size() + k.limbs.size(), 0);
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            std::uint64_t retenue = 0;
            for (std::size_t j = 0; j < k.limbs.size(); ++j) {
                std::uint64_t const t = std::uint64_t{limbs[i]} * k.limbs[j] + p[i + j] + retenue;
                p[i + j] = static_cast<std::uint32_t>(t);
                retenue = t >> 32;
            }
            p[i + k.limbs.size()] = static_cast<std::uint32_t>(retenue);
        }
        limbs = std::move(p);
        normalise();
    }

    void plus(naturel const& k) {
        limbs.resize(std::max(limbs.size(), k.limbs.size()) + 1, 0);
        std::uint64_t retenue = 0;
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            std::uint64_t const t = std::uint64_t{limbs[i]} + (i < k.limbs.size() ? k.limbs[i] : 0U) + retenue;
            limbs[i] = static_cast<std::uint32_t>(t);
            retenue = t >> 32;
        }
        normalise();
    }

    // The difference, k not above the number.
    void moins(naturel const& k) {
        std::int64_t emprunt = 0;
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            std::int64_t t = std::int64_t{limbs[i]} - (i < k.limbs.size() ? std::int64_t{k.limbs[i]} : 0) - emprunt;
            emprunt = t < 0;
            if (t < 0) {
                t += std::int64_t{1} << 32;
            }
            limbs[i] = static_cast<std::uint32_t>(t);
        }
        normalise();
    }

    friend std::strong_ordering operator<=>(naturel const& x, naturel const& y) {
        if (x.limbs.size() != y.limbs.size()) {
            return x.limbs.size() <=> y.limbs.size();
        }
        return std::lexicographical_compare_three_way(x.limbs.rbegin(), x.limbs.rend(), y.limbs.rbegin(),
                                                      y.limbs.rend());
    }

    bool nul() const { return limbs.size() == 1 && limbs[0] == 0; }

    int longueur() const {
        return 32 * static_cast<int>(limbs.size() - 1) + static_cast<int>(std::bit_width(limbs.back()));
    }

    // The value, known to lie below 2^63.
    std::int64_t petit() const {
        std::uint64_t v = 0;
        for (auto l = limbs.rbegin(); l != limbs.rend(); ++l) {
            v = (v << 32) | *l;
        }
        return static_cast<std::int64_t>(v);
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
    void normalise() {
        while (limbs.size() > 1 && limbs.back() == 0) {
            limbs.pop_back();
        }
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

// λ = p/q for Gegenbauer (q = 1 for doubles, whose parameter is then an int ≥ 1).
parite parite_de(famille f, int n, std::int64_t p, std::int64_t q) {
    std::int64_t const m = n;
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
    case famille::hermite_e:
        // n! / (k!·(n − 2k)!·2^k), the number of k-matchings among n points: an integer.
        return {0, 0, [](std::int64_t) { return rapport{{1, 1, 1}, {1, 1, 1}}; },
                [m](std::int64_t k) { return rapport{{m - 2 * k, m - 2 * k - 1, 1}, {k + 1, 2, 1}}; }};
    default:
        // (λ)_(n − k) / (k!·(n − 2k)!)·2^(n − 2k), each λ + j as (p + j·q)/q; λ = 1 gives U_n.
        return {n, 0, [p, q](std::int64_t j) { return rapport{{2, p + (j - 1) * q, 1}, {j, q, 1}}; },
                [m, p, q](std::int64_t k) {
                    return rapport{{m - 2 * k, m - 2 * k - 1, q}, {k + 1, p + (m - k - 1) * q, 4}};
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
            p = entier(p * entier(f));  // both within int: the 64-bit product cannot overflow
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

// The same coefficients as fractions, α = p/q: |c[0]| is the product of (p + i·q)/(i·q) for
// i = 1 … n, and |c[j + 1]| is |c[j]|·(n − j)·q/((p + (j + 1)·q)·(j + 1)), each factor reduced.
void laguerre(int n, std::int64_t p, std::int64_t q, complexe<rationnel>* c) {
    rationnel x(1);
    for (std::int64_t i = 1; i <= n; ++i) {
        x = applique(x, rapport{{p + i * q, 1, 1}, {i, q, 1}});
    }
    for (std::int64_t j = 0;; ++j) {
        c[j] = complexe<rationnel>(alterne(j, x), rationnel());
        if (j == n) {
            return;
        }
        x = applique(x, rapport{{n - j, q, 1}, {p + (j + 1) * q, j + 1, 1}});
    }
}

// A real number as (h + l)·2^e, an unevaluated sum of two long doubles, |l| ≤ half an ulp of h
// and h in [1/2, 1) (or 0): about 128 significant bits (106 where long double is double) and an
// exponent that neither overflows nor underflows, whatever the parameters. Products and quotients
// of real parameters keep their error near 2^−120 per operation, so a chain of n of them, or a
// sum whose terms cancel, rounds to the nearest double but in the rarest ties.
struct etendu {
    long double h, l;
    std::int64_t e;
};

etendu normalise(etendu x) {
    if (x.h == 0.0L) {
        return {0.0L, 0.0L, 0};
    }
    int k = 0;
    long double const m = std::frexp(x.h, &k);
    return {m, std::ldexp(x.l, -k), x.e + k};
}

etendu renormalise(long double h, long double l, std::int64_t e) {
    long double const s = h + l;
    return normalise({s, l - (s - h), e});
}

etendu etendu_de(long double a) {
    return normalise({a, 0.0L, 0});
}

// Knuth's exact sum.
etendu somme_exacte(long double a, long double b) {
    long double const s = a + b;
    long double const v = s - a;
    return {s, (a - (s - v)) + (b - v), 0};
}

// Veltkamp's split: a = haut + bas, each with half the significand's bits (|a| < 1: no overflow).
etendu coupe(long double a) {
    long double const facteur = std::ldexp(1.0L, (std::numeric_limits<long double>::digits + 1) / 2) + 1.0L;
    long double const c = facteur * a;
    long double const haut = c - (c - a);
    return {haut, a - haut, 0};
}

// Dekker's exact product.
etendu produit_exact(long double a, long double b) {
    long double const p = a * b;
    etendu const x = coupe(a), y = coupe(b);
    return {p, ((x.h * y.h - p) + x.h * y.l + x.l * y.h) + x.l * y.l, 0};
}

// y·2^−d, with y's exponent raised by d: the smaller operand aligned on the larger.
etendu aligne(etendu y, std::int64_t d) {
    if (d > 30000) {
        return {0.0L, 0.0L, y.e + d};
    }
    return {std::ldexp(y.h, static_cast<int>(-d)), std::ldexp(y.l, static_cast<int>(-d)), y.e + d};
}

etendu operator+(etendu x, etendu y) {
    if (x.h == 0.0L) {
        return y;
    }
    if (y.h == 0.0L) {
        return x;
    }
    if (x.e < y.e) {
        std::swap(x, y);
    }
    y = aligne(y, x.e - y.e);
    etendu const s = somme_exacte(x.h, y.h);
    etendu const t = somme_exacte(x.l, y.l);
    long double const h = s.h + (s.l + t.h);
    long double const l = (s.l + t.h) - (h - s.h);
    return renormalise(h, l + t.l, x.e);
}

etendu operator-(etendu x) {
    return {-x.h, -x.l, x.e};
}

etendu operator*(etendu x, etendu y) {
    etendu const p = produit_exact(x.h, y.h);
    return renormalise(p.h, p.l + (x.h * y.l + x.l * y.h), x.e + y.e);
}

etendu operator/(etendu x, etendu y) {
    long double const q1 = x.h / y.h;
    etendu const r = x + -(y * etendu{q1, 0.0L, x.e - y.e});
    long double const q2 = std::ldexp(r.h / y.h, static_cast<int>(std::clamp<std::int64_t>(r.e - x.e, -30000, 30000)));
    etendu const r2 = r + -(y * etendu{q2, 0.0L, x.e - y.e});
    long double const q3 = std::ldexp(r2.h / y.h, static_cast<int>(std::clamp<std::int64_t>(r2.e - x.e, -30000, 30000)));
    etendu const q = renormalise(q1, q2, x.e - y.e);
    return q + etendu{q3, 0.0L, x.e - y.e};
}

// a + k exactly: a double and an integer below 2^32 fit in two long doubles.
etendu plus_entier(etendu a, std::int64_t k) {
    return a + etendu_de(static_cast<long double>(k));
}

// The nearest double: h rounded, then moved one place when the rest says so (h alone would be
// rounded twice), then scaled by 2^e, which rounds again only below the normal range.
double vers_double(etendu x) {
    if (x.h == 0.0L) {
        return 0.0;
    }
    double d = static_cast<double>(x.h);
    long double const reste = (x.h - d) + x.l;
    if (reste != 0.0L) {
        double const voisin = std::nextafter(d, reste > 0.0L ? 2.0 : -2.0);
        if (std::abs(reste) > std::abs(static_cast<long double>(voisin) - d) / 2.0L) {
            d = voisin;
        }
    }
    return std::ldexp(d, static_cast<int>(std::clamp<std::int64_t>(x.e, -3000, 3000)));
}

// C_n^(λ) for a real λ: c[n] = 2^n·(λ)_n/n!, c[n − 2k − 2] = −c[n − 2k]·(n − 2k)(n − 2k − 1)/
// (4(k + 1)(λ + n − k − 1)). The same chain for P_n^(α,α) = (α + 1)_n/(2α + 1)_n·C_n^(α+1/2),
// whose leading coefficient is (n + 2α + 1)_n/(2^n·n!) and whose ratio is written with 2α + 1 in
// place of 2λ, so that α = −1/2 (λ = 0) needs no special case.
void parite_reelle(int n, etendu tete, etendu deux_lambda, double* c) {
    c[n] = vers_double(tete);
    etendu x = tete;
    for (int k = 0; k + 1 <= n / 2; ++k) {
        long double const haut = static_cast<long double>(n - 2 * k) * static_cast<long double>(n - 2 * k - 1);
        etendu const bas = plus_entier(deux_lambda, 2 * (n - k - 1)) * etendu_de(2.0L * (k + 1));
        x = -(x * etendu_de(haut) / bas);
        c[n - 2 * k - 2] = vers_double(x);
    }
}

void gegenbauer_reel(int n, double lambda, double* c) {
    etendu tete = etendu_de(1.0L);
    for (int j = 1; j <= n; ++j) {
        tete = tete * plus_entier(etendu_de(lambda), j - 1) * etendu_de(2.0L) / etendu_de(j);
    }
    parite_reelle(n, tete, etendu_de(2.0L * lambda), c);
}

// L_n^(α) for a real α: c[0] = (α + 1)_n/n!, c[j + 1] = −c[j]·(n − j)/((α + j + 1)(j + 1)).
void laguerre_reel(int n, double alpha, double* c) {
    etendu x = etendu_de(1.0L);
    for (int i = 1; i <= n; ++i) {
        x = x * plus_entier(etendu_de(alpha), i) / etendu_de(i);
    }
    for (int j = 0;; ++j) {
        c[j] = vers_double(x);
        if (j == n) {
            return;
        }
        x = -(x * etendu_de(n - j) / (plus_entier(etendu_de(alpha), j + 1) * etendu_de(j + 1)));
    }
}

// P_n^(α,β) = Σ_ℓ A_ℓ·((x − 1)/2)^ℓ with A_ℓ = (α + ℓ + 1)_(n − ℓ)·(α + β + n + 1)_ℓ/((n − ℓ)!·ℓ!)
// (every factor positive for α, β > −1), so c_m = Σ_(ℓ ≥ m) (−1)^(ℓ − m)·C(ℓ, m)·A_ℓ/2^ℓ: a sum
// whose terms cancel, taken in about 128 bits and rounded once, so each coefficient lies within
// half an ulp of the largest term (nearer, by far, for degrees below a hundred or so). α = β takes
// the symmetric chain instead, which keeps the zeros of the other parity exact.
void jacobi_reel(int n, double alpha, double beta, double* c) {
    if (alpha == beta) {
        etendu tete = etendu_de(1.0L);
        etendu const somme = etendu_de(alpha) + etendu_de(beta);
        for (int j = 1; j <= n; ++j) {
            tete = tete * plus_entier(somme, n + j) / etendu_de(2.0L * j);
        }
        return parite_reelle(n, tete, plus_entier(somme, 1), c);
    }
    std::vector<etendu> t(static_cast<std::size_t>(n) + 1);
    etendu a = etendu_de(1.0L);
    for (int i = 1; i <= n; ++i) {
        a = a * plus_entier(etendu_de(alpha), i) / etendu_de(i);
    }
    etendu const somme = etendu_de(alpha) + etendu_de(beta);
    etendu puissance = etendu_de(1.0L);
    for (int l = 0; l <= n; ++l) {
        t[static_cast<std::size_t>(l)] = a * puissance;
        if (l < n) {
            a = a * plus_entier(somme, n + 1 + l) * etendu_de(n - l) /
                (plus_entier(etendu_de(alpha), l + 1) * etendu_de(l + 1));
            puissance = puissance * etendu_de(0.5L);
        }
    }
    for (int m = 0; m <= n; ++m) {
        etendu s = etendu_de(0.0L);
        etendu binome = etendu_de(1.0L);
        for (int l = m; l <= n; ++l) {
            etendu const terme = t[static_cast<std::size_t>(l)] * binome;
            s = s + ((l - m) % 2 == 0 ? terme : -terme);
            binome = binome * etendu_de(l + 1) / etendu_de(l + 1 - m);
        }
        c[m] = vers_double(s);
    }
}

// A signed integer as a magnitude and a sign, for sums whose terms alternate.
struct relatif {
    naturel grandeur{0U};
    bool negatif = false;
};

void ajoute(relatif& x, naturel const& y, bool negatif) {
    if (x.negatif == negatif) {
        x.grandeur.plus(y);
    } else if (x.grandeur >= y) {
        x.grandeur.moins(y);
    } else {
        naturel r = y;
        r.moins(x.grandeur);
        x = {std::move(r), negatif};
    }
}

// The primes of x (below 2^31) and their exponents, times fois, added to e.
void factorise(std::int64_t x, int fois, std::map<std::uint32_t, std::int64_t>& e) {
    for (std::int64_t d = 2; d * d <= x; ++d) {
        while (x % d == 0) {
            e[static_cast<std::uint32_t>(d)] += fois;
            x /= d;
        }
    }
    if (x > 1) {
        e[static_cast<std::uint32_t>(x)] += fois;
    }
}

naturel puissance(std::int64_t base, int k) {
    naturel x(1U);
    naturel const b = naturel::de(static_cast<std::uint64_t>(base));
    for (int i = 0; i < k; ++i) {
        x.fois(b);
    }
    return x;
}

// N/D in lowest terms, D given by its primes: N is divided by each prime of D as long as both
// allow. Fatal when the reduced numerator or denominator leaves the int range.
rationnel reduit_exact(relatif n, std::map<std::uint32_t, std::int64_t> const& d) {
    if (n.grandeur.nul()) {
        return rationnel();
    }
    std::int64_t denominateur = 1;
    for (auto const& [premier, exposant] : d) {
        std::int64_t reste = exposant;
        while (reste > 0 && n.grandeur.reste(premier) == 0) {
            n.grandeur.divise(premier);
            --reste;
        }
        for (; reste > 0; --reste) {
            denominateur = entier(denominateur) * std::int64_t{premier};
        }
    }
    entier(denominateur);
    if (n.grandeur.longueur() > 32 || (n.grandeur.longueur() == 32 && !n.negatif) ||
        (n.negatif && n.grandeur > naturel::de(std::uint64_t{1} << 31))) {
        fatal(message_depassement);
    }
    std::int64_t const valeur = n.negatif ? -n.grandeur.petit() : n.grandeur.petit();
    return rationnel(static_cast<int>(valeur), static_cast<int>(denominateur));
}

// base·k + plus, known to be positive.
naturel facteur(std::int64_t base, std::int64_t k, std::int64_t plus) {
    naturel x = naturel::de(static_cast<std::uint64_t>(base));
    x.fois(naturel::de(static_cast<std::uint64_t>(k)));
    if (plus >= 0) {
        x.plus(naturel::de(static_cast<std::uint64_t>(plus)));
    } else {
        x.moins(naturel::de(static_cast<std::uint64_t>(-plus)));
    }
    return x;
}

// P_n^(α,β) exactly, α = p/q and α + β = su/sv (q, sv > 0, all below 2^62): with the common
// denominator D = q^n·sv^n·n!·2^n, D·C(ℓ, m)·A_ℓ/2^ℓ (see jacobi_reel) is the integer
// B_ℓ·C(ℓ, m), B_ℓ = Π_(j > ℓ)(p + j·q) · Π_(i < ℓ)(su + (n + 1 + i)·sv) · q^ℓ · sv^(n − ℓ) ·
// C(n, ℓ) · 2^(n − ℓ). Each numerator N_m = Σ ± B_ℓ·C(ℓ, m) is summed in wide integers and handed
// to ecrit(m, N_m); the leading one, N_n = B_n, a single term, goes first, before the quadratic
// work, so that a caller may refuse a member out of reach at once.
template <class Ecrit>
void numerateurs_jacobi(int n, std::int64_t p, std::int64_t q, std::int64_t su, std::int64_t sv, Ecrit ecrit) {
    // Π_(i < ℓ)(su + (n + 1 + i)·sv) for ℓ = 0 … n.
    std::vector<naturel> avant{naturel(1U)};
    for (std::int64_t i = 0; i < n; ++i) {
        avant.push_back(avant.back());
        avant.back().fois(facteur(sv, n + 1 + i, su));
    }
    naturel tete = avant.back();
    tete.fois(puissance(q, n));
    ecrit(n, relatif{std::move(tete), false});
    std::vector<naturel> apres(static_cast<std::size_t>(n) + 1, naturel(1U));
    for (int l = n - 1; l >= 0; --l) {
        apres[static_cast<std::size_t>(l)] = apres[static_cast<std::size_t>(l) + 1];
        apres[static_cast<std::size_t>(l)].fois(facteur(q, l + 1, p));
    }
    std::vector<naturel> termes;
    naturel binome_n(1U);
    for (int l = 0; l <= n; ++l) {
        naturel x = apres[static_cast<std::size_t>(l)];
        x.fois(avant[static_cast<std::size_t>(l)]);
        x.fois(puissance(q, l));
        x.fois(puissance(sv, n - l));
        x.fois(binome_n);
        x.fois(puissance(2, n - l));
        termes.push_back(std::move(x));
        binome_n.fois(u(n - l));
        binome_n.divise(u(l + 1));
    }
    for (int m = 0; m < n; ++m) {
        relatif somme;
        naturel binome(1U);
        for (int l = m; l <= n; ++l) {
            naturel x = termes[static_cast<std::size_t>(l)];
            x.fois(binome);
            ajoute(somme, x, (l - m) % 2 == 1);
            binome.fois(u(l + 1));
            binome.divise(u(l + 1 - m));
        }
        ecrit(m, std::move(somme));
    }
}

// Fractions α = p/q, β = r/t: D's primes are those of q, t, n! and 2, and each numerator is
// reduced against them, so a member is refused exactly when one of its reduced coefficients
// leaves the int range (the leading coefficient outgrows an int from degree 20 or so).
void jacobi(int n, rationnel alpha, rationnel beta, complexe<rationnel>* c) {
    // |c_n| = Γ(2n + α + β + 1)/(Γ(n + α + β + 1)·2^n·n!) bounds its reduced numerator from below:
    // beyond 2^33, far past any error of the log-gamma values, the member is refused before the
    // wide integers (whose size grows as n²) are built.
    long double const somme = static_cast<double>(alpha) + static_cast<double>(beta);
    long double const degre = n;
    if (std::lgamma(2.0L * degre + somme + 1.0L) - std::lgamma(degre + somme + 1.0L) -
            degre * std::numbers::ln2_v<long double> - std::lgamma(degre + 1.0L) >
        33.0L * std::numbers::ln2_v<long double>) {
        fatal(message_depassement);
    }
    rationnel const a = alpha.reduit(), b = beta.reduit();
    std::int64_t const p = a.num(), q = a.dem(), r = b.num(), t = b.dem();
    std::int64_t su = p * t + r * q, sv = q * t;
    std::int64_t const g = std::gcd(su, sv);
    su /= g;
    sv /= g;
    std::map<std::uint32_t, std::int64_t> d;
    factorise(q, n, d);
    std::map<std::uint32_t, std::int64_t> premiers_v;
    factorise(q, 1, premiers_v);
    factorise(t, 1, premiers_v);
    for (auto const& entree : premiers_v) {
        for (std::int64_t x = sv; x % entree.first == 0; x /= entree.first) {
            d[entree.first] += n;
        }
    }
    for (std::int64_t k = 2; k <= n; ++k) {
        factorise(k, 1, d);
    }
    d[2] += n;
    numerateurs_jacobi(n, p, q, su, sv, [&](int m, relatif x) {
        c[m] = complexe<rationnel>(reduit_exact(std::move(x), d), rationnel());
    });
}

// Whether α = p/2^k and β = r/2^k with k ≤ 62 and |p|, |r| ≤ 2^61: every int, half, quarter …
// and most doubles of moderate size.
bool dyadiques(double alpha, double beta, int& k, std::int64_t& p, std::int64_t& r) {
    double const limite = 0x1p61;
    for (k = 0; k <= 62; ++k) {
        double const a = std::ldexp(alpha, k), b = std::ldexp(beta, k);
        if (std::abs(a) > limite || std::abs(b) > limite) {
            return false;
        }
        if (a == std::floor(a) && b == std::floor(b)) {
            p = static_cast<std::int64_t>(a);
            r = static_cast<std::int64_t>(b);
            return true;
        }
    }
    return false;
}

// N/(n!·2^e), correctly rounded: N·2^s over n! by small divisions to some 130 bits, the
// remainders kept as a sticky bit in the last place, then rounded once.
double quotient_arrondi(relatif x, int n, std::int64_t e) {
    if (x.grandeur.nul()) {
        return 0.0;
    }
    naturel factorielle(1U);
    for (int j = 2; j <= n; ++j) {
        factorielle.fois(u(j));
    }
    int const s = std::max(0, factorielle.longueur() - x.grandeur.longueur() + 130);
    naturel y = std::move(x.grandeur);
    y.fois(puissance(2, s));
    bool inexact = false;
    for (int j = 2; j <= n; ++j) {
        inexact = inexact || y.reste(u(j)) != 0;
        y.divise(u(j));
    }
    if (inexact && y.reste(2) == 0) {
        y.plus(naturel(1U));
    }
    double const v = y.vers_double(static_cast<int>(std::clamp<std::int64_t>(-(s + e), -100000, 100000)));
    return x.negatif ? -v : v;
}

// Jacobi doubles with α ≠ β, both p/2^k: the exact numerators over D = 2^((2k + 1)n)·n!, each
// rounded once; the sum in about 128 bits would lose the nearest double from degree 50 or so.
// Beyond degree 100 the wide integers would cost too much, and the 128-bit sum takes over.
bool jacobi_exact(int n, double alpha, double beta, double* c) {
    int k = 0;
    std::int64_t p = 0, r = 0;
    if (alpha == beta || n > 100 || !dyadiques(alpha, beta, k, p, r)) {
        return false;
    }
    std::int64_t const q = std::int64_t{1} << k;
    numerateurs_jacobi(n, p, q, p + r, q, [&](int m, relatif x) {
        c[m] = quotient_arrondi(std::move(x), n, std::int64_t{2 * k + 1} * n);
    });
    return true;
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

// Whether x is an integer in [bas, INT_MAX]: such parameters keep the exact integer formulas.
bool entier_dans(double x, double bas) {
    return x >= bas && x <= static_cast<double>(std::numeric_limits<int>::max()) && x == std::floor(x);
}

// ∫(1 − x²)^(λ − 1/2) over [−1, 1] = √π·Γ(λ + 1/2)/Γ(λ + 1): π·(1/2)(3/4)…((2λ − 1)/(2λ)) for an
// int λ. Beyond a thousand, where the factors' roundings would add up and the log-gamma form
// loses a dozen ulps, Γ(λ + 1/2)/Γ(λ + 1) = λ^(−1/2)·(1 − 1/(8λ) + 1/(128λ²) + 5/(1024λ³) −
// 21/(32768λ⁴) − 399/(262144λ⁵)), whose first omitted term is below 2^−70.
long double masse_gegenbauer(double lambda) {
    long double const pi = std::numbers::pi_v<long double>;
    long double const l = lambda;
    if (lambda > 1000.0) {
        long double const u = 1.0L / l;
        long double const serie =
            1.0L + u * (-1.0L / 8 + u * (1.0L / 128 + u * (5.0L / 1024 + u * (-21.0L / 32768 + u * (-399.0L / 262144)))));
        return std::sqrt(pi / l) * serie;
    }
    if (!entier_dans(lambda, 1.0)) {
        return std::sqrt(pi) * std::tgamma(l + 0.5L) / std::tgamma(l + 1.0L);
    }
    long double m = pi;
    for (int j = 1; j <= static_cast<int>(lambda); ++j) {
        m = m * static_cast<long double>(2 * j - 1) / static_cast<long double>(2 * j);
    }
    return m;
}

// Γ(α + 1): α! by products for an int α (stopping once it has left the long double range).
long double masse_laguerre(double alpha) {
    if (!entier_dans(alpha, 0.0)) {
        return std::tgamma(static_cast<long double>(alpha) + 1.0L);
    }
    long double m = 1.0L;
    for (int j = 2; j <= static_cast<int>(alpha) && std::isfinite(m); ++j) {
        m = m * static_cast<long double>(j);
    }
    return m;
}

// The tail of Stirling's series, ln Γ(z) − ((z − 1/2)·ln z − z + ln √(2π)), for z ≥ 20: six terms,
// the first omitted below 10^−19 of the result.
long double stirling(long double z) {
    long double const u = 1.0L / (z * z);
    return (1.0L / 12 + u * (-1.0L / 360 + u * (1.0L / 1260 + u * (-1.0L / 1680 + u * (1.0L / 1188 + u * (-691.0L / 360360)))))) / z;
}

// ln(2^(x + y − 1)·Γ(x)·Γ(y)/Γ(x + y)) for x + y ≥ 1000, without the cancellation of the three
// log-gamma values (each near 10^5 at x = y = 10^4, where their sum is −4: 141 ulps were lost).
// Stirling's large terms are gathered into ratios near 1 first; a parameter below 20 keeps its
// own log-gamma, which is small and accurate.
long double log_masse_jacobi(long double x, long double y) {
    long double const ln2 = std::numbers::ln2_v<long double>;
    long double const s = x + y;
    if (std::min(x, y) >= 20.0L) {
        long double const d = (x - y) / s;
        return (x - 0.5L) * std::log1p(d) + (y - 0.5L) * std::log1p(-d) - 0.5L * std::log(s) +
               0.5L * std::log(2.0L * std::numbers::pi_v<long double>) + stirling(x) + stirling(y) - stirling(s);
    }
    long double const petit = std::min(x, y);
    long double const grand = std::max(x, y);
    return std::lgamma(petit) + (grand - 0.5L) * (ln2 - std::log1p(petit / grand)) + (petit - 0.5L) * ln2 -
           petit * std::log(s) + petit + stirling(grand) - stirling(s);
}

// ln(Γ(x)·Γ(y)/Γ(x + y)) for x + y ≥ 1000: the logarithm above without its (x + y − 1)·ln 2.
// When one parameter is far larger than the other that power of two is nearly the whole mass
// (2^10001/10001 at α = 10^4, β = 0), and a logarithm of 7000 rounded in long double leaves 2 ulps
// of double in its exponential; taken apart as an exponent, what is left has only small terms,
// (x − 1/2)·ln(x/(x + y)) near −y among them.
long double log_beta_jacobi(long double x, long double y) {
    long double const s = x + y;
    long double const petit = std::min(x, y);
    long double const grand = std::max(x, y);
    if (petit >= 20.0L) {
        return (grand - 0.5L) * std::log1p(-petit / s) + (petit - 0.5L) * std::log(petit / s) - 0.5L * std::log(s) +
               0.5L * std::log(2.0L * std::numbers::pi_v<long double>) + stirling(x) + stirling(y) - stirling(s);
    }
    return std::lgamma(petit) - (grand - 0.5L) * std::log1p(petit / grand) - petit * std::log(s) + petit +
           stirling(grand) - stirling(s);
}

// 2^(α + β + 1)·Γ(α + 1)·Γ(β + 1)/Γ(α + β + 2) as m·2^e: by the gamma values themselves up to
// α + β = 1000, beyond by the one of the logarithms above whose terms are the smaller (the power
// of two apart when one parameter is far larger than the other, where it is the larger part).
valeur_exposee masse_jacobi_exposee(double alpha, double beta) {
    long double const a = alpha, b = beta;
    long double const g = std::tgamma(a + 1.0L) * std::tgamma(b + 1.0L) / std::tgamma(a + b + 2.0L);
    if (std::isfinite(g) && g > 0.0L && a + b < 1000.0L) {
        return expose(std::exp2(a + b + 1.0L) * g, 0);
    }
    long double const x = a + 1.0L, y = b + 1.0L, s = x + y;
    long double const petit = std::min(x, y), grand = std::max(x, y);
    // The size of each form's largest terms, on which its rounding rests: in between (α = 3β at
    // 10^4) both are near 10^4 and the mass only within about 3·10^−16.
    long double const d = (grand - petit) / s;
    long double const avec = grand * std::log1p(d) - petit * std::log1p(-d);
    long double const sans = -grand * std::log1p(-petit / s) - petit * std::log(petit / s);
    if (petit >= 20.0L && avec <= sans) {
        return exponentielle(log_masse_jacobi(x, y));
    }
    // 2^(α + β + 1) as 2^α·2^β·2, each split into its integer and fractional parts exactly: α + β
    // rounded in long double (α = −0.9, β = 10^4) would have moved 2^(α + β) by 6·10^−16.
    long double const ka = std::clamp(std::floor(a), -0x1p40L, 0x1p40L);
    long double const kb = std::clamp(std::floor(b), -0x1p40L, 0x1p40L);
    valeur_exposee const m = exponentielle(log_beta_jacobi(x, y));
    return expose(m.m * std::exp2(a - ka) * std::exp2(b - kb), m.e + static_cast<long>(ka) + static_cast<long>(kb) + 1);
}

// The same in long double: +inf beyond its range (α + β beyond about 16000).
long double masse_jacobi(double alpha, double beta) {
    valeur_exposee const m = masse_jacobi_exposee(alpha, beta);
    return std::ldexp(m.m, static_cast<int>(std::clamp(m.e, -20000L, 20000L)));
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

struct noeud {
    double x, w;
};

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

// Laguerre's nodes below 1 beyond 100 points: the long double recurrence rounds x − a_k against
// a_k up to 4np, a few ulps of so small a node. Two Newton steps on the monic recurrence
// p_(k+1) = (x − (2k + α + 1))·p_k − k(k + α)·p_(k−1) in about 128 bits, whose coefficients are
// exact there, then the weight mu0/S with S = Σ p_k²/Π_(j ≤ k) j(j + α), the same sum as the
// orthonormal one.
noeud affine_laguerre(int np, double alpha, long double mu0, double depart) {
    etendu const a = etendu_de(alpha);
    etendu x = etendu_de(depart);
    auto b = [&](int k) { return etendu_de(k) * plus_entier(a, k); };
    for (int etape = 0; etape < 2; ++etape) {
        etendu avant = etendu_de(0.0L), p = etendu_de(1.0L), davant = etendu_de(0.0L), dp = etendu_de(0.0L);
        for (int k = 0; k < np; ++k) {
            etendu const c = x + -plus_entier(a, 2 * k + 1);
            etendu const t = c * p + -(b(k) * avant);
            etendu const dt = p + c * dp + -(b(k) * davant);
            avant = p;
            p = t;
            davant = dp;
            dp = dt;
        }
        x = x + -(p / dp);
    }
    etendu avant = etendu_de(0.0L), p = etendu_de(1.0L), produit = etendu_de(1.0L), somme = etendu_de(1.0L);
    for (int k = 0; k + 1 < np; ++k) {
        etendu const t = (x + -plus_entier(a, 2 * k + 1)) * p + -(b(k) * avant);
        avant = p;
        p = t;
        produit = produit * b(k + 1);
        somme = somme + t * t / produit;
    }
    return {vers_double(x), vers_double(etendu_de(mu0) / somme)};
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

// The nodes are the Chebyshev points themselves; every weight is π/np.
void regle_tchebychev(int np, double* x, double* w) {
    std::vector<double> const t = numerique::noeuds_tchebychev(np, -1.0, 1.0);
    std::copy(t.begin(), t.end(), x);
    std::fill(w, w + np, static_cast<double>(std::numbers::pi_v<long double> / static_cast<long double>(np)));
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
    symetrique(np, x, w, [&](int i) {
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

void coefficients_famille(famille f, int n, double alpha, double beta, double* out) {
    std::fill(out, out + n + 1, 0.0);
    if (f == famille::laguerre) {
        return entier_dans(alpha, 0.0) ? laguerre(n, static_cast<int>(alpha), out) : laguerre_reel(n, alpha, out);
    }
    if (f == famille::jacobi) {
        if (!jacobi_exact(n, alpha, beta, out)) {
            jacobi_reel(n, alpha, beta, out);
        }
        return;
    }
    if (f == famille::gegenbauer && !entier_dans(alpha, 1.0)) {
        return gegenbauer_reel(n, alpha, out);
    }
    parite const p = parite_de(f, n, f == famille::gegenbauer ? static_cast<std::int64_t>(alpha) : 1, 1);
    naturel echelle(1U);
    for (int e = 0; e < p.echelle; ++e) {
        echelle.fois(2);
    }
    parcourt(p, n, std::move(echelle), [&](int k, naturel const& x) {
        out[n - 2 * k] = alterne(k, x.vers_double(-p.echelle));
    });
}

void coefficients_famille(famille f, int n, rationnel alpha, rationnel beta, complexe<rationnel>* out) {
    std::fill(out, out + n + 1, complexe<rationnel>());
    rationnel const a = alpha.reduit();
    if (f == famille::laguerre) {
        return laguerre(n, a.num(), a.dem(), out);
    }
    if (f == famille::jacobi) {
        return jacobi(n, alpha, beta, out);
    }
    bool const g = f == famille::gegenbauer;
    parcourt(parite_de(f, n, g ? a.num() : 1, g ? a.dem() : 1), n, rationnel(1), [&](int k, rationnel const& x) {
        out[n - 2 * k] = complexe<rationnel>(alterne(k, x), rationnel());
    });
}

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
    if (f == famille::laguerre || (f == famille::jacobi && alpha != beta)) {
        long double const bas = f == famille::laguerre ? 0.0L : -h;
        for (int i = 0; i < np; ++i) {
            noeud v = newton(r, bissecte(r, i, bas, h, bord), bord);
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
        return newton(r, f == famille::legendre ? depart_legendre(np, i) : bissecte(r, i, 0.0L, h, bord), bord);
    });
}

double masse_famille(famille f, double alpha, double beta) {
    long double const pi = std::numbers::pi_v<long double>;
    switch (f) {
    case famille::legendre:
        return 2.0;
    case famille::tchebychev:
        return std::numbers::pi;
    case famille::tchebychev_2:
        return std::numbers::pi / 2.0;
    case famille::gegenbauer:
        return static_cast<double>(masse_gegenbauer(alpha));
    case famille::hermite:
        return static_cast<double>(std::sqrt(pi));
    case famille::hermite_e:
        return static_cast<double>(std::sqrt(2.0L * pi));
    case famille::laguerre:
        return static_cast<double>(masse_laguerre(alpha));
    case famille::jacobi:
        return static_cast<double>(masse_jacobi(alpha, beta));
    }
    return 0.0;
}

valeur_exposee expose(long double v, long e) {
    int k = 0;
    long double const m = std::frexp(v, &k);
    return {m, m == 0.0L ? 0 : e + k};
}

// ln 2 in two parts, the first of 32 bits, so that k·ln 2_haut is exact for every |k| below 2^31,
// the second ln 2 − ln 2_haut to 64 bits (mpmath): taken as the long double ln 2 minus the first,
// it kept that value's rounding, 2^−65, which k = 28000 made 3.5·10^−16 of the result.
valeur_exposee exponentielle(long double l) {
    constexpr long double ln2_haut = 0xb.17217f8p-4L;
    constexpr long double ln2_bas = -4.20091507268108472918234319245e-11L;
    // Beyond 2^40 the value is 0 or inf in every format, and k stays within a long.
    long double const k = std::clamp(std::floor(l / std::numbers::ln2_v<long double>), -0x1p40L, 0x1p40L);
    return expose(std::exp((l - k * ln2_haut) - k * ln2_bas), static_cast<long>(k));
}

namespace {

// Γ(α + 1) past the long double range: Γ(z) for z = α + 1 − j in [1701, 1702), then the j
// factors z, z + 1, …, α, each product brought back into [1/2, 1) exactly. The factors' roundings
// add up as a random walk, about √j·2^(−65) relative: 10^(−18) at α = 10^5. Beyond 10^6, where
// every weight of a rule is far past the double range, the log-gamma value will do.
valeur_exposee gamma_expose(double alpha) {
    long double const a = alpha;
    if (a > 1e6L) {
        return exponentielle(std::lgamma(a + 1.0L));
    }
    long double const j = std::floor(a) - 1700.0L;
    long double z = a + 1.0L - j;
    valeur_exposee g = expose(std::tgamma(z), 0);
    for (long double k = 0.0L; k < j; k += 1.0L) {
        g = expose(g.m * (z + k), g.e);
    }
    return g;
}

}  // namespace

valeur_exposee masse_exposee(famille f, double alpha, double beta) {
    if (f == famille::jacobi) {
        return masse_jacobi_exposee(alpha, beta);
    }
    long double const m = f == famille::laguerre ? masse_laguerre(alpha) : masse_gegenbauer(alpha);
    return f == famille::laguerre && !std::isfinite(m) ? gamma_expose(alpha) : expose(m, 0);
}

double poids_famille(famille f, double alpha, double beta, double x) {
    if (std::isnan(x)) {
        return x;
    }
    long double const t = x;
    switch (f) {
    case famille::hermite:
        return static_cast<double>(std::exp(-(t * t)));
    case famille::hermite_e:
        return static_cast<double>(std::exp(-(t * t) / 2.0L));
    case famille::laguerre:
        // x^α·e^(−x) as one exponential, which neither overflows nor underflows on the way.
        if (x <= 0.0) {
            return x < 0.0 || alpha > 0.0 ? 0.0 : alpha == 0.0 ? 1.0 : std::numeric_limits<double>::infinity();
        }
        return static_cast<double>(std::exp(static_cast<long double>(alpha) * std::log(t) - t));
    default:
        break;
    }
    if (x < -1.0 || x > 1.0) {
        return 0.0;
    }
    // Both factors exact or rounded once in long double: 1 − x and 1 + x lose nothing near the
    // end where they are small.
    long double const a = exposant_alpha(f, alpha);
    long double const b = exposant_beta(f, alpha, beta);
    long double const gauche = std::pow(1.0L - t, a);
    long double const droite = std::pow(1.0L + t, b);
    if (std::isfinite(gauche) && std::isfinite(droite) && gauche != 0.0L && droite != 0.0L) {
        return static_cast<double>(gauche * droite);
    }
    // A factor beyond the long double range, with exponents in the tens of thousands: its product
    // with the other would be ∞·0 (NaN) or lose the other's size. One exponential of the sum of
    // logarithms instead; where the result is a double the sum cancels terms above 11356, and
    // their roundings leave a few ulps.
    if (t == 1.0L || t == -1.0L) {
        // The vanishing factor decides, the other only where its exponent is 0.
        long double const e = t == 1.0L ? a : b;
        return e > 0.0L ? 0.0 : e < 0.0L ? std::numeric_limits<double>::infinity()
                                         : static_cast<double>(t == 1.0L ? droite : gauche);
    }
    return static_cast<double>(std::exp(a * std::log1p(-t) + b * std::log1p(t)));
}

}  // namespace numerique::detail
