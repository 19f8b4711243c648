#include "numerique/quadrature/integre.hpp"

#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/integrales_batterie.hpp"
#include "tests/support.hpp"

namespace {

using numerique::integrale;
using numerique::integre;
using numerique::options_integration;
using numerique_test::batterie;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double eps = std::numeric_limits<double>::epsilon();

integrale integre_classique(numerique_test::integrale_classique const& c, options_integration const& o = {}) {
    return integre(c.f, std::span<double const>(c.bornes), o);
}

// Each integral of the battery against its true value (mpmath) and scipy.integrate.quad's value
// and evaluations at epsrel 1.2e-14, from tests/data/integrales_reference.txt (made by
// /usr/bin/python3 tests/data/integrales_reference.py).
TEST(Integre, BatteryConvergesHonestlyAndNoWorseThanQuad) {
    auto const lignes = numerique_test::table("integrales_reference.txt");
    ASSERT_EQ(lignes.size(), batterie().size());
    long nos_evaluations = 0;
    long evaluations_quad = 0;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        auto const& c = batterie()[i];
        ASSERT_EQ(lignes[i][0], c.nom);
        long double const exact = std::stold(lignes[i][1]);
        double const absolu = std::stod(lignes[i][2]);
        double const quad = std::stod(lignes[i][3]);
        integrale const r = integre_classique(c);
        double const erreur = static_cast<double>(std::fabs(r.valeur - exact));
        double const erreur_quad = static_cast<double>(std::fabs(quad - exact));
        EXPECT_TRUE(r.converge) << c.nom;
        EXPECT_LE(erreur, r.erreur) << c.nom;
        EXPECT_LE(r.erreur, 0x1p-46 * std::fabs(static_cast<double>(exact))) << c.nom;
        EXPECT_LE(erreur, std::max(erreur_quad, 4 * eps * absolu)) << c.nom << " quad " << erreur_quad;
        nos_evaluations += r.evaluations;
        evaluations_quad += std::stol(lignes[i][4]);
    }
    EXPECT_LE(nos_evaluations, evaluations_quad);
}

// evaluations counts the calls of f, each one.
TEST(Integre, CountsEveryCallOfF) {
    for (auto const& c : batterie()) {
        long appels = 0;
        integrale const r = integre(
            [&](double x) {
                ++appels;
                return c.f(x);
            },
            std::span<double const>(c.bornes));
        EXPECT_EQ(r.evaluations, appels) << c.nom;
    }
}

// A tighter tolerance gives a smaller estimate, still above the true error, down to the floor of
// rounding; a looser one costs fewer evaluations. The five integrals of the picture.
TEST(Integre, ToleranceTightensHonestly) {
    struct cas {
        double (*f)(double);
        double a, b;
        long double exact;
    };
    cas const tous[] = {
        {[](double x) { return std::exp(x); }, 0, 1, 1.718281828459045235360287L},
        {[](double x) { return 1 / std::sqrt(x); }, 0, 1, 2.0L},
        {[](double x) { return std::log(x); }, 0, 1, -1.0L},
        {[](double x) { return 1 / (x * x + 1e-4); }, -1, 1, 312.1593320216462686774708L},
        {[](double x) { return std::exp(-x * x); }, 0, inf, 0.8862269254527580136490837L},
    };
    for (auto const& c : tous) {
        long avant = 0;
        for (double t = 1e-3; t >= 1e-14; t /= 10) {
            options_integration o;
            o.tolerance_relative = t;
            integrale const r = integre(c.f, c.a, c.b, o);
            EXPECT_TRUE(r.converge) << t;
            EXPECT_LE(static_cast<double>(std::fabs(r.valeur - c.exact)), r.erreur) << t;
            EXPECT_LE(r.erreur, t * std::fabs(static_cast<double>(c.exact))) << t;
            EXPECT_GE(r.evaluations, avant) << t;
            avant = r.evaluations;
        }
    }
}

