#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "numerique/interpolation/lagrange.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace numerique {

// The frame of an orthogonal polynomial family: a zero polynomial of degree n on [0, 0] with np
// zero abscissae and values and an int parameter. It has no other operation yet.
//
// Misuse is fatal (see fatal.hpp): fewer than one point, a degree below −1.
template <class T>
class orthogonaux : public polynome<T, T> {
public:
    orthogonaux(int nombre, int degre, int parametre)
        : np(detail::verifie_nombre_points(nombre)), param(parametre) {
        this->n = polynome<T, T>::verifie_degre(degre);
        points = detail::zeros<T>(taille_points());
        fpoints = detail::zeros<T>(taille_points());
        this->coef = detail::zeros<T>(polynome<T, T>::taille(this->n));
    }

    orthogonaux(orthogonaux const& source)
        : polynome<T, T>(source), np(source.np),
          points(detail::copie(source.points, source.taille_points())),
          fpoints(detail::copie(source.fpoints, source.taille_points())), param(source.param) {}

    // The source is left with no point and no coefficient.
    orthogonaux(orthogonaux&& source) noexcept
        : polynome<T, T>(std::move(source)), np(std::exchange(source.np, 0)),
          points(std::move(source.points)), fpoints(std::move(source.fpoints)),
          param(std::exchange(source.param, 0)) {}

    // Deep; the receiver keeps its value if the copy cannot be allocated.
    orthogonaux& operator=(orthogonaux const& source) {
        if (this != &source) {
            *this = orthogonaux(source);
        }
        return *this;
    }

    orthogonaux& operator=(orthogonaux&& source) noexcept {
        if (this != &source) {
            polynome<T, T>::operator=(std::move(source));
            np = std::exchange(source.np, 0);
            points = std::move(source.points);
            fpoints = std::move(source.fpoints);
            param = std::exchange(source.param, 0);
        }
        return *this;
    }

    ~orthogonaux() = default;

protected:
    std::size_t taille_points() const { return static_cast<std::size_t>(np); }

    // points and fpoints each hold np values.
    int np;
    std::unique_ptr<T[]> points;
    std::unique_ptr<T[]> fpoints;
    int param;
};

}  // namespace numerique
