#pragma once

#include "numerique/config.hpp"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "numerique/fatal.hpp"
#include "numerique/numbers/exact.hpp"
#include "numerique/polynomials/base_points.hpp"
#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/entier.hpp"
#include "numerique/numbers/rationnel.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace numerique {

inline constexpr char message_nombre_points[] =
    " Le nombre de points dans le tableau et le polynomes doivent correspondre";
inline constexpr char message_indice_point[] = ">>> l'indice d'un point doit être entre 0 et np - 1";
inline constexpr char message_abscisses_egales[] = ">>> deux abscisses sont égales";

namespace detail {

// The wider type in which the barycentric weights and sums of a floating form are computed, and
// the conversions.
template <class T>
struct etendu;

template <>
struct etendu<double> {
    using type = long double;
    static type depuis(double x) { return x; }
    static double arrondi(type x) { return static_cast<double>(x); }
    static long double ampleur(type x) { return std::abs(x); }
};

template <>
struct etendu<complexe<double>> {
    using type = complexe<long double>;
    static type depuis(complexe<double> const& z) { return {z.reel(), z.img()}; }
    static complexe<double> arrondi(type const& z) {
        return {static_cast<double>(z.reel()), static_cast<double>(z.img())};
    }
    static long double ampleur(type const& z) { return std::max(std::abs(z.reel()), std::abs(z.img())); }
};

template <class T>
concept a_barycentrique = requires {
    typename etendu<T>::type;
};

// A weight as w·2^puissance, before the common factor is chosen.
template <class E>
struct poids_etendu {
    E w;
    int puissance;
};

// The exponent e of a nonzero magnitude, 2^(e − 1) ≤ a < 2^e.
inline int exposant(long double a) {
    int e = 0;
    std::frexp(a, &e);
    return e;
}

// Partial products beyond 2^±8192 are multiplied by 2^∓8192 (exact) and the power counted: the
// next difference of doubles, within 2^±1075, cannot take them out of the long double range.
inline constexpr int pas_puissance = 8192;

// Whether long double has that room (x86-64's 80-bit format, IEEE quad). Where long double is
// double, the product is brought back to [1/2, 1) after every factor instead: the same exact
// powers of two, only more of them, so the weights keep their bits wherever no difference of
// abscissae is subnormal.
inline constexpr bool etendu_large = std::numeric_limits<long double>::max_exponent > pas_puissance + 1100 &&
                                     -std::numeric_limits<long double>::min_exponent > pas_puissance + 1100;

// 1 / Π_{j≠k} (x[k] − x[j]), the product in the wider type over ascending j.
template <class T, bool large = etendu_large>
poids_etendu<typename etendu<T>::type> poids_brut(T const* x, std::size_t np, std::size_t k) {
    using L = etendu<T>;
    using E = typename L::type;
    // Computed, not written as literals, which a narrow long double could not hold.
    long double const haut = large ? std::ldexp(1.0L, pas_puissance) : 1.0L;
    long double const bas = large ? std::ldexp(1.0L, -pas_puissance) : 1.0L;
    E p = L::depuis(un<T>());
    int puissance = 0;
    for (std::size_t j = 0; j < np; ++j) {
        if (j == k) {
            continue;
        }
        p = p * (L::depuis(x[k]) - L::depuis(x[j]));
        long double const a = L::ampleur(p);
        if constexpr (large) {
            if (a > haut) {
                p = p * bas;
                puissance -= pas_puissance;
            } else if (a < bas) {
                p = p * haut;
                puissance += pas_puissance;
            }
        } else {
            int const e = exposant(a);
            p = p * std::ldexp(1.0L, -e);
            puissance -= e;
        }
    }
    return {L::depuis(un<T>()) / p, puissance};
}

// The exponent e of the largest weight, 2^(e − 1) ≤ |w|·2^puissance < 2^e.
template <class T, class E>
int plus_grand_exposant(std::vector<poids_etendu<E>> const& w) {
    using L = etendu<T>;
    int plus_grand = std::numeric_limits<int>::min();
    for (auto const& u : w) {
        plus_grand = std::max(plus_grand, exposant(L::ampleur(u.w)) + u.puissance);
    }
    return plus_grand;
}

// w_k = 1 / Π_{j≠k} (x[k] − x[j]) for distinct abscissae, all multiplied by the one power of two
// that brings the largest |w_k| into [1/2, 1), and rounded once. The factor cancels in the
// barycentric quotient; without it 5000 Chebyshev points on [−1, 1] underflow (the products are
// near 2^−5000), and points 2^−1000 apart overflow. Scaling the abscissae by a power of two leaves
// the weights' bits as they are. O(np²).
template <class T, bool large = etendu_large>
void poids_barycentriques(T const* x, std::size_t np, T* poids) {
    using L = etendu<T>;
    using E = typename L::type;
    std::vector<poids_etendu<E>> w(np);
    for (std::size_t k = 0; k < np; ++k) {
        w[k] = poids_brut<T, large>(x, np, k);
    }
    int const plus_grand = plus_grand_exposant<T, E>(w);
    // ldexp costs as much as a dozen products: one call per run of equal powers.
    long double facteur = 0;
    for (std::size_t k = 0; k < np; ++k) {
        if (k == 0 || w[k].puissance != w[k - 1].puissance) {
            facteur = std::ldexp(1.0L, w[k].puissance - plus_grand);
        }
        poids[k] = L::arrondi(w[k].w * facteur);
    }
}

// The second barycentric form at x (see lagrange::interpole): f_k itself at x == x_k.
template <class T>
T barycentrique(T const* points, T const* poids, T const* valeurs, std::size_t np, T const& x) {
    using L = etendu<T>;
    using E = typename L::type;
    E const t = L::depuis(x);
    E numerateur{};
    E denominateur{};
    for (std::size_t k = 0; k < np; ++k) {
        T const& xk = points[k];
        if (x == xk) {
            return valeurs[k];
        }
        E const q = L::depuis(poids[k]) / (t - L::depuis(xk));
        numerateur = numerateur + q * L::depuis(valeurs[k]);
        denominateur = denominateur + q;
    }
    return L::arrondi(numerateur / denominateur);
}

// out[i] = barycentrique(…, x[i]) for i < n, the points cut into pieces fixed by n and np that
// share the threads numerique::fils() allows (lagrange.cpp).
void interpole_lot(double const* points, double const* poids, double const* valeurs, std::size_t np,
                   double const* x, std::size_t n, double* out);
void interpole_lot(complexe<double> const* points, complexe<double> const* poids, complexe<double> const* valeurs,
                   std::size_t np, complexe<double> const* x, std::size_t n, complexe<double>* out);

}  // namespace detail

