#pragma once

#include "numerique/config.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "numerique/fatal.hpp"
#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/entier.hpp"
#include "numerique/numbers/exact.hpp"
#include "numerique/numbers/rationnel.hpp"
#include "numerique/polynomials/ajustement.hpp"
#include "numerique/polynomials/detail/arithmetique.hpp"
#include "numerique/polynomials/division.hpp"
#include "numerique/polynomials/racines.hpp"

namespace numerique {

inline constexpr char message_degre[] = ">>> un degré ne peut être inférieur à -1";
inline constexpr char message_indice[] = ">>> indice hors du polynome";
inline constexpr char message_sans_coefficients[] = ">>> polynome sans coefficients";

template <class T, class U>
class polynome;

namespace detail {

// 1.0 / (i + 1.0), the factor of coefficient i in a primitive.
inline double inverse_rang(int i) {
    return 1.0 / (static_cast<double>(i) + 1.0);
}

// Coefficient i of a polynomial scaled by the exact 1/(i + 1), as its primitive needs. Doubles
// are multiplied by the reciprocal; fractions p/q become p/(q·(i + 1)). Int parts cannot hold
// the factor, so complex ints have no primitive.
inline double terme_primitive(double c, int i) {
    return inverse_rang(i) * c;
}
inline complexe<double> terme_primitive(complexe<double> const& c, int i) {
    double const f = inverse_rang(i);
    return {f * c.reel(), f * c.img()};
}
inline complexe<rationnel> terme_primitive(complexe<rationnel> const& c, int i) {
    rationnel const rang(i + 1, 1);
    return {c.reel() / rang, c.img() / rang};
}
// Exact fields (corps_exact): c/(i + 1), in lowest terms; complex ones part by part.
template <class S>
    requires corps_exact<S> && (!est_complexe<S>)
S terme_primitive(S const& c, int i) {
    return c / S(i + 1);
}
template <class S>
    requires corps_exact<S>
complexe<S> terme_primitive(complexe<S> const& c, int i) {
    S const rang(i + 1);
    return {c.reel() / rang, c.img() / rang};
}

template <class T>
concept a_primitive = requires(T const& c) {
    terme_primitive(c, 0);
};

// Polynomials and the classes derived from them (interpolants, families).
template <class T, class U>
void vers_polynome(polynome<T, U> const&);
template <class V>
concept est_polynome = requires(V const& v) { vers_polynome(v); };

// Converts from any value but a polynomial, so that a braced list of elements of any types
// reaches the one constructor of polynome that takes braces, and is refused there, while a
// polynomial alone in braces is still a copy.
struct element_quelconque {
    template <class V>
        requires(!est_polynome<V>)
    constexpr element_quelconque(V const&) noexcept {}
};

template <class>
inline constexpr bool toujours_faux = false;

int testu_d1(polynome<double, double>& receveur);
int testu_i1(polynome<double, double>& receveur);
int testu_c1(polynome<complexe<rationnel>, complexe<rationnel>>& receveur);

}  // namespace detail

inline constexpr char message_puissance_negative[] = ">>> une puissance ne peut être négative";
inline constexpr char message_ordre_negatif[] = ">>> un ordre de dérivation ne peut être négatif";
inline constexpr char message_tolerance_negative[] = ">>> une tolérance ne peut être négative";


// The polynomial coef[0] + coef[1]·x + … + coef[n]·xⁿ with coefficients of type T, and the
// interval [a, b] (bounds of type U) over which integral(), the inner product and norm2() are
// taken. Coefficient types: double, complexe<double>, complexe<int>, complexe<rationnel>, with
// U = T; and the exact fields of numerique/numbers/gmp.hpp, mpq_class and complexe<mpq_class>.
//
// A value type: it owns its array, copies are deep, and every operation but construction,
// assignment and set() returns a new object and leaves its operands unchanged. Each result
// follows one fixed order of T's operations, so doubles are reproducible to the bit and
// fractions to the numerator. No operation but tronque() lowers the degree: zero leading
// coefficients stay.
//
// Degrees, indices, orders and powers are taken in any integral type (std::size_t, long, …) and
// counted as an int: a value beyond the int range is fatal as an overflow. A floating-point one
// does not compile: it would be truncated without a word.
//
// Misuse is fatal (see fatal.hpp): a degree below −1, an index outside 0 … n, and reading the
// coefficients of a polynomial that has none (a default-constructed one).
template <class T, class U = T>
class polynome {
    // std::complex would half work (evaluation, not the integral) with an arithmetic of its own,
    // which no result of the library is fixed to.
    static_assert(!detail::est_std_complex<T> && !detail::est_std_complex<U>,
                  "std::complex is not a coefficient type of polynome: use complexe<double>, which "
                  "converts from and to std::complex<double> (complexe<double>(z), z.en_std())");

public:
    // Degree 0, interval [0, 0] and no coefficient array: it can only be copied, assigned and
    // destroyed until something is assigned to it.
    polynome() = default;