// Integrands drawn at random, with exact values in long double: algebraic and logarithmic end
// singularities of random exponents, peaks of random place and width, Gaussians, on shifted
// and scaled intervals. Wherever converge is true the true error is within erreur.
TEST(Integre, EstimateIsHonestOnRandomIntegrands) {
    std::mt19937_64 hasard(20270105);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int converges = 0;
    int essais = 0;
    std::vector<int> par_sorte(6, 0);
    for (int k = 0; k < 400; ++k) {
        double const alpha = -0.85 + 3.35 * u(hasard);
        double const echelle = std::ldexp(1.0, static_cast<int>(40 * u(hasard)) - 20);
        double const decalage = (u(hasard) - 0.5) * std::ldexp(1.0, static_cast<int>(30 * u(hasard)));
        double const c = decalage + echelle * u(hasard);
        double const d = echelle * std::ldexp(1.0, -static_cast<int>(14 * u(hasard)));
        long double const b = echelle;
        struct essai {
            integrale r;
            long double exact;
        };
        std::vector<essai> e;
        // x^α on [0, b], and x^α·log x.
        e.push_back({integre([&](double x) { return std::pow(x, alpha); }, 0.0, echelle),
                     std::pow(b, alpha + 1.0L) / (alpha + 1.0L)});
        e.push_back({integre([&](double x) { return std::pow(x, alpha) * std::log(x); }, 0.0, echelle),
                     std::pow(b, alpha + 1.0L) *
                         (std::log(b) / (alpha + 1.0L) - 1.0L / ((alpha + 1.0L) * (alpha + 1.0L)))});
        // A Lorentzian peak of half-width d at c on the shifted [s, s + b].
        double const s = decalage;
        double const t = decalage + echelle;
        e.push_back({integre([&](double x) { return 1.0 / ((x - c) * (x - c) + d * d); }, s, t),
                     (std::atan((static_cast<long double>(t) - c) / d) -
                      std::atan((static_cast<long double>(s) - c) / d)) /
                         d});
        // A Gaussian of width w at m over the whole line, where the rules' nodes can see it: no
        // integrator finds a feature that falls between all of its first nodes.
        double const w = std::ldexp(1.0, static_cast<int>(9 * u(hasard)) - 3);
        double const m = (u(hasard) - 0.5) * 6 * (1 + w);
        e.push_back({integre([&](double x) { return std::exp(-((x - m) / w) * ((x - m) / w)); }, -inf, inf),
                     std::sqrt(3.14159265358979323846264338327950288L) * w});
        // (1 − x)^α on [0, 1] written as the distance to the end.
        e.push_back(
            {integre([&](double x) { return std::pow(1.0 - x, alpha); }, 0.0, 1.0), 1.0L / (alpha + 1.0L)});
        // e^(−x/l)·x^α on [0, ∞): Γ(α + 1)·l^(α + 1).
        double const l = std::ldexp(1.0, static_cast<int>(12 * u(hasard)) - 4);
        e.push_back({integre([&](double x) { return std::exp(-x / l) * std::pow(x, alpha); }, 0.0, inf),
                     std::tgamma(alpha + 1.0L) * std::pow(static_cast<long double>(l), alpha + 1.0L)});
        ASSERT_EQ(e.size(), par_sorte.size());
        for (std::size_t j = 0; j < e.size(); ++j) {
            auto const& [r, exact] = e[j];
            ++essais;
            if (r.converge) {
                ++converges;
                ++par_sorte[j];
                EXPECT_LE(static_cast<double>(std::fabs(r.valeur - exact)), r.erreur)
                    << "kind " << j << " k " << k << " alpha " << alpha << " echelle " << echelle << " c "
                    << c << " d " << d << " exact " << static_cast<double>(exact);
            }
        }
    }
    // The estimate is not honest by giving up: nearly every one converges, but for the narrow
    // peaks far from 0, where sampling f at doubles costs more than the tolerance and says so.
    EXPECT_GE(converges - par_sorte[2], (essais - essais / 6) * 9 / 10)
        << ::testing::PrintToString(par_sorte);
}

// a > b is the opposite integral to the bit, a == b is zero without a call.
TEST(Integre, BoundsInEitherOrder) {
    auto const f = [](double x) { return std::exp(-x) * std::cos(x); };
    struct cas {
        double a, b;
    };
    for (auto const [a, b] : {cas{0, 2}, cas{-1, inf}, cas{-inf, 3}, cas{-inf, inf}}) {
        integrale const droit = integre(f, a, b);
        integrale const renverse = integre(f, b, a);
        EXPECT_EQ(numerique_test::bits(renverse.valeur), numerique_test::bits(-droit.valeur));
        EXPECT_EQ(renverse.erreur, droit.erreur);
        EXPECT_EQ(renverse.converge, droit.converge);
    }
    long appels = 0;
    integrale const vide = integre([&](double) { return ++appels, 1.0; }, 2.5, 2.5);
    EXPECT_EQ(vide.valeur, 0.0);
    EXPECT_EQ(vide.erreur, 0.0);
    EXPECT_EQ(vide.evaluations, 0);
    EXPECT_TRUE(vide.converge);
    EXPECT_EQ(appels, 0);
}

// Breakpoints are never passed to f; equal neighbours make an empty piece.
TEST(Integre, BreakpointsAreEndsOfPieces) {
    double const r[] = {0.0, 0.25, 0.25, 0.5, 1.0};
    integrale const v = integre(
        [](double x) {
            EXPECT_NE(x, 0.25);
            EXPECT_NE(x, 0.5);
            return x < 0.25 ? 1.0 : (x < 0.5 ? 2.0 : std::sqrt(x - 0.5));
        },
        r);
    EXPECT_TRUE(v.converge);
    long double const exact = 0.25L + 0.5L + 2.0L / 3.0L * std::pow(0.5L, 1.5L);
    EXPECT_LE(static_cast<double>(std::fabs(v.valeur - exact)), v.erreur);
    double const infinis[] = {-inf, -1.0, 1.0, inf};
    integrale const w = integre([](double x) { return 1 / (1 + x * x); }, infinis);
    EXPECT_TRUE(w.converge);
    EXPECT_LE(std::fabs(w.valeur - 3.141592653589793), w.erreur);
}

