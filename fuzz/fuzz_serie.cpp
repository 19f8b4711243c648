// Series driven by raw bytes: random families, parameters, degrees, intervals and coefficients.
// Misuse is refused exactly when it is misuse; the batch gives the scalar bits at any point; and on
// tame input (coefficients in [−1, 1], a moderate interval) a sum's values are the sums of the
// values, the derivative of the primitive gives the coefficients back, a conversion to another
// basis and back gives the values back, q·r + reste gives s back, and a fit of exact data gives
// the series back, each within its rounding.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "numerique/familles/detail/recurrences.hpp"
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
    return 0;
}