    // n + 1 zero coefficients on [0, 0]. A degree of −1 gives an empty array.
    template <entier_compte N>
    explicit polynome(N degre) : polynome(degre, U{}, U{}) {}

    // n + 1 zero coefficients on [debut, fin].
    template <entier_compte N>
    polynome(N degre, U debut, U fin)
        : n(verifie_degre(compte(degre))),
          a(std::move(debut)),
          b(std::move(fin)),
          coef(detail::zeros<T>(taille(n))) {}

    // Braces never make a polynomial: polynome<double>{1, 2, 3} would otherwise be read as the
    // degree 1 on [2, 3], not as the coefficients 1, 2, 3, and polynome<double>{2} would change
    // meaning if coefficients were ever read from braces. Every braced list with elements stops
    // here; empty braces are the default polynomial, and one polynomial in braces a copy.
    polynome(std::initializer_list<detail::element_quelconque>) {
        static_assert(detail::toujours_faux<T>,
                      "braces do not make a polynome: write polynome::depuis({c0, c1, …}) for the "
                      "coefficients c0 + c1·x + …, and parentheses, polynome(n) or polynome(n, a, b), "
                      "for a degree and an interval");
    }

    // c0 + c1·x + … + cn·xⁿ from the coefficients in ascending order, on [debut, fin]; an empty
    // list gives degree −1. Linear.
    static polynome depuis(std::initializer_list<T> coefficients, U debut = U{}, U fin = U{}) {
        return depuis(std::span<T const>(coefficients.begin(), coefficients.size()), std::move(debut),
                      std::move(fin));
    }
    static polynome depuis(std::span<T const> coefficients, U debut = U{}, U fin = U{}) {
        polynome p(verifie_degre(static_cast<std::int64_t>(coefficients.size()) - 1), std::move(debut),
                   std::move(fin));
        std::copy(coefficients.begin(), coefficients.end(), p.coef.get());
        return p;
    }

    // Deep: the copy owns an array of its own, interval included. Linear.
    polynome(polynome const& p) : n(p.n), a(p.a), b(p.b), coef(detail::copie(p.coef, taille(p.n))) {}

    // The source is left as a default-constructed polynomial.
    polynome(polynome&& p) noexcept
        : n(std::exchange(p.n, 0)),
          a(std::exchange(p.a, U{})),
          b(std::exchange(p.b, U{})),
          coef(std::move(p.coef)) {}

    // The copy is made before anything is released: if it cannot be allocated, the receiver
    // keeps its value.
    polynome& operator=(polynome const& p) {
        if (this != &p) {
            *this = polynome(p);
        }
        return *this;
    }

    polynome& operator=(polynome&& p) noexcept {
        if (this != &p) {
            n = std::exchange(p.n, 0);
            a = std::exchange(p.a, U{});
            b = std::exchange(p.b, U{});
            coef = std::move(p.coef);
        }
        return *this;
    }

    ~polynome() = default;

    // coef[i] = valeur, for i in 0 … n.
    template <entier_compte N>
    void set(T valeur, N i) {
        coef[indice(compte(i))] = std::move(valeur);
    }

