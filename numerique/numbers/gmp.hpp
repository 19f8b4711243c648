#pragma once

#include "numerique/config.hpp"

#include <gmpxx.h>

#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/exact.hpp"

// GMP's rationals as numbers of the library: include this header (and link numerique::gmp) to
// use mpq_class and complexe<mpq_class> as the coefficients of polynome, the points of lagrange
// and the coefficients and parameters of orthogonaux<mpq_class>. Every result is exact and in
// lowest terms, as GMP keeps its values; the only limit is memory. The other headers may come
// before or after this one.
namespace numerique {

template <>
inline constexpr bool corps_exact<mpq_class> = true;

// The double nearest to √(re² + im²), the square root of the exact sum of squares correctly
// rounded (ties to even), as far as the double range reaches: beyond it +inf, below half the
// smallest subnormal +0.0 (gmp.cpp).
template <>
double complexe<mpq_class>::module() const;

namespace detail {

// The product of l (degree nl ≥ 0) and r (degree nr ≥ 0) into out[0 … nl + nr], each coefficient
// in lowest terms. Integer operands (every denominator 1) are multiplied as they are; others are
// first brought to the least common multiple of their denominators. The integer polynomials are
// multiplied by Kronecker substitution: their coefficients packed into large integers, in slots
// as wide in bits as the sums need, then one product of two integers, or for long operands two
// products of integers half as long (the even and the odd coefficients), short operands one
// coefficient pair at a time. Each coefficient of a fraction's result is reduced once, against the
// denominators it involves: no gcd for every product of coefficients. Work whose values plainly
// pass the machine's memory or GMP's largest integer throws std::bad_alloc first (gmp.cpp).
void produit_rationnels(mpq_class const* l, int nl, mpq_class const* r, int nr, mpq_class* out);

// The same for complex coefficients, from the four real products:
// (re·re′ − im·im′, re·im′ + im·re′).
void produit_rationnels(complexe<mpq_class> const* l, int nl, complexe<mpq_class> const* r, int nr,
                        complexe<mpq_class>* out);

// The monomial coefficients out[0 … np − 1] of the interpolant of (x[k], f[k]), k < np ≥ 1, at
// distinct abscissae, each in lowest terms: the points brought to integers over one common
// denominator each, the Lagrange form summed over one common denominator in integers, each
// coefficient reduced once; O(np²) integer operations and one product (gmp.cpp).
void interpolant_rationnels(mpq_class const* x, mpq_class const* f, int np, mpq_class* out);

// The same over the Gaussian integers.
void interpolant_rationnels(complexe<mpq_class> const* x, complexe<mpq_class> const* f, int np,
                            complexe<mpq_class>* out);

template <>
struct interpolant_exact<mpq_class> {
    static void calcule(mpq_class const* x, mpq_class const* f, int np, mpq_class* out) {
        interpolant_rationnels(x, f, np, out);
    }
};

template <>
struct interpolant_exact<complexe<mpq_class>> {
    static void calcule(complexe<mpq_class> const* x, complexe<mpq_class> const* f, int np,
                        complexe<mpq_class>* out) {
        interpolant_rationnels(x, f, np, out);
    }
};

template <>
struct produit_exact<mpq_class> {
    static void calcule(mpq_class const* l, int nl, mpq_class const* r, int nr, mpq_class* out) {
        produit_rationnels(l, nl, r, nr, out);
    }
};

template <>
struct produit_exact<complexe<mpq_class>> {
    static void calcule(complexe<mpq_class> const* l, int nl, complexe<mpq_class> const* r, int nr,
                        complexe<mpq_class>* out) {
        produit_rationnels(l, nl, r, nr, out);
    }
};

}  // namespace detail

}  // namespace numerique
