// The roots of polynomials with double and complex double coefficients.
//
// Simultaneous Aberth–Ehrlich iteration from starting values on the circles of the Newton
// polygon, then a polish by the same iteration with the Newton correction taken from the
// polynomial evaluated in double-double arithmetic: near a simple root that evaluation is as if
// done with twice the precision, so the polish reaches the accuracy of the exact roots of the
// given coefficients where plain double evaluation stops at the level of its own rounding.
// Coefficients may span the whole double range: each one is also kept as a mantissa and a wide
// exponent, and wherever plain Horner's scheme could overflow or lose the terms that matter to
// underflow, p is evaluated at z = 2^s·u on coefficients rescaled so that its largest term is
// near one. Nothing here depends on the processor: every operation is a plain IEEE operation in
// a fixed order, with no fused multiply-add.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <tuple>
#include <vector>

#include "numerique/polynomials/detail/arithmetique.hpp"
#include "numerique/polynomials/racines.hpp"

namespace numerique::detail {
namespace {

using complexe_d = complexe<double>;

constexpr double epsilon = std::numeric_limits<double>::epsilon() / 2;
constexpr int balayages_max = 300;
constexpr int balayages_precis = 300;
// A polish step that has not halved in this many sweeps is at the level of the evaluation's
// rounding (a cluster) or of the roots' conditioning.
constexpr int balayages_sans_progres = 50;
// While the sum Σ|cᵢ|·|z|ⁱ of the terms of a Horner evaluation stays above this, what its
// operations lose to underflow (below 2^-1074 each) is far below its rounding, even in
// double-double (ε²·2^-900).
constexpr double plancher = 0x1p-900;

double carre_module(complexe_d const& z) {
    return z.reel() * z.reel() + z.img() * z.img();
}

// |z|: the square root of re² + im² wherever the squares neither overflow nor lose digits to
// underflow (the bits of module()), hypot elsewhere.
double module_sur(complexe_d const& z) {
    double const carres = carre_module(z);
    if (carres >= 0x1p-968 && carres <= std::numeric_limits<double>::max()) {
        return std::sqrt(carres);
    }
    return std::hypot(z.reel(), z.img());
}

// 2^e·z, exact but where a part leaves the double range; beyond ±2200 every double has
// overflowed or underflowed already.
complexe_d fois_deux_puissance(complexe_d const& z, std::int64_t e) {
    int const d = static_cast<int>(std::clamp<std::int64_t>(e, -2200, 2200));
    return {std::ldexp(z.reel(), d), std::ldexp(z.img(), d)};
}

// The exponent of the larger part: 1 ≤ max(|re|, |im|)·2^-exposant < 2. z is not zero.
int exposant_de(complexe_d const& z) {
    return std::ilogb(std::max(std::abs(z.reel()), std::abs(z.img())));
}

// A sum of two doubles held exactly as hi + lo, |lo| ≤ ulp(hi)/2.
struct double_double {
    double hi = 0.0;
    double lo = 0.0;
};

// Knuth's error-free sum.
double_double somme_exacte(double a, double b) {
    double const s = a + b;
    double const v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

// Valid when |a| ≥ |b| or a is zero.
double_double somme_rapide(double a, double b) {
    double const s = a + b;
    return {s, b - (s - a)};
}

// Dekker's error-free product, with Veltkamp's splitting: no fused multiply-add is needed, so
// the result is the same on every processor.
double_double produit_exact(double a, double b) {
    constexpr double separateur = 134217729.0;  // 2^27 + 1
    auto coupe = [](double x) {
        double const c = separateur * x;
        double const haut = c - (c - x);
        return double_double{haut, x - haut};
    };
    double_double const x = coupe(a);
    double_double const y = coupe(b);
    double const p = a * b;
    double const e = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
    return {p, e};
}

double_double operator+(double_double a, double_double b) {
    double_double s = somme_exacte(a.hi, b.hi);
    double_double const t = somme_exacte(a.lo, b.lo);
    s = somme_rapide(s.hi, s.lo + t.hi);
    return somme_rapide(s.hi, s.lo + t.lo);
}

double_double operator*(double_double a, double b) {
    double_double const p = produit_exact(a.hi, b);
    return somme_rapide(p.hi, p.lo + a.lo * b);
}

double_double operator-(double_double a) {
    return {-a.hi, -a.lo};
}

// p(z) by Horner's scheme in double-double complex arithmetic, rounded to double at the end.
complexe_d valeur_precise(std::vector<complexe_d> const& c, complexe_d const& z) {
    double_double re{c.back().reel(), 0.0};
    double_double im{c.back().img(), 0.0};
    for (std::size_t i = c.size() - 1; i-- > 0;) {
        double_double const r = re * z.reel() + -(im * z.img());
        double_double const s = re * z.img() + im * z.reel();
        re = r + double_double{c[i].reel(), 0.0};
        im = s + double_double{c[i].img(), 0.0};
    }
    return {re.hi + re.lo, im.hi + im.lo};
}

// Coefficients and their moduli, which every evaluation's bound Σ|cᵢ|·|z|ⁱ takes.
struct coefficients {
    std::vector<complexe_d> c;
    std::vector<double> modules;
};

coefficients avec_modules(std::vector<complexe_d> c) {
    std::vector<double> modules;
    modules.reserve(c.size());
    for (complexe_d const& x : c) {
        modules.push_back(module_sur(x));
    }
    return {std::move(c), std::move(modules)};
}

// p(z), p'(z) and Σ|cᵢ|·|z|ⁱ by Horner's scheme in double.
struct horner {
    complexe_d valeur;
    complexe_d derivee;
    double majorant = 0.0;
};

horner evalue(coefficients const& p, complexe_d const& z) {
    double const module = module_sur(z);
    horner h{p.c.back(), {}, p.modules.back()};
    for (std::size_t i = p.c.size() - 1; i-- > 0;) {
        h.derivee = h.derivee * z + h.valeur;
        h.valeur = h.valeur * z + p.c[i];
        h.majorant = h.majorant * module + p.modules[i];
    }
    return h;
}

// |p(z)| at the level of the rounding of its own evaluation: z is as good a root as double
// arithmetic can tell.
bool negligeable(horner const& h, std::size_t degre) {
    return module_sur(h.valeur) <= 4.0 * static_cast<double>(degre) * epsilon * h.majorant;
}

// The polynomial whose roots are sought, in y after x = 2^k·y and with every coefficient
// scaled by the same power of two, in two forms: as doubles (directe, and renversee, the
// coefficients in reverse order: xⁿ·p(1/x), whose roots are the inverses), exact unless a
// coefficient fell out of the double range; and as mantissas with wide exponents, exact
// whatever the range.
struct reduit {
    coefficients directe;
    coefficients renversee;
    std::vector<complexe_d> mantisse;    // 1 ≤ max(|re|, |im|) < 2, or zero
    std::vector<std::int64_t> exposant;  // coefficient i is mantisse[i]·2^exposant[i]
    bool exact = true;                   // directe.c[i] is coefficient i, for every i
    int k = 0;
    std::size_t degre() const { return directe.c.size() - 1; }
};

// p at z = 2^s·u, 1 ≤ max(|Re u|, |Im u|) < 2, as q(u) = 2^-exposant·p(2^s·u), whose
// coefficients are qᵢ = mantisse[i]·2^(exposant[i] + s·i − exposant): the exponent puts the
// largest term |qᵢ|·|u|ⁱ between 1 and 6, so Horner's scheme in u (|u| ≥ 1) keeps every
// partial sum below 6·(n + 1), and the terms that fall below the double range are 2^-1000 of
// the largest or less. p'(z) = 2^(exposant − s)·q'(u), so p(z)/p'(z) = 2^s·q(u)/q'(u).
struct a_l_echelle {
    coefficients q;
    complexe_d u;
    int s = 0;
};

a_l_echelle met_a_l_echelle(reduit const& p, complexe_d const& z) {
    a_l_echelle e;
    double log_module = -std::numeric_limits<double>::infinity();  // log₂|z|
    if (z != complexe_d{}) {
        e.s = exposant_de(z);
        e.u = fois_deux_puissance(z, -e.s);
        log_module = e.s + 0.5 * std::log2(carre_module(e.u));
    }
    double plus_grand = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < p.mantisse.size(); ++i) {
        if (p.mantisse[i] != complexe_d{}) {
            double const terme = i == 0 ? 0.0 : static_cast<double>(i) * log_module;
            plus_grand = std::max(plus_grand, static_cast<double>(p.exposant[i]) + terme);
        }
    }
    auto const exposant = static_cast<std::int64_t>(std::floor(plus_grand));
    std::vector<complexe_d> q;
    q.reserve(p.mantisse.size());
    for (std::size_t i = 0; i < p.mantisse.size(); ++i) {
        q.push_back(fois_deux_puissance(p.mantisse[i],
                                        p.exposant[i] + e.s * static_cast<std::int64_t>(i) - exposant));
    }
    e.q = avec_modules(std::move(q));
    return e;
}

// The Newton correction p(z)/p'(z), or none when z is already a root to working accuracy (or
// p'(z) is zero). Simple: p in double, and outside the unit circle from the reversed polynomial at
// w = 1/z, so no power of z can overflow: p/p' = z / (n − w·R'(w)/R(w)). Precise: p in
// double-double, p' in double. Where the coefficients are not exact as doubles or the terms fall
// too low, both evaluate p rescaled at z = 2^s·u instead.
struct newton {
    complexe_d pas;
    bool racine = false;
    bool derivee_nulle = false;
};

newton pas_de_newton(complexe_d const& valeur, complexe_d const& derivee, int s) {
    if (derivee == complexe_d{}) {
        return {{}, false, true};
    }
    return {fois_deux_puissance(valeur / derivee, s), false, false};
}

newton simple_a_l_echelle(reduit const& p, complexe_d const& z) {
    a_l_echelle const e = met_a_l_echelle(p, z);
    horner const h = evalue(e.q, e.u);
    if (negligeable(h, p.degre())) {
        return {{}, true, false};
    }
    return pas_de_newton(h.valeur, h.derivee, e.s);
}

newton precise_a_l_echelle(reduit const& p, complexe_d const& z) {
    a_l_echelle const e = met_a_l_echelle(p, z);
    complexe_d const valeur = valeur_precise(e.q.c, e.u);
    if (valeur == complexe_d{}) {
        return {{}, true, false};
    }
    return pas_de_newton(valeur, evalue(e.q, e.u).derivee, e.s);
}

newton simple(reduit const& p, complexe_d const& z) {
    std::size_t const degre = p.degre();
    if (p.exact && carre_module(z) <= 1.0) {
        horner const h = evalue(p.directe, z);
        if (h.majorant >= plancher) {
            if (negligeable(h, degre)) {
                return {{}, true, false};
            }
            return pas_de_newton(h.valeur, h.derivee, 0);
        }
    } else if (p.exact) {
        complexe_d const w = complexe_d(1.0, 0.0) / z;
        horner const h = evalue(p.renversee, w);
        if (h.majorant >= plancher) {
            if (negligeable(h, degre)) {
                return {{}, true, false};
            }
            complexe_d const denominateur =
                complexe_d(static_cast<double>(degre), 0.0) - w * (h.derivee / h.valeur);
            if (denominateur == complexe_d{}) {
                return {{}, false, true};
            }
            return {z / denominateur, false, false};
        }
    }
    return simple_a_l_echelle(p, z);
}

newton precise(reduit const& p, complexe_d const& z) {
    // Within this modulus no power of z can overflow in the direct evaluation.
    if (p.exact && !(std::log2(module_sur(z)) * static_cast<double>(p.directe.c.size()) > 900.0)) {
        horner const h = evalue(p.directe, z);
        if (h.majorant >= plancher) {
            complexe_d const valeur = valeur_precise(p.directe.c, z);
            if (valeur == complexe_d{}) {
                return {{}, true, false};
            }
            return pas_de_newton(valeur, h.derivee, 0);
        }
    }
    return precise_a_l_echelle(p, z);
}

// The indices of the upper convex hull of the points (i, hauteur[i]) with a finite height.
std::vector<int> enveloppe(std::vector<double> const& hauteur) {
    std::vector<int> sommets;
    auto const h = [&](int i) { return hauteur[static_cast<std::size_t>(i)]; };
    for (int i = 0; i < static_cast<int>(hauteur.size()); ++i) {
        if (!std::isfinite(h(i))) {
            continue;
        }
        auto au_dessus = [&](int k, int l) { return (h(l) - h(k)) * (i - k) <= (h(i) - h(k)) * (l - k); };
        while (sommets.size() >= 2 && au_dessus(sommets[sommets.size() - 2], sommets.back())) {
            sommets.pop_back();
        }
        sommets.push_back(i);
    }
    return sommets;
}

// log₂ of the radius that the hull's edge from k to l stands for: (hₖ − hₗ)/(l − k).
double log_rayon(std::vector<double> const& hauteur, int k, int l) {
    return (hauteur[static_cast<std::size_t>(k)] - hauteur[static_cast<std::size_t>(l)]) / (l - k);
}

// Starting values on the circles that the upper convex hull of the points (i, log₂|cᵢ|) gives:
// an edge from i to j stands for j − i roots of modulus (|cᵢ|/|cⱼ|)^(1/(j − i)), spread evenly
// around their circle and turned from one circle to the next. A radius beyond the double range
// is brought back to its edge.
std::vector<complexe_d> depart(std::vector<double> const& hauteur) {
    int const degre = static_cast<int>(hauteur.size()) - 1;
    std::vector<int> const sommets = enveloppe(hauteur);
    std::vector<complexe_d> z;
    constexpr double tour = 2.0 * std::numbers::pi;
    constexpr double decalage = 0.7;
    for (std::size_t e = 0; e + 1 < sommets.size(); ++e) {
        int const k = sommets[e];
        int const l = sommets[e + 1];
        int const nombre = l - k;
        double const rayon = std::exp2(std::clamp(log_rayon(hauteur, k, l), -1020.0, 1020.0));
        for (int j = 0; j < nombre; ++j) {
            double const angle = tour * j / nombre + tour * k / degre + decalage;
            z.emplace_back(rayon * std::cos(angle), rayon * std::sin(angle));
        }
    }
    return z;
}

// Σ 1/(zᵢ − zⱼ) over j ≠ i, leaving out approximations that coincide with zᵢ.
complexe_d repulsion(std::vector<complexe_d> const& z, std::size_t i) {
    complexe_d somme{};
    for (std::size_t j = 0; j < z.size(); ++j) {
        complexe_d const difference = z[i] - z[j];
        if (j != i && difference != complexe_d{}) {
            somme = somme + complexe_d(1.0, 0.0) / difference;
        }
    }
    return somme;
}

// Which approximations a sweep moves. With real coefficients, once the roots are matched, a real
// root moves along the axis only and the upper root of a pair carries its partner along as its
// conjugate, so the symmetry is exact at every step.
struct symetrie {
    static constexpr std::size_t reel = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> partenaire;  // empty: no symmetry; reel: a real root
    bool active() const { return !partenaire.empty(); }
    bool inferieur(std::vector<complexe_d> const& z, std::size_t i) const {
        std::size_t const j = partenaire[i];
        return j != reel && (z[i].img() < z[j].img() || (z[i].img() == z[j].img() && i > j));
    }
};

// N/(1 − N·S); where N is unbounded (p' = 0), its limit −1/S; where the denominator vanishes
// (two approximations on either side of a double root), Newton's step N.
complexe_d pas_aberth(newton const& n, complexe_d const& somme) {
    if (n.derivee_nulle) {
        return somme != complexe_d{} ? -(complexe_d(1.0, 0.0) / somme) : complexe_d(epsilon, epsilon);
    }
    complexe_d const denominateur = complexe_d(1.0, 0.0) - n.pas * somme;
    return denominateur != complexe_d{} ? n.pas / denominateur : n.pas;
}

// Gauss–Seidel sweeps of zᵢ ← zᵢ − N/(1 − N·Σⱼ 1/(zᵢ − zⱼ)), N the Newton correction, until each
// approximation is a root to working accuracy, its step is below two units in its last place or
// has not halved in `patience` sweeps while it meets the residual bound (a cluster's
// approximations, once the evaluation cannot tell them apart, only wander; one that still misses
// the bound goes on), or the sweeps run out. The sum over the other approximations
// keeps each one away from the roots that the others already stand for.
template <class Correction, class Tient>
void aberth(std::vector<complexe_d>& z, symetrie const& s, int balayages, int patience, Correction correction,
            Tient tient) {
    std::vector<bool> fini(z.size(), false);
    std::vector<double> plus_petit(z.size(), std::numeric_limits<double>::infinity());
    std::vector<int> attente(z.size(), 0);
    for (int balayage = 0; balayage < balayages; ++balayage) {
        bool tous = true;
        for (std::size_t i = 0; i < z.size(); ++i) {
            if (fini[i] || (s.active() && s.inferieur(z, i))) {
                continue;
            }
            newton const n = correction(z[i]);
            if (n.racine) {
                fini[i] = true;
                continue;
            }
            tous = false;
            complexe_d const somme = repulsion(z, i);
            complexe_d pas = pas_aberth(n, somme);
            if (s.active() && s.partenaire[i] == symetrie::reel) {
                pas = complexe_d(pas.reel(), 0.0);
            }
            complexe_d const suivant = z[i] - pas;
            // A step that overflows, or would leave the doubles, stops the approximation where it is.
            if (!std::isfinite(suivant.reel()) || !std::isfinite(suivant.img())) {
                fini[i] = true;
                continue;
            }
            z[i] = suivant;
            if (s.active() && s.partenaire[i] != symetrie::reel) {
                z[s.partenaire[i]] = z[i].conjugue();
            }
            double const taille = module_sur(pas);
            if (taille < plus_petit[i] / 2.0) {
                plus_petit[i] = taille;
                attente[i] = 0;
            }
            fini[i] = !(taille > 4.0 * epsilon * module_sur(z[i])) || (++attente[i] > patience && tient(z[i]));
        }
        if (tous) {
            return;
        }
    }
}

// (a + b)/2, and where the sum overflows a/2 + b/2.
double milieu(double a, double b) {
    double const m = (a + b) / 2.0;
    return std::isfinite(m) ? m : a / 2.0 + b / 2.0;
}

// Real coefficients: the approximations are matched with each other or with themselves, nearest
// first: the distance of a pair is how far one is from the other's conjugate, that of an
// approximation alone twice its distance to the real axis, and a tie goes to the approximation
// alone. So each moves by no more than its distance to the axis, and a real root far from the
// others stays alone. A pair becomes exactly conjugate, at the mean of the two; one alone
// becomes real.
symetrie paires_conjuguees(std::vector<complexe_d>& z) {
    std::vector<std::tuple<double, bool, std::size_t, std::size_t>> candidats;
    for (std::size_t i = 0; i < z.size(); ++i) {
        for (std::size_t j = i; j < z.size(); ++j) {
            candidats.emplace_back(module_sur(z[j] - z[i].conjugue()), j != i, i, j);
        }
    }
    std::sort(candidats.begin(), candidats.end());
    std::vector<bool> pris(z.size(), false);
    symetrie s{std::vector<std::size_t>(z.size(), symetrie::reel)};
    for (auto const& [distance, paire, i, j] : candidats) {
        if (!pris[i] && !pris[j]) {
            pris[i] = pris[j] = true;
            if (paire) {
                s.partenaire[i] = j;
                s.partenaire[j] = i;
            }
        }
    }
    std::vector<complexe_d> const avant(z);
    for (std::size_t i = 0; i < z.size(); ++i) {
        std::size_t const j = s.partenaire[i];
        if (j == symetrie::reel) {
            z[i] = complexe_d(avant[i].reel(), 0.0);
        } else if (!s.inferieur(avant, i)) {
            z[i] = complexe_d(milieu(avant[i].reel(), avant[j].reel()), milieu(avant[i].img(), -avant[j].img()));
            z[j] = z[i].conjugue();
        }
    }
    return s;
}

// The approximations from the starting values: sweeps with p in double until it cannot tell
// them from roots, then sweeps with p in double-double, which take them on to the accuracy of the
// exact roots of the given coefficients. With real coefficients, the roots are then matched and
// the precise sweeps run again under the symmetry; a pair that ends on the axis is two real roots.
void approche(reduit const& p, std::vector<complexe_d>& z, bool reel) {
    auto simple_ici = [&](complexe_d const& x) { return simple(p, x); };
    auto precise_ici = [&](complexe_d const& x) { return precise(p, x); };
    // The bound in the scaled evaluation, which no modulus can overflow or underflow.
    auto tient = [&](complexe_d const& x) {
        a_l_echelle const e = met_a_l_echelle(p, x);
        return negligeable(evalue(e.q, e.u), p.degre());
    };
    aberth(z, symetrie{}, balayages_max, balayages_max, simple_ici, tient);
    aberth(z, symetrie{}, balayages_precis, balayages_sans_progres, precise_ici, tient);
    if (reel) {
        symetrie const s = paires_conjuguees(z);
        aberth(z, s, balayages_precis, balayages_sans_progres, precise_ici, tient);
        for (std::size_t i = 0; i < z.size(); ++i) {
            if (s.partenaire[i] == symetrie::reel || z[i].img() == 0.0) {
                z[i] = complexe_d(z[i].reel(), 0.0);
            }
        }
    }
}

// log₂|c|, −∞ for zero.
double hauteur_de(complexe_d const& c) {
    double const m = grandeur(c);
    return m > 0.0 ? std::log2(m) : -std::numeric_limits<double>::infinity();
}

// x = 2^k·y turns p into a polynomial whose first and last coefficients have about the same
// magnitude, and a common power of two brings the largest coefficient near one: both exact
// (but for coefficients pushed out of the double range), and the roots are 2^k times those of
// the scaled polynomial. Where the Newton polygon puts roots beyond 2^±1000 of that middle, k
// is the middle of the extreme radii instead, so that the roots in y stay within the doubles
// wherever those in x do. The heights of the scaled coefficients, for the starting values,
// come from the mantissas and exponents where the doubles are not exact.
reduit echelle(std::vector<complexe_d> const& c, std::vector<double>& hauteur) {
    std::int64_t const degre = static_cast<std::int64_t>(c.size()) - 1;
    reduit p;
    std::vector<double> origine;
    for (complexe_d const& x : c) {
        origine.push_back(x == complexe_d{} ? -std::numeric_limits<double>::infinity()
                                            : hauteur_de(fois_deux_puissance(x, -exposant_de(x))) + exposant_de(x));
    }
    double const ecart = std::log2(grandeur(c.front())) - std::log2(grandeur(c.back()));
    // Finite non-zero coefficients: |ecart| < 2200, and so is k.
    std::int64_t k = std::llround(ecart / static_cast<double>(degre));
    std::vector<int> const sommets = enveloppe(origine);
    double const plus_grand = log_rayon(origine, sommets[sommets.size() - 2], sommets.back());
    double const plus_petit = log_rayon(origine, sommets[0], sommets[1]);
    if (plus_grand - static_cast<double>(k) > 1000.0 || plus_petit - static_cast<double>(k) < -1000.0) {
        k = std::llround((plus_grand + plus_petit) / 2.0);
    }
    std::int64_t e = std::numeric_limits<std::int64_t>::min();
    for (std::int64_t i = 0; i <= degre; ++i) {
        complexe_d const& x = c[static_cast<std::size_t>(i)];
        if (x != complexe_d{}) {
            e = std::max(e, exposant_de(x) + k * i);
        }
    }
    std::vector<complexe_d> directe;
    for (std::int64_t i = 0; i <= degre; ++i) {
        complexe_d const& x = c[static_cast<std::size_t>(i)];
        std::int64_t const decalage = k * i - e;
        complexe_d const y = fois_deux_puissance(x, decalage);
        directe.push_back(y);
        p.exact = p.exact && std::abs(decalage) <= 2200 && fois_deux_puissance(y, -decalage) == x;
        if (x == complexe_d{}) {
            p.mantisse.emplace_back();
            p.exposant.push_back(0);
        } else {
            p.mantisse.push_back(fois_deux_puissance(x, -exposant_de(x)));
            p.exposant.push_back(exposant_de(x) + decalage);
        }
    }
    hauteur.clear();
    for (std::size_t i = 0; i < directe.size(); ++i) {
        hauteur.push_back(p.exact ? hauteur_de(directe[i])
                                  : hauteur_de(p.mantisse[i]) + static_cast<double>(p.exposant[i]));
    }
    p.renversee = avec_modules({directe.rbegin(), directe.rend()});
    p.directe = avec_modules(std::move(directe));
    p.k = static_cast<int>(k);
    return p;
}

// Orders by real part then imaginary part; a NaN part after every number, so the order stays
// strict and weak whatever the input.
bool avant(complexe_d const& u, complexe_d const& v) {
    auto cle = [](double x) { return std::isnan(x) ? std::pair{1, 0.0} : std::pair{0, x}; };
    return std::pair{cle(u.reel()), cle(u.img())} < std::pair{cle(v.reel()), cle(v.img())};
}

bool finis(std::vector<complexe_d> const& c) {
    return std::all_of(c.begin(), c.end(),
                       [](complexe_d const& x) { return std::isfinite(x.reel()) && std::isfinite(x.img()); });
}

std::vector<complexe_d> resout(std::vector<complexe_d> c, bool reel) {
    if (!finis(c)) {
        double const nan = std::numeric_limits<double>::quiet_NaN();
        return std::vector<complexe_d>(c.size() - 1, complexe_d(nan, nan));
    }
    std::vector<complexe_d> racines;
    std::size_t zeros = 0;
    while (c[zeros] == complexe_d{}) {
        ++zeros;
    }
    racines.assign(zeros, complexe_d{});
    c.erase(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(zeros));
    if (c.size() > 1) {
        std::vector<double> hauteur;
        reduit const p = echelle(c, hauteur);
        std::vector<complexe_d> z = depart(hauteur);
        z.resize(c.size() - 1);
        approche(p, z, reel);
        for (complexe_d const& y : z) {
            racines.push_back(fois_deux_puissance(y, p.k));
        }
    }
    std::sort(racines.begin(), racines.end(), avant);
    return racines;
}

}  // namespace

std::vector<complexe<double>> racines(double const* c, int n) {
    std::vector<complexe_d> complexes;
    for (int i = 0; i <= n; ++i) {
        complexes.emplace_back(c[i], 0.0);
    }
    return resout(std::move(complexes), true);
}

std::vector<complexe<double>> racines(complexe<double> const* c, int n) {
    return resout(std::vector<complexe_d>(c, c + n + 1), false);
}

}  // namespace numerique::detail
