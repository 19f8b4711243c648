#pragma once

#include "numerique/config.hpp"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "numerique/fatal.hpp"
#include "numerique/polynomials/base_points.hpp"
#include "numerique/familles/detail/coefficients.hpp"
#include "numerique/familles/familles.hpp"
#include "numerique/familles/orthogonaux.hpp"
#include "numerique/familles/detail/recurrences.hpp"
#include "numerique/numbers/exact.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace numerique {

namespace detail {

// Whether (α, β) lies in f's domain, compared exactly: Gegenbauer λ = α > −1/2 with λ ≠ 0,
// Laguerre α > −1, Jacobi α > −1 and β > −1; a parameter the family does not read must be zero.
template <class T>
bool parametres_exacts_valides(famille f, T const& alpha, T const& beta) {
    T const zero{};
    T const moins_un = -un<T>();
    switch (f) {
    case famille::gegenbauer:
        return alpha + alpha > moins_un && alpha != zero && beta == zero;
    case famille::laguerre:
        return alpha > moins_un && beta == zero;
    case famille::jacobi:
        return alpha > moins_un && beta > moins_un;
    default:
        return alpha == zero && beta == zero;
    }
}

// The n + 1 coefficients of the degree-n member into out, exactly, by the recurrence on the
// coefficient arrays: Q_{k+1}[j] = a_k·Q_k[j − 1] + b_k·Q_k[j] − c_k·Q_{k−1}[j]. Quadratic in n
// operations of T. The parameters must already lie in the family's domain.
template <class T>
void coefficients_exacts(famille f, int n, T const& alpha, T const& beta, T* out) {
    auto const taille = static_cast<std::size_t>(n) + 1;
    std::vector<T> avant(taille);
    std::vector<T> courant(taille);
    std::vector<T> suivant(taille);
    courant[0] = un<T>();
    for (int k = 0; k < n; ++k) {
        pas_recurrence_de<T> const r = pas_famille<T>(f, k, alpha, beta);
        auto const degre = static_cast<std::size_t>(k);
        for (std::size_t j = 0; j <= degre + 1; ++j) {
            T terme = j <= degre ? r.b * courant[j] - r.c * avant[j] : T{};
            if (j > 0) {
                terme = terme + r.a * courant[j - 1];
            }
            suivant[j] = terme;
        }
        std::swap(avant, courant);
        std::swap(courant, suivant);
    }
    std::copy_n(courant.begin(), taille, out);
}

}  // namespace detail

// The orthogonal families over an exact field (corps_exact: mpq_class with
// numerique/numbers/gmp.hpp): the same frame and family members as orthogonaux<double>, with
// parameters of the field itself, so that Gegenbauer's λ, Laguerre's α and Jacobi's α and β may
// be any rationals of the family's domain (an int still works). The members come from the
// families' three-term recurrences, exactly and in lowest terms, with no ceiling on the degree
// but memory. Fractions have no Gauss rule: the np nodes and weights stay zero.
//
// Misuse is fatal (see fatal.hpp), checked in this order: fewer than one point; a degree below
// −1 for the frame, below 0 for a family or a member; parameters outside the family's domain
// (Gegenbauer λ > −1/2, λ ≠ 0; Laguerre α > −1; Jacobi α, β > −1; a non-zero parameter that
// the family does not read); a member asked of a bare frame.
template <class T>
    requires corps_exact<T> && (!detail::est_complexe<T>)
class orthogonaux<T> : public base_points<T> {
public:
    // The zero polynomial of degree n on [0, 0], with np zero nodes and weights and no family.
    // Counts and degrees of any integral type; beyond the int range they are fatal.
    template <class N, class D>
        requires detail::entier_de_compte<N> && detail::entier_de_compte<D>
    orthogonaux(N nombre, D degre, T parametre) : base_points<T>(compte(nombre)), alpha(std::move(parametre)) {
        this->n = polynome<T, T>::verifie_degre(compte(degre));
        this->coef = detail::zeros<T>(polynome<T, T>::taille(this->n));
    }

    // The degree-n member of f, parameters α (Gegenbauer's λ, Laguerre's and Jacobi's α) and β
    // (Jacobi's); np zero nodes and weights. Quadratic in n.
    template <class N, class D>
        requires detail::entier_de_compte<N> && detail::entier_de_compte<D>
    orthogonaux(famille f, N nombre, D degre, T parametre = T(), T second = T())
        : base_points<T>(compte(nombre)), alpha(std::move(parametre)), beta(std::move(second)), genre(f) {
        int const k = compte(degre);
        detail::verifie_degre_famille(k);
        if (!detail::parametres_exacts_valides(f, alpha, beta)) {
            fatal(message_parametre_famille);
        }
        polynome<T, T>::operator=(membre(k));
    }

    // A floating-point count, degree or parameter would be truncated or rounded without a word.
    template <class N, class D, class P>
        requires std::floating_point<N> || std::floating_point<D> || std::floating_point<P>
    orthogonaux(N, D, P) = delete;
    template <class N, class D, class P = int, class Q = int>
        requires std::floating_point<N> || std::floating_point<D> || std::floating_point<P> ||
                 std::floating_point<Q>
    orthogonaux(famille, N, D, P = 0, Q = 0) = delete;

    orthogonaux(orthogonaux const& source) = default;

    // The source is left with no point, no coefficient, zero parameters and no family.
    orthogonaux(orthogonaux&& source) noexcept
        : base_points<T>(std::move(source)), alpha(std::exchange(source.alpha, T())),
          beta(std::exchange(source.beta, T())), genre(std::exchange(source.genre, std::nullopt)) {}

    orthogonaux& operator=(orthogonaux const& source) = default;

    orthogonaux& operator=(orthogonaux&& source) noexcept {
        if (this != &source) {
            base_points<T>::operator=(std::move(source));
            alpha = std::exchange(source.alpha, T());
            beta = std::exchange(source.beta, T());
            genre = std::exchange(source.genre, std::nullopt);
        }
        return *this;
    }

    ~orthogonaux() = default;

    // The family, or none for a bare frame.
    std::optional<famille> famille_de() const { return genre; }

    // The degree-k member of the same family and parameters, 0 ≤ k ≤ INT_MAX − 1 of any integral
    // type, on [−1, 1] (on [0, 0] for
    // both Hermite families and Laguerre, whose weights live on infinite intervals).
    template <class K>
        requires detail::entier_de_compte<K>
    polynome<T, T> membre(K degre) const {
        if (!genre) {
            fatal(message_sans_famille);
        }
        int const k = compte(degre);
        detail::verifie_degre_famille(k);
        std::size_t const taille = polynome<T, T>::taille(k);
        auto const c = detail::zeros<T>(taille);
        detail::coefficients_exacts(*genre, k, alpha, beta, c.get());
        bool const infini = *genre == famille::hermite || *genre == famille::hermite_e || *genre == famille::laguerre;
        T const borne(infini ? 0 : 1);
        return polynome<T, T>::depuis(std::span<T const>(c.get(), taille), -borne, borne);
    }
    template <std::floating_point F>
    polynome<T, T> membre(F) const = delete;

protected:
    // The family's parameters, within its domain once a family is set.
    T alpha;
    T beta;
    std::optional<famille> genre;
};

}  // namespace numerique
