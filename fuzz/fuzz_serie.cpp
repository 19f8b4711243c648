// Series driven by raw bytes: random families, parameters, degrees, intervals and coefficients.
// Misuse is refused exactly when it is misuse; the batch gives the scalar bits at any point; and on
// tame input (coefficients in [−1, 1], a moderate interval) a sum's values are the sums of the
// values, the derivative of the primitive gives the coefficients back, a conversion to another
// basis and back gives the values back, q·r + reste gives s back, and a fit of exact data gives
// the series back, each within its rounding. The bytes left then make random piecewise functions
// (polynomials, jumps, kinks, |x − c|^p) for fonction, with the same properties, and f called
// inside [a, b] only, never at a NaN.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "numerique/familles/detail/recurrences.hpp"
#include "numerique/series/fonction.hpp"
#include "numerique/series/serie.hpp"

namespace {

using numerique::famille;
using numerique::serie;
using numerique_fuzz::check;
using numerique_fuzz::refusal;

constexpr double eps = std::numeric_limits<double>::epsilon();

std::string expected_refusal(famille f, double alpha, double beta, double a, double b) {
    if (!numerique::detail::parametres_valides(f, alpha, beta)) {
        return numerique::message_parametre_famille;
    }
    if (!(std::isfinite(a) && std::isfinite(b) && a < b && b / 2 - a / 2 > 0)) {
        return numerique::message_intervalle;
    }
    return "";
}

std::uint64_t bits(double x) {
    return x != x ? 0x7ff8000000000000u : std::bit_cast<std::uint64_t>(x);
}

// Clenshaw's sum with every term in absolute value: a bound on the size of every intermediate sum
// of the real one, and with it the scale of its roundings.
double grandeur(serie const& s, double x) {
    auto const c = s.coefficients();
    double const gauche = s.famille_de() == famille::laguerre ? 0.0 : -1.0;
    double const t = gauche + (1.0 - gauche) * (x - s.debut()) / (s.fin() - s.debut());
    double b1 = 0.0;
    double b2 = 0.0;
    for (int k = s.degre(); k >= 0; --k) {
        auto const p = numerique::detail::recurrence(s.famille_de(), k, s.alpha(), s.beta());
        double const c_suivant = numerique::detail::recurrence(s.famille_de(), k + 1, s.alpha(), s.beta()).c;
        double const b0 = std::abs(c[static_cast<std::size_t>(k)]) + std::abs(p.a * t + p.b) * b1 + std::abs(c_suivant) * b2;
        b2 = b1;
        b1 = b0;
    }
    return b1;
}

// A parameter: one of a few valid values for the family, or raw bits (mostly misuse).
double parametre(numerique_fuzz::bytes& in, bool brut) {
    if (brut) {
        return in.take<double>();
    }
    static constexpr double valeurs[] = {0.0, 0.5, 1.0, 2.5, -0.5, -0.75, 3.0, 0.25};
    return valeurs[in.between(0, 7)];
}

std::vector<double> coefficients(numerique_fuzz::bytes& in, int n, bool brut) {
    std::vector<double> c;
    for (int k = 0; k <= n; ++k) {
        c.push_back(brut ? in.take<double>() : in.take<std::int16_t>() / 32768.0);
    }
    return c;
}

// A base with parameters in its domain.
struct base {
    famille f;
    double alpha, beta;
};

base base_valide(numerique_fuzz::bytes& in) {
    static constexpr base bases[] = {{famille::legendre, 0.0, 0.0},   {famille::tchebychev, 0.0, 0.0},
                                     {famille::tchebychev_2, 0.0, 0.0}, {famille::gegenbauer, 0.75, 0.0},
                                     {famille::hermite, 0.0, 0.0},    {famille::laguerre, 0.5, 0.0},
                                     {famille::jacobi, -0.5, 0.25},   {famille::hermite_e, 0.0, 0.0}};
    return bases[in.between(0, 7)];
}

// s → g → s: each step within 4(n + 1)ε of the sums of both series' terms in absolute value.
void conversions(serie const& s, numerique_fuzz::bytes& in) {
    base const g = base_valide(in);
    serie const d = s.en_base(g.f, g.alpha, g.beta);
    serie const r = d.en_base(s.famille_de(), s.alpha(), s.beta());
    check(d.degre() == s.degre() && r.degre() == s.degre(), "a conversion keeps the degree");
    double const n = s.degre() + 1.0;
    for (int j = 0; j < 3; ++j) {
        double const x = s.debut() + (s.fin() - s.debut()) * (in.take<std::uint16_t>() / 65535.0);
        double const echelle = grandeur(s, x) + 2 * grandeur(d, x) + grandeur(r, x);
        check(std::abs(d(x) - s(x)) <= 8 * (n + 1) * eps * echelle, "the converted series has s's values");
        check(std::abs(r(x) - s(x)) <= 8 * (n + 1) * eps * echelle, "a round trip gives s's values back");
    }
}

// q·r + reste = s at points of the interval, within the rounding of the sums of the terms of the
// long division: the product of the series of |q_j| and |r_j|, whose coefficients are the sizes the
// division's subtractions meet (He's products at degree 60 by 21 meet 1e40 where s is 1e40 and
// q·r 1e38), with those of reste and of s.
void division(serie const& s, serie const& r, numerique_fuzz::bytes& in) {
    if (std::all_of(r.coefficients().begin(), r.coefficients().end(), [](double v) { return v == 0.0; })) {
        check(refusal([&] { (void)s.divise(r); }) == numerique::message_division_nulle, "a zero divisor refused");
        return;
    }
    serie::division const d = s.divise(r);
    serie const produit = d.quotient * r;
    auto const absolue = [](serie const& u) {
        std::vector<double> c(u.coefficients().begin(), u.coefficients().end());
        for (double& v : c) {
            v = std::abs(v);
        }
        return serie(u.famille_de(), c, u.debut(), u.fin(), u.alpha(), u.beta());
    };
    serie const termes = absolue(d.quotient) * absolue(r);
    double const n = s.degre() + r.degre() + 2.0;
    for (int j = 0; j < 3; ++j) {
        double const x = s.debut() + (s.fin() - s.debut()) * (in.take<std::uint16_t>() / 65535.0);
        double const echelle = grandeur(d.quotient, x) * grandeur(r, x) + grandeur(absolue(termes), x) +
                               grandeur(d.reste, x) + grandeur(s, x);
        check(std::abs(produit(x) + d.reste(x) - s(x)) <= 64 * n * eps * echelle, "q·r + reste = s");
    }
}

// Values of s at twice as many Chebyshev points as coefficients, fitted at s's degree: s's values
// back, within the rounding of the sums and the fit's condition on those points (small).
void ajustement(serie const& s, numerique_fuzz::bytes& in) {
    if (s.degre() < 0) {
        return;
    }
    std::vector<double> const x = numerique::noeuds_tchebychev(2 * s.degre() + 4, s.debut(), s.fin());
    std::vector<double> const y = s.evalue(x);
    serie const r = serie::ajuste(x, y, s.degre(), s.famille_de(), s.debut(), s.fin(), s.alpha(), s.beta());
    double const n = s.degre() + 1.0;
    for (int j = 0; j < 3; ++j) {
        double const t = s.debut() + (s.fin() - s.debut()) * (in.take<std::uint16_t>() / 65535.0);
        check(std::abs(r(t) - s(t)) <= 1e3 * n * eps * (grandeur(s, t) + grandeur(r, t)), "a fit of exact data gives s");
    }
}

void proprietes(serie const& s, serie const& t, numerique_fuzz::bytes& in) {
    double const a = s.debut();
    double const b = s.fin();
    serie const somme = s + t;
    serie const retour = s.primitive().derivative();
    check(retour.degre() == std::max(s.degre(), 0) || s.degre() < 0, "the primitive's derivative has s's degree");
    double total = 0.0;
    for (double v : s.coefficients()) {
        total += std::abs(v);
    }
    double const n = s.degre() + 2.0;
    for (int k = 0; k <= s.degre(); ++k) {
        double const ecart = retour.coefficients()[static_cast<std::size_t>(k)] - s.coefficients()[static_cast<std::size_t>(k)];
        check(std::abs(ecart) <= 64 * n * n * eps * total, "the primitive's derivative gives s back");
    }
    for (int j = 0; j < 4; ++j) {
        double const x = a + (b - a) * (in.take<std::uint16_t>() / 65535.0);
        double const tolerance = 8 * (n + 2) * eps * (grandeur(s, x) + grandeur(t, x));
        check(std::abs(somme(x) - (s(x) + t(x))) <= tolerance, "(s + t)(x) = s(x) + t(x)");
    }
    conversions(s, in);
    division(s, t, in);
    ajustement(s, in);
}

std::string expected_refusal_fonction(std::vector<double> const& r, double tolerance) {
    if (r.size() < 2) {
        return numerique::message_intervalle;
    }
    for (std::size_t k = 0; k < r.size(); ++k) {
        if (!std::isfinite(r[k]) || (k > 0 && !(r[k - 1] < r[k]))) {
            return numerique::message_ruptures;
        }
    }
    if (!(tolerance >= 0)) {
        return numerique::message_tolerance_negative;
    }
    return "";
}

// A piecewise function of the bytes: up to three cut points inside [a, b], on each side a cubic
// with coefficients in [−1, 1] of the position in [a, b], plus |t − c|^p (p = 1/2, 1 or 3/2) at
// one of them. Cut points are not told to the construction: it has to find them.
struct morceaux_aleatoires {
    double a, b;
    std::vector<double> coupes;
    std::vector<double> c;  // four per side
    double puissance;
    double centre;

