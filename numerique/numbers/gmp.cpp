// GMP's rationals: the correctly rounded modulus and the product of polynomials with rational
// coefficients. Both work on GMP's integers directly, where a formula in mpq_class would pay a
// gcd for every operation.
#include "numerique/numbers/gmp.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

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

// Blocks of factors of at least this many bits: the common denominator's pieces in the
// reduction of each coefficient of a product (a few thousand bits measured best on x86-64).
constexpr std::size_t bits_bloc = 4096;

// A rational polynomial as integers over one common denominator, the least common multiple of
// its coefficients' denominators: c[i] == entiers[i] / denominateur. The multiple is also kept as a
// product of blocks of about bits_bloc bits (each new denominator brings the factor
// d / gcd(d, multiple so far)), so that a gcd with it can be taken one block at a time.
struct commun {
    std::vector<mpz_class> entiers;
    mpz_class denominateur = 1;
    std::vector<mpz_class> blocs;

    commun(mpq_class const* c, int n) : entiers(static_cast<std::size_t>(n) + 1) {
        mpz_class bloc = 1;
        mpz_class facteur;
        for (int i = 0; i <= n; ++i) {
            mpz_srcptr d = c[i].get_den_mpz_t();
            if (mpz_cmp_ui(d, 1) == 0) {
                continue;
            }
            mpz_gcd(facteur.get_mpz_t(), denominateur.get_mpz_t(), d);
            mpz_divexact(facteur.get_mpz_t(), d, facteur.get_mpz_t());
            if (mpz_cmp_ui(facteur.get_mpz_t(), 1) != 0) {
                denominateur *= facteur;
                bloc *= facteur;
                if (mpz_sizeinbase(bloc.get_mpz_t(), 2) >= bits_bloc) {
                    blocs.push_back(bloc);
                    bloc = 1;
                }
            }
        }
        if (bloc != 1) {
            blocs.push_back(bloc);
        }
        for (int i = 0; i <= n; ++i) {
            auto const k = static_cast<std::size_t>(i);
            if (denominateur == c[i].get_den()) {
                entiers[k] = c[i].get_num();
            } else {
                mpz_divexact(facteur.get_mpz_t(), denominateur.get_mpz_t(), c[i].get_den_mpz_t());
                mpz_mul(entiers[k].get_mpz_t(), c[i].get_num_mpz_t(), facteur.get_mpz_t());
            }
        }
    }
};

// Below this many coefficients in the shorter operand, the sums of products are formed one by one:
// packing costs more than it saves there.
constexpr std::size_t seuil_kronecker = 12;

// The largest number of bits of a magnitude.
std::size_t bits_max(std::vector<mpz_class> const& a) {
    std::size_t plus_grand = 0;
    for (mpz_class const& x : a) {
        plus_grand = std::max(plus_grand, mpz_sizeinbase(x.get_mpz_t(), 2));
    }
    return plus_grand;
}

// Σ a[i]·2^(w·i) for w = limbes·GMP_NUMB_BITS, where every |a[i]| < 2^w: the positive
// coefficients and the magnitudes of the negative ones are copied limb by limb into two
// integers, whose difference is the sum.
mpz_class empaquete(std::vector<mpz_class> const& a, std::size_t limbes) {
    auto const total = static_cast<mp_size_t>(a.size() * limbes);
    mpz_class positifs;
    mpz_class negatifs;
    mp_limb_t* pp = mpz_limbs_write(positifs.get_mpz_t(), total);
    mp_limb_t* pn = mpz_limbs_write(negatifs.get_mpz_t(), total);
    std::fill(pp, pp + total, mp_limb_t{0});
    std::fill(pn, pn + total, mp_limb_t{0});
    for (std::size_t i = 0; i < a.size(); ++i) {
        mpz_srcptr x = a[i].get_mpz_t();
        std::size_t const taille = mpz_size(x);
        mp_limb_t* cible = (mpz_sgn(x) >= 0 ? pp : pn) + i * limbes;
        std::copy_n(mpz_limbs_read(x), taille, cible);
    }
    mpz_limbs_finish(positifs.get_mpz_t(), total);
    mpz_limbs_finish(negatifs.get_mpz_t(), total);
    return positifs - negatifs;
}

