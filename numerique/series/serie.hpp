#pragma once

#include "numerique/config.hpp"

#include <concepts>
#include <cstddef>
#include <functional>
#include <ostream>
#include <span>
#include <type_traits>
#include <vector>

#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/entier.hpp"
#include "numerique/polynomials/base_points.hpp"
#include "numerique/familles/detail/recurrences.hpp"
#include "numerique/familles/familles.hpp"
#include "numerique/interpolation/noeuds.hpp"
#include "numerique/familles/orthogonaux.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace numerique {

inline constexpr char message_meme_base[] = ">>> les séries doivent avoir la même base et le même intervalle";

// A finite series s(x) = Σ c_k·Q_k(t) of double coefficients in the basis of one classical family
// (familles.hpp), where t is the affine image of x ∈ [a, b] onto the family's window: [0, 1] for
// Laguerre, [−1, 1] for every other family. Q_k has the normalisation of orthogonaux, and the
// parameters mean what they mean there: Gegenbauer's λ and Laguerre's α in alpha, Jacobi's
// (α, β) in alpha and beta, every other family none (zero).
//
// In its own basis a series keeps its digits at any degree, where the monomial coefficients of
// the same function overflow or cancel: values come from Clenshaw's algorithm on the family's
// three-term recurrence, and the calculus works on the coefficients.
//
// A value type; every operation returns a new series and leaves its operands unchanged.
//
// Misuse is fatal (see fatal.hpp): parameters outside the family's domain, an interval that is not
// finite with a < b or whose half-width b/2 − a/2 rounds to 0 (two subnormal ends), a member of negative degree, fewer than one interpolation point, two series
// of different families, parameters or intervals combined, the roots of the zero series.
class serie {
public:
    // Σ c_k Q_k on [a, b]; c may be empty (the zero series, of degree −1).
    serie(famille f, std::vector<double> c, double a, double b, double alpha = 0.0, double beta = 0.0);
    // The same on the family's window, without parameter.
    serie(famille f, std::vector<double> c);

    serie(serie const&) = default;
    serie(serie&&) noexcept = default;
    // All or nothing: a copy that runs out of memory leaves the receiver as it was.
    serie& operator=(serie const& r);
    serie& operator=(serie&&) noexcept = default;
    ~serie() = default;

    // Q_k on the window: the coefficient 1 at k, k of any integral type (a floating-point degree
    // does not compile). Beyond the int range, or above INT_MAX − 1 (k + 1 coefficients must be
    // counted in int), the overflow message before any work.
    template <entier_compte K>
    static serie membre(famille f, K k, double alpha = 0.0, double beta = 0.0) {
        return membre_de_degre(f, compte(k), alpha, beta);
    }

    // The monomial polynomial p on [a, b] written in f's basis: p(x) = s(x) up to rounding (Horner's
    // scheme in the basis, quadratic in the degree). p's own interval is not read.
    static serie depuis(polynome<double> const& p, famille f, double a, double b, double alpha = 0.0,
                        double beta = 0.0);

    // The Chebyshev series of degree n − 1 that interpolates f at the n Chebyshev points of the
    // first kind on [a, b] (noeuds_tchebychev), coefficients by a discrete cosine transform.
    // n of any integral type; beyond the int range, the overflow message.
    template <class F, entier_compte N>
        requires std::invocable<F&, double>
    static serie interpole(F&& f, N nombre, double a, double b) {
        int const n = detail::verifie_nombre_points(compte(nombre));
        verifie_intervalle(a, b);
        std::vector<double> valeurs = noeuds_tchebychev(n, a, b);
        for (double& v : valeurs) {
            v = static_cast<double>(std::invoke(f, v));
        }
        return interpolant(valeurs, a, b);
    }

