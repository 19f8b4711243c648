#pragma once

#include "numerique/config.hpp"

#include "numerique/numbers/complexe.hpp"

namespace numerique {

// Whether S is a field of exact numbers with no size limit whose values are always kept in lowest
// terms, as GMP's mpq_class is (numerique/numbers/gmp.hpp says so): every sum, product and
// quotient is exact and canonical, so nothing needs reducing and nothing overflows. rationnel is
// not one: it is never reduced and its ints have a ceiling. A header that brings such a type
// specialises this constant; the polynomials and the interpolation read it only when one of
// their templates is instantiated, so the order in which the headers are included plays no part.
template <class S>
inline constexpr bool corps_exact = false;

// Complex numbers over such a field are exact too, their quotient included.
template <class S>
inline constexpr bool corps_exact<complexe<S>> = corps_exact<S>;

namespace detail {

// The product of two coefficient sequences, for the types that have a faster exact way than the
// schoolbook sum of products. A specialisation holds
//     static void calcule(T const* l, int nl, T const* r, int nr, T* out);
// which writes the nl + nr + 1 coefficients of the product of l (degree nl ≥ 0) and r (degree
// nr ≥ 0) into out. The value is the schoolbook sum's: only exact types may have one.
template <class T>
struct produit_exact {};

template <class T>
concept a_produit_exact = requires(T const* l, T* out) { produit_exact<T>::calcule(l, 0, l, 0, out); };

// The interpolant's monomial coefficients, for the exact types that have a faster way than the
// sum of the basis polynomials. A specialisation holds
//     static void calcule(T const* x, T const* f, int np, T* out);
// which writes the np coefficients of the interpolant of (x[k], f[k]) at distinct abscissae into
// out. The value is the sum's: only exact types may have one.
template <class T>
struct interpolant_exact {};

template <class T>
concept a_interpolant_exact = requires(T const* x, T* out) { interpolant_exact<T>::calcule(x, x, 1, out); };

}  // namespace detail

}  // namespace numerique
