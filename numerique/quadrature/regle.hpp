#pragma once

#include "numerique/config.hpp"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>

#include "numerique/fatal.hpp"
#include "numerique/polynomials/base_points.hpp"
#include "numerique/familles/familles.hpp"
#include "numerique/familles/orthogonaux.hpp"
#include "numerique/numbers/entier.hpp"

namespace numerique {

inline constexpr char message_deux_points[] = ">>> il faut au moins deux points";
inline constexpr char message_extremite_radau[] =
    ">>> l'extrémité d'une règle de Radau doit être une borne du support";

namespace detail {

// What a rule is made of, kept so that sur can find the nodes' distances to the ends again.
enum class sorte_regle { gauss, lobatto, radau, kronrod, deplacee };

struct description_regle {
    sorte_regle sorte;
    famille f;
    double alpha;
    double beta;
    double extremite;
};

}  // namespace detail

// A quadrature rule: np nodes in ascending order and their weights, as a value. Made by
// regle_gauss, regle_lobatto, regle_radau and regle_kronrod below, each for the weight of its
// family (familles.hpp), and moved onto a finite interval by sur.
class regle {
public:
    regle(regle const& source);
    regle(regle&&) noexcept = default;
    regle& operator=(regle const& source);
    regle& operator=(regle&&) noexcept = default;
    ~regle() = default;

    int taille() const { return n_; }
    std::span<double const> noeuds() const { return {x_.get(), taille_points()}; }
    std::span<double const> poids() const { return {w_.get(), taille_points()}; }
    // The weights of the Gauss rule embedded in a Kronrod rule, at the positions of its nodes
    // among the 2np + 1 (0 at the Kronrod-only nodes); empty for the other rules.
    std::span<double const> poids_gauss() const { return {g_.get(), g_ ? taille_points() : 0}; }

    // Σ wᵢ·f(xᵢ) for i ascending, from the zero value of the terms' type, each term the weight
    // times f at the node: np calls of f.
    template <class F>
    requires std::invocable<F&, double>
    auto quadrature(F&& f) const {
        std::remove_cvref_t<decltype(std::declval<double>() * std::invoke(f, 0.0))> s{};
        for (std::size_t i = 0; i < taille_points(); ++i) {
            s = s + w_[i] * std::invoke(f, x_[i]);
        }
        return s;
    }

    // The rule moved onto a finite [a, b], a < b, for a rule of a family on [−1, 1]: it
    // integrates f against (b − t)^α·(t − a)^β, the exponents of the family's weight. Each node
    // goes to a + (b − a)(1 + xᵢ)/2 on the lower half and b − (b − a)(1 − xᵢ)/2 on the upper one,
    // from the distance 1 ± xᵢ of the true node to its end in long double (a Newton step on the
    // family's recurrence from the rounded node: quadratic in np, and from the rounded node
    // itself above 4096 points), rounded once; each weight (and Gauss weight) is multiplied by
    // ((b − a)/2)^(1 + α + β) in long double and rounded once. A rule of Hermite or Laguerre, a
    // rule already moved, or an interval that is not finite with a < b: fatal
    // (message_intervalle).
    regle sur(double a, double b) const;

private:
    friend struct fabrique_regle;

    regle(int n, bool avec_gauss, detail::description_regle d);
    std::size_t taille_points() const { return static_cast<std::size_t>(n_); }

    int n_ = 0;
    std::unique_ptr<double[]> x_;
    std::unique_ptr<double[]> w_;
    std::unique_ptr<double[]> g_;
    // Kronrod only: the long double nodes the doubles were rounded from.
    std::unique_ptr<long double[]> x_long_;
    detail::description_regle d_{};
};

namespace detail {

regle regle_gauss(famille f, int np, double alpha, double beta);
regle regle_lobatto(famille f, int np, double alpha, double beta);
regle regle_radau(famille f, int np, double extremite, double alpha, double beta);
regle regle_kronrod(int np);

}  // namespace detail

// The np-point Gauss rule of f's weight: the very nodes and weights of orthogonaux's rule.
// Counts and parameters as for orthogonaux; fewer than one point or a parameter outside the
// family's domain is fatal with its messages.
template <entier_compte N, class A = int, class B = int>
requires detail::parametre_admis<double, A> && detail::parametre_admis<double, B> regle
regle_gauss(famille f, N np, A alpha = 0, B beta = 0) {
    return detail::regle_gauss(f, compte(np), detail::vers_parametre<double>(alpha),
                               detail::vers_parametre<double>(beta));
}

// The np-point Gauss–Lobatto rule, np ≥ 2, of a family on [−1, 1] (Legendre, both Chebyshev
// kinds, Gegenbauer, Jacobi): both ends among the nodes, exact for polynomials of degree up to
// 2np − 3. The interior nodes are the Gauss–Jacobi nodes of (α + 1, β + 1) for the weight
// (1 − x)^α·(1 + x)^β, in linear time beyond 200 points, their weights those Gauss weights over
// 1 − xᵢ², and the end weights closed forms. Misuse is fatal, checked in this order: fewer than
// two points (message_deux_points), a parameter outside the family's domain, Hermite or Laguerre
// (message_intervalle).
template <entier_compte N, class A = int, class B = int>
requires detail::parametre_admis<double, A> && detail::parametre_admis<double, B> regle
regle_lobatto(famille f, N np, A alpha = 0, B beta = 0) {
    return detail::regle_lobatto(f, compte(np), detail::vers_parametre<double>(alpha),
                                 detail::vers_parametre<double>(beta));
}

// The np-point Gauss–Radau rule with one node at extremite: −1.0 or +1.0 for a family on
// [−1, 1], 0.0 for Laguerre; exact for polynomials of degree up to 2np − 2. Interior nodes: the
// Gauss–Jacobi nodes of (α, β + 1) at −1, of (α + 1, β) at +1, of Laguerre α + 1 at 0, their
// weights divided by 1 + xᵢ, 1 − xᵢ or xᵢ; the end weight in closed form. Misuse is fatal, in
// this order: fewer than one point, a parameter outside the family's domain, any other end or
// family (message_extremite_radau).
template <entier_compte N, class A = int, class B = int>
requires detail::parametre_admis<double, A> && detail::parametre_admis<double, B> regle
regle_radau(famille f, N np, double extremite, A alpha = 0, B beta = 0) {
    return detail::regle_radau(f, compte(np), extremite, detail::vers_parametre<double>(alpha),
                               detail::vers_parametre<double>(beta));
}

// The (2np + 1)-point Gauss–Kronrod extension of the np-point Gauss–Legendre rule (Laurie 1997),
// exact for polynomials of degree up to 3np + 1, with poids_gauss the embedded rule's weights
// for an error estimate. Its Jacobi matrix in long double, the Kronrod-only nodes by bisection
// on its Sturm sequence between the Gauss nodes and Newton on its characteristic polynomial, the
// weights from its Christoffel function: quadratic in np. Fewer than one point is fatal.
template <entier_compte N>
regle regle_kronrod(N np) {
    return detail::regle_kronrod(compte(np));
}

}  // namespace numerique
