// GMP's rationals: the correctly rounded modulus and the product of polynomials with rational
// coefficients. Both work on GMP's integers directly, where a formula in mpq_class would pay a
// gcd for every operation.
#include "numerique/numbers/gmp.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace numerique {

namespace {

static_assert(GMP_NAIL_BITS == 0, "the packing below writes whole limbs");

long bits(mpz_class const& x) {
    return static_cast<long>(mpz_sizeinbase(x.get_mpz_t(), 2));
}

// floor(log2(p/q)) for p, q > 0: p/q lies in [2^(L − 1), 2^(L + 1)) for L = bits(p) − bits(q),
// and one comparison of p with q·2^L tells which half.
long exposant_quotient(mpz_class const& p, mpz_class const& q) {
    long const l = bits(p) - bits(q);
    bool const dessous = l >= 0 ? p < (q << static_cast<mp_bitcnt_t>(l)) : (p << static_cast<mp_bitcnt_t>(-l)) < q;
    return dessous ? l - 1 : l;
}

// floor(x / 2) for any sign.
long moitie_inferieure(long x) {
    return x >= 0 ? x / 2 : -((-x + 1) / 2);
}

}  // namespace

// With x = re² + im² = p/q exact and e = floor(log2 √x), the last place of the result is
// 2^u, u = max(e − 52, −1074) (a subnormal below 2^−1022). t = √x / 2^u is then below 2^53, and
// f = floor(2t) = floor(√(floor(4·x·4^−u))) (an integer square root of an integer: the floor of the
// floor is the floor). Its last bit says whether t's fraction is below one half; when it is
// one, f·f == 4·x·4^−u exactly tells a tie (rounded to even) from a fraction above one half.
template <>
double complexe<mpq_class>::module() const {
    mpq_class const x = re * re + im * im;
    if (sgn(x) == 0) {
        return 0.0;
    }
    mpz_class const& p = x.get_num();
    mpz_class const& q = x.get_den();
    long const e = moitie_inferieure(exposant_quotient(p, q));
    if (e >= 1024) {
        return HUGE_VAL;
    }
    if (e < -1075) {
        return 0.0;
    }
    long const u = std::max(e - 52, -1074L);
    mpz_class haut = p;
    mpz_class bas = q;
    long const decalage = 2 - 2 * u;
    if (decalage >= 0) {
        haut <<= static_cast<mp_bitcnt_t>(decalage);
    } else {
        bas <<= static_cast<mp_bitcnt_t>(-decalage);
    }
    mpz_class const f = sqrt(mpz_class(haut / bas));
    mpz_class m = f >> 1;
    if (mpz_odd_p(f.get_mpz_t()) != 0) {
        bool const egalite = f * f * bas == haut;
        if (!egalite || mpz_odd_p(m.get_mpz_t()) != 0) {
            ++m;
        }
    }
    // m ≤ 2^53 is an exact double, and m·2^u is exact wherever it is finite.
    return std::ldexp(m.get_d(), static_cast<int>(u));
}

namespace detail {

namespace {

// A rational polynomial as integers over one common denominator, the least common multiple of
// its coefficients' denominators: c[i] == entiers[i] / denominateur. The least common multiples
// of the denominators up to i (prefixes) and from i (suffixes) are kept too: the coefficients of
// a product near either end involve only the first or the last few of each operand.
struct commun {
    std::vector<mpz_class> entiers;
    std::vector<mpz_class> prefixes;
    std::vector<mpz_class> suffixes;
    mpz_class denominateur;

    commun(mpq_class const* c, int n)
        : entiers(taille(n)), prefixes(taille(n)), suffixes(taille(n)) {
        std::size_t const nombre = taille(n);
        mpz_class multiple = 1;
        for (std::size_t i = 0; i < nombre; ++i) {
            mpz_lcm(multiple.get_mpz_t(), multiple.get_mpz_t(), c[i].get_den_mpz_t());
            prefixes[i] = multiple;
        }
        denominateur = multiple;
        multiple = 1;
        for (std::size_t i = nombre; i-- > 0;) {
            mpz_lcm(multiple.get_mpz_t(), multiple.get_mpz_t(), c[i].get_den_mpz_t());
            suffixes[i] = multiple;
        }
        mpz_class facteur;
        for (std::size_t i = 0; i < nombre; ++i) {
            if (denominateur == c[i].get_den()) {
                entiers[i] = c[i].get_num();
            } else {
                mpz_divexact(facteur.get_mpz_t(), denominateur.get_mpz_t(), c[i].get_den_mpz_t());
                mpz_mul(entiers[i].get_mpz_t(), c[i].get_num_mpz_t(), facteur.get_mpz_t());
            }
        }
    }