// A polynomial that becomes the Lagrange interpolant of np points: give it the abscissae
// (add_points) and the function values (add_fpoints), then call construct(); the object itself
// is then P(x) = f0·L0(x) + … + f(np−1)·L(np−1)(x), printed and evaluated as any polynomial.
// interpole(x) evaluates the same interpolant by the barycentric formula, stable for many points.
// Forms: double, complexe<double> and complexe<rationnel> (interpole: the first two), and the
// exact fields of numerique/numbers/gmp.hpp, mpq_class and complexe<mpq_class> (interpole exact).
//
// Misuse is fatal (see fatal.hpp): fewer than one point, an array length other than np,
// lagrange_k(k) with k outside 0 … np − 1, and lagrange_k, construct() or interpole with two
// equal abscissae among the np (points never given are all zero, hence equal when np > 1). For
// complex fractions, exact coefficients beyond the int range even in lowest terms, or unreduced
// sums inside one product of polynomials beyond it, are fatal as an overflow.
template <class T>
class lagrange : public base_points<T> {
public:
    // The zero polynomial of degree np − 1 on [0, 0], with np zero abscissae and values.
    explicit lagrange(int nombre) : base_points<T>(nombre) {
        this->n = np - 1;
        this->coef = detail::zeros<T>(this->taille_points());
        adopte(std::move(base_points<T>::points));
    }
    template <std::floating_point F>
    explicit lagrange(F) = delete;

    lagrange(lagrange const& source)
        : base_points<T>(source),
          poids(detail::copie(source.poids, source.taille_points())),
          distinctes(source.distinctes) {}

    // The source is left with no point, no weight and no coefficient.
    lagrange(lagrange&& source) noexcept
        : base_points<T>(std::move(source)),
          poids(std::move(source.poids)),
          distinctes(std::exchange(source.distinctes, false)) {}

    // Deep; the receiver keeps its value if the copy cannot be allocated.
    lagrange& operator=(lagrange const& source) {
        if (this != &source) {
            *this = lagrange(source);
        }
        return *this;
    }

