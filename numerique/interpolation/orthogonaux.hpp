#pragma once

#include "numerique/config.hpp"

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#include "numerique/fatal.hpp"
#include "numerique/interpolation/base_points.hpp"
#include "numerique/interpolation/familles.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace numerique {

class serie;  // numerique/series/serie.hpp

inline constexpr char message_degre_famille[] = ">>> un degré ne peut être inférieur à 0 pour une famille";
inline constexpr char message_parametre_famille[] = ">>> paramètre hors du domaine de la famille";
inline constexpr char message_sans_famille[] = ">>> ce cadre n'appartient à aucune famille";

namespace detail {

template <class T>
concept coefficients_de_famille = requires(T* c) { coefficients_famille(famille::legendre, 0, 0, c); };

inline void verifie_degre_famille(int degre) {
    if (degre < 0) {
        fatal(message_degre_famille);
    }
}

// Gegenbauer's λ ≥ 1 and Laguerre's α ≥ 0. The other families take none, and a parameter that
// nothing would read is refused too: it can only be a caller's mistake.
inline void verifie_parametre(famille f, int param) {
    bool const valide = f == famille::jacobi || f == famille::hermite_e ? false
                        : f == famille::gegenbauer                      ? param >= 1
                        : f == famille::laguerre                        ? param >= 0
                                                                        : param == 0;
    if (!valide) {
        fatal(message_parametre_famille);
    }
}

// k as a coefficient or bound: the double k, or the complex fraction (k/1, 0/1).
template <class T>
T valeur_entiere(int k) {
    if constexpr (std::same_as<T, double>) {
        return static_cast<double>(k);
    } else {
        return T(rationnel(k, 1), rationnel());
    }
}

}  // namespace detail

// An orthogonal polynomial family, either as a bare frame or as one classical family (see
// familles.hpp for the families and their weights).
//
// The frame, orthogonaux(np, n, param), is the zero polynomial of degree n on [0, 0] with np zero
// nodes and weights, the parameter stored and no family.
//
// A family, orthogonaux(f, np, n, param), is its degree-n member itself, printed and evaluated as
// any polynomial, in the usual normalisation: Legendre P_n(1) = 1, Chebyshev T_n(1) = 1 and
// U_n(1) = n + 1, Gegenbauer C_n^(λ) with λ = param, physicists' Hermite H_n (leading
// coefficient 2ⁿ), Laguerre L_n^(α) with α = param and L_n^(α)(0) = C(n + α, n). It lies on
// [−1, 1] for Legendre, Chebyshev and Gegenbauer, so that integral() and the inner product
// apply, and on [0, 0] for Hermite and Laguerre, whose weights live on infinite intervals the
// polynomial cannot carry. For doubles it also holds the np-point Gauss rule of the family's
// weight: nodes ascending, within 1 ulp of the true values for np ≤ 200 on [−1, 1] and np ≤ 100
// for Hermite and Laguerre, symmetric rules symmetric to the bit. Coefficients: the exact value
// rounded to nearest (Laguerre: within 1 ulp).
//
// Misuse is fatal (see fatal.hpp), checked in this order: fewer than one point; a degree below
// −1 for the frame, below 0 for a family or a member; a parameter outside the family's domain
// or a non-zero one for a family that takes none; a member asked of a bare frame.
template <class T>
class orthogonaux : public base_points<T> {
public:
    orthogonaux(int nombre, int degre, int parametre) : base_points<T>(nombre), param(parametre) {
        this->n = polynome<T, T>::verifie_degre(degre);
        this->coef = detail::zeros<T>(polynome<T, T>::taille(this->n));
    }

