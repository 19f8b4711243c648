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

    // The number of points, fixed at construction; points and fpoints each hold np values, or
    // none after a move.
    int np;
    std::unique_ptr<T[]> points;
    std::unique_ptr<T[]> fpoints;
};

}  // namespace numerique
