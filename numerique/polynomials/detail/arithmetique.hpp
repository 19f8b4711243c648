#pragma once

// The storage, products and evaluation beneath polynome, and the traits of its coefficient types.

#include "numerique/config.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <concepts>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "numerique/numbers/complexe.hpp"

namespace numerique {

namespace detail {

template <class>
inline constexpr bool est_complexe = false;
template <class S>
inline constexpr bool est_complexe<complexe<S>> = true;

// std::complex, whose arithmetic is not the library's fixed one.
template <class>
inline constexpr bool est_std_complex = false;
template <class S>
inline constexpr bool est_std_complex<std::complex<S>> = true;

// count zero values: value-initialised, so class types are default-constructed.
template <class T>
std::unique_ptr<T[]> zeros(std::size_t count) {
    return std::make_unique<T[]>(count);
}

// A deep copy of count entries, or none when the source has none.
template <class T>
std::unique_ptr<T[]> copie(std::unique_ptr<T[]> const& source, std::size_t count) {
    if (!source) {
        return nullptr;
    }
    auto result = std::make_unique_for_overwrite<T[]>(count);
    std::copy_n(source.get(), count, result.get());
    return result;
}

// The schoolbook product of l (degree nl) and r (degree nr) into out (degree nl + nr, zeroed):
// coefficient i accumulates l[j]·r[i − j] for j = 0 … i in ascending order, reading a
// coefficient beyond either degree as the zero value. Fractions are never reduced, so their
// numerators and denominators depend on every one of these operations.
template <class T>
void produit_complet(T const* l, int nl, T const* r, int nr, T* out) {
    T const zero{};
    int const d = nl + nr;
    for (int i = 0; i <= d; ++i) {
        for (int j = 0; j <= i; ++j) {
            T const& x = j <= nl ? l[j] : zero;
            T const& y = i - j <= nr ? r[i - j] : zero;
            out[i] = out[i] + x * y;
        }
    }
}

// The same sums without the products that involve a coefficient beyond either degree: the
// product of doubles and of complex doubles. When every coefficient is finite the result is the
// same to the bit: such a product is ±0.0 (each part, for complex doubles), the accumulator
// starts at +0.0 and can never become −0.0, and adding ±0.0 to anything but −0.0 leaves it as it
// was (infinities and NaNs from overflow included). An infinite or NaN coefficient would make
// those products NaN, so leaving them out gives the true product there: (inf + x)² has 1 as
// its x² coefficient, not NaN.
//
// The coefficients are independent of one another, so a block of them is accumulated at once:
// each still adds its products in ascending j, and the block keeps the processor's adders busy
// instead of waiting on one sum at a time.
template <class T>
void produit_sans_zeros_plage(T const* l, int nl, T const* r, int nr, T* out, int debut, int fin);

template <class T>
void produit_sans_zeros(T const* l, int nl, T const* r, int nr, T* out) {
    produit_sans_zeros_plage(l, nl, r, nr, out, 0, nl + nr + 1);
}

// The coefficients debut … fin − 1 of that product alone: each coefficient's sum does not depend
// on where the range starts or on its neighbours, so ranges cut anywhere give the same bits.
template <class T>
void produit_sans_zeros_plage(T const* l, int nl, T const* r, int nr, T* out, int debut, int fin) {
    auto premier = [nr](int i) { return std::max(0, i - nr); };
    auto dernier = [nl](int i) { return std::min(i, nl); };
    constexpr int bloc = 8;
    // Short operands have almost no block without a test; the plain loop serves them better.
    // Long ones (both degrees at least bloc − 1) give every block a non-empty range of j common
    // to all its coefficients.
    bool const par_blocs = std::min(nl, nr) >= 4 * bloc;
    int i0 = debut;
    for (; par_blocs && i0 + bloc <= fin; i0 += bloc) {
        T somme[bloc];
        std::copy_n(out + i0, bloc, somme);
        // Only where some coefficient of the block has no product with this j is a test needed.
        auto partiel = [&](int j) {
            for (int k = 0; k < bloc; ++k) {
                if (j >= premier(i0 + k) && j <= dernier(i0 + k)) {
                    somme[k] = somme[k] + l[j] * r[i0 + k - j];
                }
            }
        };
        int const commun_debut = premier(i0 + bloc - 1);
        int const commun_fin = dernier(i0);
        int const fin_bloc = dernier(i0 + bloc - 1);
        int j = premier(i0);
        for (; j < commun_debut; ++j) {
            partiel(j);
        }
        for (; j <= commun_fin; ++j) {
            for (int k = 0; k < bloc; ++k) {
                somme[k] = somme[k] + l[j] * r[i0 + k - j];
            }
        }
        for (; j <= fin_bloc; ++j) {
            partiel(j);
        }
        std::copy_n(somme, bloc, out + i0);
    }
    for (int i = i0; i < fin; ++i) {
        T somme = out[i];
        for (int j = premier(i); j <= dernier(i); ++j) {
            somme = somme + l[j] * r[i - j];
        }
        out[i] = somme;
    }
}

// The value of c[0 … n] at a real x that is ±∞ or NaN, where the ascending sum would meet
// ∞ − ∞ and 0·∞: at NaN, NaN (a constant or a polynomial without coefficients included); at ±∞
// the limit. With finite coefficients the limit is the highest non-zero term's, cₘ·(±∞)ᵐ, the
// constant c₀ when no higher coefficient is non-zero and +0.0 when none is. A NaN coefficient
// up to that term gives NaN; infinite ones leave the sum of the terms' limits in ascending
// order (±∞, or NaN where two of opposite signs meet).
inline double limite(double const* c, int n, double x) {
    if (std::isnan(x)) {
        return x;
    }
    int m = n;
    while (m >= 0 && c[m] == 0.0) {
        --m;
    }
    if (m < 0) {
        return 0.0;
    }
    double const infini = std::abs(x);
    auto const terme = [&](int i) { return i == 0 ? c[0] : c[i] * (i % 2 == 1 ? x : infini); };
    if (std::all_of(c, c + m + 1, [](double v) { return std::isfinite(v); })) {
        return terme(m);
    }
    double somme = 0.0;
    for (int i = 0; i <= m; ++i) {
        if (c[i] != 0.0) {
            somme = somme + terme(i);
        }
    }
    return somme;
}

// The sum of the terms c[i]·xⁱ for i = 0 … n in ascending order, starting from the zero value,
// each power the previous one times x; the zero value for n = −1. Real doubles at ±∞ or NaN
// give limite() instead.
template <class T, class U>
U valeur(T const* c, int n, U const& x) {
    if constexpr (std::same_as<T, double> && std::same_as<U, double>) {
        if (!std::isfinite(x)) {
            return limite(c, n, x);
        }
    }
    U somme{};
    if (n < 0) {
        return somme;
    }
    somme = somme + c[0];
    U puissance = x;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) {
            puissance = puissance * x;
        }
        somme = somme + c[i] * puissance;
    }
    return somme;
}