    // The degree-n member of f with the np-point rule; quadratic in n and in np.
    orthogonaux(famille f, int nombre, int degre, int parametre = 0)
        requires detail::coefficients_de_famille<T>
        : base_points<T>(nombre), param(parametre), genre(f) {
        detail::verifie_degre_famille(degre);
        detail::verifie_parametre(f, parametre);
        polynome<T, T>::operator=(membre(degre));
        if constexpr (std::same_as<T, double>) {
            detail::regle_gauss(f, this->np, param, this->points.get(), this->fpoints.get());
        }
    }

    // A floating-point count, degree or parameter would be truncated without a word.
    template <class N, class D, class P>
        requires std::floating_point<N> || std::floating_point<D> || std::floating_point<P>
    orthogonaux(N, D, P) = delete;
    template <class N, class D, class P = int>
        requires std::floating_point<N> || std::floating_point<D> || std::floating_point<P>
    orthogonaux(famille, N, D, P = 0) = delete;

    orthogonaux(orthogonaux const& source) = default;

    // The source is left with no point, no coefficient, a zero parameter and no family.
    orthogonaux(orthogonaux&& source) noexcept
        : base_points<T>(std::move(source)), param(std::exchange(source.param, 0)),
          genre(std::exchange(source.genre, std::nullopt)) {}

    // Deep; the receiver keeps its value if the copy cannot be allocated (the base copies first,
    // and the parameter and family cannot fail).
    orthogonaux& operator=(orthogonaux const& source) = default;

    orthogonaux& operator=(orthogonaux&& source) noexcept {
        if (this != &source) {
            base_points<T>::operator=(std::move(source));
            param = std::exchange(source.param, 0);
            genre = std::exchange(source.genre, std::nullopt);
        }
        return *this;
    }

    ~orthogonaux() = default;

    // The family, or none for a bare frame.
    std::optional<famille> famille_de() const { return genre; }

    // The degree-k member of the same family and parameter, k ≥ 0, on the family's interval.
    // Quadratic in k.
    polynome<T, T> membre(int k) const
        requires detail::coefficients_de_famille<T>
    {
        if (!genre) {
            fatal(message_sans_famille);
        }
        detail::verifie_degre_famille(k);
        auto const c = detail::zeros<T>(polynome<T, T>::taille(k));
        detail::coefficients_famille(*genre, k, param, c.get());
        int const borne = *genre == famille::hermite || *genre == famille::laguerre ? 0 : 1;
        return polynome<T, T>::depuis(std::span<T const>(c.get(), polynome<T, T>::taille(k)),
                                      detail::valeur_entiere<T>(-borne), detail::valeur_entiere<T>(borne));
    }
    template <std::floating_point F>
    polynome<T, T> membre(F) const = delete;

    // The degree-n member as a series in the family's own basis (cₙ = 1), on the family's window.
    // Defined in numerique/series/serie.hpp, the layer above, which a caller includes to use it.
    serie en_serie() const
        requires std::same_as<T, double>;

    // The rule's nodes and weights (np each; none after a move). Fractions have no rule.
    std::span<T const> noeuds() const
        requires std::same_as<T, double>
    {
        return {this->points.get(), this->taille_points()};
    }
    std::span<T const> poids() const
        requires std::same_as<T, double>
    {
        return {this->fpoints.get(), this->taille_points()};
    }

    // Σ w_i·f(x_i) for i ascending, from the zero value of the terms' type: each term is the
    // weight times f at the node, in that order. np calls of f.
    template <class F>
        requires std::same_as<T, double> && std::invocable<F&, double>
    auto quadrature(F&& f) const {
        std::remove_cvref_t<decltype(std::declval<double>() * std::invoke(f, 0.0))> somme{};
        for (std::size_t i = 0; i < this->taille_points(); ++i) {
            somme = somme + this->fpoints[i] * std::invoke(f, this->points[i]);
        }
        return somme;
    }

protected:
    int param;
    std::optional<famille> genre;
};

}  // namespace numerique

// The families over exact fields (mpq_class), as a specialisation of the template above.
#include "numerique/interpolation/orthogonaux_exact.hpp"