    double operator()(double x) const {
        double const t = (x - a) / (b - a);
        std::size_t i = 0;
        while (i < coupes.size() && x >= coupes[i]) {
            ++i;
        }
        double const* p = c.data() + 4 * i;
        double v = ((p[3] * t + p[2]) * t + p[1]) * t + p[0];
        if (puissance > 0) {
            v = v + std::pow(std::abs(t - centre), puissance);
        }
        return v;
    }
};

morceaux_aleatoires aleatoire(numerique_fuzz::bytes& in, double a, double b) {
    morceaux_aleatoires m{a, b, {}, {}, 0.0, 0.0};
    int const n = in.between(0, 3);
    for (int k = 0; k < n; ++k) {
        double const x = a + (b - a) * (in.take<std::uint16_t>() / 65536.0);
        if (x > a && x < b) {
            m.coupes.push_back(x);
        }
    }
    std::sort(m.coupes.begin(), m.coupes.end());
    for (std::size_t k = 0; k < 4 * (m.coupes.size() + 1); ++k) {
        m.c.push_back(in.take<std::int16_t>() / 32768.0);
    }
    static constexpr double puissances[] = {0.0, 0.0, 0.5, 1.0, 1.5};
    m.puissance = puissances[in.between(0, 4)];
    m.centre = in.take<std::uint8_t>() / 255.0;
    return m;
}

void proprietes_fonction(numerique::fonction const& f, numerique::fonction const& g, numerique_fuzz::bytes& in) {
    double const a = f.debut();
    double const b = f.fin();
    // The batch gives the scalar bits, at breakpoints, inside and outside.
    std::vector<double> x(f.ruptures().begin(), f.ruptures().end());
    for (int j = 0; j < 20; ++j) {
        x.push_back(j % 5 == 0 ? in.take<double>() : a + (b - a) * (in.take<std::uint16_t>() / 65535.0));
    }
    std::vector<double> const y = f.evalue(x);
    for (std::size_t j = 0; j < x.size(); ++j) {
        check(bits(y[j]) == bits(f(x[j])), "fonction: batch = scalar bits");
    }
    if (!f.converge() || !g.converge()) {
        return;
    }
    numerique::fonction const somme = f + g;
    double const echelle = f.norme_inf() + g.norme_inf();
    for (int j = 0; j < 8; ++j) {
        double const v = a + (b - a) * (in.take<std::uint16_t>() / 65535.0);
        check(!somme.converge() || std::abs(somme(v) - (f(v) + g(v))) <= 64 * eps * echelle,
              "fonction: (f + g)(x) = f(x) + g(x)");
    }
    numerique::fonction const retour = f.primitive().derivative();
    for (std::size_t k = 0; k < f.morceaux().size(); ++k) {
        serie const& s = f.morceaux()[k];
        serie const& d = retour.morceaux()[k];
        double total = 0.0;
        for (double v : s.coefficients()) {
            total += std::abs(v);
        }
        double const n = s.degre() + 2.0;
        for (int i = 0; i <= s.degre(); ++i) {
            double const ecart = d.coefficients()[static_cast<std::size_t>(i)] - s.coefficients()[static_cast<std::size_t>(i)];
            check(std::abs(ecart) <= 64 * n * n * eps * total, "fonction: the primitive's derivative gives f back");
        }
    }
}

void fonctions(numerique_fuzz::bytes& in) {
    std::uint8_t const mode = in.take<std::uint8_t>();
    double a = -1.0 + in.take<std::int8_t>() / 16.0;
    double b = a + 0.01 + in.take<std::uint8_t>() / 8.0;
    std::vector<double> r{a};
    int const donnees = in.between(0, 2);
    for (int k = 0; k < donnees; ++k) {
        r.push_back(a + (b - a) * (k + 1) / (donnees + 1.0));
    }
    r.push_back(b);
    numerique::fonction::options o;
    o.evaluations_max = 3000;
    o.morceaux_max = 40;
    if (mode % 4 == 0) {
        // Raw breakpoints and tolerance: mostly misuse.
        r.clear();
        for (int k = in.between(0, 3); k > 0; --k) {
            r.push_back(in.take<double>());
        }
        o.tolerance = in.take<double>();
        a = r.empty() ? 0.0 : r.front();
        b = r.empty() ? 1.0 : r.back();
    }
    morceaux_aleatoires const m = aleatoire(in, std::isfinite(a) ? a : 0.0, std::isfinite(b) && b > a ? b : a + 1);
    bool dedans = true;
    auto const f = [&](double x) {
        dedans = dedans && x >= r.front() && x <= r.back();
        return m(x);
    };
    std::string const expected = expected_refusal_fonction(r, o.tolerance);
    std::string const got = refusal([&] {
        numerique::fonction const h = numerique::fonction::approxime(f, r, o);
        check(dedans, "fonction: f called inside [a, b] only, never at a NaN");
        if (mode % 4 != 0) {
            morceaux_aleatoires const autre = aleatoire(in, a, b);
            numerique::fonction const g = numerique::fonction::approxime(autre, a, b, o);
            proprietes_fonction(h, g, in);
        }
        // Another interval is refused, and only then.
        double const milieu = h.debut() / 2 + h.fin() / 2;
        if (milieu > h.debut() && milieu < h.fin()) {
            numerique::fonction const ailleurs =
                numerique::fonction::approxime([](double x) { return x; }, h.debut(), milieu);
            check(refusal([&] { (void)(h - ailleurs); }) == numerique::message_meme_base,
                  "fonction: other interval refused");
        }
    });
    check(got == expected, "fonction: misuse refused exactly when it is misuse");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    numerique_fuzz::install_handler();
    numerique_fuzz::bytes in(data, size);
    auto const f = static_cast<famille>(in.between(0, 7));
    std::uint8_t const mode = in.take<std::uint8_t>();
    bool const parametres_bruts = mode % 8 == 0;
    bool const intervalle_brut = mode % 8 == 1;
    bool const coefficients_bruts = mode % 4 == 2;
    double const alpha = parametre(in, parametres_bruts);
    double const beta = f == famille::jacobi || parametres_bruts ? parametre(in, parametres_bruts) : 0.0;
    double a = -1.0 + in.take<std::int8_t>() / 16.0;
    double b = a + 0.01 + in.take<std::uint8_t>() / 8.0;
    if (intervalle_brut) {
        a = in.take<double>();
        b = in.take<double>();
    }
    int const n = in.between(-1, 60);
    std::vector<double> const c = coefficients(in, n, coefficients_bruts);

    std::string const expected = expected_refusal(f, alpha, beta, a, b);
    std::string const got = refusal([&] {
        serie const s(f, c, a, b, alpha, beta);
        // The batch gives the scalar bits, at points inside and outside the interval.
        std::vector<double> x;
        for (int j = 0; j < 30 && !in.empty(); ++j) {
            x.push_back(j % 3 == 0 ? in.take<double>() : a + (b - a) * (in.take<std::uint16_t>() / 65535.0));
        }
        std::vector<double> const y = s.evalue(x);
        for (std::size_t j = 0; j < x.size(); ++j) {
            check(bits(y[j]) == bits(s(x[j])), "batch = scalar bits");
        }
        bool const tame = !coefficients_bruts && !intervalle_brut && !parametres_bruts;
        if (tame) {
            proprietes(s, serie(f, coefficients(in, in.between(-1, 60), false), a, b, alpha, beta), in);
        }
        // Another base or interval is refused, and only then.
        serie const autre(f == famille::legendre ? famille::tchebychev : famille::legendre, {1.0}, a, b);
        check(refusal([&] { (void)(s + autre); }) == numerique::message_meme_base, "other base refused");
        check(refusal([&] { (void)(s - s); }).empty(), "same base accepted");
    });
    check(got == expected, "misuse refused exactly when it is misuse");
    if (!in.empty()) {
        fonctions(in);
    }
    return 0;
}
