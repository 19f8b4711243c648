#pragma once

#include "numerique/config.hpp"

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <numeric>

#include "numerique/fatal.hpp"
#include "numerique/numbers/entier.hpp"

namespace numerique {

inline constexpr char message_denominateur_nul[] = ">>> un dénominateur ne peut être nul";

// A fraction of two ints that is never reduced: every operation builds its numerator and
// denominator by a fixed formula and keeps whatever common factors and signs it yields, so
// 1/2 + 1/3 is 5/6 but 5/6 * -2/5 is -10/30. The exact numbers are part of the result and users
// compare them. No operation allocates.
//
// Misuse is fatal (see fatal.hpp): a zero denominator, and any result whose exact numerator or
// denominator leaves the int range. A floating-point value where an int is wanted (numerator,
// denominator, int scalar) does not compile: it would be truncated without a word.
class rationnel {
public:
    // 0/1. Cost of every member: a few int operations.
    constexpr rationnel() noexcept = default;

    // numerateur/denominateur as given, signs included; a zero denominator is fatal.
    constexpr rationnel(int numerateur, int denominateur)
        : n(numerateur), d(non_nul(denominateur)) {}
    template <class N, class D>
        requires std::floating_point<N> || std::floating_point<D>
    rationnel(N, D) = delete;

    // k/1. Explicit, so that an int never becomes a fraction behind the caller's back.
    constexpr explicit rationnel(int k) noexcept : n(k) {}
    template <std::floating_point F>
    explicit rationnel(F) = delete;

    // Assignment to a temporary, such as the copy that an accessor returns, would change
    // nothing: only an lvalue can be assigned.
    constexpr rationnel(rationnel const&) noexcept = default;
    constexpr rationnel(rationnel&&) noexcept = default;
    constexpr rationnel& operator=(rationnel const&) & noexcept = default;
    constexpr rationnel& operator=(rationnel&&) & noexcept = default;
    ~rationnel() = default;

    // (p·s + q·r)/(q·s), for p/q + r/s.
    constexpr rationnel operator+(rationnel r) const {
        return brut(entier_somme(produit_large(n, r.d), produit_large(d, r.n)),
                    entier(produit_large(d, r.d)));
    }

    // (p·s − q·r)/(q·s): the receiver's cross product comes first, so a − b and b − a differ
    // only in the sign of the numerator.
    constexpr rationnel operator-(rationnel r) const {
        return brut(entier(produit_large(n, r.d) - produit_large(d, r.n)),
                    entier(produit_large(d, r.d)));
    }

    // (p·r)/(q·s).
    constexpr rationnel operator*(rationnel r) const {
        return brut(entier(produit_large(n, r.n)), entier(produit_large(d, r.d)));
    }

    // (p·s)/(q·r); a divisor whose numerator is 0 is fatal, as a zero denominator, before any
    // overflow of the numerator is looked at.
    constexpr rationnel operator/(rationnel r) const {
        non_nul(r.n);
        return brut(entier(produit_large(n, r.d)), entier(produit_large(d, r.n)));
    }

    // (−p)/q: the denominator and its sign are kept, so −(1/−2) is −1/−2.
    constexpr rationnel operator-() const { return brut(entier(-std::int64_t{n}), d); }

    // (p·k)/q: the value times k, the denominator kept, as k * r.
    constexpr rationnel operator*(int k) const { return brut(entier(produit_large(n, k)), d); }
    template <std::floating_point F>
    rationnel operator*(F) const = delete;

    // Orders the values, whatever the signs of the denominators: 1/-2 < 1/3.
    constexpr bool operator<(rationnel r) const { return compare(r) < 0; }
    constexpr bool operator>(rationnel r) const { return compare(r) > 0; }
    constexpr bool operator<=(rationnel r) const { return compare(r) <= 0; }
    constexpr bool operator>=(rationnel r) const { return compare(r) >= 0; }

    // Equal values: 1/2 == 3/6, 0/1 == 0/7; != is its negation.
    constexpr bool operator==(rationnel r) const {
        return produit_large(n, r.d) == produit_large(d, r.n);
    }

    // An int k on either side acts as the fraction k/1 in the formulas above, nothing reduced:
    // p/q + k is (p·1 + q·k)/(q·1), k − p/q is (k·q − 1·p)/(1·q), p/q / k is (p·1)/(q·k), and a
    // fraction compares with k as with k/1 (r * k and k * r above are the same formula). k / r
    // with a zero numerator is fatal, as any quotient by zero.
    constexpr rationnel operator+(int k) const { return *this + rationnel(k); }
    constexpr rationnel operator-(int k) const { return *this - rationnel(k); }
    constexpr rationnel operator/(int k) const { return *this / rationnel(k); }
    friend constexpr rationnel operator+(int k, rationnel const& r) { return rationnel(k) + r; }
    friend constexpr rationnel operator-(int k, rationnel const& r) { return rationnel(k) - r; }
    friend constexpr rationnel operator/(int k, rationnel const& r) { return rationnel(k) / r; }
    constexpr bool operator<(int k) const { return *this < rationnel(k); }
    constexpr bool operator>(int k) const { return *this > rationnel(k); }
    constexpr bool operator<=(int k) const { return *this <= rationnel(k); }
    constexpr bool operator>=(int k) const { return *this >= rationnel(k); }
    constexpr bool operator==(int k) const { return *this == rationnel(k); }
    friend constexpr bool operator<(int k, rationnel const& r) { return rationnel(k) < r; }
    friend constexpr bool operator>(int k, rationnel const& r) { return rationnel(k) > r; }
    friend constexpr bool operator<=(int k, rationnel const& r) { return rationnel(k) <= r; }
    friend constexpr bool operator>=(int k, rationnel const& r) { return rationnel(k) >= r; }

