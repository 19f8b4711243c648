#pragma once

#include "numerique/config.hpp"

#include <utility>

#include "numerique/interpolation/base_points.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace numerique {

// The frame of an orthogonal polynomial family: a zero polynomial of degree n on [0, 0] with np
// zero abscissae and values and an int parameter. It has no other operation yet.
//
// Misuse is fatal (see fatal.hpp): fewer than one point, a degree below −1.
template <class T>
class orthogonaux : public base_points<T> {
public:
    orthogonaux(int nombre, int degre, int parametre) : base_points<T>(nombre), param(parametre) {
        this->n = polynome<T, T>::verifie_degre(degre);
        this->coef = detail::zeros<T>(polynome<T, T>::taille(this->n));
    }

    orthogonaux(orthogonaux const& source) = default;

    // The source is left with no point, no coefficient and a zero parameter.
    orthogonaux(orthogonaux&& source) noexcept
        : base_points<T>(std::move(source)), param(std::exchange(source.param, 0)) {}

    // Deep; the receiver keeps its value if the copy cannot be allocated.
    orthogonaux& operator=(orthogonaux const& source) {
        if (this != &source) {
            *this = orthogonaux(source);
        }
        return *this;
    }

    orthogonaux& operator=(orthogonaux&& source) noexcept {
        if (this != &source) {
            base_points<T>::operator=(std::move(source));
            param = std::exchange(source.param, 0);
        }
        return *this;
    }

    ~orthogonaux() = default;

protected:
    int param;
};

}  // namespace numerique
