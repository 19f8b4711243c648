#include "numerique/familles/detail/coefficients.hpp"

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

#include "numerique/familles/detail/etendu.hpp"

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

}  // namespace numerique::detail