    // A copy of coef[i], for i in 0 … n. Assigning to the copy would change nothing, and does
    // not compile for any coefficient type.
    template <entier_compte N>
    T get(N i) const {
        return coef[indice(compte(i))];
    }
    template <entier_compte N>
    T operator[](N i) const {
        return coef[indice(compte(i))];
    }

    // The degree n (≥ −1) and the interval [debut(), fin()].
    int degre() const { return n; }
    U debut() const { return a; }
    U fin() const { return b; }

    // A copy on [debut, fin]: (2.0 * p).sur(0.0, 1.0).integral() integrates over [0, 1].
    polynome sur(U debut, U fin) const {
        polynome p(*this);
        p.a = std::move(debut);
        p.b = std::move(fin);
        return p;
    }

    // The coefficients at degree m, on [0, 0]: zeros are appended when m > n. When m < n the
    // line "convertion not possible" is written and the first m + 1 coefficients are kept.
    template <entier_compte N>
    polynome convert(N degre) const {
        verifie_coefficients();
        int const m = compte(degre);
        if (m < n) {
            std::cout << "convertion not possible" << std::endl;
        }
        polynome result(m);
        std::copy_n(coef.get(), taille(std::min(m, n)), result.coef.get());
        return result;
    }

    // Degree max(n, r.n), on the receiver's interval: coefficient i is this[i] + r[i], the
    // shorter operand read as zeros beyond its degree. Linear; a temporary right operand of the
    // larger degree lends its array to the result.
    polynome operator+(polynome r) const {
        verifie_coefficients();
        r.verifie_coefficients();
        T const zero{};
        if (r.n >= n) {
            for (int i = 0; i <= r.n; ++i) {
                r.coef.get()[i] = (i <= n ? coef.get()[i] : zero) + r.coef.get()[i];
            }
            r.a = a;
            r.b = b;
            return r;
        }
        polynome s(n, a, b);
        for (int i = 0; i <= n; ++i) {
            s.coef.get()[i] = coef.get()[i] + (i <= r.n ? r.coef.get()[i] : zero);
        }
        return s;
    }

    // Degree max(n, r.n), on the receiver's interval: coefficient i is this[i] − r[i], the
    // shorter operand read as zeros beyond its degree, as in the sum. Linear.
    polynome operator-(polynome r) const {
        verifie_coefficients();
        r.verifie_coefficients();
        T const zero{};
        if (r.n >= n) {
            for (int i = 0; i <= r.n; ++i) {
                r.coef.get()[i] = (i <= n ? coef.get()[i] : zero) - r.coef.get()[i];
            }
            r.a = a;
            r.b = b;
            return r;
        }
        polynome s(n, a, b);
        for (int i = 0; i <= n; ++i) {
            s.coef.get()[i] = coef.get()[i] - (i <= r.n ? r.coef.get()[i] : zero);
        }
        return s;
    }

    // Each coefficient negated by T's own unary minus (for doubles, the sign bit flips), on the
    // same interval. Linear.
    polynome operator-() const {
        polynome p(*this);
        p.verifie_coefficients();
        for (int i = 0; i <= n; ++i) {
            p.coef.get()[i] = -p.coef.get()[i];
        }
        return p;
    }

    // Degree n + r.n, on the receiver's interval, by the schoolbook method: coefficient i sums
    // this[j]·r[i − j] for j = 0 … i from the zero value. Quadratic. An operand of degree −1
    // gives degree −1. Doubles and complex doubles leave out the products with a coefficient
    // beyond either degree (the same bits when every coefficient is finite, the true product
    // when one is infinite or NaN); finite doubles take the processor's vector kernels.
    // Fractions and complex ints form every product, since their denominators depend on it.
    // Exact fields with a faster way (detail::produit_exact) take it: the same values.
    polynome operator*(polynome r) const {
        verifie_coefficients();
        r.verifie_coefficients();
        if (n == -1 || r.n == -1) {
            return polynome(-1, a, b);
        }
        polynome p(verifie_degre(std::int64_t{n} + r.n), a, b);
        if constexpr (std::is_same_v<T, double>) {
            detail::produit_doubles(coef.get(), n, r.coef.get(), r.n, p.coef.get());
        } else if constexpr (std::is_same_v<T, complexe<double>>) {
            detail::produit_complexes(coef.get(), n, r.coef.get(), r.n, p.coef.get());
        } else if constexpr (detail::a_produit_exact<T>) {
            detail::produit_exact<T>::calcule(coef.get(), n, r.coef.get(), r.n, p.coef.get());
        } else {
            detail::produit_complet(coef.get(), n, r.coef.get(), r.n, p.coef.get());
        }
        return p;
    }