    lagrange& operator=(lagrange&& source) noexcept {
        if (this != &source) {
            base_points<T>::operator=(std::move(source));
            poids = std::move(source.poids);
            distinctes = std::exchange(source.distinctes, false);
        }
        return *this;
    }

    ~lagrange() = default;

    // Copies the abscissae x[0 … np − 1] and, for the floating forms, prepares the barycentric
    // weights (O(np²)); a null array changes nothing. Returns 0. The new abscissae and weights
    // are made aside and taken only when complete, so a failed allocation leaves the object as
    // it was.
    int add_points(T const* x, int longueur) {
        verifie_longueur(longueur);
        if (x != nullptr) {
            std::unique_ptr<T[]> nouveaux = std::make_unique_for_overwrite<T[]>(this->taille_points());
            std::copy_n(x, this->taille_points(), nouveaux.get());
            adopte(std::move(nouveaux));
        }
        return 0;
    }
    int add_points(std::span<T const> x) { return add_points(x.data(), longueur(x)); }

    // Copies the function values f[0 … np − 1]; a null array changes nothing. Returns 0. Where no
    // copy of a T can throw, the values are written in place; otherwise (GMP's rationals
    // allocate) they are copied aside first, so that a failure leaves the old values.
    int add_fpoints(T const* f, int longueur) {
        verifie_longueur(longueur);
        if (f != nullptr) {
            if constexpr (std::is_nothrow_copy_assignable_v<T>) {
                std::copy_n(f, this->taille_points(), fpoints.get());
            } else {
                std::unique_ptr<T[]> nouvelles = std::make_unique<T[]>(this->taille_points());
                std::copy_n(f, this->taille_points(), nouvelles.get());
                fpoints = std::move(nouvelles);
            }
        }
        return 0;
    }
    int add_fpoints(std::span<T const> f) { return add_fpoints(f.data(), longueur(f)); }

    // The basis polynomial L_k(x) = Π_{j≠k} (x − x[j]) / (x[k] − x[j]), of degree np − 1 on
    // [0, 0]: the factors for j = k − 1, k − 2, …, k − (np − 1), taken modulo np, multiplied
    // from left to right, the first factor as the receiver. Each factor is
    // −x[j] / (x[k] − x[j]) + (1 / (x[k] − x[j]))·x. With three points: the factor from
    // (k + 2) mod 3 times the factor from (k + 1) mod 3. One point: L0 = 1. O(np²).
    // The index is checked first, then the abscissae.
    polynome<T, T> lagrange_k(int k) const {
        if (k < 0 || k >= np) {
            fatal(message_indice_point);
        }
        verifie_distinctes();
        if (np == 1) {
            return polynome<T, T>::depuis({detail::un<T>()});
        }
        polynome<T, T> produit = facteur(k, precedent(k, 1));
        for (int i = 2; i < np; ++i) {
            produit = detail::reduit_exact(produit * facteur(k, precedent(k, i)));
        }
        return produit;
    }
    template <std::floating_point F>
    polynome<T, T> lagrange_k(F) const = delete;

    // Becomes the interpolant of the points and returns a copy of itself; the degree and
    // interval stay. The coefficients are made aside, and the copy too, before the object
    // changes: a failed allocation leaves it as it was.
    //
    // GMP's exact fields (mpq_class, complexe<mpq_class>) bring the points to integers over one
    // common denominator and sum the Lagrange form in integers (numbers/gmp.hpp): the same exact
    // coefficients as the sum of the basis polynomials below, in lowest terms, in O(np²)
    // integer operations.
    //
    // Complex fractions, complex doubles (but at four points or more on real abscissae) and
    // doubles at up to three points are the sum
    // ((0 + f0·L0) + f1·L1) + … + f(np−1)·L(np−1), each sum with the newest term on the left;
    // complex fractions are reduced at every factor coefficient, partial product, term and
    // partial sum, so their coefficients come out exact in lowest terms. O(np³).
    //
    // Doubles, all finite, at four points, or at two or three whose abscissae or differences
    // are beyond 2^±250 or whose sum comes out infinite or NaN (where it overflows or
    // underflows), are the least-squares polynomial of degree np − 1 through the points, as
    // polynome::ajuste computes it: backward stable, with the abscissae and values scaled by
    // powers of two. From five points, a constant or a line that meets every
    // value in double-double, or else NumPy's polyfit procedure (the column-scaled SVD
    // truncated at np·ε, then refined once), or that least-squares solve where an estimate of
    // the deviation from the exact interpolant shows it nearer. Complex doubles at four points
    // or more on real abscissae are the same, part by part. O(np³).
    lagrange construct() {
        this->verifie_coefficients();
        verifie_distinctes();
        polynome<T, T> const somme = interpolant();
        lagrange copie(*this);
        for (int j = 0; j < np; ++j) {
            this->set(somme.get(j), j);
            copie.set(somme.get(j), j);
        }
        return copie;
    }

