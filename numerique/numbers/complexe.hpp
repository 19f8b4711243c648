#pragma once

#include <cmath>
#include <ostream>
#include <type_traits>
#include <utility>

#include "numerique/numbers/entier.hpp"

namespace numerique {

// A complex number whose parts are of the scalar type T (double, int or rationnel). Every
// operation is T's own, in a fixed order with the receiver's part on the left, so complex
// fractions keep every unreduced factor. With int parts, a result that leaves the int range is
// fatal (see fatal.hpp) instead of overflowing. No operation allocates.
template <class T>
class complexe {
public:
    // Both parts are T's zero value: 0.0, 0 or 0/1.
    constexpr complexe() = default;
    constexpr complexe(T reel, T imaginaire) : re(std::move(reel)), im(std::move(imaginaire)) {}

    // Part by part, the receiver's part on the left.
    constexpr complexe operator+(complexe const& z) const {
        return {somme(re, z.re), somme(im, z.im)};
    }
    constexpr complexe operator-(complexe const& z) const {
        return {difference(re, z.re), difference(im, z.im)};
    }
    // (re1·re2 − im1·im2, re1·im2 + im1·re2), the four products in that order.
    constexpr complexe operator*(complexe const& z) const {
        T const p1 = produit(re, z.re);
        T const p2 = produit(im, z.im);
        T const p3 = produit(re, z.im);
        T const p4 = produit(im, z.re);
        return {difference(p1, p2), somme(p3, p4)};
    }

    // (re, −im): with doubles an imaginary 0.0 becomes −0.0; with ints −im is 0 − im.
    constexpr complexe conjugue() const {
        if constexpr (std::is_same_v<T, int>) {
            return {re, difference(0, im)};
        } else {
            return {re, -im};
        }
    }

    // √(re·re + im·im) in double. Where that sum overflows while both parts are finite, the
    // result is std::hypot's, which scales against overflow.
    double module() const {
        double const x = static_cast<double>(re);
        double const y = static_cast<double>(im);
        double const carres = x * x + y * y;
        if (std::isinf(carres) && std::isfinite(x) && std::isfinite(y)) {
            return std::hypot(x, y);
        }
        return std::sqrt(carres);
    }

    constexpr T reel() const { return re; }
    constexpr T img() const { return im; }

    // "(re,im)", as std::complex writes itself.
    friend std::ostream& operator<<(std::ostream& out, complexe const& z) {
        return out << '(' << z.re << ',' << z.im << ')';
    }

    // (k·re, k·im), each product T's own product of an int by a T.
    friend constexpr complexe operator*(int k, complexe const& z) {
        if constexpr (std::is_same_v<T, int>) {
            return {produit(k, z.re), produit(k, z.im)};
        } else if constexpr (std::is_floating_point_v<T>) {
            return {static_cast<T>(k) * z.re, static_cast<T>(k) * z.im};
        } else {
            return {k * z.re, k * z.im};
        }
    }

private:
    static constexpr T somme(T const& x, T const& y) {
        if constexpr (std::is_same_v<T, int>) {
            return entier(static_cast<std::int64_t>(x) + y);
        } else {
            return x + y;
        }
    }
    static constexpr T difference(T const& x, T const& y) {
        if constexpr (std::is_same_v<T, int>) {
            return entier(static_cast<std::int64_t>(x) - y);
        } else {
            return x - y;
        }
    }
    static constexpr T produit(T const& x, T const& y) {
        if constexpr (std::is_same_v<T, int>) {
            return entier(produit_large(x, y));
        } else {
            return x * y;
        }
    }

    T re{};
    T im{};
};

}  // namespace numerique
