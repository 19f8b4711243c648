#pragma once

#include "numerique/config.hpp"

#include <cmath>
#include <complex>
#include <concepts>
#include <ostream>
#include <type_traits>
#include <utility>

#include "numerique/fatal.hpp"
#include "numerique/numbers/entier.hpp"
#include "numerique/numbers/rationnel.hpp"

namespace numerique {

// A complex number whose parts are of the scalar type T (double, int or rationnel). Every
// operation is T's own, in a fixed order with the receiver's part on the left, so complex
// fractions keep every unreduced factor. With int parts, a result that leaves the int range is
// fatal (see fatal.hpp) instead of overflowing. No operation allocates. A floating-point value
// given as the int scalar of a product does not compile, where it would be truncated.
template <class T>
class complexe {
public:
    // Both parts are T's zero value: 0.0, 0 or 0/1.
    constexpr complexe() = default;
    constexpr complexe(T reel, T imaginaire) : re(std::move(reel)), im(std::move(imaginaire)) {}
    template <class R, class I>
        requires std::same_as<T, int> && (std::floating_point<R> || std::floating_point<I>)
    complexe(R, I) = delete;

    // From and to std::complex of the same floating-point type, part for part, every bit kept
    // (−0.0, infinities and NaNs included). Explicit both ways, so that the library's fixed
    // arithmetic and std::complex's own never mix behind the caller's back.
    constexpr explicit complexe(std::complex<T> const& z)
        requires std::floating_point<T>
        : re(z.real()), im(z.imag()) {}
    constexpr explicit operator std::complex<T>() const
        requires std::floating_point<T>
    {
        return en_std();
    }
    constexpr std::complex<T> en_std() const
        requires std::floating_point<T>
    {
        return {re, im};
    }

    // Assignment to a temporary, such as the copy that an accessor returns, would change
    // nothing: only an lvalue can be assigned.
    constexpr complexe(complexe const&) = default;
    constexpr complexe(complexe&&) = default;
    constexpr complexe& operator=(complexe const&) & = default;
    constexpr complexe& operator=(complexe&&) & = default;
    ~complexe() = default;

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

    // (re·s, im·s), the scalar on the right; with int parts, the int product.
    constexpr complexe operator*(T const& s) const { return {produit(re, s), produit(im, s)}; }

    // (re·k, im·k), an int scalar on the right as it may be on the left: for fractions
    // (n·k)/d, for doubles the product by the exact double k.
    constexpr complexe operator*(int k) const
        requires(!std::same_as<T, int>)
    {
        if constexpr (std::floating_point<T>) {
            return {re * static_cast<T>(k), im * static_cast<T>(k)};
        } else {
            return {re * k, im * k};
        }
    }
    template <std::floating_point F>
        requires(!std::floating_point<T>)
    complexe operator*(F) const = delete;

    // z / w for fractions, by the textbook formula with w = c + di:
    // ((re·c + im·d) / (c·c + d·d), (im·c − re·d) / (c·c + d·d)), nothing reduced; a zero
    // divisor is fatal as a zero denominator.
    // For doubles, Smith's algorithm, which never squares a part and so does not overflow
    // spuriously: when |c| ≥ |d| (equal parts included), with t = d / c and s = c + d·t,
    // ((re + im·t) / s, (im − re·t) / s); otherwise, with t = c / d and s = c·t + d,
    // ((re·t + im) / s, (im·t − re) / s).
    // Int parts have no division.
    constexpr complexe operator/(complexe const& w) const
        requires(!std::same_as<T, int>)
    {
        if constexpr (std::floating_point<T>) {
            if (std::abs(w.re) >= std::abs(w.im)) {
                T const t = w.im / w.re;
                T const s = w.re + w.im * t;
                return {(re + im * t) / s, (im - re * t) / s};
            }
            T const t = w.re / w.im;
            T const s = w.re * t + w.im;
            return {(re * t + im) / s, (im * t - re) / s};
        } else {
            // Checked first: c·c + d·d of a zero with large denominators would overflow before
            // its zero numerator is seen.
            if (w.re == T{} && w.im == T{}) {
                fatal(message_denominateur_nul);
            }
            T const module_carre = w.re * w.re + w.im * w.im;
            return {(re * w.re + im * w.im) / module_carre, (im * w.re - re * w.im) / module_carre};
        }
    }

    // (−re, −im); with ints each part is 0 − part.
    constexpr complexe operator-() const { return {oppose(re), oppose(im)}; }

    // (re, −im): with doubles an imaginary 0.0 becomes −0.0; with ints −im is 0 − im.
    constexpr complexe conjugue() const { return {re, oppose(im)}; }

    // Both parts equal by T's own ==; != is its negation.
    constexpr bool operator==(complexe const& z) const { return re == z.re && im == z.im; }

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

    // (s·re, s·im), the scalar of the part type on the left (for ints, the int product below).
    friend constexpr complexe operator*(T const& s, complexe const& z)
        requires(!std::same_as<T, int>)
    {
        return {s * z.re, s * z.im};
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

    template <std::floating_point F>
        requires(!std::floating_point<T>)
    friend complexe operator*(F, complexe const&) = delete;

private:
    static constexpr T oppose(T const& x) {
        if constexpr (std::is_same_v<T, int>) {
            return entier(-std::int64_t{x});
        } else {
            return -x;
        }
    }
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