    // The interpolant at x by the second barycentric form,
    // p(x) = Σ w_k·f_k / (x − x_k) / Σ w_k / (x − x_k), both sums over ascending k from zero in
    // the wider type (long double parts), each term's quotient q_k = w_k / (x − x_k) formed
    // once and multiplied by f_k for the numerator; the final quotient is rounded once to T. At
    // an abscissa, x == x_k, the result is f_k exactly. The weights come from add_points, so
    // the cost is O(np) and independent of construct(). x is expected finite.
    T interpole(T x) const requires detail::a_barycentrique<T> {
        this->verifie_coefficients();
        verifie_distinctes();
        return detail::barycentrique(base_points<T>::points.get(), poids.get(), fpoints.get(), this->taille_points(),
                                     x);
    }

    // interpole at each of the points x, every value with the bits of interpole(x[i]). Many
    // points share the threads numerique::fils() allows, in pieces of about 2^15 / np points
    // fixed by the sizes alone. Misuse is that of interpole, checked before any thread starts.
    std::vector<T> interpole(std::span<T const> x) const requires detail::a_barycentrique<T> {
        this->verifie_coefficients();
        verifie_distinctes();
        std::vector<T> valeurs(x.size());
        detail::interpole_lot(base_points<T>::points.get(), poids.get(), fpoints.get(), this->taille_points(),
                              x.data(), x.size(), valeurs.data());
        return valeurs;
    }

    // The interpolant of the points (x[k], f[k]) in one call: lagrange(x.size()), add_points(x),
    // add_fpoints(f), then construct(), so the same bits as those calls and the same misuse (no
    // point, lengths that differ, two equal abscissae).
    static lagrange depuis(std::span<T const> x, std::span<T const> f) {
        lagrange l(x.size());
        l.add_points(x);
        l.add_fpoints(f);
        l.construct();
        return l;
    }
    static lagrange depuis(std::initializer_list<T> x, std::initializer_list<T> f) {
        return depuis(std::span<T const>(x.begin(), x.size()), std::span<T const>(f.begin(), f.size()));
    }

    // The np abscissae and the np values as they were last given (zeros before), as views that
    // live as long as the object and its next add_points or add_fpoints; empty after a move.
    std::span<T const> points() const { return {base_points<T>::points.get(), this->taille_points()}; }
    std::span<T const> valeurs() const { return {fpoints.get(), this->taille_points()}; }

    // The weights of interpole: w_k = 1 / Π_{j≠k} (x_k − x_j), all times the one power of two that
    // brings the largest |w_k| into [1/2, 1), np of them, ready since add_points. Two equal
    // abscissae are fatal, as in interpole.
    std::span<T const> poids_barycentriques() const requires detail::a_barycentrique<T> {
        this->verifie_coefficients();
        verifie_distinctes();
        return {poids.get(), this->taille_points()};
    }

    // The counts, lengths and indices above in any other integral type (std::size_t, long, …),
    // counted as an int: a value beyond the int range is fatal as an overflow. A floating-point
    // one does not compile, where it would be truncated.
    template <entier_compte N>
        requires(!std::same_as<N, int>)
    explicit lagrange(N nombre) : lagrange(compte(nombre)) {}
    template <entier_compte N>
        requires(!std::same_as<N, int>)
    int add_points(T const* x, N longueur) {
        return add_points(x, compte(longueur));
    }
    template <entier_compte N>
        requires(!std::same_as<N, int>)
    int add_fpoints(T const* f, N longueur) {
        return add_fpoints(f, compte(longueur));
    }
    template <entier_compte N>
        requires(!std::same_as<N, int>)
    polynome<T, T> lagrange_k(N k) const {
        return lagrange_k(compte(k));
    }
    template <std::floating_point F>
    int add_points(T const*, F) = delete;
    template <std::floating_point F>
    int add_fpoints(T const*, F) = delete;