    // The series of degree n − 1 in g's basis (parameters alpha, beta) that interpolates f at the
    // n nodes of g's Gauss rule carried onto [a, b] by the series' own map: for Hermite and
    // Laguerre, whose rules live on ℝ and [0, ∞), those nodes lie outside [a, b], and f is called
    // there. Coefficients by the rule's discrete orthogonality, d_k = Σ w_j f_j Q_k(t_j) / Σ w_j
    // Q_k(t_j)², the members by their recurrence in long double: O(n²). Checked in this order: n
    // (at least one point, within int), g's parameters, the interval.
    template <class F, entier_compte N>
        requires std::invocable<F&, double>
    static serie interpole(F&& f, N nombre, double a, double b, famille g, double alpha = 0.0, double beta = 0.0) {
        int const n = detail::verifie_nombre_points(compte(nombre));
        detail::verifie_parametre(g, alpha, beta);
        verifie_intervalle(a, b);
        noeuds_de_regle r = regle_sur(g, n, a, b, alpha, beta);
        for (std::size_t j = 0; j < r.x.size(); ++j) {
            r.valeurs[j] = static_cast<double>(std::invoke(f, r.x[j]));
        }
        return interpolant_regle(r, g, a, b, alpha, beta);
    }

    // approxime's Chebyshev series written in g's basis (en_base), converge() carried over.
    template <class F>
        requires std::invocable<F&, double>
    static serie approxime(F&& f, double a, double b, famille g, double alpha = 0.0, double beta = 0.0) {
        detail::verifie_parametre(g, alpha, beta);
        return approxime(std::forward<F>(f), a, b).en_base(g, alpha, beta);
    }

    // The series of degree `degre` in g's basis on [a, b] minimising Σ w_j²·(s(x_j) − y_j)², w the
    // weights (none: all 1), as NumPy's chebfit, legfit … with w=: the basis' Vandermonde matrix
    // (members by their recurrence in long double), rows times the weights, columns scaled to unit
    // norm, then Eigen's Householder QR, backward stable. O(m·(degre + 1)²) for m points. Checked
    // in this order: the lengths of x, y and the weights, a negative degree, fewer than degre + 1
    // distinct abscissae, g's parameters, the interval.
    template <entier_compte N>
    static serie ajuste(std::span<double const> x, std::span<double const> y, N degre, famille g, double a, double b,
                        double alpha = 0.0, double beta = 0.0, std::span<double const> poids = {}) {
        return ajustement(x, y, compte(degre), g, a, b, alpha, beta, poids);
    }

    // The adaptive Chebyshev approximation of a smooth f on [a, b] to machine precision, by
    // sampling at 2^k + 1 Chebyshev extreme points (k = 4 … 16) until the plateau rule chops the
    // coefficients. f is called inside [a, b] only. A function that never meets the rule gives the
    // 65537-point series with converge() false; one whose chop misses its samples by more than
    // 16ε·max|f| plus Clenshaw's rounding 2(n + 1)ε·Σ|c_k| and the samples' own ε·|x|·max|f'|
    // (|x|³'s slow k⁻⁴ fall, which the rule takes for a plateau) gives the chopped series with
    // converge() false.
    template <class F>
        requires std::invocable<F&, double>
    static serie approxime(F&& f, double a, double b) {
        verifie_intervalle(a, b);
        return approximation(
            std::function<double(double)>([&f](double x) { return static_cast<double>(std::invoke(f, x)); }), a,
            b);
    }

    famille famille_de() const { return genre; }
    double alpha() const { return parametre_a; }
    double beta() const { return parametre_b; }
    std::span<double const> coefficients() const { return c; }
    // size − 1: −1 for the zero series without coefficients.
    int degre() const { return static_cast<int>(c.size()) - 1; }
    double debut() const { return a; }
    double fin() const { return b; }
    // Whether approxime's last sampling met the chopping rule with a resolved chop (above); true for
    // every series made otherwise, and for results of operations whose operands all converged.
    bool converge() const { return convergee; }

