// The products and evaluations of doubles, by the widest vectors this processor has. Every
// coefficient and every value keeps the order of its operations: a vector lane does for one
// coefficient (or one point) exactly what the scalar loop does, and the lanes never mix.
#include "numerique/polynomials/detail/noyaux.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>

#include "numerique/polynomials/detail/arithmetique.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace numerique::detail {
namespace {

// Below this sum of degrees the scalar loop is as fast, and it needs no copies.
constexpr int degres_scalaires = 12;

// Blocks of 48 (AVX2) or 24 (SSE2) coefficients keep 12 accumulators in registers, but each
// block also forms about half a block's square of products with the padding: while the shorter
// operand has a degree below 96 that outweighs the wider block (measured on Zen 3), and blocks
// of 4 accumulators serve better.
constexpr int petit_operande = 96;

#if defined(__x86_64__)

// Coefficient i0 + k sums, in the order of the left operand's index, the broadcast coefficient
// times the padded operand. When the broadcast operand is the right one (descendant), its index
// t runs downward, so that the left operand's index i − t still runs upward. The C indices of a
// group u = C·m … C·m + C − 1 read C copies at one offset, so that the loop carries a single
// address; the indices of the first and last groups outside premier … dernier are left out.
// With C = 1 the loads are unaligned.
template <int A, int C, bool descendant>
[[gnu::target("avx2")]] void bloc_avx2(double const* c, int premier, int dernier, double const* copies,
                                       std::ptrdiff_t longueur, std::ptrdiff_t base, double* sortie) {
    __m256d somme[A];
#pragma GCC unroll 16
    for (int k = 0; k < A; ++k) {
        somme[k] = _mm256_setzero_pd();
    }
    int const groupes = dernier / C - premier / C;
    for (int g = 0; g <= groupes; ++g) {
        int const m = descendant ? dernier / C - g : premier / C + g;
        double const* const groupe = copies + (base - C * m);
#pragma GCC unroll 4
        for (int t = 0; t < C; ++t) {
            int const s = descendant ? C - 1 - t : t;
            int const u = C * m + s;
            if (u < premier || u > dernier) {
                continue;
            }
            __m256d const x = _mm256_broadcast_sd(c + u);
            double const* const ligne = groupe + s * longueur;
#pragma GCC unroll 16
            for (int k = 0; k < A; ++k) {
                __m256d const y = C == 4 ? _mm256_load_pd(ligne + 4 * k) : _mm256_loadu_pd(ligne + 4 * k);
                somme[k] = _mm256_add_pd(somme[k], _mm256_mul_pd(x, y));
            }
        }
    }
#pragma GCC unroll 16
    for (int k = 0; k < A; ++k) {
        _mm256_storeu_pd(sortie + 4 * k, somme[k]);
    }
}

template <int A, int C, bool descendant>
void bloc_sse2(double const* c, int premier, int dernier, double const* copies, std::ptrdiff_t longueur,
               std::ptrdiff_t base, double* sortie) {
    __m128d somme[A];
#pragma GCC unroll 16
    for (int k = 0; k < A; ++k) {
        somme[k] = _mm_setzero_pd();
    }
    int const groupes = dernier / C - premier / C;
    for (int g = 0; g <= groupes; ++g) {
        int const m = descendant ? dernier / C - g : premier / C + g;
        double const* const groupe = copies + (base - C * m);
#pragma GCC unroll 4
        for (int t = 0; t < C; ++t) {
            int const s = descendant ? C - 1 - t : t;
            int const u = C * m + s;
            if (u < premier || u > dernier) {
                continue;
            }
            __m128d const x = _mm_load1_pd(c + u);
            double const* const ligne = groupe + s * longueur;
#pragma GCC unroll 16
            for (int k = 0; k < A; ++k) {
                __m128d const y = C == 2 ? _mm_load_pd(ligne + 2 * k) : _mm_loadu_pd(ligne + 2 * k);
                somme[k] = _mm_add_pd(somme[k], _mm_mul_pd(x, y));
            }
        }
    }
#pragma GCC unroll 16
    for (int k = 0; k < A; ++k) {
        _mm_storeu_pd(sortie + 2 * k, somme[k]);
    }
}

// The value at 4·V points: the sum starts at 0.0 + coef[0], each power is the previous one
// times x, and each term coef[i]·xⁱ is added in ascending i, as in polynome::operator().
template <int V>
[[gnu::target("avx2")]] void groupe_avx2(double const* coef, int n, double const* x, double* y) {
    __m256d point[V], puissance[V], somme[V];
    __m256d const constante = _mm256_add_pd(_mm256_setzero_pd(), _mm256_broadcast_sd(coef));
#pragma GCC unroll 16
    for (int k = 0; k < V; ++k) {
        point[k] = _mm256_loadu_pd(x + 4 * k);
        puissance[k] = point[k];
        somme[k] = constante;
    }
    if (n >= 1) {
        __m256d const c = _mm256_broadcast_sd(coef + 1);
#pragma GCC unroll 16
        for (int k = 0; k < V; ++k) {
            somme[k] = _mm256_add_pd(somme[k], _mm256_mul_pd(c, puissance[k]));
        }
    }
    for (int i = 2; i <= n; ++i) {
        __m256d const c = _mm256_broadcast_sd(coef + i);
#pragma GCC unroll 16
        for (int k = 0; k < V; ++k) {
            puissance[k] = _mm256_mul_pd(puissance[k], point[k]);
            somme[k] = _mm256_add_pd(somme[k], _mm256_mul_pd(c, puissance[k]));
        }
    }
#pragma GCC unroll 16
    for (int k = 0; k < V; ++k) {
        _mm256_storeu_pd(y + 4 * k, somme[k]);
    }
}

template <int V>
void groupe_sse2(double const* coef, int n, double const* x, double* y) {
    __m128d point[V], puissance[V], somme[V];
    __m128d const constante = _mm_add_pd(_mm_setzero_pd(), _mm_load1_pd(coef));
#pragma GCC unroll 16
    for (int k = 0; k < V; ++k) {
        point[k] = _mm_loadu_pd(x + 2 * k);
        puissance[k] = point[k];
        somme[k] = constante;
    }
    if (n >= 1) {
        __m128d const c = _mm_load1_pd(coef + 1);
#pragma GCC unroll 16
        for (int k = 0; k < V; ++k) {
            somme[k] = _mm_add_pd(somme[k], _mm_mul_pd(c, puissance[k]));
        }
    }
    for (int i = 2; i <= n; ++i) {
        __m128d const c = _mm_load1_pd(coef + i);
#pragma GCC unroll 16
        for (int k = 0; k < V; ++k) {
            puissance[k] = _mm_mul_pd(puissance[k], point[k]);
            somme[k] = _mm_add_pd(somme[k], _mm_mul_pd(c, puissance[k]));
        }
    }
#pragma GCC unroll 16
    for (int k = 0; k < V; ++k) {
        _mm_storeu_pd(y + 2 * k, somme[k]);
    }
}

// The shorter operand is broadcast, so that a block runs over at most its length plus one.
template <int C, int B>
void produit_x86(double const* l, int nl, double const* r, int nr, double* out, bloc_produit montant,
                 bloc_produit descendant) {
    if (nl <= nr) {
        produit_par_blocs<C, B>(l, nl, r, nr, out, montant);
    } else {
        produit_par_blocs<C, B>(r, nr, l, nl, out, descendant);
    }
}

void produit_avx2(double const* l, int nl, double const* r, int nr, double* out) {
    if (std::min(nl, nr) < petit_operande) {
        produit_x86<1, 16>(l, nl, r, nr, out, bloc_avx2<4, 1, false>, bloc_avx2<4, 1, true>);
    } else {
        produit_x86<4, 48>(l, nl, r, nr, out, bloc_avx2<12, 4, false>, bloc_avx2<12, 4, true>);
    }
}

void produit_sse2(double const* l, int nl, double const* r, int nr, double* out) {
    if (std::min(nl, nr) < petit_operande) {
        produit_x86<1, 8>(l, nl, r, nr, out, bloc_sse2<4, 1, false>, bloc_sse2<4, 1, true>);
    } else {
        produit_x86<2, 24>(l, nl, r, nr, out, bloc_sse2<12, 2, false>, bloc_sse2<12, 2, true>);
    }
}

#endif

bool finis(double const* c, int n) {
    return std::all_of(c, c + n + 1, [](double v) { return std::isfinite(v); });
}

void evalue_portable(double const* coef, int n, double const* x, double* y, std::size_t count) {
    std::size_t const par_point = static_cast<std::size_t>(std::max(n, 0)) + 1;
    en_parallele(count, grain(count, par_point, 1), [&](std::size_t debut, std::size_t fin) {
        for (std::size_t k = debut; k < fin; ++k) {
            y[k] = valeur(coef, n, x[k]);
        }
    });
}

// produit_sans_zeros in ranges of coefficients, shared among threads when the product is long,
// the ranges taken from both ends.
template <class T>
void produit_en_plages(T const* l, int nl, T const* r, int nr, T* out) {
    std::size_t const coefficients = static_cast<std::size_t>(nl) + static_cast<std::size_t>(nr) + 1;
    std::size_t const par_coefficient = static_cast<std::size_t>(std::min(nl, nr)) + 1;
    std::size_t const largeur = grain(coefficients, par_coefficient, 8);
    std::size_t const plages = (coefficients + largeur - 1) / largeur;
    en_parallele(plages, 1, [&](std::size_t debut, std::size_t fin) {
        for (std::size_t k = debut; k < fin; ++k) {
            std::size_t const premier = des_deux_bouts(k, plages) * largeur;
            std::size_t const dernier = std::min(coefficients, premier + largeur);
            produit_sans_zeros_plage(l, nl, r, nr, out, static_cast<int>(premier), static_cast<int>(dernier));
        }
    });
}

noyau du_processeur() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? noyau::avx2 : noyau::sse2;
#else
    return noyau::portable;
#endif
}

