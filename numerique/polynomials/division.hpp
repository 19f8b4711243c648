#pragma once

// Euclidean division of polynomials: what p.divise(q), p / q and p % q rest on.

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
#include "numerique/numbers/exact.hpp"
#include "numerique/numbers/rationnel.hpp"
#include "numerique/polynomials/detail/arithmetique.hpp"

namespace numerique {

inline constexpr char message_division_nulle[] = ">>> division par le polynome nul";

template <class T, class U>
class polynome;

// What p.divise(q) gives: p == q·quotient + reste (the degrees are those that divise() states).
template <class T, class U = T>
struct division_euclidienne {
    polynome<T, U> quotient;
    polynome<T, U> reste;
};

namespace detail {

// The coefficient types with a division: complex ints have none.
template <class T>
concept a_division = std::same_as<T, double> || std::same_as<T, complexe<double>> ||
                     std::same_as<T, complexe<rationnel>> || corps_exact<T>;

// The multiplicative identity of each coefficient type.
template <class T>
constexpr T un() {
    if constexpr (est_complexe<T>) {
        using S = decltype(std::declval<T>().reel());
        return T(S(1), S(0));
    } else {
        return T(1);
    }
}

// Complex fractions in lowest terms, part by part; every other value as it is. Exact division
// needs it: unreduced, the numerators of a long division outgrow the int range within a few
// steps.
template <class T>
constexpr T reduit_exact(T const& x) {
    if constexpr (std::same_as<T, complexe<rationnel>>) {
        return T(x.reel().reduit(), x.img().reduit());
    } else {
        return x;
    }
}

// The same for every coefficient of a polynomial.
template <class T, class U>
polynome<T, U> reduit_exact(polynome<T, U> p) {
    if constexpr (std::same_as<T, complexe<rationnel>>) {
        for (int i = 0; i <= p.degre(); ++i) {
            p.set(reduit_exact(p[i]), i);
        }
    }
    return p;
}

// Long division of r (degree n) by q (degree m ≤ n, q[m] ≠ 0): quotient[k] is r[k + m] / q[m]
// for k from n − m down to 0, then r[k + j] = r[k + j] − quotient[k]·q[j] for j = 0 … m − 1 in
// ascending order, and r[k + m] becomes the zero value. What is left in r[0 … m − 1] is the
// remainder.
template <class T>
void division_longue(T* r, int n, T const* q, int m, T* quotient) {
    for (int k = n - m; k >= 0; --k) {
        T const c = reduit_exact(r[k + m] / q[m]);
        quotient[k] = c;
        for (int j = 0; j < m; ++j) {
            r[k + j] = reduit_exact(r[k + j] - c * q[j]);
        }
        r[k + m] = T{};
    }
}

// The same for doubles, compiled (division.cpp): the arrays must not overlap.
void division_longue(double* r, int n, double const* q, int m, double* quotient);

}  // namespace detail

}  // namespace numerique