    // s(x) by Clenshaw's algorithm, linear in the degree. At ±∞ the limit (the sign of the leading
    // term in x times ∞, the constant for degree 0, 0 for the zero series); at NaN, NaN; a value
    // beyond the double range is ±∞, never NaN.
    double operator()(double x) const;

    // y[k] = s(x[k]), each the same bits as operator(), several points at once by the processor's
    // vector kernels. Arrays of different sizes are fatal.
    void evalue(std::span<double const> x, std::span<double> y) const;
    std::vector<double> evalue(std::span<double const> x) const;

    // s' on [a, b], degree n − 1 (−1 for a constant), on the coefficients.
    serie derivative() const;
    // The primitive that vanishes at a, degree n + 1.
    serie primitive() const;
    // ∫ₐᵇ s(x) dx; Chebyshev by Clenshaw–Curtis's weights 2/(1 − k²).
    double integral() const;

    // Coefficient by coefficient, the shorter read as zeros: degree max(n, m).
    serie operator+(serie const& r) const;
    serie operator-(serie const& r) const;
    serie operator-() const;
    serie operator*(double s) const;
    friend serie operator*(double s, serie const& r) { return r * s; }
    // Degree n + m. Chebyshev by T_j·T_k = (T_(j+k) + T_|j−k|)/2, within (min(n, m) + 2)·ε·B_k of
    // the exact coefficient c_k, where B_k = Σ|s_i||r_j||L_ij^k| with Q_i·Q_j = Σ L_ij^k Q_k (the
    // change of c_k when every input coefficient moves by ε of itself). The other families by
    // Clenshaw's algorithm with the multiplication by t as operator, summed in long double and
    // rounded once: within ε·B_k, measured against exact products to degree 600 by 450 (the same
    // sums in double lost up to 17ε·B_k at degree 300, and every digit of Hermite's largest
    // coefficients at their natural scale 1/√(2^k k!)). O(m·(n + m)) long double operations, m the
    // degree of r: 2.6 ms at 300 by 300, 29 ms at 1000 by 1000.
    serie operator*(serie const& r) const;

    // Long division in the basis: s = q·r + reste with deg reste < m, m the degree of r's last
    // non-zero coefficient (NumPy's chebdiv, legdiv …): q_j = reste_(j+m)/(Q_j·r)_(j+m) from the top,
    // then reste −= q_j·(Q_j·r), with Q_j·r from the recurrence, the products by t on the
    // coefficients, all in long double and rounded once. The quotient is the zero series (degree
    // −1) when s is of lower degree than r, the remainder when r is a constant. O(n·(n + m)) time
    // and memory. r zero (every coefficient): fatal.
    struct division;
    division divise(serie const& r) const;
    serie operator/(serie const& r) const;
    serie operator%(serie const& r) const;

    // s^k by k − 1 products in the basis (the constant 1 for k = 0), k ≥ 0 of any integral type; a
    // result of degree above INT_MAX − 1 is refused before any work.
    template <entier_compte K>
    serie puissance(K k) const {
        return puissance_entiere(compte(k));
    }

    // Without the trailing coefficients of magnitude ≤ tol (NumPy's chebtrim); one zero coefficient
    // is kept when every one goes. A negative or NaN tol: fatal.
    serie tronque(double tol) const;
    // The coefficients of degrees 0 … m (NumPy's truncate with m + 1 terms); m = −1 gives the zero
    // series, m above the degree the series itself; m < −1: fatal.
    template <entier_compte M>
    serie tronque_degre(M m) const {
        return tronque_au_degre(compte(m));
    }

    // The same function in g's basis (parameters alpha, beta), on the same interval: Clenshaw's
    // algorithm on this family's recurrence with the multiplication by this window's variable done
    // on g's coefficients (t = σu + τ, u g's window variable), in long double, rounded once.
    // O(n²); the parameters outside g's domain: fatal. converge() is carried over.
    serie en_base(famille g, double alpha = 0.0, double beta = 0.0) const;