    // p·s, coefficient by coefficient with the scalar on the right, on p's own interval.
    polynome operator*(T const& s) const {
        polynome p(*this);
        p.verifie_coefficients();
        for (int i = 0; i <= n; ++i) {
            p.coef.get()[i] = p.coef.get()[i] * s;
        }
        return p;
    }

    // p + s and p − s: the scalar added to or subtracted from the constant term, c0 + s and
    // c0 − s, every other coefficient kept as it is (a −0.0 included, to which the sum with a
    // constant polynomial would add +0.0). Degree max(n, 0) on p's interval; a polynomial of
    // degree −1 gives the constant zero value + s (or − s). Linear.
    polynome operator+(T const& s) const {
        return avec_constante([&s](T const& c) { return c + s; });
    }
    polynome operator-(T const& s) const {
        return avec_constante([&s](T const& c) { return c - s; });
    }

    // s + p adds s on the left of the constant term, s + c0; s − p is −p with s added to its
    // constant term, s + (−c0). As above otherwise.
    friend polynome operator+(T const& s, polynome const& p) {
        return p.avec_constante([&s](T const& c) { return s + c; });
    }
    friend polynome operator-(T const& s, polynome const& p) {
        return (-p).avec_constante([&s](T const& c) { return s + c; });
    }

    // The same bits as the spelled-out p = p + r, p = p − r, p = p·r, p = p·s, p = p + s and
    // p = p − s.
    polynome& operator+=(polynome const& r) { return *this = *this + r; }
    polynome& operator-=(polynome const& r) { return *this = *this - r; }
    polynome& operator*=(polynome const& r) { return *this = *this * r; }
    polynome& operator*=(T const& s) { return *this = *this * s; }
    polynome& operator+=(T const& s) { return *this = *this + s; }
    polynome& operator-=(T const& s) { return *this = *this - s; }

    // Same degree, same interval and every coefficient equal by T's own == (so a NaN
    // coefficient is never equal, and 1/2 equals 2/4); != is its negation. Linear.
    bool operator==(polynome const& r) const {
        verifie_coefficients();
        r.verifie_coefficients();
        return n == r.n && a == r.a && b == r.b &&
               std::equal(coef.get(), coef.get() + taille(n), r.coef.get());
    }

    // s·p, coefficient by coefficient with the scalar on the left, on [0, 0].
    friend polynome operator*(T const& s, polynome p) {
        p.verifie_coefficients();
        for (int i = 0; i <= p.n; ++i) {
            p.coef.get()[i] = s * p.coef.get()[i];
        }
        p.a = U{};
        p.b = U{};
        return p;
    }

    // The sum of the terms coef[i]·xⁱ in ascending order, starting from the zero value, each
    // power the previous one times x: not Horner's scheme, whose rounding differs. Linear. A
    // polynomial of degree −1 is the zero value. Doubles at x = ±∞ give the limit instead of the
    // sum's ∞ − ∞: the highest non-zero term's sign times ∞, the constant when no higher
    // coefficient is non-zero, +0.0 when every coefficient is zero (with infinite coefficients,
    // the terms' limits summed in ascending order); at NaN they give NaN, whatever the degree.
    U operator()(U x) const {
        verifie_coefficients();
        return detail::valeur(coef.get(), n, x);
    }

