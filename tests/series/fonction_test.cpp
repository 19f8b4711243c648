#include "numerique/series/fonction.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "numerique/fils.hpp"
#include "tests/support.hpp"

#ifdef NUMERIQUE_TEST_QUADMATH
#include <quadmath.h>
#endif

namespace {

using numerique::fonction;
using numerique::serie;
using numerique_test::bits_or_nan;
using numerique_test::fatal_message;

constexpr double eps = std::numeric_limits<double>::epsilon();

double signe(double x) {
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// The functions of the reference table (tests/data/fonction_reference.py), in double arithmetic,
// with the edges where a piece must end; singular ones have no location to meet.
struct cas {
    std::string nom;
    double (*f)(double);
    std::vector<double> bords;
    enum { lisse, bord, singulier } genre;
};

std::vector<cas> const& les_cas() {
    static std::vector<cas> const c{
        {"abs", [](double x) { return std::abs(x); }, {0.0}, cas::bord},
        {"signe", signe, {0.0}, cas::bord},
        {"coude", [](double x) { return std::max(0.0, x - 0.3) + std::sin(x); }, {0.3}, cas::bord},
        {"sin5", [](double x) { return std::abs(std::sin(5 * x)); }, {}, cas::bord},
        {"exp_saut", [](double x) { return x < 0.5 ? std::exp(x) : 0.0; }, {0.5}, cas::bord},
        {"plancher", [](double x) { return std::floor(x); }, {1.0, 2.0, 3.0, 4.0}, cas::bord},
        {"racine", [](double x) { return std::sqrt(std::abs(x)); }, {}, cas::singulier},
        {"xlog", [](double x) { return x == 0 ? 0.0 : x * std::log(std::abs(x)); }, {}, cas::singulier},
        {"puissance", [](double x) { return std::pow(std::abs(x), 0.3); }, {}, cas::singulier},
        {"exp", [](double x) { return std::exp(x); }, {}, cas::lisse},
        {"runge", [](double x) { return 1 / (1 + 25 * x * x); }, {}, cas::lisse},
    };
    return c;
}

cas const& cas_nomme(std::string const& nom) {
    for (cas const& c : les_cas()) {
        if (c.nom == nom) {
            return c;
        }
    }
    throw std::out_of_range(nom);
}

// One function of the table: its interval, integrals, scale and the 40-digit values at its points.
struct reference {
    double a, b, integrale, integrale_abs, plus_grand;
    std::vector<double> x, f;
};

std::map<std::string, reference> const& references() {
    static std::map<std::string, reference> const r = [] {
        std::map<std::string, reference> m;
        reference* courante = nullptr;
        for (auto const& ligne : numerique_test::table("fonction_reference.txt")) {
            auto reel = [&](std::size_t i) { return std::strtod(ligne.at(i).c_str(), nullptr); };
            if (ligne[0] == "fonction") {
                courante = &m[ligne[1]];
                *courante = {reel(2), reel(3), reel(4), reel(5), reel(6), {}, {}};
            } else if (ligne[0] == "point") {
                courante->x.push_back(reel(1));
                courante->f.push_back(reel(2));
            }
        }
        return m;
    }();
    return r;
}

std::vector<double> lignes_de(std::string const& genre, std::string const& nom) {
    std::vector<double> v;
    for (auto const& ligne : numerique_test::table("fonction_reference.txt")) {
        if (ligne[0] == genre && ligne[1] == nom) {
            for (std::size_t i = 2; i < ligne.size(); ++i) {
                v.push_back(std::strtod(ligne[i].c_str(), nullptr));
            }
        }
    }
    return v;
}

// f built with every call counted and checked to lie inside [a, b], never at a NaN.
struct construite {
    fonction f;
    long evaluations;
    bool dedans;
};

construite construit(cas const& c, double a, double b, fonction::options o = {}) {
    long n = 0;
    bool dedans = true;
    fonction f = fonction::approxime(
        [&](double x) {
            ++n;
            dedans = dedans && x >= a && x <= b;
            return c.f(x);
        },
        a, b, o);
    return {std::move(f), n, dedans};
}

// The accuracy table: every function converges within its budget of evaluations, its values at
// the table's points are within 10ε·max|f| of the 40-digit value plus f's own rounding there, and
// its integral within 10ε·∫|f| plus the effect of that rounding, (b − a) times the largest of it.
TEST(Fonction, MeetsTheFortyDigitReferences) {
    for (cas const& c : les_cas()) {
        reference const& r = references().at(c.nom);
        construite const k = construit(c, r.a, r.b);
        SCOPED_TRACE(c.nom);
        EXPECT_TRUE(k.f.converge());
        EXPECT_TRUE(k.dedans);
        EXPECT_LE(k.evaluations, c.genre == cas::singulier ? 40000 : 4000);
        double arrondi_max = 0;
        for (std::size_t j = 0; j < r.x.size(); ++j) {
            double const arrondi = std::abs(c.f(r.x[j]) - r.f[j]);
            arrondi_max = std::max(arrondi_max, arrondi);
            ASSERT_LE(std::abs(k.f(r.x[j]) - r.f[j]), 10 * eps * r.plus_grand + arrondi) << "x = " << r.x[j];
        }
        EXPECT_LE(std::abs(k.f.integral() - r.integrale),
                  10 * eps * r.integrale_abs + (r.b - r.a) * arrondi_max);
    }
}

// Smooth functions stay one piece, the series serie::approxime makes; |x| and sign(x) are two
// pieces of degree at most 1.
TEST(Fonction, SmoothFunctionsAreTheSeriesAndKinksAreShort) {
    for (std::string const nom : {"exp", "runge"}) {
        construite const k = construit(cas_nomme(nom), -1, 1);
        serie const s = serie::approxime(cas_nomme(nom).f, -1.0, 1.0);
        ASSERT_EQ(k.f.morceaux().size(), 1u) << nom;
        EXPECT_EQ(k.f.morceaux()[0], s) << nom;
    }
    EXPECT_EQ(construit(cas_nomme("runge"), -1, 1).f.morceaux()[0].degre(), 192);
    for (std::string const nom : {"abs", "signe"}) {
        fonction const f = construit(cas_nomme(nom), -1, 1).f;
        ASSERT_EQ(f.morceaux().size(), 2u) << nom;
        EXPECT_LE(f.morceaux()[0].degre(), 1);
        EXPECT_LE(f.morceaux()[1].degre(), 1);
        EXPECT_EQ(f.ruptures()[1], 0.0);
        EXPECT_EQ(f.valeurs_aux_ruptures()[1], 0.0);  // sign's own value at its jump
    }
}

// The sign changes of std::sin(5x) near kπ/5, by bisection on the doubles: where the double
// arithmetic of |sin 5x| puts its kinks.
std::vector<double> coudes_sin5() {
    std::vector<double> v;
    for (int k = -3; k <= 3; ++k) {
        double l = std::nextafter(k * std::numbers::pi / 5, -INFINITY) - 1e-12;
        double r = k * std::numbers::pi / 5 + 1e-12;
        auto s = [](double x) { return std::sin(5 * x) > 0; };
        while (std::nextafter(l, r) != r) {
            double const m = l / 2 + r / 2;
            (s(m) == s(l) ? l : r) = m;
        }
        v.push_back(k == 0 ? 0.0 : r);
    }
    return v;
}

double ulps(double x, double y) {
    return std::abs(x - y) / std::max(std::ldexp(1.0, std::ilogb(std::max(std::abs(x), DBL_MIN)) - 52),
                                      std::numeric_limits<double>::denorm_min());
}

// Each kink or jump ends a piece within 4 ulps of where f's doubles put it (|x| and sign at 0
// exactly), and no other breakpoint is made.
TEST(Fonction, FindsKinksAndJumpsWithinFourUlps) {
    for (cas c : les_cas()) {
        if (c.genre != cas::bord) {
            continue;
        }
        if (c.nom == "sin5") {
            c.bords = coudes_sin5();
        }
        reference const& r = references().at(c.nom);
        fonction const f = construit(c, r.a, r.b).f;
        SCOPED_TRACE(c.nom);
        auto const p = f.ruptures();
        ASSERT_EQ(p.size(), c.bords.size() + 2);
        for (std::size_t k = 0; k < c.bords.size(); ++k) {
            EXPECT_LE(ulps(p[k + 1], c.bords[k]), 4) << p[k + 1] << " for " << c.bords[k];
        }
    }
    EXPECT_EQ(construit(cas_nomme("abs"), -1, 1).f.ruptures()[1], 0.0);
    EXPECT_EQ(construit(cas_nomme("signe"), -1, 1).f.ruptures()[1], 0.0);
}

#ifdef NUMERIQUE_TEST_QUADMATH
// The sup error at 10⁴ random points and 100 points within 10⁻⁸ of each breakpoint the
// construction made, against __float128 evaluations of the same functions (33 digits, beyond what
// the bound can see), within 10ε·max|f| plus f's own rounding at the point.
TEST(Fonction, SupErrorNearEveryBreakpoint) {
    using q = __float128;
    std::map<std::string, q (*)(q)> const exacte{
        {"abs", [](q x) { return fabsq(x); }},
        {"signe", [](q x) { return x > 0 ? q(1) : (x < 0 ? q(-1) : q(0)); }},
        {"coude", [](q x) { return (x - q(0.3) > 0 ? x - q(0.3) : q(0)) + sinq(x); }},
        {"sin5", [](q x) { return fabsq(sinq(5 * x)); }},
        {"exp_saut", [](q x) { return x < q(0.5) ? expq(x) : q(0); }},
        {"plancher", [](q x) { return floorq(x); }},
        {"racine", [](q x) { return sqrtq(fabsq(x)); }},
        {"xlog", [](q x) { return x == 0 ? q(0) : x * logq(fabsq(x)); }},
        {"puissance", [](q x) { return x == 0 ? q(0) : powq(fabsq(x), q(0.3)); }},
        {"exp", [](q x) { return expq(x); }},
        {"runge", [](q x) { return 1 / (1 + 25 * x * x); }},
    };
    std::mt19937_64 hasard(26);
    for (cas const& c : les_cas()) {
        reference const& r = references().at(c.nom);
        fonction const f = construit(c, r.a, r.b).f;
        std::vector<double> x;
        std::uniform_real_distribution<double> u(r.a, r.b);
        for (int j = 0; j < 10000; ++j) {
            x.push_back(u(hasard));
        }
        std::uniform_real_distribution<double> pres(-1e-8, 1e-8);
        for (double const p : f.ruptures()) {
            for (int j = 0; j < 100; ++j) {
                x.push_back(std::clamp(p + pres(hasard), r.a, r.b));
            }
        }
        std::vector<double> const y = f.evalue(x);
        for (std::size_t j = 0; j < x.size(); ++j) {
            q const vrai = exacte.at(c.nom)(x[j]);
            double const arrondi = static_cast<double>(fabsq(c.f(x[j]) - vrai));
            ASSERT_LE(static_cast<double>(fabsq(y[j] - vrai)), 10 * eps * r.plus_grand + arrondi)
                << c.nom << " at " << x[j];
        }
    }
}
#endif

// eˣ is never split; breakpoints given by the user are all kept, with f's values there.
TEST(Fonction, KeepsOnePieceForSmoothAndEveryUserBreakpoint) {
    fonction const e = fonction::approxime([](double x) { return std::exp(x); }, -3.0, 2.0);
    EXPECT_EQ(e.morceaux().size(), 1u);
    std::vector<double> const r{-1.0, -0.2, 0.0, 0.7, 1.0};
    fonction const f = fonction::approxime([](double x) { return std::exp(x); }, r);
    EXPECT_EQ(std::vector<double>(f.ruptures().begin(), f.ruptures().end()), r);
    for (std::size_t k = 0; k < r.size(); ++k) {
        EXPECT_EQ(f.valeurs_aux_ruptures()[k], std::exp(r[k]));
    }
    EXPECT_TRUE(f.converge());
    // A jump at a given breakpoint: each side is its own piece, the breakpoint its own value.
    std::vector<double> const s{-1.0, 0.25, 1.0};
    fonction const g =
        fonction::approxime([](double x) { return x < 0.25 ? x : (x > 0.25 ? 2 * x : 7.0); }, s);
    EXPECT_EQ(g.morceaux().size(), 2u);
    EXPECT_EQ(g(0.25), 7.0);
    EXPECT_NEAR(g(std::nextafter(0.25, 0.0)), 0.25, 2 * eps);
    EXPECT_NEAR(g(std::nextafter(0.25, 1.0)), 0.5, 2 * eps);
    // A narrow peak at 0.75 on a sine: [−1, 1] fails, then its right half; the halves [−1, 0] and
    // [0, 0.5] hold only the sine, and one series resolves them together: 0 is merged away.
    fonction const pic = fonction::approxime(
        [](double x) { return std::sin(x) + std::exp(-2000 * (x - 0.75) * (x - 0.75)); }, -1.0, 1.0);
    EXPECT_TRUE(pic.converge());
    EXPECT_EQ(std::vector<double>(pic.ruptures().begin(), pic.ruptures().end()),
              (std::vector<double>{-1.0, 0.5, 1.0}));
    EXPECT_NEAR(pic(-0.3), std::sin(-0.3), 4 * eps);
}

// Values: the stored value at a breakpoint, NaN outside [a, b] and at a NaN, the bits of the
// piece's own series inside, and the batch the bits of the scalar calls.
TEST(Fonction, EvaluatesAsItsPiecesAndTheBatchAsTheScalar) {
    fonction const f = construit(cas_nomme("plancher"), 0, 4.5).f;
    EXPECT_TRUE(std::isnan(f(-0.1)));
    EXPECT_TRUE(std::isnan(f(4.6)));
    EXPECT_TRUE(std::isnan(f(NAN)));
    EXPECT_EQ(f(2.0), 2.0);
    EXPECT_EQ(f(4.5), 4.0);
    fonction const g = construit(cas_nomme("racine"), -1, 1).f;
    std::mt19937_64 hasard(3);
    std::uniform_real_distribution<double> u(-1.2, 1.2);
    std::vector<double> x{NAN, INFINITY, -INFINITY, -1.0, 1.0, 0.0, -0.0};
    for (double const p : g.ruptures()) {
        x.push_back(p);
        x.push_back(std::nextafter(p, 2.0));
    }
    for (int j = 0; j < 3000; ++j) {
        x.push_back(u(hasard));
    }
    std::vector<double> const y = g.evalue(x);
    for (std::size_t j = 0; j < x.size(); ++j) {
        ASSERT_EQ(bits_or_nan(y[j]), bits_or_nan(g(x[j]))) << x[j];
        if (x[j] > -1 && x[j] < 1 &&
            std::find(g.ruptures().begin(), g.ruptures().end(), x[j]) == g.ruptures().end()) {
            auto const k = static_cast<std::size_t>(
                std::upper_bound(g.ruptures().begin(), g.ruptures().end(), x[j]) - g.ruptures().begin() - 1);
            ASSERT_EQ(bits_or_nan(y[j]), bits_or_nan(g.morceaux()[k](x[j]))) << x[j];
        }
    }
}

// Many points are shared among threads in pieces fixed by their count: the values must be the
// same bytes at one, two and every thread, and each the scalar value.
TEST(Fonction, BatchHasTheSameBitsAtEveryThreadCount) {
    fonction const g = construit(cas_nomme("racine"), -1, 1).f;
    std::mt19937_64 hasard(5);
    std::uniform_real_distribution<double> u(-1.1, 1.1);
    std::vector<double> x(100003);
    for (double& v : x) {
        v = u(hasard);
    }
    int const avant = numerique::fils(1);
    std::vector<double> const un = g.evalue(x);
    numerique::fils(2);
    std::vector<double> const deux = g.evalue(x);
    numerique::fils(0);
    std::vector<double> const tous = g.evalue(x);
    numerique::fils(avant);
    EXPECT_EQ(std::memcmp(un.data(), deux.data(), un.size() * sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(un.data(), tous.data(), un.size() * sizeof(double)), 0);
    for (std::size_t j = 0; j < x.size(); j += 997) {
        ASSERT_EQ(bits_or_nan(un[j]), bits_or_nan(g(x[j]))) << x[j];
    }
}

// Calculus piece by piece: sign's primitive is |x| − 1 (continuous, zero at a), |x|'s derivative
// is sign away from 0 and the mean 0 there, and the primitive's derivative gives f back.
TEST(Fonction, DerivativeAndPrimitivePieceByPiece) {
    fonction const s = construit(cas_nomme("signe"), -1, 1).f;
    fonction const p = s.primitive();
    for (double const x : {-1.0, -0.75, -1e-9, 0.0, 0.3, 1.0}) {
        EXPECT_NEAR(p(x), std::abs(x) - 1, 4 * eps) << x;
    }
    fonction const a = construit(cas_nomme("abs"), -1, 1).f;
    fonction const d = a.derivative();
    EXPECT_NEAR(d(-0.5), -1.0, 4 * eps);
    EXPECT_NEAR(d(0.5), 1.0, 4 * eps);
    EXPECT_NEAR(d(0.0), 0.0, 4 * eps);
    fonction const c = construit(cas_nomme("coude"), -1, 1).f;
    fonction const retour = c.primitive().derivative();
    for (double const x : {-0.9, 0.1, 0.31, 0.8}) {
        EXPECT_NEAR(retour(x), c(x), 64 * eps) << x;
    }
    EXPECT_NEAR(c.primitive()(1.0), c.integral(), 4 * eps);
    // ∫|x|² = 2/3 and max|sin 5x| = 1.
    EXPECT_NEAR(a.norme2(), std::sqrt(2.0 / 3.0), 4 * eps);
    EXPECT_NEAR(construit(cas_nomme("sin5"), -2, 2).f.norme_inf(), 1.0, 2 * eps);
}

// Sums, differences and products of functions with their own kinks hold both sets of
// breakpoints and the values of the operations; abs, max and min add breakpoints at the roots.
TEST(Fonction, ArithmeticKeepsEveryKink) {
    fonction const f = construit(cas_nomme("abs"), -1, 1).f;
    fonction const g = construit(cas_nomme("coude"), -1, 1).f;
    auto contient = [](fonction const& h, double x, double tolerance) {
        return std::any_of(h.ruptures().begin(), h.ruptures().end(),
                           [&](double p) { return std::abs(p - x) <= tolerance; });
    };
    std::mt19937_64 hasard(5);
    std::uniform_real_distribution<double> u(-1, 1);
    struct operation {
        char const* nom;
        fonction h;
        double (*attendu)(double, double);
        std::vector<double> coudes;
    };
    operation const ops[] = {
        {"+", f + g, [](double p, double q) { return p + q; }, {0.0, 0.3}},
        {"-", f - g, [](double p, double q) { return p - q; }, {0.0, 0.3}},
        {"*", f * g, [](double p, double q) { return p * q; }, {0.0, 0.3}},
        {"max", max(f, g), [](double p, double q) { return std::max(p, q); }, {0.0, 0.3}},
        {"min", min(f, g), [](double p, double q) { return std::min(p, q); }, {0.0, 0.3}},
        {"+ 2", f + 2.0, [](double p, double) { return p + 2; }, {0.0}},
        {"2 -", 2.0 - f, [](double p, double) { return 2 - p; }, {0.0}},
        {"- 2", g - 2.0, [](double, double q) { return q - 2; }, {0.3}},
        {"* 3", 3.0 * g, [](double, double q) { return 3 * q; }, {0.3}},
        {"-", -g, [](double, double q) { return -q; }, {0.3}},
    };
    for (operation const& o : ops) {
        SCOPED_TRACE(o.nom);
        EXPECT_TRUE(o.h.converge());
        for (double const x : o.coudes) {
            EXPECT_TRUE(contient(o.h, x, 4 * eps * x)) << x;
        }
        for (int j = 0; j < 2000; ++j) {
            double const x = u(hasard);
            ASSERT_NEAR(o.h(x), o.attendu(f(x), g(x)), 16 * eps) << x;
        }
    }
    // |x| − (max(0, x − 0.3) + sin x) vanishes at 0 and where sin x = 0.3: both are breakpoints of
    // max(f, g) and min(f, g).
    std::vector<double> const croisements = (f - g).racines();
    ASSERT_EQ(croisements.size(), 2u);
    EXPECT_NEAR(croisements[1], std::asin(0.3), 8 * eps);
    for (double const r : croisements) {
        EXPECT_TRUE(contient(max(f, g), r, 0.0));
        EXPECT_TRUE(contient(min(f, g), r, 0.0));
    }
    // sin 5x has roots at 0 and ±π/5 in [−1, 1]; |sin 5x| gets a breakpoint at each, and is then
    // resolved in pieces of low degree.
    fonction const s = fonction::approxime([](double x) { return std::sin(5 * x); }, -1.0, 1.0);
    fonction const a = s.abs();
    for (double const r : {-std::numbers::pi / 5, 0.0, std::numbers::pi / 5}) {
        EXPECT_TRUE(contient(a, r, 4 * eps)) << r;
    }
    EXPECT_EQ(a.morceaux().size(), 4u);
    // 2·(∫₀^(π/5) sin 5x + ∫_(π/5)^1 −sin 5x) = 2·(2/5 + (1 + cos 5)/5)
    EXPECT_NEAR(a.integral(), 2 * (2.0 / 5 + (1 + std::cos(5.0)) / 5), 8 * eps);
}

// The roots of the table's three problems, each once and within 8ε·max(1, |r|) of the 40-digit
// roots; sin(5x) + 0.2·sign(x) has its root 0 at its jump, where its value is 0.
TEST(Fonction, FindsEveryRootOnce) {
    struct probleme {
        char const* nom;
        double (*f)(double);
    };
    probleme const problemes[] = {
        {"abs_moins", [](double x) { return std::abs(x) - 0.5; }},
        {"sinus_signe", [](double x) { return std::sin(5 * x) + 0.2 * signe(x); }},
        {"coude_moins", [](double x) { return std::max(0.0, x - 0.3) + std::sin(x) - 0.5; }},
    };
    for (probleme const& p : problemes) {
        std::vector<double> const attendues = lignes_de("racine", p.nom);
        std::vector<double> const trouvees = fonction::approxime(p.f, -1.0, 1.0).racines();
        ASSERT_EQ(trouvees.size(), attendues.size()) << p.nom;
        for (std::size_t k = 0; k < trouvees.size(); ++k) {
            EXPECT_LE(std::abs(trouvees[k] - attendues[k]), 8 * eps * std::max(1.0, std::abs(attendues[k])))
                << p.nom;
        }
    }
    // A root at a breakpoint, found from both pieces, once.
    std::vector<double> const r{-1.0, 0.0, 1.0};
    EXPECT_EQ(fonction::approxime([](double x) { return x; }, r).racines(), std::vector<double>{0.0});
    // The end of a piece where the breakpoint's own value is not 0 is no root.
    EXPECT_TRUE(fonction::approxime([](double x) { return x < 0 ? x : 1.0; }, -1.0, 1.0).racines().empty());
}

// max |sin 5x| on [−2, 2]: 1 within 2 ulps, at one of its true maxima within √ε; its minimum 0 at
// one of its kinks.
TEST(Fonction, FindsTheGlobalExtremes) {
    fonction const f = construit(cas_nomme("sin5"), -2, 2).f;
    fonction::extremum const m = f.maximum();
    EXPECT_LE(std::abs(m.valeur - 1.0), 2 * eps / 2);
    std::vector<double> const maxima = lignes_de("maximum", "sin5");
    EXPECT_TRUE(std::any_of(maxima.begin() + 1, maxima.end(), [&](double x) {
        return std::abs(x - m.abscisse) <= std::sqrt(eps);
    })) << m.abscisse;
    // The minimum is a one-sided limit of a piece at a kink, 0 within the pieces' rounding.
    fonction::extremum const n = f.minimum();
    EXPECT_LE(std::abs(n.valeur), 4 * eps);
    std::vector<double> const coudes = coudes_sin5();
    EXPECT_TRUE(std::any_of(coudes.begin(), coudes.end(),
                            [&](double x) { return std::abs(x - n.abscisse) <= 4 * eps; }));
    // A jump's one-sided limit counts: floor on [0, 4.5] peaks at 4, its minimum 0 at 0.
    fonction const p = construit(cas_nomme("plancher"), 0, 4.5).f;
    EXPECT_EQ(p.maximum().valeur, 4.0);
    EXPECT_EQ(p.minimum().abscisse, 0.0);
}

// Options: splitting off gives one piece per interval, sampled as serie::approxime; a looser
// tolerance shorter pieces; the caps stop with converge() false.
TEST(Fonction, OptionsAndCaps) {
    fonction::options sans;
    sans.decoupage = false;
    fonction const un = construit(cas_nomme("abs"), -1, 1, sans).f;
    EXPECT_EQ(un.morceaux().size(), 1u);
    EXPECT_FALSE(un.converge());
    fonction const e = construit(cas_nomme("exp"), -1, 1, sans).f;
    EXPECT_EQ(e.morceaux()[0], serie::approxime(cas_nomme("exp").f, -1.0, 1.0));
    fonction::options large;
    large.tolerance = 1e-8;
    fonction const court = construit(cas_nomme("runge"), -1, 1, large).f;
    EXPECT_TRUE(court.converge());
    EXPECT_LT(court.morceaux()[0].degre(), 150);
    EXPECT_LE(std::abs(court(0.1) - 1 / (1 + 25 * 0.01)), 1e-7);
    fonction::options peu;
    peu.morceaux_max = 3;
    fonction const p = construit(cas_nomme("plancher"), 0, 4.5, peu).f;
    EXPECT_FALSE(p.converge());
    EXPECT_LE(p.morceaux().size(), 3u);
    fonction::options court_en_evaluations;
    court_en_evaluations.evaluations_max = 100;
    construite const q = construit(cas_nomme("racine"), -1, 1, court_en_evaluations);
    EXPECT_FALSE(q.f.converge());
    EXPECT_LE(q.evaluations, 100 + 4 * 300);
}

// An exception from f leaves the construction and nothing leaks (the sanitizers' builds check
// it); a later construction is unaffected.
TEST(Fonction, AFunctionThatThrowsPropagates) {
    for (int apres : {1, 20, 100, 130}) {
        int n = 0;
        EXPECT_THROW(fonction::approxime(
                         [&](double x) {
                             if (++n > apres) {
                                 throw std::runtime_error("f");
                             }
                             return std::abs(x);
                         },
                         -1.0, 1.0),
                     std::runtime_error);
    }
    fonction const f = construit(cas_nomme("abs"), -1, 1).f;
    int n = 0;
    EXPECT_THROW(f.abs() + fonction::approxime(
                               [&](double x) {
                                   if (++n > 10) {
                                       throw std::runtime_error("g");
                                   }
                                   return x;
                               },
                               -1.0, 1.0),
                 std::runtime_error);
    EXPECT_TRUE(construit(cas_nomme("abs"), -1, 1).f.converge());
}

auto const identite = [](double x) { return x; };

// Misuse, each message on standard output and the process ending with status 1.
TEST(FonctionDeathTest, RefusesMisuse) {
    EXPECT_FATAL_EXIT(fonction::approxime(identite, 1.0, 1.0), numerique::message_intervalle);
    EXPECT_FATAL_EXIT(fonction::approxime(identite, 0.0, INFINITY), numerique::message_intervalle);
    std::vector<double> const desordre{0.0, 0.5, 0.5, 1.0};
    EXPECT_FATAL_EXIT(fonction::approxime(identite, desordre), numerique::message_ruptures);
    fonction::options o;
    o.tolerance = -1e-10;
    EXPECT_FATAL_EXIT(fonction::approxime(identite, -1.0, 1.0, o), numerique::message_tolerance_negative);
    fonction const f = fonction::approxime(identite, -1.0, 1.0);
    EXPECT_FATAL_EXIT(f + fonction::approxime(identite, -1.0, 2.0), numerique::message_meme_base);
    EXPECT_FATAL_EXIT(fonction::approxime([](double) { return 0.0; }, -1.0, 1.0).racines(),
                      numerique::message_racines_nul);
    std::vector<double> y(2);
    EXPECT_FATAL_EXIT(f.evalue(std::vector<double>(3), y), numerique::message_tailles);
}

// Every misuse is refused, before f is called, and nothing else is.
TEST(Fonction, RefusesExactlyTheMisuse) {
    using numerique::message_intervalle;
    using numerique::message_ruptures;
    long appels = 0;
    auto compte = [&](double x) {
        ++appels;
        return x;
    };
    auto essaie = [&](std::vector<double> const& r, double tolerance = 0x1p-52) {
        fonction::options o;
        o.tolerance = tolerance;
        return fatal_message([&] { fonction::approxime(compte, r, o); });
    };
    EXPECT_EQ(essaie({}), message_intervalle);
    EXPECT_EQ(essaie({1.0}), message_intervalle);
    EXPECT_EQ(essaie({1.0, 0.0}), message_ruptures);
    EXPECT_EQ(essaie({0.0, NAN, 1.0}), message_ruptures);
    EXPECT_EQ(essaie({-INFINITY, 0.0}), message_ruptures);
    EXPECT_EQ(essaie({0.0, 1.0}, NAN), numerique::message_tolerance_negative);
    EXPECT_EQ(appels, 0);
    EXPECT_EQ(fatal_message([] {
                  fonction::options o;
                  o.tolerance = 0;
                  fonction::approxime([](double) { return 0.0; }, 0.0, 1.0, o);
              }),
              "");
    EXPECT_EQ(essaie({-DBL_MAX, DBL_MAX}), "");
    EXPECT_EQ(fatal_message([&] { fonction::approxime(compte, NAN, 1.0); }), message_intervalle);
    fonction const f = fonction::approxime(compte, -1.0, 1.0);
    EXPECT_EQ(fatal_message([&] { (void)max(f, fonction::approxime(compte, -1.0, 1.5)); }),
              numerique::message_meme_base);
    EXPECT_EQ(fatal_message([&] { (void)(f * f); }), "");
}

}  // namespace