// NaN and infinite values stop the integration without an endless loop.
TEST(Integre, NonFiniteValuesStop) {
    integrale const n = integre([](double x) { return x > 0.7 ? std::nan("") : 1.0; }, 0.0, 1.0);
    EXPECT_TRUE(std::isnan(n.valeur));
    EXPECT_FALSE(n.converge);
    EXPECT_EQ(n.evaluations, 21);
    integrale const i = integre([](double x) { return x > 0.7 ? inf : 1.0; }, 0.0, 1.0);
    EXPECT_EQ(i.valeur, inf);
    EXPECT_FALSE(i.converge);
    // Found only after a few bisections towards the singular end.
    integrale const cache =
        integre([](double x) { return x < 1e-4 ? std::nan("") : 1 / std::sqrt(x); }, 0.0, 1.0);
    EXPECT_FALSE(cache.converge);
    EXPECT_LE(cache.evaluations, 100000);
}

// Divergent integrals end with converge false, in bounded work.
TEST(Integre, DivergentIntegralsDoNotConverge) {
    struct cas {
        double (*f)(double);
        double a, b;
    };
    cas const tous[] = {
        {[](double x) { return 1 / x; }, 0, 1},         {[](double x) { return 1 / (x * x); }, 0, 1},
        {[](double x) { return 1 / x; }, 1, inf},       {[](double x) { return x; }, -inf, inf},
        {[](double x) { return std::sin(x); }, 0, inf},
    };
    for (auto const& c : tous) {
        integrale const r = integre(c.f, c.a, c.b);
        EXPECT_FALSE(r.converge) << c.a << " " << c.b << " " << r.valeur << " " << r.erreur;
        EXPECT_LE(r.evaluations, options_integration{}.evaluations_max);
    }
}

// evaluations_max bounds the work; the first rule is always made.
TEST(Integre, EvaluationsMaxStops) {
    for (long const m : {0L, 21L, 100L, 500L}) {
        options_integration o;
        o.evaluations_max = m;
        integrale const r = integre([](double x) { return std::pow(x, -0.9); }, 0.0, 1.0, o);
        EXPECT_FALSE(r.converge);
        EXPECT_LE(r.evaluations, std::max(m, 21L));
    }
    options_integration absolue;
    absolue.tolerance_relative = 0;
    absolue.tolerance_absolue = 1e-6;
    integrale const r = integre([](double x) { return std::pow(x, -0.75); }, 0.0, 1.0, absolue);
    EXPECT_TRUE(r.converge);
    EXPECT_LE(r.erreur, 1e-6);
    EXPECT_LE(std::fabs(r.valeur - 4.0), r.erreur);
}

struct echec : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// f's exception reaches the caller unchanged, after any number of calls; the sanitizers' build
// checks that nothing is left behind.
TEST(Integre, ThrowingIntegrandPropagates) {
    for (long const apres : {0L, 20L, 21L, 200L}) {
        long appels = 0;
        auto const f = [&](double x) {
            if (appels++ == apres) {
                throw echec("f");
            }
            return std::pow(x, -0.5);
        };
        EXPECT_THROW(integre(f, 0.0, 1.0), echec) << apres;
        EXPECT_EQ(appels, apres + 1);
    }
}

// Misuse: a NaN bound, a descending or short list of breakpoints, an infinite breakpoint, a
// negative or NaN tolerance.
TEST(IntegreDeathTest, Misuse) {
    auto const f = [](double x) { return x; };
    double const nan = std::nan("");
    EXPECT_FATAL_EXIT(integre(f, nan, 1.0), numerique::message_intervalle);
    EXPECT_FATAL_EXIT(integre(f, 0.0, nan), numerique::message_intervalle);
    double const descendants[] = {0.0, 0.5, 0.4, 1.0};
    EXPECT_FATAL_EXIT(integre(f, descendants), numerique::message_intervalle);
    double const seul[] = {0.0};
    EXPECT_FATAL_EXIT(integre(f, std::span<double const>(seul)), numerique::message_intervalle);
    double const infini_dedans[] = {0.0, inf, inf};
    EXPECT_FATAL_EXIT(integre(f, infini_dedans), numerique::message_intervalle);
    EXPECT_FATAL_EXIT(integre(f, 0.0, 1.0, {-1e-9, 0.0, 100}), numerique::message_tolerance_negative);
    EXPECT_FATAL_EXIT(integre(f, 0.0, 1.0, {0.0, nan, 100}), numerique::message_tolerance_negative);
}

}  // namespace