// Read once, by the first call from any thread (the initialisation of a local static is
// synchronised).
noyau processeur() {
    static noyau const choix = du_processeur();
    return choix;
}

std::atomic<noyau> impose{noyau::automatique};

noyau choisi() {
    noyau const k = impose.load(std::memory_order_relaxed);
    return k == noyau::automatique ? processeur() : k;
}

}  // namespace

noyau noyau_choisi() {
    return choisi();
}

bool force_noyau(noyau choix) {
    noyau const meilleur = processeur();
    bool const possible = choix == noyau::automatique || choix == noyau::portable || choix == meilleur ||
                          (choix == noyau::sse2 && meilleur == noyau::avx2);
    if (possible) {
        impose.store(choix, std::memory_order_relaxed);
    }
    return possible;
}

void produit_doubles(double const* l, int nl, double const* r, int nr, double* out) {
    noyau const k = choisi();
    // The padding's zero products change no bit of a finite sum only: an infinity or a NaN takes
    // the scalar loop, which forms no product beyond a degree. The scan is skipped where the
    // scalar loop runs anyway.
    if (k == noyau::portable || nl + nr < degres_scalaires || !finis(l, nl) || !finis(r, nr)) {
        produit_en_plages(l, nl, r, nr, out);
        return;
    }
#if defined(__x86_64__)
    if (k == noyau::avx2) {
        produit_avx2(l, nl, r, nr, out);
    } else {
        produit_sse2(l, nl, r, nr, out);
    }
#endif
}

void produit_complexes(complexe<double> const* l, int nl, complexe<double> const* r, int nr,
                       complexe<double>* out) {
    produit_en_plages(l, nl, r, nr, out);
}

void evalue_doubles(double const* coef, int n, double const* x, double* y, std::size_t count) {
    if (n < 0) {
        evalue_portable(coef, n, x, y, count);
        return;
    }
    switch (choisi()) {
#if defined(__x86_64__)
        case noyau::avx2:
            evaluation_par_groupes<24>(coef, n, x, y, count, groupe_avx2<6>);
            return;
        case noyau::sse2:
            evaluation_par_groupes<12>(coef, n, x, y, count, groupe_sse2<6>);
            return;
#endif
        default:
            evalue_portable(coef, n, x, y, count);
    }
}

}  // namespace numerique::detail