    // y[k] = (*this)(x[k]) for every k, each value the same bits (limits at ±∞ and NaN
    // included). Doubles are evaluated at several points at once by the processor's vector
    // kernels. Linear in n times the number of points. Arrays of different sizes are fatal.
    void evalue(std::span<U const> x, std::span<U> y) const {
        verifie_coefficients();
        if (x.size() != y.size()) {
            fatal(message_tailles);
        }
        if constexpr (std::is_same_v<T, double> && std::is_same_v<U, double>) {
            detail::evalue_doubles(coef.get(), n, x.data(), y.data(), x.size());
        } else {
            std::transform(x.begin(), x.end(), y.begin(),
                           [this](U const& v) { return detail::valeur(coef.get(), n, v); });
        }
    }

    // The values at the points x, in a new array.
    std::vector<U> evalue(std::span<U const> x) const {
        std::vector<U> y(x.size());
        evalue(x, std::span<U>(y));
        return y;
    }

    // "(c0)x^0 + (c1)x^1 + …", each coefficient with the stream's own settings: no zero term
    // left out, no line end. Degree −1 writes nothing.
    friend std::ostream& operator<<(std::ostream& out, polynome const& p) {
        p.verifie_coefficients();
        for (int i = 0; i <= p.n; ++i) {
            out << '(' << p.coef.get()[i] << ")x^" << i;
            if (i != p.n) {
                out << " + ";
            }
        }
        return out;
    }

    // Degree n − 1 on [0, 0]: coefficient i − 1 is the int i times coef[i]. A polynomial of
    // degree −1 gives degree −1. Linear.
    polynome derivative() const {
        verifie_coefficients();
        if (n == -1) {
            return polynome(-1);
        }
        polynome r(n - 1);
        for (int i = 1; i <= n; ++i) {
            r.coef.get()[i - 1] = i * coef.get()[i];
        }
        return r;
    }

    // derivative() applied m times, so the same bits: on [0, 0] once m ≥ 1, the receiver itself
    // (its interval included) for m = 0. Once the degree reaches −1 it stays there, so an order
    // beyond the degree costs no more than the degree. A negative order is fatal.
    template <entier_compte N>
    polynome derivative(N ordre) const {
        verifie_coefficients();
        int const m = non_negatif(ordre, message_ordre_negatif);
        if (m == 0) {
            return *this;
        }
        polynome r = derivative();
        for (int i = 1; i < m && r.n >= 0; ++i) {
            r = r.derivative();
        }
        return r;
    }

    // Degree n + 1 on [0, 0], constant coefficient zero: coefficient i + 1 is coef[i] times the
    // exact 1/(i + 1) (doubles: times the double 1.0 / (i + 1.0)). Linear. Not for complexe<int>.
    polynome primitive() const requires detail::a_primitive<T> {
        verifie_coefficients();
        polynome r(verifie_degre(std::int64_t{n} + 1));
        for (int i = 0; i <= n; ++i) {
            r.coef.get()[i + 1] = detail::terme_primitive(coef.get()[i], i);
        }
        r.coef.get()[0] = T{};
        return r;
    }

    // The primitive plus a constant: primitive() + constante, so its constant coefficient is the
    // zero value plus constante, on [0, 0].
    polynome primitive(T const& constante) const requires detail::a_primitive<T> {
        return primitive() + constante;
    }

    // The primitive at b minus the primitive at a, over this polynomial's own interval. Linear.
    U integral() const requires detail::a_primitive<T> {
        polynome const p = primitive();
        U const haut = p(b);
        U const bas = p(a);
        return haut - bas;
    }

    // Real coefficients: an exact copy, interval included. Complex coefficients have forms of
    // their own (complex exact fields this one): each coefficient conjugated, (re, −im), on
    // [0, 0].
    polynome conjugue() const {
        if constexpr (detail::est_complexe<T>) {
            static_assert(corps_exact<T>, "complex coefficients need a conjugate of their own");
            return terme_a_terme([](T const& c) { return c.conjugue(); });
        } else {
            return *this;
        }
    }

    // The integral over this polynomial's interval of this times the conjugate of q; q's
    // interval plays no part. An operand of degree −1 gives the zero value. Quadratic. Not for
    // complexe<int>, which has no primitive.
    U operator,(polynome q) const {
        static_assert(detail::a_primitive<T>,
                      "complex ints have no primitive, hence no integral, inner product or norm");
        verifie_coefficients();
        q.verifie_coefficients();
        if (n == -1 || q.n == -1) {
            return U{};
        }
        polynome const produit = *this * q.conjugue();
        return produit.integral();
    }