    // A floating-point value beside a fraction would be truncated to that int: none compiles,
    // on either side (k == r and != follow from the member ==).
    template <std::floating_point F>
    rationnel operator+(F) const = delete;
    template <std::floating_point F>
    rationnel operator-(F) const = delete;
    template <std::floating_point F>
    rationnel operator/(F) const = delete;
    template <std::floating_point F>
    friend rationnel operator+(F, rationnel const&) = delete;
    template <std::floating_point F>
    friend rationnel operator-(F, rationnel const&) = delete;
    template <std::floating_point F>
    friend rationnel operator/(F, rationnel const&) = delete;
    template <std::floating_point F>
    bool operator<(F) const = delete;
    template <std::floating_point F>
    bool operator>(F) const = delete;
    template <std::floating_point F>
    bool operator<=(F) const = delete;
    template <std::floating_point F>
    bool operator>=(F) const = delete;
    template <std::floating_point F>
    bool operator==(F) const = delete;
    template <std::floating_point F>
    friend bool operator<(F, rationnel const&) = delete;
    template <std::floating_point F>
    friend bool operator>(F, rationnel const&) = delete;
    template <std::floating_point F>
    friend bool operator<=(F, rationnel const&) = delete;
    template <std::floating_point F>
    friend bool operator>=(F, rationnel const&) = delete;

    // p/q correctly rounded: both ints are exact doubles, so one division rounds once.
    constexpr explicit operator double() const {
        return static_cast<double>(n) / static_cast<double>(d);
    }

    // The same value in lowest terms with a positive denominator: p/q divided by gcd(p, q), and
    // 0/q becomes 0/1. The only operation that reduces. Computed in 64 bits, so INT_MIN/2 gives
    // −1073741824/1 and 2/INT_MIN gives −1/1073741824; only a result that no int can hold
    // (INT_MIN/−1, 1/INT_MIN) is fatal.
    constexpr rationnel reduit() const {
        std::int64_t p = n;
        std::int64_t q = d;
        std::int64_t const g = std::gcd(p, q);
        p /= g;
        q /= g;
        if (q < 0) {
            p = -p;
            q = -q;
        }
        return brut(entier(p), entier(q));
    }

    // Strictly positive or strictly negative value; 0/5 is neither, -1/-2 is positive.
    constexpr bool positif() const { return produit_large(n, d) > 0; }
    constexpr bool negatif() const { return produit_large(n, d) < 0; }

    // Set one field of this fraction and return a copy of it as it now is. A negative
    // denominator is kept as given; a zero one is fatal.
    constexpr rationnel modify_n(int numerateur) {
        n = numerateur;
        return *this;
    }
    constexpr rationnel modify_d(int denominateur) {
        d = non_nul(denominateur);
        return *this;
    }
    template <std::floating_point F>
    rationnel modify_n(F) = delete;
    template <std::floating_point F>
    rationnel modify_d(F) = delete;

    constexpr int num() const { return n; }
    constexpr int dem() const { return d; }

    // Self-tests of the arithmetic, the sign tests and modifiers, and the comparisons: each
    // overwrites this fraction and returns 0 when every check holds, 1 otherwise.
    int testu_1();
    int testu_2();
    int testu_3();
    // Runs the three on a fraction of its own, writes the score line
    // "Tests unitaires réussis, classe rationnel: k/3" and returns 0.
    int all_testsu() const;

    // n, "/", d: no blank, no line end.
    friend std::ostream& operator<<(std::ostream& out, rationnel const& r);

    // (k·n)/d: the value times k, the denominator kept.
    friend constexpr rationnel operator*(int k, rationnel const& r) {
        return brut(entier(produit_large(k, r.n)), r.d);
    }
    template <std::floating_point F>
    friend rationnel operator*(F, rationnel const&) = delete;

    friend class plot_r;
    friend void plot_values(rationnel r);

private:
    // Denominators that a formula has already checked or kept.
    static constexpr rationnel brut(int numerateur, int denominateur) {
        rationnel r;
        r.n = numerateur;
        r.d = denominateur;
        return r;
    }

    static constexpr int non_nul(int denominateur) {
        if (denominateur == 0) {
            fatal(message_denominateur_nul);
        }
        return denominateur;
    }

    // Sign of p/q − r/s: the sign of p·s − q·r, turned over when q·s is negative.
    constexpr int compare(rationnel r) const {
        std::int64_t const gauche = produit_large(n, r.d);
        std::int64_t const droite = produit_large(d, r.n);
        int const signe = (gauche > droite) - (gauche < droite);
        return (d < 0) != (r.d < 0) ? -signe : signe;
    }

    // Numerator and denominator as the formulas left them. d is never 0.
    int n = 0;
    int d = 1;
};

// One line about a fraction on standard output, each reaching it another way.
class plot_r {
public:
    // ">>> plot par classe amis. n: 3 d: 4", read through friendship.
    void plot(rationnel r) const;
};
// ">>> objet rationnel ": the fraction is copied and not read.
void plot_objet(rationnel r);
// ">>> objet rationnel ": the fraction is neither copied, read nor changed.
void plot_objet2(rationnel& r);
// ">>> n: 3 d: 4", read through friendship.
void plot_values(rationnel r);

}  // namespace numerique