    static std::size_t taille(int n) { return static_cast<std::size_t>(n) + 1; }

    // A multiple of the denominators of the coefficients debut … fin: their least common multiple
    // when the range starts at the first or ends at the last, else the whole one.
    mpz_class const& multiple(std::size_t debut, std::size_t fin) const {
        if (debut == 0) {
            return prefixes[fin];
        }
        if (fin + 1 == entiers.size()) {
            return suffixes[debut];
        }
        return denominateur;
    }
};

// The bytes of memory of the machine, or no limit where it cannot be told.
double memoire_physique() {
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    long const pages = sysconf(_SC_PHYS_PAGES);
    long const taille = sysconf(_SC_PAGESIZE);
    if (pages > 0 && taille > 0) {
        return static_cast<double>(pages) * static_cast<double>(taille);
    }
#endif
    return std::numeric_limits<double>::infinity();
}

// GMP ends the process when an allocation fails, or when an integer would pass its largest size
// (INT_MAX limbs): work whose values plainly pass either is refused as std::bad_alloc before it
// starts. bits is a lower bound of what the work must hold at once.
void verifie_taille(double bits) {
    double const limbes_max = static_cast<double>(std::numeric_limits<int>::max());
    if (bits / GMP_NUMB_BITS > limbes_max || bits / 8 > memoire_physique()) {
        throw std::bad_alloc();
    }
}

// A lower bound of the bits of the n norms N_i of 1/w_i the interpolant holds at once. For
// distinct integers, the abscissa of rank i has |w_i| ≥ i!·(n − 1 − i)!, so Σ log₂ N_i ≥
// 2·Σ_i log₂ i!. For distinct Gaussian integers, at most (2r + 1)² lie within r of any one, so
// its k-th nearest other lies at least (√(k + 1) − 1)/2 away, and N_i = |w_i|² is at least the
// square of the product of those distances.
double bits_des_normes(std::size_t n, bool gaussiens) {
    double somme = 0;
    double log_factorielle = 0;
    double log_distances = 0;
    for (std::size_t k = 1; k < n; ++k) {
        log_factorielle += std::log2(static_cast<double>(k));
        somme += gaussiens ? 0 : 2 * log_factorielle;
        log_distances += std::log2(std::max(1.0, (std::sqrt(static_cast<double>(k + 1)) - 1) / 2));
    }
    return gaussiens ? 2 * static_cast<double>(n) * log_distances : somme;
}

// Below this many coefficients in the shorter operand, the sums of products are formed one by one:
// packing costs more than it saves there.
constexpr std::size_t seuil_kronecker = 12;

// n integers seen through pointers, so that the numerators of fractions are packed where they lie.
using vue = std::vector<mpz_srcptr>;

vue voir(std::vector<mpz_class> const& a) {
    vue v;
    v.reserve(a.size());
    for (mpz_class const& x : a) {
        v.push_back(x.get_mpz_t());
    }
    return v;
}

// The largest number of bits of a magnitude.
std::size_t bits_max(vue const& a) {
    std::size_t plus_grand = 0;
    for (mpz_srcptr x : a) {
        plus_grand = std::max(plus_grand, mpz_sizeinbase(x, 2));
    }
    return plus_grand;
}

// Adds the limbs of x, shifted left by decalage bits (< GMP_NUMB_BITS), into cible, whose bits
// there are zero: slots never overlap.
void ecrit_decale(mp_limb_t* cible, mpz_srcptr x, unsigned decalage) {
    std::size_t const taille = mpz_size(x);
    mp_limb_t const* limbs = mpz_limbs_read(x);
    if (decalage == 0) {
        for (std::size_t j = 0; j < taille; ++j) {
            cible[j] |= limbs[j];
        }
        return;
    }
    for (std::size_t j = 0; j < taille; ++j) {
        cible[j] |= limbs[j] << decalage;
        cible[j + 1] |= limbs[j] >> (GMP_NUMB_BITS - decalage);
    }
}

// Σ a[i]·2^(w·i), where every |a[i]| < 2^w, in one integer: its sign is that of the highest
// non-zero coefficient, and its magnitude is written from the top, each coefficient of the same
// sign into its slot, each of the other sign taken away from the slots above, which always hold
// more (the highest alone exceeds all the lower ones), so that the borrow stops within a limb or
// two. Slots of w bits rather than whole limbs: the product below is that much shorter.
//
// With alterne, the odd coefficients are taken with the opposite sign: Σ a[i]·(−2^w)^i.
mpz_class empaquete(vue const& a, std::size_t w, bool alterne = false) {
    auto const signe_de = [&a, alterne](std::size_t i) {
        return alterne && i % 2 == 1 ? -mpz_sgn(a[i]) : mpz_sgn(a[i]);
    };
    auto const total = (a.size() * w) / GMP_NUMB_BITS + 2;
    std::size_t haut = a.size();
    while (haut > 0 && mpz_sgn(a[haut - 1]) == 0) {
        --haut;
    }
    mpz_class z;
    if (haut == 0) {
        return z;
    }
    int const signe = signe_de(haut - 1);
    mp_limb_t* r = mpz_limbs_write(z.get_mpz_t(), static_cast<mp_size_t>(total));
    std::fill(r, r + total, mp_limb_t{0});
    std::vector<mp_limb_t> decale;
    for (std::size_t i = haut; i-- > 0;) {
        int const relatif = signe_de(i) * signe;
        std::size_t const bit = i * w;
        std::size_t const debut = bit / GMP_NUMB_BITS;
        auto const reste = static_cast<unsigned>(bit % GMP_NUMB_BITS);
        if (relatif > 0) {
            ecrit_decale(r + debut, a[i], reste);
        } else if (relatif < 0) {
            std::size_t const taille = mpz_size(a[i]) + 1;
            decale.assign(taille, mp_limb_t{0});
            ecrit_decale(decale.data(), a[i], reste);
            mpn_sub(r + debut, r + debut, static_cast<mp_size_t>(total - debut), decale.data(),
                    static_cast<mp_size_t>(taille));
        }
    }
    mpz_limbs_finish(z.get_mpz_t(), static_cast<mp_size_t>(total));
    if (signe < 0) {
        mpz_neg(z.get_mpz_t(), z.get_mpz_t());
    }
    return z;
}

// The w bits of the limbs from bit debut on, into chiffre (the limbs beyond taille are zero).
void extrait(mp_limb_t const* limbs, std::size_t taille, std::size_t debut, std::size_t w, mpz_ptr chiffre) {
    std::size_t const premier = debut / GMP_NUMB_BITS;
    auto const decalage = static_cast<unsigned>(debut % GMP_NUMB_BITS);
    std::size_t const voulus = (w + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
    if (premier >= taille) {
        mpz_set_ui(chiffre, 0);
        return;
    }
    std::size_t const lus = std::min(voulus + 1, taille - premier);
    mp_limb_t* cible = mpz_limbs_write(chiffre, static_cast<mp_size_t>(lus));
    if (decalage == 0) {
        std::copy_n(limbs + premier, lus, cible);
    } else {
        mpn_rshift(cible, limbs + premier, static_cast<mp_size_t>(lus), decalage);
    }
    std::size_t const garde = std::min(lus, voulus);
    auto const reste = static_cast<unsigned>(w % GMP_NUMB_BITS);
    if (reste != 0 && garde == voulus) {
        cible[garde - 1] &= (mp_limb_t{1} << reste) - 1;
    }
    mpz_limbs_finish(chiffre, static_cast<mp_size_t>(garde));
}

// The coefficients of z = Σ c[k]·2^(w·k), k < count, where every |c[k]| < 2^(w − 1), into
// out(k): the digits of |z| in base 2^w are read from the lowest, a digit of 2^(w − 1) or more
// (after the carry from below) standing for itself minus 2^w with a carry of one into the next.
template <class Sortie>
void depaquete(mpz_class const& z, std::size_t w, std::size_t count, Sortie const& out) {
    mpz_srcptr source = z.get_mpz_t();
    std::size_t const taille = mpz_size(source);
    mp_limb_t const* limbs = mpz_limbs_read(source);
    mpz_class base;
    mpz_setbit(base.get_mpz_t(), static_cast<mp_bitcnt_t>(w));
    bool retenue = false;
    for (std::size_t k = 0; k < count; ++k) {
        mpz_ptr chiffre = out(k);
        extrait(limbs, taille, k * w, w, chiffre);
        if (retenue) {
            mpz_add_ui(chiffre, chiffre, 1);
        }
        retenue = mpz_sgn(chiffre) > 0 && mpz_sizeinbase(chiffre, 2) >= w;
        if (retenue) {
            mpz_sub(chiffre, chiffre, base.get_mpz_t());
        }
        if (mpz_sgn(source) < 0) {
            mpz_neg(chiffre, chiffre);
        }
    }
}

// From this many coefficients in the shorter operand, two products of half the length (below)
// cost less than one.
constexpr std::size_t seuil_kronecker_double = 64;

// out(k) = Σ a[i]·b[k − i]: by Kronecker substitution (the coefficients packed into one integer
// each, in slots wide enough for every sum, then one product of integers), or one product at a
// time for short operands.
//
// Long operands take Harvey's two-point form: with h = a·b and slots of half the width v,
// h(2^v) + h(−2^v) = 2·Σ h_2k·2^(2vk) and h(2^v) − h(−2^v) = 2^(v + 1)·Σ h_(2k+1)·2^(2vk), so two
// products of integers half as long give the even and the odd coefficients in slots of 2v bits;
// the product of integers costs more than twice that of half the length.
template <class Sortie>
void produit_vues(vue const& a, vue const& b, Sortie const& out) {
    std::size_t const count = a.size() + b.size() - 1;
    std::size_t const termes = std::min(a.size(), b.size());
    if (termes < seuil_kronecker) {
        for (std::size_t k = 0; k < count; ++k) {
            mpz_set_ui(out(k), 0);
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (std::size_t j = 0; j < b.size(); ++j) {
                mpz_addmul(out(i + j), a[i], b[j]);
            }
        }
        return;
    }
    // |c[k]| < termes·2^(bits a + bits b), and the slot keeps one more bit for the sign.
    std::size_t const bits_termes = mpz_sizeinbase(mpz_class(termes).get_mpz_t(), 2);
    std::size_t const bits_a = bits_max(a);
    std::size_t const bits_b = bits_max(b);
    std::size_t const largeur = bits_a + bits_b + bits_termes + 1;
    verifie_taille(static_cast<double>(count) * static_cast<double>(largeur));
    if (termes < seuil_kronecker_double) {
        mpz_class const produit = empaquete(a, largeur) * empaquete(b, largeur);
        depaquete(produit, largeur, count, out);
        return;
    }
    // Half the width, but no less than any coefficient of the operands needs.
    std::size_t const v = std::max({(largeur + 1) / 2, bits_a + 1, bits_b + 1});
    mpz_class pairs = empaquete(a, v) * empaquete(b, v);
    mpz_class impairs = empaquete(a, v, true) * empaquete(b, v, true);
    mpz_class somme = pairs + impairs;
    mpz_sub(impairs.get_mpz_t(), pairs.get_mpz_t(), impairs.get_mpz_t());
    mpz_tdiv_q_2exp(somme.get_mpz_t(), somme.get_mpz_t(), 1);
    mpz_tdiv_q_2exp(impairs.get_mpz_t(), impairs.get_mpz_t(), static_cast<mp_bitcnt_t>(v + 1));
    depaquete(somme, 2 * v, (count + 1) / 2, [&out](std::size_t k) { return out(2 * k); });
    depaquete(impairs, 2 * v, count / 2, [&out](std::size_t k) { return out(2 * k + 1); });
}

void produit_entiers(std::vector<mpz_class> const& a, std::vector<mpz_class> const& b, std::vector<mpz_class>& c) {
    c.resize(a.size() + b.size() - 1);
    produit_vues(voir(a), voir(b), [&c](std::size_t k) { return c[k].get_mpz_t(); });
}

// Whether every coefficient of c[0 … n] is an integer.
bool entiers(mpq_class const* c, int n) {
    return std::all_of(c, c + n + 1, [](mpq_class const& x) { return x.get_den() == 1; });
}

// The product of integer-valued operands: their numerators packed where they lie, the result's
// unpacked into out's, over 1; nothing to reduce.
void produit_de_numerateurs(mpq_class const* l, int nl, mpq_class const* r, int nr, mpq_class* out) {
    auto numerateurs = [](mpq_class const* c, int n) {
        vue v;
        for (int i = 0; i <= n; ++i) {
            v.push_back(c[i].get_num_mpz_t());
        }
        return v;
    };
    auto const numerateur = [out](std::size_t k) { return mpq_numref(out[k].get_mpq_t()); };
    produit_vues(numerateurs(l, nl), numerateurs(r, nr), numerateur);
    for (int k = 0; k <= nl + nr; ++k) {
        mpz_set_ui(mpq_denref(out[k].get_mpq_t()), 1);
    }
}

// The Gaussian integers re + i·im, for the complex interpolant, and the few operations of the
// integer route on either ring.
struct gauss {
    mpz_class re, im;
};

template <class R>
R un();

template <>
mpz_class un<mpz_class>() {
    return 1;
}

template <>
gauss un<gauss>() {
    return {1, 0};
}

// out = a·b, through the scratch value for Gaussian integers (out may be a or b); every value
// is written in place, so that the n² steps below allocate only as their values grow.
void multiplie(mpz_class& out, mpz_class const& a, mpz_class const& b, mpz_class&) {
    mpz_mul(out.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
}

void multiplie(gauss& out, gauss const& a, gauss const& b, gauss& brouillon) {
    mpz_mul(brouillon.re.get_mpz_t(), a.re.get_mpz_t(), b.re.get_mpz_t());
    mpz_submul(brouillon.re.get_mpz_t(), a.im.get_mpz_t(), b.im.get_mpz_t());
    mpz_mul(brouillon.im.get_mpz_t(), a.re.get_mpz_t(), b.im.get_mpz_t());
    mpz_addmul(brouillon.im.get_mpz_t(), a.im.get_mpz_t(), b.re.get_mpz_t());
    mpz_swap(out.re.get_mpz_t(), brouillon.re.get_mpz_t());
    mpz_swap(out.im.get_mpz_t(), brouillon.im.get_mpz_t());
}

// out = a − b.
void soustrait(mpz_class& out, mpz_class const& a, mpz_class const& b) {
    mpz_sub(out.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
}

void soustrait(gauss& out, gauss const& a, gauss const& b) {
    mpz_sub(out.re.get_mpz_t(), a.re.get_mpz_t(), b.re.get_mpz_t());
    mpz_sub(out.im.get_mpz_t(), a.im.get_mpz_t(), b.im.get_mpz_t());
}

void ajoute(mpz_class& a, mpz_class const& b) {
    a += b;
}

void ajoute(gauss& a, gauss const& b) {
    a.re += b.re;
    a.im += b.im;
}

// 1/w as c/N with N a positive integer: for an integer c = sign(w) and N = |w|, for a Gaussian
// integer c = conj(w) and N = |w|².
void inverse(mpz_class const& w, mpz_class& c, mpz_class& n) {
    c = sgn(w);
    n = abs(w);
}

void inverse(gauss const& w, gauss& c, mpz_class& n) {
    c = {w.re, -w.im};
    n = w.re * w.re + w.im * w.im;
}

void echelle(mpz_class& a, mpz_class const& s) {
    a *= s;
}

void echelle(gauss& a, mpz_class const& s) {
    a.re *= s;
    a.im *= s;
}

// Coefficients n … 2n − 1 of the product of a (n + 1 coefficients) by b (n).
void produit_haut(std::vector<mpz_class> const& a, std::vector<mpz_class> const& b,
                  std::vector<mpz_class>& haut) {
    std::vector<mpz_class> c;
    produit_entiers(a, b, c);
    auto const n = static_cast<std::ptrdiff_t>(b.size());
    haut.assign(std::make_move_iterator(c.begin() + n), std::make_move_iterator(c.begin() + 2 * n));
}

void produit_haut(std::vector<gauss> const& a, std::vector<gauss> const& b, std::vector<gauss>& haut) {
    auto parties = [](std::vector<gauss> const& z, std::vector<mpz_class>& re, std::vector<mpz_class>& im) {
        for (gauss const& x : z) {
            re.push_back(x.re);
            im.push_back(x.im);
        }
    };
    std::vector<mpz_class> are, aim, bre, bim, rr, ii, ri, ir;
    parties(a, are, aim);
    parties(b, bre, bim);
    produit_haut(are, bre, rr);
    produit_haut(aim, bim, ii);
    produit_haut(are, bim, ri);
    produit_haut(aim, bre, ir);
    haut.resize(b.size());
    for (std::size_t k = 0; k < b.size(); ++k) {
        haut[k] = {rr[k] - ii[k], ri[k] + ir[k]};
    }
}

// The interpolant of the values v at the distinct abscissae u, all integers of the ring R, as
// Q(t)/L: Q of degree n − 1 over R, L a positive integer, and no fraction on the way. It is the
// Lagrange form Σ v_i/w_i · P(t)/(t − u_i) with P = Π (t − u_i) and w_i = Π_{j≠i} (u_i − u_j),
// over L, the least common multiple of the N_i of 1/w_i = c_i/N_i. Synthetic division gives
// P(t)/(t − u_i) = Σ_k t^k Σ_{m>k} P_m·u_i^(m−k−1); so with s_i = v_i·c_i·L/N_i and the power
// sums S_r = Σ_i s_i·u_i^r, Q_k = Σ_{m>k} P_m·S_(m−k−1), the coefficients n … 2n − 1 of one
// product of P by the reversed S. O(n²) operations on integers, n lcms and one product; divided
// differences in fractions pay a gcd at each of their n² steps.
template <class R>
void interpolant_entier(std::vector<R> const& u, std::vector<R> const& v, std::vector<R>& q, mpz_class& l) {
    std::size_t const n = u.size();
    verifie_taille(bits_des_normes(n, std::is_same_v<R, gauss>));
    std::vector<R> p(n + 1);
    p[0] = un<R>();
    R terme;
    R brouillon;
    for (std::size_t i = 0; i < n; ++i) {
        // p·(t − u_i), from the top.
        p[i + 1] = p[i];
        for (std::size_t m = i; m > 0; --m) {
            multiplie(terme, u[i], p[m], brouillon);
            soustrait(p[m], p[m - 1], terme);
        }
        multiplie(terme, u[i], p[0], brouillon);
        soustrait(p[0], R{}, terme);
    }
    std::vector<R> c(n);
    std::vector<mpz_class> normes(n);
    l = 1;
    R w;
    R ecart;
    for (std::size_t i = 0; i < n; ++i) {
        w = un<R>();
        for (std::size_t j = 0; j < n; ++j) {
            if (j != i) {
                soustrait(ecart, u[i], u[j]);
                multiplie(w, w, ecart, brouillon);
            }
        }
        inverse(w, c[i], normes[i]);
        mpz_lcm(l.get_mpz_t(), l.get_mpz_t(), normes[i].get_mpz_t());
    }
    // t_i = s_i·u_i^r, added into S_r, stored reversed.
    std::vector<R> t(n);
    mpz_class facteur;
    for (std::size_t i = 0; i < n; ++i) {
        mpz_divexact(facteur.get_mpz_t(), l.get_mpz_t(), normes[i].get_mpz_t());
        multiplie(t[i], v[i], c[i], brouillon);
        echelle(t[i], facteur);
    }
    std::vector<R> s(n);
    for (std::size_t r = 0; r < n; ++r) {
        R& somme = s[n - 1 - r];
        for (std::size_t i = 0; i < n; ++i) {
            ajoute(somme, t[i]);
            if (r + 1 < n) {
                multiplie(t[i], t[i], u[i], brouillon);
            }
        }
    }
    produit_haut(p, s, q);
}

// The least common multiple of the denominators of c.
mpz_class denominateur_commun(std::vector<mpq_class const*> const& c) {
    mpz_class d = 1;
    for (mpq_class const* x : c) {
        mpz_lcm(d.get_mpz_t(), d.get_mpz_t(), x->get_den_mpz_t());
    }
    return d;
}

// x·d, an integer when d is a multiple of x's denominator.
mpz_class entier_de(mpq_class const& x, mpz_class const& d) {
    mpz_class e;
    mpz_divexact(e.get_mpz_t(), d.get_mpz_t(), x.get_den_mpz_t());
    e *= x.get_num();
    return e;
}

// q_j·d^j / (l·e) in lowest terms: the coefficients of p(x) = q(d·x)/(l·e).
void coefficient(mpz_class const& q, mpz_class const& puissance, mpz_class const& bas, mpq_class& out) {
    mpq_ptr z = out.get_mpq_t();
    mpz_mul(mpq_numref(z), q.get_mpz_t(), puissance.get_mpz_t());
    mpz_set(mpq_denref(z), bas.get_mpz_t());
    mpq_canonicalize(z);
}

}  // namespace

// Coefficient k of the product is Σ a[i]·b[k − i] over the i of [debut, fin], debut = max(0, k − nr),
// fin = min(k, nl): its denominator divides Ea·Eb, Ea a multiple of the denominators a[debut … fin]
// (Eb likewise for b), and the integer sum c[k] over Da·Db is a multiple of F = (Da / Ea)·(Db / Eb),
// since each of its terms is a[i]·b[j]·(Da / da[i])·(Db / db[j]). So c[k] / (Da·Db) is
// (c[k] / F) / (Ea·Eb), reduced by one gcd with Ea·Eb: towards either end of the product the
// ranges are short, their multiples a fraction of the whole, and the gcd costs that much less.
void produit_rationnels(mpq_class const* l, int nl, mpq_class const* r, int nr, mpq_class* out) {
    if (entiers(l, nl) && entiers(r, nr)) {
        produit_de_numerateurs(l, nl, r, nr, out);
        return;
    }
    commun const a(l, nl);
    commun const b(r, nr);
    std::vector<mpz_class> c;
    produit_entiers(a.entiers, b.entiers, c);
    auto const na = static_cast<std::size_t>(nl);
    auto const nb = static_cast<std::size_t>(nr);
    mpz_class facteur;
    mpz_class reste;
    for (std::size_t k = 0; k < c.size(); ++k) {
        std::size_t const debut = k > nb ? k - nb : 0;
        std::size_t const fin = std::min(k, na);
        mpz_class const& ea = a.multiple(debut, fin);
        mpz_class const& eb = b.multiple(k - fin, k - debut);
        mpq_ptr q = out[k].get_mpq_t();
        mpz_mul(mpq_denref(q), ea.get_mpz_t(), eb.get_mpz_t());
        if (&ea != &a.denominateur || &eb != &b.denominateur) {
            mpz_divexact(facteur.get_mpz_t(), a.denominateur.get_mpz_t(), ea.get_mpz_t());
            mpz_divexact(reste.get_mpz_t(), b.denominateur.get_mpz_t(), eb.get_mpz_t());
            facteur *= reste;
            mpz_divexact(c[k].get_mpz_t(), c[k].get_mpz_t(), facteur.get_mpz_t());
        }
        mpz_swap(mpq_numref(q), c[k].get_mpz_t());
        mpq_canonicalize(q);
    }
}

void produit_rationnels(complexe<mpq_class> const* l, int nl, complexe<mpq_class> const* r, int nr,
                        complexe<mpq_class>* out) {
    auto parties = [](complexe<mpq_class> const* z, int n, std::vector<mpq_class>& re, std::vector<mpq_class>& im) {
        for (int i = 0; i <= n; ++i) {
            re.push_back(z[i].reel());
            im.push_back(z[i].img());
        }
    };
    std::vector<mpq_class> lre;
    std::vector<mpq_class> lim;
    std::vector<mpq_class> rre;
    std::vector<mpq_class> rim;
    parties(l, nl, lre, lim);
    parties(r, nr, rre, rim);
    auto const count = static_cast<std::size_t>(nl) + static_cast<std::size_t>(nr) + 1;
    std::vector<mpq_class> p1(count);
    std::vector<mpq_class> p2(count);
    std::vector<mpq_class> p3(count);
    std::vector<mpq_class> p4(count);
    produit_rationnels(lre.data(), nl, rre.data(), nr, p1.data());
    produit_rationnels(lim.data(), nl, rim.data(), nr, p2.data());
    produit_rationnels(lre.data(), nl, rim.data(), nr, p3.data());
    produit_rationnels(lim.data(), nl, rre.data(), nr, p4.data());
    for (std::size_t k = 0; k < count; ++k) {
        out[k] = complexe<mpq_class>(p1[k] - p2[k], p3[k] + p4[k]);
    }
}

}  // namespace detail

}  // namespace numerique

namespace numerique::detail {

// x = u/D and f = v/E with D, E the least common multiples of the denominators: p(x) = q(D·x)/E
// for the interpolant q of the integers v at the integers u, and q = Q/L, so that coefficient j
// of p is Q_j·D^j/(L·E), reduced once.
void interpolant_rationnels(mpq_class const* x, mpq_class const* f, int np, mpq_class* out) {
    auto const n = static_cast<std::size_t>(np);
    std::vector<mpq_class const*> px;
    std::vector<mpq_class const*> pf;
    for (std::size_t i = 0; i < n; ++i) {
        px.push_back(x + i);
        pf.push_back(f + i);
    }
    mpz_class const d = denominateur_commun(px);
    mpz_class const e = denominateur_commun(pf);
    std::vector<mpz_class> u;
    std::vector<mpz_class> v;
    for (std::size_t i = 0; i < n; ++i) {
        u.push_back(entier_de(x[i], d));
        v.push_back(entier_de(f[i], e));
    }
    std::vector<mpz_class> q;
    mpz_class l;
    interpolant_entier(u, v, q, l);
    mpz_class const bas = l * e;
    mpz_class puissance = 1;
    for (std::size_t j = 0; j < n; ++j) {
        coefficient(q[j], puissance, bas, out[j]);
        puissance *= d;
    }
}

// The same over the Gaussian integers, D and E common to both parts.
void interpolant_rationnels(complexe<mpq_class> const* x, complexe<mpq_class> const* f, int np,
                            complexe<mpq_class>* out) {
    auto const n = static_cast<std::size_t>(np);
    std::vector<mpq_class> parties_x;
    std::vector<mpq_class> parties_f;
    for (std::size_t i = 0; i < n; ++i) {
        parties_x.push_back(x[i].reel());
        parties_x.push_back(x[i].img());
        parties_f.push_back(f[i].reel());
        parties_f.push_back(f[i].img());
    }
    std::vector<mpq_class const*> px;
    std::vector<mpq_class const*> pf;
    for (std::size_t i = 0; i < 2 * n; ++i) {
        px.push_back(&parties_x[i]);
        pf.push_back(&parties_f[i]);
    }
    mpz_class const d = denominateur_commun(px);
    mpz_class const e = denominateur_commun(pf);
    std::vector<gauss> u;
    std::vector<gauss> v;
    for (std::size_t i = 0; i < n; ++i) {
        u.push_back({entier_de(parties_x[2 * i], d), entier_de(parties_x[2 * i + 1], d)});
        v.push_back({entier_de(parties_f[2 * i], e), entier_de(parties_f[2 * i + 1], e)});
    }
    std::vector<gauss> q;
    mpz_class l;
    interpolant_entier(u, v, q, l);
    mpz_class const bas = l * e;
    mpz_class puissance = 1;
    mpq_class re;
    mpq_class im;
    for (std::size_t j = 0; j < n; ++j) {
        coefficient(q[j].re, puissance, bas, re);
        coefficient(q[j].im, puissance, bas, im);
        out[j] = complexe<mpq_class>(re, im);
        puissance *= d;
    }
}

}  // namespace numerique::detail
