#pragma once

#include "numerique/config.hpp"

#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>

#include "numerique/familles/familles.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace numerique {

// What integre aims at: |valeur − ∫f| ≤ max(tolerance_absolue, tolerance_relative·|∫f|), within
// at most evaluations_max calls of f (the first rule of each piece is always made).
struct options_integration {
    double tolerance_absolue = 0.0;
    double tolerance_relative = 0x1p-46;
    long evaluations_max = 100000;
};

// The value, an error estimate, the number of calls of f, and whether the tolerance was met. Where
// converge is true, |valeur − ∫f| ≤ erreur ≤ the tolerance asked.
struct integrale {
    double valeur;
    double erreur;
    long evaluations;
    bool converge;
};

namespace detail {

// f seen through one pointer, so that the integrator is compiled once; an exception thrown by f
// passes through it unchanged.
struct integrande {
    void* objet;
    double (*appel)(void*, double);
    double operator()(double x) const { return appel(objet, x); }
};

integrale integre(integrande f, std::span<double const> ruptures, options_integration const& o);

// The pointer is cast back to f's own type, const or not, before the call.
template <class F>
double appelle(void* objet, double x) {
    return static_cast<double>(std::invoke(*static_cast<F*>(objet), x));
}

template <class F>
integrande vers_integrande(F& f) {
    return {const_cast<void*>(static_cast<void const*>(std::addressof(f))), &appelle<F>};
}

}  // namespace detail

template <class F>
concept fonction_reelle =
    std::invocable<F&, double> && std::convertible_to < std::invoke_result_t<F&, double>,
double > ;

// ∫ f over [a, b], adaptively: QUADPACK's strategy (Piessens et al. 1983), the 21-point
// Gauss–Kronrod rule on finite pieces and the 15-point one on [0, 1] after x = a + (1 − t)/t for
// an infinite end, bisection of the piece of largest error and Wynn's ε-extrapolation of the
// sums, which resolves algebraic and logarithmic singularities at the ends. a or b may be ±∞;
// a > b gives −∫ from b to a, a == b gives 0 with no evaluation of f. A NaN bound is fatal, and
// so is a negative or NaN tolerance (message_tolerance_negative). A NaN or infinite value of f stops the
// integration: valeur is what IEEE arithmetic makes of it and converge is false. An exception thrown by f
// leaves integre unchanged and releases what it held.
template <fonction_reelle F>
integrale integre(F&& f, double a, double b, options_integration const& o = {}) {
    if (a > b) {
        double const bornes[2] = {b, a};
        integrale r = detail::integre(detail::vers_integrande(f), bornes, o);
        r.valeur = -r.valeur;
        return r;
    }
    double const bornes[2] = {a, b};
    return detail::integre(detail::vers_integrande(f), bornes, o);
}

// The same over [r₀, r_last] split at the known breakpoints r₁ … (kinks, jumps, singularities of
// f), which the pieces share as ends and f is never called at: the span holds a, the breakpoints
// and b, ascending (equal neighbours are allowed and make an empty piece); only the first and last
// may be infinite. Fewer than two entries, a NaN, a descending pair or an infinite breakpoint is
// fatal (message_intervalle).
template <fonction_reelle F>
integrale integre(F&& f, std::span<double const> ruptures, options_integration const& o = {}) {
    return detail::integre(detail::vers_integrande(f), ruptures, o);
}

}  // namespace numerique
