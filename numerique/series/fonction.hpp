#pragma once

#include "numerique/config.hpp"

#include <concepts>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "numerique/series/serie.hpp"

namespace numerique {

inline constexpr char message_ruptures[] = ">>> les points de rupture doivent être finis et croissants";

// How fonction::approxime builds a function (an aggregate: options_fonction{.tolerance = 1e-12}).
struct options_fonction {
    // Relative to max|f|: a piece is resolved when the plateau rule chops its coefficients at this
    // tolerance and every coefficient it drops is at most tolerance·max|f|, plus f's own rounding
    // where that is larger (measured over a thousand ulps: sin(250x) carries 125 ulps of its
    // argument's). Below 2⁻⁵² it is seldom met.
    double tolerance = 0x1p-52;
    // False: one piece for each interval between the given breakpoints, sampled as
    // serie::approxime samples (up to 65537 points), and no splitting.
    bool decoupage = true;
    // Caps on the pieces and on f's evaluations, checked before each split: a split they refuse
    // leaves its piece unresolved, and converge() false. The evaluations of the split under way
    // and one sampling of each piece already planned (about 300 each) may pass the cap.
    int morceaux_max = 1000;
    long evaluations_max = 1000000;
};

// A real function on a finite [a, b], held as consecutive Chebyshev series on [r₀, r₁], …,
// [r_(m−1), r_m] (r₀ = a, r_m = b), with the value f(r_k) at each breakpoint kept apart: a jump
// has a value of its own. Where serie needs 65537 coefficients for |x| and still misses by 10⁻⁵,
// fonction finds the kink and holds |x| in two pieces of degree 1.
//
// Construction (approxime): a piece that a Chebyshev series of at most 257 samples does not
// resolve is split, at an edge (a jump of f or of one of its first derivatives, found from divided
// differences on refining grids, then located by bisection on the doubles to within a few ulps), at
// a sixty-fourth of the piece from an end where the edge lies within a sixty-fourth of that end (a
// singular end such as √x at 0, or one just beyond it), or else at its midpoint; pieces on each
// side of a midpoint that one series resolves are merged back. Inside an interval each piece samples f one
// ulp inside its ends at breakpoints, never at them: the value there is the breakpoint's own. f is called
// inside [a, b] only, never at a NaN; an exception from f propagates and leaves nothing behind.
//
// A value type; every operation returns a new fonction and leaves its operands unchanged. Results
// of f ± g, f * g, f ± s, abs, max and min are built again, by the same construction, on the union
// of the operands' breakpoints (and the new ones at roots), all kept, with the larger of the two
// tolerances and caps; f * s and −f scale the coefficients and values.
//
// Misuse is fatal (see fatal.hpp): an interval that is not finite with a < b (also fewer than two
// breakpoints), breakpoints not finite or not strictly increasing, a negative or NaN tolerance, two
// functions on different intervals combined, the roots of the zero function, arrays of different
// sizes given to evalue.
class fonction {
public:
    using options = options_fonction;

    struct extremum {
        double valeur;
        double abscisse;
    };

    template <class F>
    requires std::invocable<F&, double>
    static fonction approxime(F&& f, double a, double b, options o = {}) {
        double const bornes[] = {a, b};
        verifie_intervalle(a, b);
        return construction(enveloppe(f), bornes, o);
    }

    // The breakpoints a = r₀ < … < r_m = b given by the user, all kept.
    template <class F>
    requires std::invocable<F&, double>
    static fonction approxime(F&& f, std::span<double const> ruptures, options o = {}) {
        return construction(enveloppe(f), ruptures, o);
    }

    // The series in order, piece k on [r_k, r_(k+1)].
    std::span<serie const> morceaux() const { return pieces; }
    std::span<double const> ruptures() const { return points; }
    std::span<double const> valeurs_aux_ruptures() const { return valeurs; }
    double debut() const { return points.front(); }
    double fin() const { return points.back(); }
    // Whether every piece is resolved (a piece narrower than a few ulps of its ends counts as
    // resolved).
    bool converge() const { return convergee; }

    // f(x): at a breakpoint its stored value, inside a piece its series (the piece found by binary
    // search), outside [a, b] or at a NaN a NaN.
    double operator()(double x) const;
    // y[k] = f(x[k]), the same bits as operator(). Arrays of different sizes are fatal.
    void evalue(std::span<double const> x, std::span<double> y) const;
    std::vector<double> evalue(std::span<double const> x) const;

    // f' piece by piece; the Dirac parts of jumps are not represented. At an interior breakpoint
    // the value kept is the mean of the two one-sided derivatives, at a and b the one-sided one.
    fonction derivative() const;
    // The continuous primitive that vanishes at a.
    fonction primitive() const;
    // ∫ₐᵇ f, the pieces' integrals summed from a.
    double integral() const;

    fonction operator+(fonction const& g) const;
    fonction operator-(fonction const& g) const;
    fonction operator*(fonction const& g) const;
    fonction operator+(double s) const;
    fonction operator-(double s) const;
    // On the coefficients and the values, no new sampling.
    fonction operator*(double s) const;
    fonction operator-() const;
    friend fonction operator+(double s, fonction const& f) { return f + s; }
    friend fonction operator-(double s, fonction const& f) { return -f + s; }
    friend fonction operator*(double s, fonction const& f) { return f * s; }

    // |f|, with new breakpoints at the roots of f.
    fonction abs() const;
    // max(f, g) and min(f, g), with new breakpoints at the roots of f − g.
    friend fonction max(fonction const& f, fonction const& g);
    friend fonction min(fonction const& f, fonction const& g);

    // Every real root in [a, b], ascending, each once: the roots of each piece's series (a piece
    // that is identically zero gives none) and the breakpoints whose value is within 4ε·max|f| of
    // zero; a root of a piece within 8ε of the piece's width from a breakpoint is that breakpoint,
    // a root only when the breakpoint's own value is. The zero function is fatal.
    std::vector<double> racines() const;
    // The global extremes over the ends, the breakpoints (their values and the one-sided limits of
    // the pieces there) and the roots of each piece's derivative; the first abscissa where several
    // share the extreme value.
    extremum maximum() const;
    extremum minimum() const;
    double norme_inf() const;
    // √∫f², from the pieces' squares.
    double norme2() const;

private:
    fonction(std::vector<serie> morceaux, std::vector<double> ruptures, std::vector<double> valeurs,
             bool converge, options o);
    template <class F>
    static std::function<double(double)> enveloppe(F& f) {
        return [&f](double x) { return static_cast<double>(std::invoke(f, x)); };
    }
    static void verifie_intervalle(double a, double b);
    static fonction construction(std::function<double(double)> const& f, std::span<double const> ruptures,
                                 options const& o);
    std::size_t morceau_de(double x) const;
    double valeur(double x) const;
    void verifie_meme_intervalle(fonction const& g) const;
    fonction combine(fonction const& g, std::vector<double> nouvelles,
                     std::function<double(double, double)> const& op) const;
    extremum extreme(bool plus_grand) const;

    std::vector<serie> pieces;   // pieces[k] on [points[k], points[k + 1]]
    std::vector<double> points;  // strictly increasing, finite, at least two
    std::vector<double> valeurs;
    bool convergee;
    options reglages;
};

fonction max(fonction const& f, fonction const& g);
fonction min(fonction const& f, fonction const& g);

}  // namespace numerique