    // Same family, parameters, interval and coefficients (by double ==).
    bool operator==(serie const& r) const;

    // The monomial polynomial in x on [a, b] (which loses digits at high degree: that is why
    // series exist).
    polynome<double> en_polynome() const;

    // Every complex root in x, with multiplicity, sorted by real part then imaginary part as
    // polynome::racines() sorts: the eigenvalues of the family's comrade matrix (t·Q_k from the
    // recurrence, Q_n from the series itself; Chebyshev's colleague matrix), balanced by powers of
    // two, by Eigen's QR iteration, mapped from the window onto [a, b]. Trailing zero coefficients
    // are no degree; a constant has none; the zero series: fatal. O(n³).
    std::vector<complexe<double>> racines_complexes() const;

    // The real roots in [a, b], ascending, each once. A series of another family is first
    // re-expanded in Chebyshev's (sampled at n + 1 points, exact up to rounding).
    std::vector<double> racines() const;

private:
    serie(famille f, std::vector<double> coefficients, double debut, double fin, double pa, double pb,
          bool converge);
    static serie membre_de_degre(famille f, int k, double alpha, double beta);
    static serie ajustement(std::span<double const> x, std::span<double const> y, int degre, famille g, double debut,
                            double fin, double alpha, double beta, std::span<double const> poids);
    // A Gauss rule of g on the window (t, w) and its nodes carried onto [a, b] (x), with room for
    // f's values there.
    struct noeuds_de_regle {
        std::vector<double> t, w, x, valeurs;
    };
    static noeuds_de_regle regle_sur(famille g, int n, double debut, double fin, double alpha, double beta);
    static serie interpolant_regle(noeuds_de_regle const& r, famille g, double debut, double fin, double alpha,
                                   double beta);
    serie puissance_entiere(int k) const;
    serie tronque_au_degre(int m) const;
    static void verifie_intervalle(double debut, double fin);
    static serie interpolant(std::span<double const> valeurs, double debut, double fin);
    static serie approximation(std::function<double(double)> const& f, double debut, double fin);
    void verifie_meme_base(serie const& r) const;
    serie avec(std::vector<double> coefficients, bool converge) const;
    void polit(std::vector<double>& x) const;
    double fenetre(double x) const;
    double valeur(double x, double somme,
                  detail::pas_recurrence_de<long double> const* table = nullptr) const;
    void bords(std::span<double const> x, std::span<double> y,
               detail::pas_recurrence_de<long double> const* table = nullptr) const;
    void evalue_longue(std::span<double const> x, std::span<double> y,
                       detail::pas_recurrence_de<long double> const* table) const;
    void evalue_tchebychev(std::span<double const> x, std::span<double> y) const;
    double largeur_fenetre() const;

    famille genre;
    double parametre_a;  // in the family's domain (detail::parametres_valides)
    double parametre_b;
    double a;  // a < b, both finite, b/2 − a/2 > 0
    double b;
    std::vector<double> c;
    bool convergee = true;
};

// What s.divise(r) gives: s = r·quotient + reste up to rounding, in the basis of s and r.
struct serie::division {
    serie quotient;
    serie reste;
};

// "legendre(0, 0) on [-1, 1]: {1, -2, 0.5}": the family, alpha and beta, the interval and the
// coefficients ("{}" for the zero series), each double as the stream's own settings print it.
std::ostream& operator<<(std::ostream& out, serie const& s);

// Q_n of the family, parameter and degree of this orthogonaux, as a series on the window. Declared
// in orthogonaux.hpp, defined here so that the interpolation layer never includes the series one.
template <class T>
serie orthogonaux<T>::en_serie() const
    requires std::same_as<T, double>
{
    if (!genre) {
        fatal(message_sans_famille);
    }
    return serie::membre(*genre, this->n, alpha, beta);
}

}  // namespace numerique