    // The inner product with itself, with no square root taken: a double for doubles, the exact
    // value for exact fields (mpq_class). Complex coefficients: the modulus of that complex inner
    // product as a double, since over an interval with b < a it is not a positive real (from its
    // parts converted to double; for exact fields the double nearest to the exact modulus).
    // Quadratic.
    auto norm2() const {
        if constexpr (detail::est_complexe<T>) {
            return operator,(*this).module();
        } else {
            return operator,(*this);
        }
    }

    // A copy without its zero leading coefficients (zero by T's ==, so by value for fractions),
    // on the same interval: the one operation that lowers a degree. When every coefficient is
    // zero, the zero value of degree 0; degree −1 stays −1. Linear.
    polynome tronque() const {
        return tronque_si([](T const& c) { return c == T{}; });
    }

    // The same, a leading coefficient going when its magnitude (|c|, the modulus for complex
    // doubles) is at most tolerance. A negative tolerance is fatal.
    polynome tronque(double tolerance) const requires detail::en_double<T> {
        if (tolerance < 0) {
            fatal(message_tolerance_negative);
        }
        return tronque_si([tolerance](T const& c) { return detail::grandeur(c) <= tolerance; });
    }

    // Euclidean division by q's trimmed form, of degree m and leading coefficient q_m ≠ 0. With
    // r the receiver's coefficients, for k from n − m down to 0: quotient[k] = r[k + m] / q_m,
    // then r[k + j] = r[k + j] − quotient[k]·q[j] for j = 0 … m − 1 in ascending order, and
    // r[k + m] becomes the zero value; the remainder is r[0 … m − 1], or the zero value of
    // degree 0 when m = 0. When n < m, the quotient is the zero value of degree 0 and the
    // remainder the receiver itself. Both on the receiver's interval. Complex fractions reduce
    // (reduit()) every quotient coefficient and every updated remainder coefficient, so
    // p == q·quotient + reste holds by value; doubles within rounding. Complex ints have no
    // division. A divisor whose coefficients are all zero is fatal. Cost (n − m + 1)·m.
    division_euclidienne<T, U> divise(polynome const& q) const requires detail::a_division<T> {
        verifie_coefficients();
        int const m = q.dernier_non_nul();
        if (m < 0) {
            fatal(message_division_nulle);
        }
        if (n < m) {
            return {polynome(0, a, b), *this};
        }
        polynome quotient(n - m, a, b);
        polynome reste(*this);
        detail::division_longue(reste.coef.get(), n, q.coef.get(), m, quotient.coef.get());
        return {std::move(quotient), reste.premiers(std::max(m - 1, 0))};
    }

    // The quotient and the remainder of divise(q).
    polynome operator/(polynome const& q) const requires detail::a_division<T> {
        return std::move(divise(q).quotient);
    }
    polynome operator%(polynome const& q) const requires detail::a_division<T> {
        return std::move(divise(q).reste);
    }

    // pᵏ as p·p·…·p from the left (k − 1 products), so the same bits as the written-out
    // product; k = 0 gives the constant one on the receiver's interval. A negative k is fatal, and
    // so, before any product, is a result whose degree n·k is beyond the largest.
    template <entier_compte N>
    polynome puissance(N exposant) const {
        verifie_coefficients();
        int const k = non_negatif(exposant, message_puissance_negative);
        if (k == 0) {
            return constante(detail::un<T>(), a, b);
        }
        // The result's degree is known before the first product: refused now, not after hours.
        verifie_degre(std::max(std::int64_t{n} * k, std::int64_t{-1}));
        polynome r(*this);
        for (int i = 1; i < k; ++i) {
            r = r * *this;
        }
        return r;
    }

