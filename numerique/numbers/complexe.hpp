#pragma once

#include "numerique/config.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <concepts>
#include <limits>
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
    // For doubles, Smith's algorithm, which never squares a part: when |c| ≥ |d| (equal parts
    // included), with t = d / c and s = c + d·t, ((re + im·t) / s, (im − re·t) / s); otherwise,
    // with t = c / d and s = c·t + d, ((re·t + im) / s, (im·t − re) / s). Near the ends of the
    // double range it is made robust as Baudin and Smith do: parts of either operand within a
    // factor 2 of the largest double are halved, and parts below 2^−969 are scaled up by 2^105,
    // the quotient scaled back at the end by the same exact powers of two; where t underflows
    // to 0 the dropped term is kept as d·(im / c) (or its mirror), and where only im·t does, the
    // quotient is re / s + (im / s)·t. Everywhere else the bits are Smith's.
    // Int parts have no division.
    constexpr complexe operator/(complexe const& w) const
        requires(!std::same_as<T, int>)
    {
        if constexpr (std::floating_point<T>) {
            return divise_robuste(*this, w);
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
    // result is std::hypot's, which scales against overflow. Where the larger part is below
    // 2^−500, its square would lose digits or vanish in the subnormal range: both parts are
    // first scaled by the exact 2^600 and the root by 2^−600, which gives the unscaled bits
    // wherever the squares are normal. An infinite part gives +∞, a NaN beside it included.
    double module() const {
        double const x = static_cast<double>(re);
        double const y = static_cast<double>(im);
        if (std::isinf(x) || std::isinf(y)) {
            return std::numeric_limits<double>::infinity();
        }
        double const plus_grande = std::max(std::abs(x), std::abs(y));
        if (plus_grande < 0x1p-500 && plus_grande > 0) {
            double const xs = x * 0x1p600;
            double const ys = y * 0x1p600;
            return std::sqrt(xs * xs + ys * ys) * 0x1p-600;
        }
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
    // x / y for doubles as described at operator/. The scaling only happens where a part is
    // within a factor 2 of overflow or below 2^−969, so ordinary operands take Smith's path
    // unscaled.
    static complexe divise_robuste(complexe x, complexe y)
        requires std::floating_point<T>
    {
        constexpr T grand = std::numeric_limits<T>::max() / 2;
        constexpr T petit = std::numeric_limits<T>::min() * 2 / std::numeric_limits<T>::epsilon();
        constexpr T facteur = 2 / (std::numeric_limits<T>::epsilon() * std::numeric_limits<T>::epsilon());
        T echelle = 1;
        T const ab = std::max(std::abs(x.re), std::abs(x.im));
        T const cd = std::max(std::abs(y.re), std::abs(y.im));
        if (ab >= grand) {
            x = {x.re / 2, x.im / 2};
            echelle = echelle * 2;
        }
        if (cd >= grand) {
            y = {y.re / 2, y.im / 2};
            echelle = echelle / 2;
        }
        if (ab <= petit) {
            x = {x.re * facteur, x.im * facteur};
            echelle = echelle / facteur;
        }
        if (cd <= petit) {
            y = {y.re * facteur, y.im * facteur};
            echelle = echelle * facteur;
        }
        complexe const q = std::abs(y.re) >= std::abs(y.im) ? smith(x.re, x.im, y.re, y.im)
                                                            : smith_miroir(x.re, x.im, y.re, y.im);
        if (echelle == 1) {
            return q;
        }
        return {q.re * echelle, q.im * echelle};
    }

    // (a + bi) / (c + di) with |c| ≥ |d|: t = d / c, s = c + d·t.
    static complexe smith(T a, T b, T c, T d) {
        T const t = d / c;
        T const s = c + d * t;
        return {terme(a, b, t, s, c, d), terme(b, -a, t, s, c, d)};
    }

    // (a + bi) / (c + di) with |c| < |d|: t = c / d, s = c·t + d, the parts (b + a·t) / s and
    // (−a + b·t) / s, which are Smith's (a·t + b) / s and (b·t − a) / s to the bit.
    static complexe smith_miroir(T a, T b, T c, T d) {
        T const t = c / d;
        T const s = c * t + d;
        return {terme(b, a, t, s, d, c), terme(-a, b, t, s, d, c)};
    }

    // (p + q·t) / s where t = d / c; see operator/ for the two underflow cases. Where t
    // underflows, |d| < 2^−1074·|c| and so |c| > 1: q / c cannot overflow.
    static T terme(T p, T q, T t, T s, T c, T d) {
        if (t == 0 && d != 0) {
            return (p + d * (q / c)) / s;
        }
        T const qt = q * t;
        if (qt == 0 && t != 0 && q != 0) {
            return p / s + (q / s) * t;
        }
        return (p + qt) / s;
    }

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
