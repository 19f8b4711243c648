// The products and evaluations of doubles, by the widest vectors this processor has. Every
// coefficient and every value keeps the order of its operations: a vector lane does for one
// coefficient (or one point) exactly what the scalar loop does, and the lanes never mix.
#include "numerique/polynomials/noyaux.hpp"

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "numerique/polynomials/polynome.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace numerique::detail {
namespace {

// Below this sum of degrees the scalar loop is as fast, and it needs no copies.
constexpr int degres_scalaires = 24;

// Blocks of 48 (AVX2) or 24 (SSE2) coefficients keep 12 accumulators in registers; when one
// operand is short, every block wastes the products of the long operand's padding, so blocks
// of 4 accumulators serve better there.
constexpr int petit_operande = 96;

#if defined(__x86_64__)

// Coefficient i0 + k sums, in the order of the left operand's index, the broadcast coefficient
// times the padded operand. When the broadcast operand is the right one (descendant), its index
// t runs downward, so that the left operand's index i − t still runs upward.
template <int A, bool descendant>
[[gnu::target("avx2")]] void bloc_avx2(double const* c, int premier, int dernier, double const* copies,
                                       std::ptrdiff_t longueur, std::ptrdiff_t base, double* sortie) {
    __m256d somme[A];
#pragma GCC unroll 16
    for (int k = 0; k < A; ++k) {
        somme[k] = _mm256_setzero_pd();
    }
    int const pas = descendant ? -1 : 1;
    int const fin = descendant ? premier - 1 : dernier + 1;
    for (int u = descendant ? dernier : premier; u != fin; u += pas) {
        __m256d const x = _mm256_broadcast_sd(c + u);
        double const* groupe = copies + (u & 3) * longueur + base - (u & ~3);
#pragma GCC unroll 16
        for (int k = 0; k < A; ++k) {
            somme[k] = _mm256_add_pd(somme[k], _mm256_mul_pd(x, _mm256_load_pd(groupe + 4 * k)));
        }
    }
#pragma GCC unroll 16
    for (int k = 0; k < A; ++k) {
        _mm256_storeu_pd(sortie + 4 * k, somme[k]);
    }
}

template <int A, bool descendant>
void bloc_sse2(double const* c, int premier, int dernier, double const* copies, std::ptrdiff_t longueur,
               std::ptrdiff_t base, double* sortie) {
    __m128d somme[A];
#pragma GCC unroll 16
    for (int k = 0; k < A; ++k) {
        somme[k] = _mm_setzero_pd();
    }
    int const pas = descendant ? -1 : 1;
    int const fin = descendant ? premier - 1 : dernier + 1;
    for (int u = descendant ? dernier : premier; u != fin; u += pas) {
        __m128d const x = _mm_load1_pd(c + u);
        double const* groupe = copies + (u & 1) * longueur + base - (u & ~1);
#pragma GCC unroll 16
        for (int k = 0; k < A; ++k) {
            somme[k] = _mm_add_pd(somme[k], _mm_mul_pd(x, _mm_load_pd(groupe + 2 * k)));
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
template <int W, int A>
void produit_x86(double const* l, int nl, double const* r, int nr, double* out, bloc_produit montant,
                 bloc_produit descendant) {
    if (nl <= nr) {
        produit_par_blocs<W, W * A>(l, nl, r, nr, out, montant);
    } else {
        produit_par_blocs<W, W * A>(r, nr, l, nl, out, descendant);
    }
}

void produit_avx2(double const* l, int nl, double const* r, int nr, double* out) {
    if (std::min(nl, nr) < petit_operande) {
        produit_x86<4, 4>(l, nl, r, nr, out, bloc_avx2<4, false>, bloc_avx2<4, true>);
    } else {
        produit_x86<4, 12>(l, nl, r, nr, out, bloc_avx2<12, false>, bloc_avx2<12, true>);
    }
}

void produit_sse2(double const* l, int nl, double const* r, int nr, double* out) {
    if (std::min(nl, nr) < petit_operande) {
        produit_x86<2, 4>(l, nl, r, nr, out, bloc_sse2<4, false>, bloc_sse2<4, true>);
    } else {
        produit_x86<2, 12>(l, nl, r, nr, out, bloc_sse2<12, false>, bloc_sse2<12, true>);
    }
}

#endif

void evalue_portable(double const* coef, int n, double const* x, double* y, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        double somme = 0.0 + coef[0];
        double puissance = x[k];
        for (int i = 1; i <= n; ++i) {
            if (i > 1) {
                puissance = puissance * x[k];
            }
            somme = somme + coef[i] * puissance;
        }
        y[k] = somme;
    }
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
    if (k == noyau::portable || nl < 0 || nr < 0 || nl + nr < degres_scalaires) {
        produit_sans_zeros(l, nl, r, nr, out);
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

void evalue_doubles(double const* coef, int n, double const* x, double* y, std::size_t count) {
    if (n < 0) {
        std::fill_n(y, count, 0.0);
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