    // p(q(x)) in the order of the evaluation, with polynomials for values: S is the zero value
    // of degree 0, then S = S + c0 (as a constant), then for i = 1 … n, S = S + cᵢ·Qᵢ with the
    // scalar on the left, where Q₁ = q and Qᵢ = Qᵢ₋₁·q. On the receiver's interval. Degree n·deg q
    // (0 when n ≤ 0), refused before any product when beyond the largest; about n²·(deg q)²/2
    // products.
    polynome compose(polynome const& q) const {
        verifie_coefficients();
        q.verifie_coefficients();
        if (n < 0) {
            return polynome(0, a, b);
        }
        verifie_degre(std::max(std::int64_t{n} * q.n, std::int64_t{-1}));
        polynome somme = constante(T{} + coef.get()[0], a, b);
        polynome puissance_q(q);
        for (int i = 1; i <= n; ++i) {
            if (i > 1) {
                puissance_q = puissance_q * q;
            }
            somme = somme + coef.get()[i] * puissance_q;
        }
        return somme;
    }

    // Every complex root of the trimmed polynomial, with multiplicity, sorted by real part then
    // imaginary part; a non-zero constant has none. Zero low-order coefficients give exact zero
    // roots; the others come from the Aberth–Ehrlich iteration (Newton's step deflated by the
    // other approximations), run first with p evaluated in double, then, as the polish, with p
    // evaluated in double-double arithmetic, which brings each root to the accuracy of the exact
    // roots of the given coefficients. With real coefficients, a real root has an imaginary part
    // of exactly +0.0 and the others come in exactly conjugate pairs. Each root r meets
    // |p(r)| ≤ 8·n·ε·Σ|cᵢ|·|r|ⁱ (ε = 2^-53), whatever the coefficients' exponents, wherever the
    // roots are doubles (one beyond the range comes back as its overflow or underflow); a cluster
    // of m roots comes back as m roots near it. About n² operations per sweep, a few dozen
    // sweeps. An infinite or NaN coefficient gives n roots whose parts are NaN. The zero
    // polynomial is fatal.
    std::vector<complexe<double>> racines() const requires detail::en_double<T> {
        int const m = dernier_non_nul();
        if (m < 0) {
            fatal(message_racines_nul);
        }
        return detail::racines(coef.get(), m);
    }

    // The monic (x − r₁)(x − r₂)…(x − rₖ) on [debut, fin]: from the constant one, multiplied on
    // the right by each x − rᵢ (coefficients −rᵢ and one) in the order given. Complex fractions
    // reduce each product's coefficients, so the result is monic by value. About k² operations.
    static polynome depuis_racines(std::span<T const> racines, U debut = U{}, U fin = U{}) {
        verifie_degre(static_cast<std::int64_t>(std::min<std::size_t>(racines.size(), std::size_t{1} << 40)));
        polynome p = constante(detail::un<T>(), std::move(debut), std::move(fin));
        for (T const& r : racines) {
            polynome facteur(1);
            facteur.coef.get()[0] = -r;
            facteur.coef.get()[1] = detail::un<T>();
            p = detail::reduit_exact(p * facteur);
        }
        return p;
    }

    // The polynomial of degree degre, on [debut, fin], that minimises Σ (p(xᵢ) − yᵢ)²: the
    // Householder QR factorisation of the Vandermonde matrix, each column first scaled by a power
    // of two, then back substitution. Backward stable: on spread abscissae the coefficients
    // are as accurate as the problem's conditioning allows. Cost about 2·m·(degre + 1)² for m
    // points. With weights (NumPy's w=), Σ (wᵢ·(p(xᵢ) − yᵢ))²: each row of the matrix and each
    // value times its weight, so a point of weight 0 takes no part and the weights' common scale
    // none either; no weights is the unweighted fit to the bit. Misuse is fatal: arrays of
    // different lengths (weights included, when given), a negative degree, fewer than degre + 1
    // distinct abscissae of non-zero weight.
    template <entier_compte N>
    static polynome ajuste(std::span<double const> x, std::span<double const> y, N degre, double debut = 0,
                           double fin = 0, std::span<double const> poids = {})
        requires std::same_as<T, double> && std::same_as<U, double>
    {
        std::vector<double> const c = detail::moindres_carres(x, y, compte(degre), poids);
        return depuis(std::span<double const>(c), debut, fin);
    }