    // Exact fields (corps_exact: mpq_class, complexe<mpq_class>): the interpolant at x exactly,
    // Σ f_k·Π_{j≠k} (x − x_j) / Π_{j≠k} (x_k − x_j) over ascending k, each product over
    // ascending j; f_k itself at x = x_k. O(np²), independent of construct().
    T interpole(T x) const requires corps_exact<T> {
        this->verifie_coefficients();
        verifie_distinctes();
        std::size_t const nombre = this->taille_points();
        for (std::size_t k = 0; k < nombre; ++k) {
            if (x == base_points<T>::points[k]) {
                return fpoints[k];
            }
        }
        T somme{};
        for (std::size_t k = 0; k < nombre; ++k) {
            T haut = fpoints[k];
            T bas = detail::un<T>();
            for (std::size_t j = 0; j < nombre; ++j) {
                if (j != k) {
                    haut = haut * (x - base_points<T>::points[j]);
                    bas = bas * (base_points<T>::points[k] - base_points<T>::points[j]);
                }
            }
            somme = somme + haut / bas;
        }
        return somme;
    }

protected:
    // The abscissae are base_points<T>::points, which the accessor points() hides.
    using base_points<T>::np;
    using base_points<T>::fpoints;

    static std::size_t indice(int k) { return static_cast<std::size_t>(k); }

    // A length no int can hold cannot be np either.
    static int longueur(std::span<T const> valeurs) {
        return valeurs.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
                   ? -1
                   : static_cast<int>(valeurs.size());
    }

    void verifie_longueur(int longueur) const {
        if (longueur != np) {
            fatal(message_nombre_points);
        }
    }

    void verifie_distinctes() const {
        if (!distinctes) {
            fatal(message_abscisses_egales);
        }
    }

    // Takes the np abscissae x: whether they are distinct (T's ==, so −0.0 equals 0.0), and
    // their weights, computed into an array of their own before anything of the object changes.
    void adopte(std::unique_ptr<T[]> x) {
        std::size_t const nombre = this->taille_points();
        bool distinctes_x = true;
        for (std::size_t k = 0; k < nombre && distinctes_x; ++k) {
            for (std::size_t j = k + 1; j < nombre && distinctes_x; ++j) {
                distinctes_x = !(x[k] == x[j]);
            }
        }
        std::unique_ptr<T[]> poids_x;
        if constexpr (detail::a_barycentrique<T>) {
            if (distinctes_x) {
                poids_x = std::make_unique_for_overwrite<T[]>(nombre);
                detail::poids_barycentriques(x.get(), nombre, poids_x.get());
            }
        }
        base_points<T>::points = std::move(x);
        if (poids_x) {
            poids = std::move(poids_x);
        }
        distinctes = distinctes_x;
    }

    // The interpolant's coefficients (see construct()).
    polynome<T, T> interpolant() const {
        if constexpr (std::same_as<T, double>) {
            if (finies() && (np >= 4 || !dans_les_bornes())) {
                return par_moindres_carres();
            }
        } else if constexpr (std::same_as<T, complexe<double>>) {
            if (np >= 4 && abscisses_reelles()) {
                return par_parties();
            }
        } else if constexpr (detail::a_interpolant_exact<T>) {
            polynome<T, T> p(np - 1);
            std::vector<T> c(this->taille_points());
            detail::interpolant_exact<T>::calcule(base_points<T>::points.get(), fpoints.get(), np, c.data());
            for (int j = 0; j < np; ++j) {
                p.set(std::move(c[indice(j)]), j);
            }
            return p;
        }
        polynome<T, T> somme(np - 1);
        for (int k = 0; k < np; ++k) {
            polynome<T, T> const terme = detail::reduit_exact(fpoints[indice(k)] * lagrange_k(k));
            somme = detail::reduit_exact(terme + std::move(somme));
        }
        if constexpr (std::same_as<T, double>) {
            for (int j = 0; j < np && finies(); ++j) {
                if (!std::isfinite(somme[j])) {
                    return par_moindres_carres();
                }
            }
        }
        return somme;
    }

