#pragma once

#include "numerique/config.hpp"

#include <cstddef>
#include <memory>
#include <utility>

#include "numerique/fatal.hpp"
#include "numerique/interpolation/base_points.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace numerique {

inline constexpr char message_nombre_points[] =
    " Le nombre de points dans le tableau et le polynomes doivent correspondre";
inline constexpr char message_trois_points[] =
    " le cas différent de np=3 (degree 2) ne sont pas implémentés";
inline constexpr char message_indice_point[] = ">>> l'indice d'un point doit être 0, 1 ou 2";

// A polynomial that becomes the Lagrange interpolant of np points: give it the abscissae
// (add_points) and the function values (add_fpoints), then call construct(); the object itself
// is then P(x) = f0·L0(x) + f1·L1(x) + f2·L2(x), printed and evaluated as any polynomial. Only
// three points are implemented.
//
// Misuse is fatal (see fatal.hpp): fewer than one point, an array length other than np, and
// lagrange_k or construct() with np other than 3 or an index outside 0 … 2. Equal abscissae
// are not refused: for doubles the interpolant then holds infinities or NaNs.
template <class T>
class lagrange : public base_points<T> {
public:
    // The zero polynomial of degree np − 1 on [0, 0], with np zero abscissae and values.
    explicit lagrange(int nombre) : base_points<T>(nombre) {
        this->n = np - 1;
        this->coef = detail::zeros<T>(this->taille_points());
    }

    // Copies the abscissae x[0 … np − 1]; a null array changes nothing. Returns 0.
    int add_points(T const* x, int longueur) { return copie_valeurs(points.get(), x, longueur); }

    // Copies the function values f[0 … np − 1]; a null array changes nothing. Returns 0.
    int add_fpoints(T const* f, int longueur) { return copie_valeurs(fpoints.get(), f, longueur); }

    // The basis polynomial L_k(x) = (x − x[k2]) / (x[k] − x[k2]) · (x − x[k1]) / (x[k] − x[k1]),
    // with k1 = (k + 1) mod 3 and k2 = (k + 2) mod 3, as the product of those two factors.
    polynome<T, T> lagrange_k(int k) const {
        verifie_trois_points();
        if (k < 0 || k > 2) {
            fatal(message_indice_point);
        }
        polynome<T, T> const gauche = facteur(k, (k + 2) % 3);
        return gauche * facteur(k, (k + 1) % 3);
    }

    // Becomes ((0 + f0·L0) + f1·L1) + f2·L2, each sum with the newest term on the left, and
    // returns a copy of itself. The degree and interval stay.
    lagrange construct() {
        verifie_trois_points();
        polynome<T, T> somme(2);
        for (int k = 0; k < np; ++k) {
            somme = (fpoints[static_cast<std::size_t>(k)] * lagrange_k(k)) + std::move(somme);
        }
        for (int j = 0; j < np; ++j) {
            this->set(somme.get(j), j);
        }
        return *this;
    }

protected:
    using base_points<T>::np;
    using base_points<T>::points;
    using base_points<T>::fpoints;

    int copie_valeurs(T* destination, T const* source, int longueur) {
        if (longueur != np) {
            fatal(message_nombre_points);
        }
        if (source != nullptr) {
            std::copy_n(source, this->taille_points(), destination);
        }
        return 0;
    }

    void verifie_trois_points() const {
        if (np != 3) {
            fatal(message_trois_points);
        }
    }

    // (x − x[autre]) / (x[k] − x[autre]) as −x[autre] / (x[k] − x[autre]) + x / (x[k] − x[autre]).
    polynome<T, T> facteur(int k, int autre) const {
        T const& xk = points[static_cast<std::size_t>(k)];
        T const& xa = points[static_cast<std::size_t>(autre)];
        polynome<T, T> f(1);
        f.set(-xa / (xk - xa), 0);
        f.set(T(1) / (xk - xa), 1);
        return f;
    }
};

}  // namespace numerique