    // Self-tests on fixed data: each overwrites the receiver and returns 0 when every check
    // holds, 1 otherwise.
    int testu_d1() requires std::same_as<T, double> && std::same_as<U, double> {
        return detail::testu_d1(*this);
    }
    int testu_i1() requires std::same_as<T, double> && std::same_as<U, double> {
        return detail::testu_i1(*this);
    }
    int testu_c1() requires std::same_as<T, complexe<rationnel>> && std::same_as<U, complexe<rationnel>> {
        return detail::testu_c1(*this);
    }

protected:
    // The largest degree is INT_MAX − 1, so that every loop over the coefficients, i ≤ n, ends
    // before its int counter could overflow.
    static int verifie_degre(std::int64_t degre) {
        if (degre < -1) {
            fatal(message_degre);
        }
        if (degre > std::int64_t{std::numeric_limits<int>::max()} - 1) {
            fatal(message_depassement);
        }
        return static_cast<int>(degre);
    }

    // A power or an order as an int, fatal with message when it is negative.
    template <entier_compte N>
    static int non_negatif(N k, char const* message) {
        int const m = compte(k);
        if (m < 0) {
            fatal(message);
        }
        return m;
    }

    // The length of the array of a polynomial of degree n ≥ −1.
    static std::size_t taille(int degre) { return static_cast<std::size_t>(std::int64_t{degre} + 1); }

    void verifie_coefficients() const {
        if (!coef) {
            fatal(message_sans_coefficients);
        }
    }

    std::size_t indice(int i) const {
        verifie_coefficients();
        if (i < 0 || i > n) {
            fatal(message_indice);
        }
        return static_cast<std::size_t>(i);
    }

    // Each coefficient through f, on [0, 0].
    template <class F>
    polynome terme_a_terme(F f) const {
        verifie_coefficients();
        polynome r(n);
        for (int i = 0; i <= n; ++i) {
            r.coef.get()[i] = f(coef.get()[i]);
        }
        return r;
    }

    // The index of the last coefficient that is not the zero value (by T's ==), −1 when there is
    // none: the degree of the trimmed form, or of nothing at all.
    int dernier_non_nul() const {
        verifie_coefficients();
        int m = n;
        while (m >= 0 && coef.get()[m] == T{}) {
            --m;
        }
        return m;
    }

    // The first degre + 1 coefficients (degre ≤ n), on the same interval.
    polynome premiers(int degre) const {
        polynome r(degre, a, b);
        std::copy_n(coef.get(), taille(degre), r.coef.get());
        return r;
    }

    // A copy without the leading coefficients for which est_zero holds, keeping at least one.
    template <class F>
    polynome tronque_si(F est_zero) const {
        verifie_coefficients();
        int m = n;
        while (m > 0 && est_zero(coef.get()[m])) {
            --m;
        }
        return premiers(m);
    }

    // A copy of degree max(n, 0), on the same interval, whose constant term c0 becomes f(c0); a
    // polynomial of degree −1 reads c0 as the zero value.
    template <class F>
    polynome avec_constante(F f) const {
        verifie_coefficients();
        polynome r = n >= 0 ? *this : polynome(0, a, b);
        r.coef.get()[0] = f(r.coef.get()[0]);
        return r;
    }

    // The constant c on [debut, fin].
    static polynome constante(T c, U debut, U fin) {
        polynome p(0, std::move(debut), std::move(fin));
        p.coef.get()[0] = std::move(c);
        return p;
    }

    // The degree, n ≥ −1; coef holds n + 1 entries when present, owned by this polynomial alone.
    int n = 0;
    U a{};
    U b{};
    std::unique_ptr<T[]> coef;
};

template <>
polynome<complexe<double>, complexe<double>> polynome<complexe<double>, complexe<double>>::conjugue() const;
template <>
polynome<complexe<int>, complexe<int>> polynome<complexe<int>, complexe<int>>::conjugue() const;
template <>
polynome<complexe<rationnel>, complexe<rationnel>>
polynome<complexe<rationnel>, complexe<rationnel>>::conjugue() const;

}  // namespace numerique