// The coefficients of z = Σ c[k]·2^(w·k), k < count, where every |c[k]| < 2^(w − 1): the
// digits of |z| in base 2^w are read from the lowest, a digit of 2^(w − 1) or more (after the
// carry from below) standing for itself minus 2^w with a carry of one into the next.
void depaquete(mpz_class const& z, std::size_t limbes, std::size_t count, std::vector<mpz_class>& c) {
    mpz_srcptr source = z.get_mpz_t();
    std::size_t const taille = mpz_size(source);
    mp_limb_t const* limbs = mpz_limbs_read(source);
    auto const w = static_cast<mp_bitcnt_t>(limbes * GMP_NUMB_BITS);
    mpz_class base;
    mpz_setbit(base.get_mpz_t(), w);
    c.assign(count, mpz_class());
    bool retenue = false;
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t const debut = std::min(k * limbes, taille);
        std::size_t const fin = std::min(debut + limbes, taille);
        mpz_ptr chiffre = c[k].get_mpz_t();
        if (fin > debut) {
            mp_limb_t* cible = mpz_limbs_write(chiffre, static_cast<mp_size_t>(fin - debut));
            std::copy(limbs + debut, limbs + fin, cible);
            mpz_limbs_finish(chiffre, static_cast<mp_size_t>(fin - debut));
        }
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

// c[k] = Σ a[i]·b[k − i]: by Kronecker substitution (the coefficients packed into one integer
// each, in slots wide enough for every sum, then one product of integers), or one product at a
// time for short operands.
void produit_entiers(std::vector<mpz_class> const& a, std::vector<mpz_class> const& b, std::vector<mpz_class>& c) {
    std::size_t const count = a.size() + b.size() - 1;
    std::size_t const termes = std::min(a.size(), b.size());
    if (termes < seuil_kronecker) {
        c.assign(count, mpz_class());
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (std::size_t j = 0; j < b.size(); ++j) {
                mpz_addmul(c[i + j].get_mpz_t(), a[i].get_mpz_t(), b[j].get_mpz_t());
            }
        }
        return;
    }
    // |c[k]| < termes·2^(bits a + bits b), and the slot keeps one more bit for the sign.
    std::size_t const bits_termes = mpz_sizeinbase(mpz_class(termes).get_mpz_t(), 2);
    std::size_t const largeur = bits_max(a) + bits_max(b) + bits_termes + 1;
    std::size_t const limbes = (largeur + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
    mpz_class const produit = empaquete(a, limbes) * empaquete(b, limbes);
    depaquete(produit, limbes, count, c);
}

// c / (Π blocs) in lowest terms into q, every block > 0. With D = D1·D2·…, gcd(c, D) is the
// product of g1 = gcd(c, D1), g2 = gcd(c / g1, D2), …: for each prime, min(v, a + b) =
// min(v, a) + min(v − min(v, a), b). Gcds with blocks of a few thousand bits cost less than
// one with the whole denominator, which has as many bits as the coefficient. A denominator of
// a block or two is reduced at once.
void reduit(mpz_class& c, std::vector<mpz_class const*> const& blocs, mpz_class const& denominateur, mpq_ptr q,
            mpz_class& g, mpz_class& diviseur) {
    diviseur = 1;
    for (mpz_class const* bloc : blocs) {
        mpz_gcd(g.get_mpz_t(), c.get_mpz_t(), bloc->get_mpz_t());
        if (mpz_cmp_ui(g.get_mpz_t(), 1) != 0) {
            mpz_divexact(c.get_mpz_t(), c.get_mpz_t(), g.get_mpz_t());
            diviseur *= g;
        }
    }
    mpz_swap(mpq_numref(q), c.get_mpz_t());
    mpz_divexact(mpq_denref(q), denominateur.get_mpz_t(), diviseur.get_mpz_t());
}

}  // namespace

void produit_rationnels(mpq_class const* l, int nl, mpq_class const* r, int nr, mpq_class* out) {
    commun const a(l, nl);
    commun const b(r, nr);
    std::vector<mpz_class> c;
    produit_entiers(a.entiers, b.entiers, c);
    mpz_class const denominateur = a.denominateur * b.denominateur;
    std::vector<mpz_class const*> blocs;
    for (commun const* operande : {&a, &b}) {
        for (mpz_class const& bloc : operande->blocs) {
            blocs.push_back(&bloc);
        }
    }
    bool const par_blocs = mpz_sizeinbase(denominateur.get_mpz_t(), 2) > 2 * bits_bloc;
    mpz_class g;
    mpz_class diviseur;
    for (std::size_t k = 0; k < c.size(); ++k) {
        mpq_ptr q = out[k].get_mpq_t();
        if (par_blocs) {
            reduit(c[k], blocs, denominateur, q, g, diviseur);
        } else {
            mpz_swap(mpq_numref(q), c[k].get_mpz_t());
            mpz_set(mpq_denref(q), denominateur.get_mpz_t());
            mpq_canonicalize(q);
        }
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
