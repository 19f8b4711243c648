#pragma once

#include "numerique/config.hpp"

#include <algorithm>
#include <concepts>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "numerique/fatal.hpp"
#include "numerique/polynomials/base_points.hpp"
#include "numerique/familles/detail/coefficients.hpp"
#include "numerique/familles/detail/gauss.hpp"
#include "numerique/familles/detail/masses.hpp"
#include "numerique/familles/detail/recurrences.hpp"
#include "numerique/familles/familles.hpp"
#include "numerique/numbers/entier.hpp"
#include "numerique/numbers/exact.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace numerique {

class serie;  // numerique/series/serie.hpp

inline constexpr char message_degre_famille[] = ">>> un degré ne peut être inférieur à 0 pour une famille";
inline constexpr char message_parametre_famille[] = ">>> paramètre hors du domaine de la famille";
inline constexpr char message_sans_famille[] = ">>> ce cadre n'appartient à aucune famille";

namespace detail {

// A family's parameters as its members read them: doubles, or exact fractions.
template <class T>
using parametre_de = std::conditional_t<std::same_as<T, double>, double, rationnel>;

template <class T>
concept coefficients_de_famille =
    requires(T* c) { coefficients_famille(famille::legendre, 0, parametre_de<T>(), parametre_de<T>(), c); };

// A count or degree of any integral type but bool.
template <class N>
concept entier_de_compte = std::integral<N> && !std::same_as<N, bool>;

// A parameter: any integer (within the int range), or a floating-point value for the double
// form and a fraction for the exact one.
template <class T, class P>
concept parametre_admis =
    entier_de_compte<P> || (std::same_as<T, double> ? std::floating_point<P> : std::same_as<P, rationnel>);

template <class T, class P>
parametre_de<T> vers_parametre(P p) {
    if constexpr (std::same_as<P, parametre_de<T>>) {
        return p;
    } else if constexpr (std::floating_point<P>) {
        return static_cast<double>(p);
    } else if constexpr (std::same_as<T, double>) {
        return static_cast<double>(compte(p));
    } else {
        return rationnel(compte(p));
    }
}

// A member's degree: at least 0, and at most INT_MAX − 1, the largest degree of a polynomial,
// refused before anything is allocated.
inline void verifie_degre_famille(int degre) {
    if (degre < 0) {
        fatal(message_degre_famille);
    }
    if (degre == std::numeric_limits<int>::max()) {
        fatal(message_depassement);
    }
}

// The family's domain (parametres_valides); a parameter that nothing would read is refused too:
// it can only be a caller's mistake.
inline void verifie_parametre(famille f, double alpha, double beta) {
    if (!parametres_valides(f, alpha, beta)) {
        fatal(message_parametre_famille);
    }
}

// A rule's parameters: the domain, and at most parametre_maximal_regle.
inline void verifie_parametre_regle(double alpha, double beta) {
    if (alpha > parametre_maximal_regle || beta > parametre_maximal_regle) {
        fatal(message_parametre_famille);
    }
}

inline double valeur_double(double x) {
    return x;
}
inline double valeur_double(rationnel const& x) {
    return static_cast<double>(x);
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
// A family, orthogonaux(f, np, n, alpha = 0, beta = 0), is its degree-n member itself, printed and
// evaluated as any polynomial, in the usual normalisation: Legendre P_n(1) = 1, Chebyshev
// T_n(1) = 1 and U_n(1) = n + 1, Gegenbauer C_n^(λ) with λ = alpha, physicists' Hermite H_n
// (leading coefficient 2ⁿ), Laguerre L_n^(α) with α = alpha and L_n^(α)(0) = C(n + α, n), Jacobi
// P_n^(α,β) with α = alpha, β = beta and P_n^(α,β)(1) = C(n + α, n), probabilists' Hermite He_n
// (leading coefficient 1). It lies on [−1, 1] for Legendre, Chebyshev, Gegenbauer and Jacobi, so
// that integral() and the inner product apply, and on [0, 0] for both Hermite kinds and Laguerre,
// whose weights live on infinite intervals the polynomial cannot carry. For doubles it also holds
// the np-point Gauss rule of the family's weight: nodes ascending, within 1 ulp of the true values
// and weights (where they are normal doubles) within 1 ulp up to 200 points and within 2 ulps
// beyond, as measured up to a million points (10⁵ for Hermite and Laguerre); symmetric rules
// symmetric to the bit. Coefficients: the exact value rounded to nearest for integer parameters (Laguerre: within
// 1 ulp), within 1 ulp for real ones, and for Jacobi the nearest for moderate degrees and
// dyadic parameters, within half an ulp of the largest term of the sum that forms it otherwise
// (see familles.hpp).
//
// Counts and degrees may be of any integral type; a value beyond the int range is fatal, as is an
// integral parameter beyond it. Parameters are doubles (or ints) for the double form, fractions
// (or ints) for the exact one. Misuse is fatal (see fatal.hpp), checked in this order: fewer than
// one point; a degree below −1 for the frame, below 0 for a family or a member; a parameter
// outside the family's domain or a non-zero one that the family does not read, and for the double
// form (which computes the rule) a parameter above 10⁶ (detail::parametre_maximal_regle); a
// member asked of a bare frame.
template <class T>
class orthogonaux : public base_points<T> {
public:
    using parametre = detail::parametre_de<T>;

    template <class N, class D, class P>
        requires detail::entier_de_compte<N> && detail::entier_de_compte<D> && detail::entier_de_compte<P>
    orthogonaux(N nombre, D degre, P parametre_entier) : base_points<T>(compte(nombre)), param(compte(parametre_entier)) {
        this->n = polynome<T, T>::verifie_degre(compte(degre));
        this->coef = detail::zeros<T>(polynome<T, T>::taille(this->n));
    }

    // The degree-n member of f with the np-point rule: quadratic in n; quadratic in np up to 50
    // points (Legendre and parameters above 100: 200), linear beyond (Chebyshev always linear).
    template <class N, class D, class A = int, class B = int>
        requires detail::coefficients_de_famille<T> && detail::entier_de_compte<N> && detail::entier_de_compte<D> &&
                     detail::parametre_admis<T, A> && detail::parametre_admis<T, B>
    orthogonaux(famille f, N nombre, D degre, A valeur_alpha = 0, B valeur_beta = 0)
        : base_points<T>(compte(nombre), contenu_regle()), genre(f) {
        int const k = compte(degre);
        detail::verifie_degre_famille(k);
        alpha = detail::vers_parametre<T>(valeur_alpha);
        beta = detail::vers_parametre<T>(valeur_beta);
        if constexpr (detail::entier_de_compte<A>) {
            param = compte(valeur_alpha);
        }
        detail::verifie_parametre(f, detail::valeur_double(alpha), detail::valeur_double(beta));
        if constexpr (std::same_as<T, double>) {
            detail::verifie_parametre_regle(alpha, beta);
        }
        polynome<T, T>::operator=(membre(k));
        if constexpr (std::same_as<T, double>) {
            detail::regle_gauss(f, this->np, alpha, beta, this->points.get(), this->fpoints.get());
        }
    }

    // A floating-point count or degree would be truncated without a word.
    template <class N, class D, class P>
        requires std::floating_point<N> || std::floating_point<D> || std::floating_point<P>
    orthogonaux(N, D, P) = delete;
    template <class N, class D, class... P>
        requires std::floating_point<N> || std::floating_point<D>
    orthogonaux(famille, N, D, P...) = delete;

    orthogonaux(orthogonaux const& source) = default;

    // The source is left with no point, no coefficient, zero parameters and no family.
    orthogonaux(orthogonaux&& source) noexcept
        : base_points<T>(std::move(source)), param(std::exchange(source.param, 0)),
          genre(std::exchange(source.genre, std::nullopt)), alpha(std::exchange(source.alpha, parametre())),
          beta(std::exchange(source.beta, parametre())) {}

    // Deep; the receiver keeps its value if the copy cannot be allocated (the base copies first,
    // and the parameters and family cannot fail).
    orthogonaux& operator=(orthogonaux const& source) = default;

    orthogonaux& operator=(orthogonaux&& source) noexcept {
        if (this != &source) {
            base_points<T>::operator=(std::move(source));
            param = std::exchange(source.param, 0);
            genre = std::exchange(source.genre, std::nullopt);
            alpha = std::exchange(source.alpha, parametre());
            beta = std::exchange(source.beta, parametre());
        }
        return *this;
    }

    ~orthogonaux() = default;

    // The family, or none for a bare frame.
    std::optional<famille> famille_de() const { return genre; }

    // The degree-k member of the same family and parameters, k ≥ 0 of any integral type, on the
    // family's interval. Quadratic in k.
    template <class K>
        requires detail::coefficients_de_famille<T> && detail::entier_de_compte<K>
    polynome<T, T> membre(K degre) const {
        if (!genre) {
            fatal(message_sans_famille);
        }
        int const k = compte(degre);
        detail::verifie_degre_famille(k);
        auto const c = detail::zeros<T>(polynome<T, T>::taille(k));
        detail::coefficients_famille(*genre, k, alpha, beta, c.get());
        int const borne = detail::sur_segment(*genre) ? 1 : 0;
        return polynome<T, T>::depuis(std::span<T const>(c.get(), polynome<T, T>::taille(k)),
                                      detail::valeur_entiere<T>(-borne), detail::valeur_entiere<T>(borne));
    }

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

    // The family's weight at x (0 outside its support, +inf at an end where its exponent is
    // negative), and its integral over the support (the weights' exact sum), each within a few
    // ulps. A bare frame has no weight.
    double poids_en(double x) const
        requires std::same_as<T, double>
    {
        return detail::poids_famille(la_famille(), alpha, beta, x);
    }
    double masse() const
        requires std::same_as<T, double>
    {
        return detail::masse_famille(la_famille(), alpha, beta);
    }

    // Σ w_i·f(x_i) for i ascending, from the zero value of the terms' type: each term is the
    // weight times f at the node, in that order. np calls of f.
    template <class F>
        requires std::same_as<T, double> && std::invocable<F&, double>
    auto quadrature(F&& f) const {
        return somme(f, [this](std::size_t i) { return this->points[i]; },
                     [this](std::size_t i) { return this->fpoints[i]; });
    }

    // The rule mapped onto a finite [a, b] = [gauche, droite], a < b, for the families on [−1, 1]: it integrates f
    // against (b − t)^α·(t − a)^β over [a, b] (Legendre α = β = 0, Chebyshev T and U ∓1/2,
    // Gegenbauer λ − 1/2), exactly for polynomials of degree up to 2np − 1. Node x_i goes to
    // a + (b − a)(1 + x_i)/2 on the lower half and b − (b − a)(1 − x_i)/2 on the upper one, in long
    // double and rounded once, so that nodes near a or b keep their distance to it; each weight is
    // multiplied by ((b − a)/2)^(1 + α + β), rounded once. Then summed as quadrature(f).
    template <class F>
        requires std::same_as<T, double> && std::invocable<F&, double>
    auto quadrature(F&& f, double gauche, double droite) const {
        famille const g = la_famille();
        if (!detail::sur_segment(g) || !(gauche < droite) || !std::isfinite(gauche) || !std::isfinite(droite)) {
            fatal(message_intervalle);
        }
        long double const demi = (static_cast<long double>(droite) - gauche) / 2.0L;
        long double const echelle = std::pow(demi, 1.0L + detail::exposant_alpha(g, alpha) + detail::exposant_beta(g, alpha, beta));
        return somme(
            f,
            [&](std::size_t i) {
                long double const x = this->points[i];
                return static_cast<double>(x <= 0.0L ? gauche + demi * (1.0L + x) : droite - demi * (1.0L - x));
            },
            [&](std::size_t i) { return static_cast<double>(echelle * this->fpoints[i]); });
    }

protected:
    // The frame's third argument, or a family's α when it was given as an integer (0 otherwise).
    int param = 0;
    std::optional<famille> genre;
    // The family's parameters, as its members read them; both zero for a bare frame and for the
    // families that take none.
    parametre alpha{}, beta{};

private:
    // The double form's rule writes every node and weight, so they are not zero-filled first
    // (the page faults are then taken by the threads that compute the rule); other forms have
    // no rule and keep zeros.
    static constexpr detail::contenu_points contenu_regle() {
        return std::same_as<T, double> ? detail::contenu_points::a_ecrire : detail::contenu_points::zeros;
    }

    famille la_famille() const {
        if (!genre) {
            fatal(message_sans_famille);
        }
        return *genre;
    }

    template <class F, class Noeud, class Poids>
    auto somme(F& f, Noeud noeud, Poids poids) const {
        std::remove_cvref_t<decltype(std::declval<double>() * std::invoke(f, 0.0))> s{};
        for (std::size_t i = 0; i < this->taille_points(); ++i) {
            s = s + poids(i) * std::invoke(f, noeud(i));
        }
        return s;
    }
};

}  // namespace numerique

// The families over exact fields (mpq_class): a specialisation of the template above.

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
