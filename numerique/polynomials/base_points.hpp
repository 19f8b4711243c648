#pragma once

#include "numerique/config.hpp"

#include <cstddef>
#include <memory>
#include <utility>

#include "numerique/fatal.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace numerique {

inline constexpr char message_au_moins_un_point[] = ">>> il faut au moins un point";

namespace detail {

inline int verifie_nombre_points(int np) {
    if (np < 1) {
        fatal(message_au_moins_un_point);
    }
    return np;
}

// What a new base_points holds in its np abscissae and values: zeros, or storage left as it
// comes, for a derived class that writes every entry before anything reads it (a Gauss rule of
// 10⁸ points spent a fifth of its time on one thread zero-filling arrays it then overwrote).
enum class contenu_points { zeros, a_ecrire };

}  // namespace detail

// A polynomial that owns np abscissae and np values besides its coefficients: the common part of
// interpolants and orthogonal families. Copies are deep; a moved-from object has no point and no
// coefficient.
template <class T>
class base_points : public polynome<T, T> {
protected:
    // np zero abscissae and values; the coefficients are the derived class's to set.
    explicit base_points(int nombre)
        : np(detail::verifie_nombre_points(nombre)), points(detail::zeros<T>(taille_points())),
          fpoints(detail::zeros<T>(taille_points())) {}

    // np abscissae and values not zero-filled, which the derived class must all write.
    base_points(int nombre, detail::contenu_points contenu)
        : np(detail::verifie_nombre_points(nombre)), points(stockage(contenu)), fpoints(stockage(contenu)) {}

    base_points(base_points const& source)
        : polynome<T, T>(source), np(source.np),
          points(detail::copie(source.points, source.taille_points())),
          fpoints(detail::copie(source.fpoints, source.taille_points())) {}

    base_points(base_points&& source) noexcept
        : polynome<T, T>(std::move(source)), np(std::exchange(source.np, 0)),
          points(std::move(source.points)), fpoints(std::move(source.fpoints)) {}

    // Deep; the receiver keeps its value if the copy cannot be allocated.
    base_points& operator=(base_points const& source) {
        if (this != &source) {
            *this = base_points(source);
        }
        return *this;
    }

    base_points& operator=(base_points&& source) noexcept {
        if (this != &source) {
            polynome<T, T>::operator=(std::move(source));
            np = std::exchange(source.np, 0);
            points = std::move(source.points);
            fpoints = std::move(source.fpoints);
        }
        return *this;
    }

    ~base_points() = default;

    std::size_t taille_points() const { return static_cast<std::size_t>(np); }

private:
    std::unique_ptr<T[]> stockage(detail::contenu_points contenu) const {
        return contenu == detail::contenu_points::zeros ? detail::zeros<T>(taille_points())
                                                        : std::make_unique_for_overwrite<T[]>(taille_points());
    }

protected:

    // The number of points, fixed at construction; points and fpoints each hold np values, or
    // none after a move.
    int np;
    std::unique_ptr<T[]> points;
    std::unique_ptr<T[]> fpoints;
};

}  // namespace numerique