    // Whether every abscissa is real (imaginary part ±0) and every part finite.
    bool abscisses_reelles() const requires std::same_as<T, complexe<double>> {
        for (std::size_t k = 0; k < this->taille_points(); ++k) {
            complexe<double> const& x = base_points<T>::points[k];
            complexe<double> const& f = fpoints[k];
            if (x.img() != 0.0 || !std::isfinite(x.reel()) || !std::isfinite(f.reel()) ||
                !std::isfinite(f.img())) {
                return false;
            }
        }
        return true;
    }

    // With real abscissae the complex fit is the fit of the real parts plus i times the fit of
    // the imaginary parts, each by the solve of the doubles.
    polynome<T, T> par_parties() const requires std::same_as<T, complexe<double>> {
        std::vector<double> x(this->taille_points());
        std::vector<double> reelles(this->taille_points());
        std::vector<double> imaginaires(this->taille_points());
        for (std::size_t k = 0; k < this->taille_points(); ++k) {
            x[k] = base_points<T>::points[k].reel();
            reelles[k] = fpoints[k].reel();
            imaginaires[k] = fpoints[k].img();
        }
        std::vector<double> const re = par_moindres_carres(x, reelles);
        std::vector<double> const im = par_moindres_carres(x, imaginaires);
        polynome<T, T> p(np - 1);
        for (int j = 0; j < np; ++j) {
            p.set(complexe<double>(re[indice(j)], im[indice(j)]), j);
        }
        return p;
    }

    // Whether every abscissa and value is finite: infinities and NaNs keep the sum of the basis
    // and IEEE's answer.
    bool finies() const requires std::same_as<T, double> {
        for (std::size_t k = 0; k < this->taille_points(); ++k) {
            if (!std::isfinite(base_points<T>::points[k]) || !std::isfinite(fpoints[k])) {
                return false;
            }
        }
        return true;
    }

    polynome<T, T> par_moindres_carres() const requires std::same_as<T, double> {
        std::span<double const> const x(base_points<T>::points.get(), this->taille_points());
        std::span<double const> const f(fpoints.get(), this->taille_points());
        std::vector<double> const c = par_moindres_carres(x, f);
        return polynome<T, T>::depuis(std::span<double const>(c));
    }

    // The coefficients through finite doubles: up to four points the fit of degree np − 1 itself,
    // as ajuste gives it; from five, the interpolating solve nearest the exact interpolant.
    std::vector<double> par_moindres_carres(std::span<double const> x, std::span<double const> f) const {
        return np <= 4 ? detail::moindres_carres(x, f, np - 1) : detail::interpolant_moindres_carres(x, f);
    }

    // Whether every abscissa and every difference of two is zero or within 2^±250 in magnitude:
    // then no factor of the basis polynomials, nor a product of two, leaves the double range.
    bool dans_les_bornes() const requires std::same_as<T, double> {
        auto const mesure = [](double ecart) {
            double const m = std::abs(ecart);
            return m == 0.0 || (m >= 0x1p-250 && m <= 0x1p250);
        };
        for (std::size_t k = 0; k < this->taille_points(); ++k) {
            if (!mesure(base_points<T>::points[k])) {
                return false;
            }
            for (std::size_t j = k + 1; j < this->taille_points(); ++j) {
                if (!mesure(base_points<T>::points[k] - base_points<T>::points[j])) {
                    return false;
                }
            }
        }
        return true;
    }

    // (k − i) mod np, for 0 ≤ k < np and 0 < i < np, without leaving the int range.
    int precedent(int k, int i) const { return k >= i ? k - i : k - i + np; }

    // (x − x[autre]) / (x[k] − x[autre]) as −x[autre] / (x[k] − x[autre]) + x / (x[k] − x[autre]).
    polynome<T, T> facteur(int k, int autre) const {
        T const& xk = base_points<T>::points[indice(k)];
        T const& xa = base_points<T>::points[indice(autre)];
        T const ecart = detail::reduit_exact(xk - xa);
        polynome<T, T> f(1);
        f.set(detail::reduit_exact(-xa / ecart), 0);
        f.set(detail::reduit_exact(detail::un<T>() / ecart), 1);
        return f;
    }

    // The barycentric weights of the floating forms (see poids_barycentriques), up to one
    // common power of two: none before distinct abscissae are first given, nor for fractions.
    std::unique_ptr<T[]> poids;
    bool distinctes = false;
};

}  // namespace numerique
