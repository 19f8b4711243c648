// The roots of polynomials with double and complex double coefficients.
//
// Simultaneous Aberth–Ehrlich iteration from starting values on the circles of the Newton
// polygon, then a polish by the same iteration with the Newton correction taken from the
// polynomial evaluated in double-double arithmetic: near a simple root that evaluation is as if
// done with twice the precision, so the polish reaches the accuracy of the exact roots of the
// given coefficients where plain double evaluation stops at the level of its own rounding.
// Nothing here depends on the processor: every operation is a plain IEEE operation in a fixed
// order, with no fused multiply-add.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "numerique/polynomials/polynome.hpp"

namespace numerique::detail {
namespace {

using complexe_d = complexe<double>;

constexpr double epsilon = std::numeric_limits<double>::epsilon() / 2;
constexpr int balayages_max = 300;
constexpr int balayages_precis = 40;

double carre_module(complexe_d const& z) {
    return z.reel() * z.reel() + z.img() * z.img();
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

// p(z), p'(z) and Σ|cᵢ|·|z|ⁱ by Horner's scheme in double.
struct horner {
    complexe_d valeur;
    complexe_d derivee;
    double majorant = 0.0;
};

horner evalue(std::vector<complexe_d> const& c, complexe_d const& z) {
    double const module = z.module();
    horner h{c.back(), {}, c.back().module()};
    for (std::size_t i = c.size() - 1; i-- > 0;) {
        h.derivee = h.derivee * z + h.valeur;
        h.valeur = h.valeur * z + c[i];
        h.majorant = h.majorant * module + c[i].module();
    }
    return h;
}

// |p(z)| at the level of the rounding of its own evaluation: z is as good a root as double
// arithmetic can tell.
bool negligeable(horner const& h, std::size_t degre) {
    return h.valeur.module() <= 4.0 * static_cast<double>(degre) * epsilon * h.majorant;
}

// The coefficients in reverse order: the polynomial xⁿ·p(1/x), whose roots are the inverses.
std::vector<complexe_d> inverse(std::vector<complexe_d> const& c) {
    return {c.rbegin(), c.rend()};
}

// The Newton correction p(z)/p'(z), or none when z is already a root to working accuracy (or
// p'(z) is zero). Simple: p in double, and outside the unit circle from the reversed polynomial at
// w = 1/z, so no power of z can overflow: p/p' = z / (n − w·R'(w)/R(w)). Precise: p in
// double-double, p' in double.
struct newton {
    complexe_d pas;
    bool racine = false;
    bool derivee_nulle = false;
};

newton simple(std::vector<complexe_d> const& c, std::vector<complexe_d> const& renverse,
              complexe_d const& z) {
    std::size_t const degre = c.size() - 1;
    if (carre_module(z) <= 1.0) {
        horner const h = evalue(c, z);
        if (negligeable(h, degre)) {
            return {{}, true, false};
        }
        if (h.derivee == complexe_d{}) {
            return {{}, false, true};
        }
        return {h.valeur / h.derivee, false, false};
    }
    complexe_d const w = complexe_d(1.0, 0.0) / z;
    horner const h = evalue(renverse, w);
    if (negligeable(h, degre)) {
        return {{}, true, false};
    }
    complexe_d const denominateur = complexe_d(static_cast<double>(degre), 0.0) - w * (h.derivee / h.valeur);
    if (denominateur == complexe_d{}) {
        return {{}, false, true};
    }
    return {z / denominateur, false, false};
}

newton precise(std::vector<complexe_d> const& c, std::vector<complexe_d> const& renverse,
               complexe_d const& z) {
    // Beyond this modulus a power of z could overflow in the direct evaluation.
    if (std::log2(z.module()) * static_cast<double>(c.size()) > 900.0) {
        return simple(c, renverse, z);
    }
    complexe_d const valeur = valeur_precise(c, z);
    if (valeur == complexe_d{}) {
        return {{}, true, false};
    }
    complexe_d const derivee = evalue(c, z).derivee;
    if (derivee == complexe_d{}) {
        return {{}, false, true};
    }
    return {valeur / derivee, false, false};
}

// Starting values on the circles that the upper convex hull of the points (i, log₂|cᵢ|) gives:
// an edge from i to j stands for j − i roots of modulus (|cᵢ|/|cⱼ|)^(1/(j − i)), spread evenly
// around their circle and turned from one circle to the next.
std::vector<complexe_d> depart(std::vector<complexe_d> const& c) {
    int const degre = static_cast<int>(c.size()) - 1;
    std::vector<int> enveloppe;
    std::vector<double> hauteur(c.size());
    for (int i = 0; i <= degre; ++i) {
        double const m = grandeur(c[static_cast<std::size_t>(i)]);
        hauteur[static_cast<std::size_t>(i)] =
            m > 0.0 ? std::log2(m) : -std::numeric_limits<double>::infinity();
        if (m == 0.0) {
            continue;
        }
        auto au_dessus = [&](int k, int l) {
            double const hk = hauteur[static_cast<std::size_t>(k)];
            double const hl = hauteur[static_cast<std::size_t>(l)];
            double const hi = hauteur[static_cast<std::size_t>(i)];
            return (hl - hk) * (i - k) <= (hi - hk) * (l - k);
        };
        while (enveloppe.size() >= 2 && au_dessus(enveloppe[enveloppe.size() - 2], enveloppe.back())) {
            enveloppe.pop_back();
        }
        enveloppe.push_back(i);
    }
    std::vector<complexe_d> z;
    constexpr double tour = 2.0 * std::numbers::pi;
    constexpr double decalage = 0.7;
    for (std::size_t e = 0; e + 1 < enveloppe.size(); ++e) {
        int const k = enveloppe[e];
        int const l = enveloppe[e + 1];
        int const nombre = l - k;
        double const rayon =
            std::exp2((hauteur[static_cast<std::size_t>(k)] - hauteur[static_cast<std::size_t>(l)]) / nombre);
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
// approximation is a root to working accuracy or its step is below two units in its last place,
// or the sweeps run out. The sum over the other approximations keeps each one away from the
// roots that the others already stand for.
template <class Correction>
void aberth(std::vector<complexe_d>& z, symetrie const& s, int balayages, Correction correction) {
    std::vector<bool> fini(z.size(), false);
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
            if (!std::isfinite(pas.reel()) || !std::isfinite(pas.img())) {
                fini[i] = true;
                continue;
            }
            z[i] = z[i] - pas;
            if (s.active() && s.partenaire[i] != symetrie::reel) {
                z[s.partenaire[i]] = z[i].conjugue();
            }
            fini[i] = !(pas.module() > 4.0 * epsilon * z[i].module());
        }
        if (tous) {
            return;
        }
    }
}

// Real coefficients: a root is real when its distance to the axis is within n·|p(z)/p'(z)| (with
// p(z) evaluated precisely: about how far it can be from the root it stands for) and p at its
// real part is no larger than at z, up to the precise evaluation's own rounding. Each other one
// is matched with the unmatched approximation nearest to its conjugate, first among those across
// the axis, then among the real ones; the pairs become exactly conjugate, at the mean of the
// two.
symetrie paires_conjuguees(std::vector<complexe_d> const& c, std::vector<complexe_d>& z) {
    double const degre = static_cast<double>(c.size() - 1);
    std::vector<int> cote(z.size());  // −1 below the axis, 0 real, 1 above
    for (std::size_t i = 0; i < z.size(); ++i) {
        complexe_d const projete(z[i].reel(), 0.0);
        double const ici = valeur_precise(c, z[i]).module();
        double const incertitude = degre * ici / evalue(c, z[i]).derivee.module();
        double const bruit = 8.0 * degre * epsilon * epsilon * evalue(c, projete).majorant;
        bool const reel =
            std::abs(z[i].img()) <= incertitude && valeur_precise(c, projete).module() <= 4.0 * ici + bruit;
        cote[i] = reel || z[i].img() == 0.0 ? 0 : (z[i].img() > 0.0 ? 1 : -1);
    }
    symetrie s{std::vector<std::size_t>(z.size(), symetrie::reel)};
    auto plus_proche = [&](std::size_t i, int cherche) {
        std::size_t meilleur = symetrie::reel;
        double distance = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j < z.size(); ++j) {
            double const d = (z[j] - z[i].conjugue()).module();
            if (j != i && s.partenaire[j] == symetrie::reel && cote[j] == cherche &&
                (meilleur == symetrie::reel || d < distance)) {
                meilleur = j;
                distance = d;
            }
        }
        return meilleur;
    };
    for (bool const en_face : {true, false}) {
        for (std::size_t i = 0; i < z.size(); ++i) {
            if (cote[i] != 0 && s.partenaire[i] == symetrie::reel) {
                std::size_t const j = plus_proche(i, en_face ? -cote[i] : 0);
                if (j != symetrie::reel) {
                    s.partenaire[i] = j;
                    s.partenaire[j] = i;
                }
            }
        }
    }
    std::vector<complexe_d> const avant(z);
    for (std::size_t i = 0; i < z.size(); ++i) {
        std::size_t const j = s.partenaire[i];
        if (j == symetrie::reel) {
            z[i] = complexe_d(avant[i].reel(), 0.0);
        } else if (!s.inferieur(avant, i)) {
            z[i] = complexe_d((avant[i].reel() + avant[j].reel()) / 2.0,
                              std::abs(avant[i].img() - avant[j].img()) / 2.0);
            z[j] = z[i].conjugue();
        }
    }
    return s;
}

// The approximations from the starting values: sweeps with p in double until it cannot tell
// them from roots, then sweeps with p in double-double, which take them on to the accuracy of the
// exact roots of the given coefficients. With real coefficients, the roots are then matched and
// the precise sweeps run again under the symmetry.
void approche(std::vector<complexe_d> const& c, std::vector<complexe_d>& z, bool reel) {
    std::vector<complexe_d> const renverse = inverse(c);
    auto simple_ici = [&](complexe_d const& x) { return simple(c, renverse, x); };
    auto precise_ici = [&](complexe_d const& x) { return precise(c, renverse, x); };
    aberth(z, symetrie{}, balayages_max, simple_ici);
    aberth(z, symetrie{}, balayages_precis, precise_ici);
    if (reel) {
        symetrie const s = paires_conjuguees(c, z);
        aberth(z, s, balayages_precis, precise_ici);
        for (std::size_t i = 0; i < z.size(); ++i) {
            if (s.partenaire[i] == symetrie::reel) {
                z[i] = complexe_d(z[i].reel(), 0.0);
            }
        }
    }
}

// x = 2^k·y turns p into a polynomial whose first and last coefficients have about the same
// magnitude, and a common power of two brings the largest coefficient near one: both exact
// (but for coefficients pushed below the smallest double), and the roots are 2^k times those
// of the scaled polynomial.
int echelle(std::vector<complexe_d>& c) {
    std::int64_t const degre = static_cast<std::int64_t>(c.size()) - 1;
    double const ecart = std::log2(grandeur(c.front())) - std::log2(grandeur(c.back()));
    // Finite non-zero coefficients: |ecart| < 2200, and so is k.
    std::int64_t const k = std::llround(ecart / static_cast<double>(degre));
    std::int64_t e = std::numeric_limits<std::int64_t>::min();
    for (std::int64_t i = 0; i <= degre; ++i) {
        complexe_d const& x = c[static_cast<std::size_t>(i)];
        double const plus_grand = std::max(std::abs(x.reel()), std::abs(x.img()));
        if (plus_grand > 0.0) {
            e = std::max(e, std::ilogb(plus_grand) + k * i);
        }
    }
    for (std::int64_t i = 0; i <= degre; ++i) {
        // Beyond ±2200 every double has overflowed or underflowed already.
        int const decalage = static_cast<int>(std::clamp<std::int64_t>(k * i - e, -2200, 2200));
        complexe_d& x = c[static_cast<std::size_t>(i)];
        x = complexe_d(std::ldexp(x.reel(), decalage), std::ldexp(x.img(), decalage));
    }
    return static_cast<int>(k);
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
        int const k = echelle(c);
        std::vector<complexe_d> z = depart(c);
        z.resize(c.size() - 1);
        approche(c, z, reel);
        for (complexe_d const& y : z) {
            racines.emplace_back(std::ldexp(y.reel(), k), std::ldexp(y.img(), k));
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