// Defined in the compiled library, by vector kernels chosen once for this processor (AVX2 or
// SSE2 on x86-64, the scalar loops elsewhere); each gives the bits of the scalar loop.
//
// produit_sans_zeros of doubles (degrees ≥ 0): out holds nl + nr + 1 zeros on entry. Only
// operands whose coefficients are all finite reach the vector kernels.
void produit_doubles(double const* l, int nl, double const* r, int nr, double* out);
// produit_sans_zeros of complex doubles, the same way.
void produit_complexes(complexe<double> const* l, int nl, complexe<double> const* r, int nr,
                       complexe<double>* out);
// y[k] = the polynomial coef[0 … n] at x[k], for k < count, as polynome::operator() gives it.
void evalue_doubles(double const* coef, int n, double const* x, double* y, std::size_t count);

// For the tests only: forces the kernel of the two functions above, for every thread, so that
// each path can be checked on a processor that has a wider one; automatique gives the choice
// back to the processor. A kernel this processor cannot run is refused (false, nothing changes).
enum class noyau { automatique, avx2, sse2, portable };
bool force_noyau(noyau choix);
// The kernel in use: the forced one, else this processor's widest. For other layers' kernels.
noyau noyau_choisi();

// The coefficient types in double precision: their roots are computed, and a tolerance measures
// their magnitudes.
template <class T>
concept en_double = std::same_as<T, double> || std::same_as<T, complexe<double>>;

// |c| for doubles, the modulus for complex doubles: by hypot, since module() squares the parts
// and a modulus of 1e-200 would come out as zero.
inline double grandeur(double c) {
    return std::abs(c);
}
inline double grandeur(complexe<double> const& c) {
    return std::hypot(c.reel(), c.img());
}

}  // namespace detail

}  // namespace numerique
