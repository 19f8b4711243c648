#include "numerique/series/serie.hpp"
#include "numerique/fils.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <map>
#include <new>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/allocation_failure.hpp"
#include "tests/support.hpp"

namespace {

using numerique::famille;
using numerique::serie;
using numerique_test::bits_or_nan;
using numerique_test::fatal_message;

constexpr double eps = std::numeric_limits<double>::epsilon();

// A floating-point degree or point count would be truncated without a word: none compiles.
template <class N>
concept membre_de_degre = requires(N n) {
    serie::membre(famille::legendre, n);
};
template <class N>
concept interpolable_en = requires(N n) {
    serie::interpole([](double x) { return x; }, n, 0.0, 1.0);
};
static_assert(membre_de_degre<int> && !membre_de_degre<double> && !membre_de_degre<float>);
static_assert(interpolable_en<int> && !interpolable_en<double>);

famille famille_nommee(std::string const& nom) {
    static std::map<std::string, famille> const noms{
        {"legendre", famille::legendre},         {"tchebychev", famille::tchebychev},
        {"tchebychev_2", famille::tchebychev_2}, {"gegenbauer", famille::gegenbauer},
        {"hermite", famille::hermite},           {"hermite_e", famille::hermite_e},
        {"laguerre", famille::laguerre},         {"jacobi", famille::jacobi}};
    return noms.at(nom);
}

// A table of tests/data as whitespace-separated words, read front to back (made by
// tests/data/serie_reference.py; the command is in its header).
class table {
public:
    explicit table(std::string const& fichier) {
        std::ifstream in(std::string(NUMERIQUE_TEST_DATA) + "/" + fichier);
        EXPECT_TRUE(in) << "cannot read " << fichier;
        mots.assign(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>());
    }
    bool fini() const { return position >= mots.size(); }
    std::string mot() { return mots.at(position++); }
    double reel() { return std::strtod(mot().c_str(), nullptr); }
    int entier() { return std::stoi(mot()); }
    std::vector<double> reels(int n) {
        std::vector<double> v;
        for (int i = 0; i < n; ++i) {
            v.push_back(reel());
        }
        return v;
    }

private:
    std::vector<std::string> mots;
    std::size_t position = 0;
};

double gauche(famille f) {
    return f == famille::laguerre ? 0.0 : -1.0;
}

// The grid of the member table: (2j − 999)/999 on [−1, 1], j/999 on [0, 1], as the script forms it.
double point_grille(famille f, int j) {
    return f == famille::laguerre ? j / 999.0 : (2.0 * j - 999.0) / 999.0;
}

// |computed − (hi + lo)|, the difference to hi formed first (exact when they are close).
double erreur(double calcule, double hi, double lo) {
    return std::abs((calcule - hi) - lo);
}

// Σ|c_k||Q_k(t)| at x, the scale of every rounding in a sum.
double echelle(serie const& s, double x) {
    double total = 0.0;
    for (int k = 0; k <= s.degre(); ++k) {
        serie const q(
            s.famille_de(),
            [&] {
                std::vector<double> c(static_cast<std::size_t>(k + 1), 0.0);
                c.back() = std::abs(s.coefficients()[static_cast<std::size_t>(k)]);
                return c;
            }(),
            s.debut(), s.fin(), s.alpha(), s.beta());
        total += std::abs(q(x));
    }
    return total;
}

TEST(Serie, KeepsWhatItIsGivenAndStartsOnTheWindow) {
    serie const s(famille::gegenbauer, {1.0, -2.0, 0.5}, -3.0, 5.0, 1.5);
    EXPECT_EQ(s.famille_de(), famille::gegenbauer);
    EXPECT_EQ(s.alpha(), 1.5);
    EXPECT_EQ(s.beta(), 0.0);
    EXPECT_EQ(s.degre(), 2);
    EXPECT_EQ(s.debut(), -3.0);
    EXPECT_EQ(s.fin(), 5.0);
    EXPECT_EQ(std::vector<double>(s.coefficients().begin(), s.coefficients().end()),
              (std::vector<double>{1.0, -2.0, 0.5}));
    EXPECT_TRUE(s.converge());

    serie const l(famille::laguerre, {1.0});
    EXPECT_EQ(l.debut(), 0.0);
    EXPECT_EQ(l.fin(), 1.0);
    serie const t(famille::tchebychev, {});
    EXPECT_EQ(t.debut(), -1.0);
    EXPECT_EQ(t.degre(), -1);
    EXPECT_EQ(t(0.3), 0.0);
    EXPECT_EQ(t.integral(), 0.0);

    serie const m = serie::membre(famille::jacobi, 3, 0.5, -0.25);
    EXPECT_EQ(std::vector<double>(m.coefficients().begin(), m.coefficients().end()),
              (std::vector<double>{0.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(m.beta(), -0.25);
    EXPECT_EQ(numerique::orthogonaux<double>(famille::laguerre, 2, 4, 3).en_serie(),
              serie::membre(famille::laguerre, 4, 3.0));
    // Real parameters, both of them, reach the series.
    EXPECT_EQ(numerique::orthogonaux<double>(famille::jacobi, 2, 4, 0.5, -0.25).en_serie(),
              serie::membre(famille::jacobi, 4, 0.5, -0.25));
    EXPECT_EQ(numerique::orthogonaux<double>(famille::gegenbauer, 2, 3, 0.75).en_serie(),
              serie::membre(famille::gegenbauer, 3, 0.75));
}

// Misuse, each message on standard output and the process ending with status 1.
TEST(SerieDeathTest, RefusesMisuse) {
    EXPECT_FATAL_EXIT(serie(famille::legendre, {1.0}, 0.0, 1.0, 0.5), numerique::message_parametre_famille);
    EXPECT_FATAL_EXIT(serie(famille::gegenbauer, {1.0}, 0.0, 1.0, -0.5),
                      numerique::message_parametre_famille);
    EXPECT_FATAL_EXIT(serie(famille::jacobi, {1.0}, 0.0, 1.0, 0.0, -1.0),
                      numerique::message_parametre_famille);
    EXPECT_FATAL_EXIT(serie(famille::legendre, {1.0}, 1.0, 1.0), numerique::message_intervalle);
    EXPECT_FATAL_EXIT(serie(famille::legendre, {1.0}, 0.0, INFINITY), numerique::message_intervalle);
    EXPECT_FATAL_EXIT(serie::membre(famille::hermite, -1), numerique::message_degre_famille);
    serie const p(famille::legendre, {1.0, 2.0});
    EXPECT_FATAL_EXIT(p + serie(famille::tchebychev, {1.0}), numerique::message_meme_base);
    EXPECT_FATAL_EXIT(p * serie(famille::legendre, {1.0}, -1.0, 2.0), numerique::message_meme_base);
    EXPECT_FATAL_EXIT(serie::membre(famille::gegenbauer, 1, 1.0) - serie::membre(famille::gegenbauer, 1, 2.0),
                      numerique::message_meme_base);
    std::vector<double> y(3);
    EXPECT_FATAL_EXIT(p.evalue(std::vector<double>(2), y), numerique::message_tailles);
}

// Every misuse is refused before anything is computed, and nothing else is.
TEST(Serie, RefusesExactlyTheMisuse) {
    using numerique::message_intervalle;
    EXPECT_EQ(fatal_message([] { serie(famille::legendre, {}, -DBL_MAX, DBL_MAX); }), "");
    EXPECT_EQ(fatal_message([] { serie(famille::legendre, {}, NAN, 1.0); }), message_intervalle);
    EXPECT_EQ(fatal_message([] { serie(famille::legendre, {}, 2.0, 1.0); }), message_intervalle);
    EXPECT_EQ(fatal_message([] { serie(famille::laguerre, {}, 0.0, 1.0, -0.99); }), "");
    EXPECT_EQ(fatal_message([] { serie(famille::laguerre, {}, 0.0, 1.0, -1.0); }),
              numerique::message_parametre_famille);
    EXPECT_EQ(fatal_message([] { serie(famille::jacobi, {}, 0.0, 1.0, -0.5, -0.5); }), "");
    EXPECT_EQ(fatal_message([] { serie(famille::hermite_e, {}, 0.0, 1.0, 0.0, 0.5); }),
              numerique::message_parametre_famille);
    EXPECT_EQ(
        fatal_message([] { (void)(serie(famille::hermite, {1.0}) == serie(famille::legendre, {1.0})); }), "");
}

// Members by Clenshaw at degrees 35 … 10000 (Hermite and Laguerre to 200) at 1000 points of the
// window, ends included: the worst error is no worse than SciPy's eval_* at the same points, or
// 4ε·max|Q_n| where SciPy does better.
TEST(Serie, MembersAreAsGoodAsScipyOrWithinFourUlpsOfTheirScale) {
    table t("serie_clenshaw.txt");
    int blocs = 0;
    while (!t.fini()) {
        std::string const genre = t.mot();
        if (genre != "membre") {
            break;
        }
        famille const f = famille_nommee(t.mot());
        double const alpha = t.reel();
        double const beta = t.reel();
        int const n = t.entier();
        double const scipy = t.reel();
        double const plus_grand = t.reel();
        serie const q = serie::membre(f, n, alpha, beta);
        std::vector<double> x;
        for (int j = 0; j < 1000; ++j) {
            x.push_back(point_grille(f, j));
        }
        std::vector<double> const y = q.evalue(x);
        double pire = 0.0;
        for (std::size_t j = 0; j < x.size(); ++j) {
            double const hi = t.reel();
            double const lo = t.reel();
            pire = std::max(pire, erreur(y[j], hi, lo));
            // The batch gives the scalar bits (a sample: the scalar sums of degree 10000 are slow).
            if (j % 37 == 0 || j + 1 == x.size()) {
                ASSERT_EQ(bits_or_nan(y[j]), bits_or_nan(q(x[j])));
            }
        }
        EXPECT_LE(pire, std::max(scipy, 4 * eps * plus_grand)) << static_cast<int>(f) << " n = " << n;
        ++blocs;
    }
    EXPECT_EQ(blocs, 29);
}

// Random coefficients: within 2(n + 1)ε·Σ|c_k||Q_k(t)| of the exact sum.
TEST(Serie, SumsOfRandomCoefficientsStayWithinTheClenshawBound) {
    table t("serie_clenshaw.txt");
    int blocs = 0;
    while (!t.fini()) {
        if (t.mot() != "somme") {
            continue;
        }
        famille const f = famille_nommee(t.mot());
        double const alpha = t.reel();
        double const beta = t.reel();
        int const n = t.entier();
        int const points = t.entier();
        serie const s(f, t.reels(n + 1), gauche(f), 1.0, alpha, beta);
        for (int j = 0; j < points; ++j) {
            double const x = t.reel();
            double const hi = t.reel();
            double const lo = t.reel();
            double const absolu = t.reel();
            EXPECT_LE(erreur(s(x), hi, lo), 2 * (n + 1) * eps * absolu)
                << static_cast<int>(f) << " n = " << n;
        }
        ++blocs;
    }
    EXPECT_EQ(blocs, 13);
}

// NumPy's chebder/chebint, legder/legint, hermder/hermint, hermeder/hermeint, lagder/lagint on the
// window, coefficient by coefficient within a few units of the largest.
TEST(Serie, DerivativeAndPrimitiveFollowNumpy) {
    table t("serie_calcul.txt");
    int blocs = 0;
    while (!t.fini()) {
        if (t.mot() != "numpy") {
            continue;
        }
        famille const f = famille_nommee(t.mot());
        int const n = t.entier();
        serie const s(f, t.reels(n + 1));
        std::vector<double> const d = t.reels(n);
        std::vector<double> const p = t.reels(n + 2);
        auto proche = [f](std::span<double const> calcule, std::vector<double> const& attendu) {
            ASSERT_EQ(calcule.size(), attendu.size());
            double echelle = 0.0;
            for (double v : attendu) {
                echelle = std::max(echelle, std::abs(v));
            }
            for (std::size_t k = 0; k < attendu.size(); ++k) {
                EXPECT_NEAR(calcule[k], attendu[k], 16 * eps * echelle)
                    << static_cast<int>(f) << " k = " << k;
            }
        };
        proche(s.derivative().coefficients(), d);
        proche(s.primitive().coefficients(), p);
        ++blocs;
    }
    EXPECT_EQ(blocs, 5);
}

// Every family, its parameters, on the window and on [0.5, 3.25]: the derivative's value and the
// primitive's (which vanishes at a) against mpmath's differentiation and quadrature.
TEST(Serie, DerivativeAndPrimitiveHaveTheRightValues) {
    table t("serie_calcul.txt");
    int blocs = 0;
    while (!t.fini()) {
        if (t.mot() != "valeurs") {
            continue;
        }
        famille const f = famille_nommee(t.mot());
        double const alpha = t.reel();
        double const beta = t.reel();
        double const a = t.reel();
        double const b = t.reel();
        int const n = t.entier();
        int const points = t.entier();
        serie const s(f, t.reels(n + 1), a, b, alpha, beta);
        serie const d = s.derivative();
        serie const p = s.primitive();
        EXPECT_EQ(d.debut(), a);
        EXPECT_EQ(p.fin(), b);
        EXPECT_NEAR(p(a), 0.0, 64 * eps * echelle(p, a));
        for (int j = 0; j < points; ++j) {
            double const x = t.reel();
            double const dv = t.reel();
            double const iv = t.reel();
            EXPECT_NEAR(d(x), dv, 1e-12 * std::max(1.0, std::abs(dv))) << static_cast<int>(f) << " at " << x;
            EXPECT_NEAR(p(x), iv, 1e-13 * std::max(1.0, std::abs(iv))) << static_cast<int>(f) << " at " << x;
        }
        EXPECT_NEAR(s.integral(), p(b), 1e-13 * std::max(1.0, std::abs(p(b))));
        // The derivative of the primitive is the series again.
        serie const retour = p.derivative();
        ASSERT_EQ(retour.degre(), s.degre());
        for (int k = 0; k <= n; ++k) {
            EXPECT_NEAR(retour.coefficients()[static_cast<std::size_t>(k)],
                        s.coefficients()[static_cast<std::size_t>(k)], 1e-13);
        }
        ++blocs;
    }
    EXPECT_EQ(blocs, 22);
}

// Chebyshev at degree 200: within 10(n + 1)²ε·Σ|c_k| of the exact coefficients (fractions).
TEST(Serie, ChebyshevCalculusStaysWithinItsBound) {
    table t("serie_calcul.txt");
    while (!t.fini() && t.mot() != "exacte") {
    }
    ASSERT_EQ(t.mot(), "tchebychev");
    int const n = t.entier();
    serie const s(famille::tchebychev, t.reels(n + 1));
    std::vector<double> const d = t.reels(n);
    std::vector<double> const p = t.reels(n + 2);
    double somme = 0.0;
    for (double v : s.coefficients()) {
        somme += std::abs(v);
    }
    double const borne = 10.0 * (n + 1) * (n + 1) * eps * somme;
    for (std::size_t k = 0; k < d.size(); ++k) {
        EXPECT_NEAR(s.derivative().coefficients()[k], d[k], borne);
    }
    for (std::size_t k = 0; k < p.size(); ++k) {
        EXPECT_NEAR(s.primitive().coefficients()[k], p[k], borne);
    }
}

// Clenshaw–Curtis: the integral of eˣ on [−1, 1] from its Chebyshev coefficients, to 2 ulps.
TEST(Serie, IntegratesTheExponentialToTwoUlps) {
    table t("serie_calcul.txt");
    while (!t.fini() && t.mot() != "exp") {
    }
    int const n = t.entier();
    serie const e(famille::tchebychev, t.reels(n + 1));
    double const exacte = t.reel();
    auto const ulp = [](double x) { return std::nextafter(x, INFINITY) - x; };
    EXPECT_LE(std::abs(e.integral() - exacte), 2 * ulp(exacte));
    // The same on [2, 6]: twice as much.
    serie const large(famille::tchebychev, {e.coefficients().begin(), e.coefficients().end()}, 2.0, 6.0);
    EXPECT_LE(std::abs(large.integral() - 2 * exacte), 2 * ulp(2 * exacte));
}

std::vector<double> aleatoires(std::mt19937_64& g, int n) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(u(g));
    }
    return v;
}

struct base {
    famille f;
    double alpha;
    double beta;
};
constexpr base bases[] = {{famille::legendre, 0.0, 0.0},     {famille::tchebychev, 0.0, 0.0},
                          {famille::tchebychev_2, 0.0, 0.0}, {famille::gegenbauer, 0.75, 0.0},
                          {famille::hermite, 0.0, 0.0},      {famille::hermite_e, 0.0, 0.0},
                          {famille::laguerre, 2.5, 0.0},     {famille::jacobi, -0.5, 0.25}};

TEST(Serie, ArithmeticIsCoefficientwiseAndProductsArePointwise) {
    std::mt19937_64 g(7);
    for (base const& k : bases) {
        double const a = k.f == famille::laguerre ? 1.0 : -2.0;
        serie const s(k.f, aleatoires(g, 9), a, 3.0, k.alpha, k.beta);
        serie const r(k.f, aleatoires(g, 6), a, 3.0, k.alpha, k.beta);
        serie const somme = s + r;
        serie const difference = s - r;
        ASSERT_EQ(somme.degre(), 8);
        for (std::size_t i = 0; i < 9; ++i) {
            double const ri = i < 6 ? r.coefficients()[i] : 0.0;
            EXPECT_EQ(somme.coefficients()[i], s.coefficients()[i] + ri);
            EXPECT_EQ(difference.coefficients()[i], s.coefficients()[i] - ri);
            EXPECT_EQ((-s).coefficients()[i], -s.coefficients()[i]);
            EXPECT_EQ((s * 3.0).coefficients()[i], s.coefficients()[i] * 3.0);
        }
        EXPECT_EQ(3.0 * s, s * 3.0);
        EXPECT_EQ(s - s, s * 0.0);
        serie const produit = s * r;
        serie const carre = s * s;
        ASSERT_EQ(produit.degre(), 13);
        if (k.f == famille::hermite || k.f == famille::hermite_e || k.f == famille::laguerre) {
            continue;  // below, at a lower degree
        }
        for (double x : {a, 0.0 + 1.1, 2.9, 3.0}) {
            double const attendu = s(x) * r(x);
            EXPECT_NEAR(produit(x), attendu, 32 * 16 * eps * echelle(s, x) * echelle(r, x))
                << static_cast<int>(k.f);
            EXPECT_NEAR(carre(x), s(x) * s(x), 32 * 18 * eps * echelle(s, x) * echelle(s, x))
                << static_cast<int>(k.f);
        }
        EXPECT_EQ((s * serie(k.f, {}, a, 3.0, k.alpha, k.beta)).degre(), -1);
    }
}

// Hermite and Laguerre series have coefficients far larger than their values on the window, and
// their values lose digits in proportion, the product's as any other's (its coefficients are
// accurate: see the exact products below): at degree 4 by 4, within 1e-12 of the largest.
TEST(Serie, ProductsInTheInfiniteIntervalBasesAtLowDegree) {
    std::mt19937_64 g(5);
    for (base const& k : {bases[4], bases[5], bases[6]}) {
        serie const s(k.f, aleatoires(g, 5), 0.0, 2.0, k.alpha, k.beta);
        serie const r(k.f, aleatoires(g, 5), 0.0, 2.0, k.alpha, k.beta);
        serie const p = s * r;
        double plus_grand = 0.0;
        for (double v : p.coefficients()) {
            plus_grand = std::max(plus_grand, std::abs(v));
        }
        for (double x : {0.0, 0.7, 2.0}) {
            EXPECT_NEAR(p(x), s(x) * r(x), 1e-12 * plus_grand) << static_cast<int>(k.f);
        }
    }
}

// Products against exact ones (fractions; tests/data/serie_produits.py, its header names the
// command) at degrees 8 by 5 to 230 by 170, coefficient by coefficient within a multiple of
// B_k = Σ|s_i||r_j||L_ij^k|, Q_i·Q_j = Σ L_ij^k Q_k: the change of c_k when each input coefficient
// moves by ε of itself, so the measure no method on the doubles can beat. max|c| would not do:
// Hermite's coefficients at their natural scale 1/√(2^k k!) run from 4e6 down to the subnormals
// at 230 by 170, and Laguerre's from 2e183 down to 2e5. Chebyshev's linearisation adds at most 2(min(m, n) +
// 1) halved products to each coefficient, hence its recursive summation bound; the others' long double sums
// are rounded once, within ε·B_k as measured (0.7 at worst), tested at 2ε·B_k. The same sums in double gave
// up to 17ε·B_k at degree 300, and for Hermite at the natural scale lost every digit of the largest
// coefficients at degree 230 (the products of small coefficients underflowed before the recurrence scaled
// them back up).
TEST(Serie, ProductsAreWithinTheirConditionOfTheExactOnes) {
    table t("serie_produits.txt");
    int blocs = 0;
    while (!t.fini()) {
        ASSERT_EQ(t.mot(), "produit");
        famille const f = famille_nommee(t.mot());
        double const alpha = t.reel();
        double const beta = t.reel();
        int const m = t.entier();
        int const n = t.entier();
        serie const s(f, t.reels(m + 1), gauche(f), 1.0, alpha, beta);
        serie const r(f, t.reels(n + 1), gauche(f), 1.0, alpha, beta);
        serie const p = s * r;
        ASSERT_EQ(p.degre(), m + n);
        double const facteur = f == famille::tchebychev ? std::min(m, n) + 2.0 : 2.0;
        for (int k = 0; k <= m + n; ++k) {
            double const c = t.reel();
            double const b = t.reel();
            double const borne = facteur * eps * b + std::numeric_limits<double>::denorm_min();
            EXPECT_LE(std::abs(p.coefficients()[static_cast<std::size_t>(k)] - c), borne)
                << static_cast<int>(f) << " " << m << " by " << n << ", k = " << k;
        }
        ++blocs;
    }
    EXPECT_EQ(blocs, 32);
}

// T_m·T_n = (T_(m+n) + T_|m−n|)/2: exact for members.
TEST(Serie, ChebyshevProductsLineariseExactly) {
    serie const p = serie::membre(famille::tchebychev, 7) * serie::membre(famille::tchebychev, 3);
    std::vector<double> attendu(11, 0.0);
    attendu[10] = 0.5;
    attendu[4] = 0.5;
    EXPECT_EQ(std::vector<double>(p.coefficients().begin(), p.coefficients().end()), attendu);
    serie const carre = serie::membre(famille::tchebychev, 2) * serie::membre(famille::tchebychev, 2);
    EXPECT_EQ(std::vector<double>(carre.coefficients().begin(), carre.coefficients().end()),
              (std::vector<double>{0.5, 0.0, 0.0, 0.0, 0.5}));
}

TEST(Serie, EqualityComparesBaseIntervalAndCoefficients) {
    serie const s(famille::legendre, {1.0, 2.0});
    EXPECT_EQ(s, serie(famille::legendre, {1.0, 2.0}, -1.0, 1.0));
    EXPECT_NE(s, serie(famille::legendre, {1.0, 2.0, 0.0}));
    EXPECT_NE(s, serie(famille::tchebychev, {1.0, 2.0}));
    EXPECT_NE(s, serie(famille::legendre, {1.0, 2.0}, -1.0, 2.0));
    EXPECT_NE(serie(famille::legendre, {NAN}), serie(famille::legendre, {NAN}));
}

// The members' monomial coefficients are those of orthogonaux (exact integers times powers of two
// where they are).
TEST(Serie, MembersConvertToTheFamiliesPolynomials) {
    struct cas {
        famille f;
        int parametre;
    };
    for (cas const c : {cas{famille::legendre, 0}, cas{famille::tchebychev, 0}, cas{famille::tchebychev_2, 0},
                        cas{famille::gegenbauer, 2}, cas{famille::hermite, 0}, cas{famille::laguerre, 3}}) {
        for (int n : {0, 1, 5, 12}) {
            numerique::orthogonaux<double> const o(c.f, 1, n, c.parametre);
            numerique::polynome<double> const p = o.en_serie().en_polynome();
            ASSERT_EQ(p.degre(), n);
            for (int i = 0; i <= n; ++i) {
                EXPECT_NEAR(p[i], o[i], 8 * eps * std::abs(o[i])) << static_cast<int>(c.f) << " n = " << n;
            }
        }
    }
}

// Σ|p_i||x|^i, the scale of the roundings of a monomial sum.
double monomiale(numerique::polynome<double> const& p, double x) {
    double total = 0.0;
    for (int i = 0; i <= p.degre(); ++i) {
        total += std::abs(p[i]) * std::pow(std::abs(x), i);
    }
    return total;
}

// p → series → p on the window and on a shifted interval, both ways: values within a few units
// of (n + 1)ε·Σ|c_k||Q_k(t)|, the scale of the sum's roundings (the Laguerre and Hermite bases are
// ill-conditioned on their windows, their weights living on infinite intervals: their
// coefficients are large where the values are not). Legendre and Chebyshev keep the monomial
// coefficients themselves within 1e-14.
TEST(Serie, ConversionsRoundTrip) {
    std::mt19937_64 g(11);
    for (base const& k : bases) {
        for (auto [a, b] : {std::pair{gauche(k.f), 1.0}, std::pair{0.25, 2.0}}) {
            std::vector<double> const c = aleatoires(g, 9);
            auto const p = numerique::polynome<double>::depuis(std::span<double const>(c), a, b);
            serie const s = serie::depuis(p, k.f, a, b, k.alpha, k.beta);
            EXPECT_EQ(s.degre(), 8);
            numerique::polynome<double> const retour = s.en_polynome();
            EXPECT_EQ(retour.debut(), a);
            serie const t(k.f, aleatoires(g, 9), a, b, k.alpha, k.beta);
            numerique::polynome<double> const q = t.en_polynome();
            serie const encore = serie::depuis(q, k.f, a, b, k.alpha, k.beta);
            for (double x : {a, (a + b) / 3, b}) {
                double const tolerance =
                    64 * 9 * eps * std::max({echelle(s, x), monomiale(p, x), monomiale(retour, x)});
                EXPECT_NEAR(s(x), p(x), tolerance) << static_cast<int>(k.f);
                EXPECT_NEAR(retour(x), p(x), tolerance) << static_cast<int>(k.f);
                double const autre =
                    64 * 9 * eps * std::max({echelle(t, x), echelle(encore, x), monomiale(q, x)});
                EXPECT_NEAR(q(x), t(x), autre) << static_cast<int>(k.f);
                EXPECT_NEAR(encore(x), t(x), autre) << static_cast<int>(k.f);
            }
            if ((k.f == famille::legendre || k.f == famille::tchebychev) && a == -1.0) {
                for (int i = 0; i <= 8; ++i) {
                    EXPECT_NEAR(retour[i], c[static_cast<std::size_t>(i)], 1e-14);
                    EXPECT_NEAR(encore.coefficients()[static_cast<std::size_t>(i)],
                                t.coefficients()[static_cast<std::size_t>(i)], 1e-14);
                }
            }
        }
    }
    EXPECT_EQ(serie::depuis(numerique::polynome<double>(-1), famille::hermite, 0.0, 1.0).degre(), -1);
}

// NumPy's chebinterpolate: the interpolant through the n first-kind points, exact at them.
TEST(Serie, InterpolatesAtTheChebyshevPoints) {
    auto const f = [](double x) { return std::exp(x) * std::sin(3 * x); };
    serie const s = serie::interpole(f, 24, 0.5, 2.5);
    EXPECT_EQ(s.famille_de(), famille::tchebychev);
    EXPECT_EQ(s.degre(), 23);
    EXPECT_EQ(s.debut(), 0.5);
    for (double x : numerique::noeuds_tchebychev(24, 0.5, 2.5)) {
        EXPECT_NEAR(s(x), f(x), 16 * eps * 8);
    }
    // A polynomial of lower degree comes back as itself: 1 − 2x + x³ in Chebyshev's basis on the
    // window is (1, −2 + 3/4, 0, 1/4).
    serie const p = serie::interpole([](double x) { return 1 - 2 * x + x * x * x; }, 6, -1.0, 1.0);
    std::vector<double> const attendu{1.0, -1.25, 0.0, 0.25, 0.0, 0.0};
    for (std::size_t k = 0; k < attendu.size(); ++k) {
        EXPECT_NEAR(p.coefficients()[k], attendu[k], 4 * eps);
    }
}

// To machine precision where f is smooth, flagged where the rule never holds.
TEST(Serie, ApproximatesSmoothFunctionsToMachinePrecision) {
    serie const e = serie::approxime([](double x) { return std::exp(x); }, -1.0, 1.0);
    EXPECT_TRUE(e.converge());
    EXPECT_LE(e.degre(), 20);
    double pire = 0.0;
    for (int j = 0; j <= 10000; ++j) {
        double const x = -1.0 + j / 5000.0;
        pire = std::max(pire, std::abs(e(x) - std::exp(x)));
    }
    EXPECT_LE(pire, 10 * eps * std::exp(1.0));
    EXPECT_LE(std::abs(e.integral() - (std::exp(1.0) - std::exp(-1.0))), 2 * eps * 2);

    serie const s = serie::approxime([](double x) { return std::sin(20 * x); }, 0.0, 1.0);
    EXPECT_TRUE(s.converge());
    EXPECT_NEAR(s(0.3), std::sin(6.0), 10 * eps);

    serie const v = serie::approxime([](double x) { return std::abs(x); }, -1.0, 1.0);
    EXPECT_FALSE(v.converge());
    EXPECT_EQ(v.degre(), 65536);
    // What is made from a series that did not converge has not either.
    EXPECT_FALSE((v + e).converge());
    EXPECT_TRUE((e * e).converge());
}

// The roots of sin(20x), T_50, P_50 (through the re-expansion in Chebyshev's basis) and
// (x − 0.3)(x + 0.5)eˣ on [−1, 1], each within 8ε of the true one, none missing; a Laguerre series
// on [0, 3] by its roots 1 and 2.
TEST(Serie, FindsTheRealRoots) {
    auto proches = [](std::vector<double> const& r, std::vector<double> const& vraies) {
        ASSERT_EQ(r.size(), vraies.size());
        for (std::size_t k = 0; k < r.size(); ++k) {
            EXPECT_NEAR(r[k], vraies[k], 8 * eps * std::max(1.0, std::abs(vraies[k]))) << k;
        }
    };
    std::vector<double> sinus;
    for (int k = -6; k <= 6; ++k) {
        sinus.push_back(k * std::numbers::pi / 20);
    }
    proches(serie::approxime([](double x) { return std::sin(20 * x); }, -1.0, 1.0).racines(), sinus);

    std::vector<double> tchebychev;
    for (int k = 50; k >= 1; --k) {
        tchebychev.push_back(std::cos((2 * k - 1) * std::numbers::pi / 100));
    }
    proches(serie::membre(famille::tchebychev, 50).racines(), tchebychev);

    // The 50 Gauss–Legendre nodes are P_50's roots, within 1 ulp.
    numerique::orthogonaux<double> const regle(famille::legendre, 50, 0);
    proches(serie::membre(famille::legendre, 50).racines(),
            std::vector<double>(regle.noeuds().begin(), regle.noeuds().end()));

    proches(
        serie::approxime([](double x) { return (x - 0.3) * (x + 0.5) * std::exp(x); }, -1.0, 1.0).racines(),
        {-0.5, 0.3});

    auto const q = numerique::polynome<double>::depuis({2.0, -3.0, 1.0});
    proches(serie::depuis(q, famille::laguerre, 0.0, 3.0, 0.5).racines(), {1.0, 2.0});
    EXPECT_TRUE(serie(famille::hermite, {1.0}, -2.0, 5.0).racines().empty());
    EXPECT_TRUE(serie(famille::tchebychev, {-3.0}, -2.0, 5.0).racines().empty());
    // A root at an end of a shifted interval is that end.
    proches(serie::depuis(numerique::polynome<double>::depuis({-5.0, 1.0}), famille::legendre, -2.0, 5.0)
                .racines(),
            {5.0});
}

// A family other than Chebyshev reaches its roots through its values re-expanded in Chebyshev's
// basis, which rounds them once more: C_20^(2.5)'s came 12 units of 2^−53 off. The positive ten
// (the rest are their mirrors), from mpmath at 30 digits (findroot on gegenbauer(20, 2.5, t)),
// are due within 1 ulp; so are a Jacobi member's against its Gauss rule.
TEST(Serie, RootsOfTheOtherFamiliesToTheRounding) {
    std::vector<double> const positives = {
        0.0700160182640345716107, 0.208685319128332298836, 0.343292947824957089668, 0.471219061089485652508,
        0.589973948132643002658,  0.697246592594291787489, 0.790949918446140327129, 0.869262235999813456432,
        0.930666053833007001281,  0.973999698063156642633};
    std::vector<double> const r = serie::membre(famille::gegenbauer, 20, 2.5).racines();
    ASSERT_EQ(r.size(), 20U);
    for (std::size_t k = 0; k < positives.size(); ++k) {
        double const vraie = positives[k];
        EXPECT_NEAR(r[10 + k], vraie, std::nextafter(vraie, 2.0) - vraie) << k;
        EXPECT_NEAR(r[9 - k], -vraie, std::nextafter(vraie, 2.0) - vraie) << k;
    }
    numerique::orthogonaux<double> const regle(famille::jacobi, 20, 0, 0.5, -0.7);
    std::vector<double> const j = serie::membre(famille::jacobi, 20, 0.5, -0.7).racines();
    ASSERT_EQ(j.size(), 20U);
    for (std::size_t k = 0; k < j.size(); ++k) {
        double const x = regle.noeuds()[k];
        EXPECT_NEAR(j[k], x, 2 * (std::nextafter(std::abs(x), 2.0) - std::abs(x))) << k;
    }
}

TEST(SerieDeathTest, RefusesMisuseOfTheChebyshevMembers) {
    auto const f = [](double x) { return x; };
    EXPECT_FATAL_EXIT(serie::interpole(f, 0, -1.0, 1.0), numerique::message_au_moins_un_point);
    EXPECT_FATAL_EXIT(serie::interpole(f, -3, -1.0, 1.0), numerique::message_au_moins_un_point);
    EXPECT_FATAL_EXIT(serie::interpole(f, 4, 1.0, -1.0), numerique::message_intervalle);
    EXPECT_FATAL_EXIT(serie::approxime(f, 0.0, NAN), numerique::message_intervalle);
    EXPECT_FATAL_EXIT(serie(famille::jacobi, {0.0, 0.0}, 0.0, 1.0, 1.0, 1.0).racines(),
                      numerique::message_racines_nul);
    EXPECT_FATAL_EXIT(serie(famille::tchebychev, {}).racines(), numerique::message_racines_nul);
}

using numerique::detail::noyau;

class SerieNoyau : public testing::TestWithParam<noyau> {
protected:
    void SetUp() override {
        if (!numerique::detail::force_noyau(GetParam())) {
            GTEST_SKIP() << "this kernel cannot run on this processor";
        }
    }
    void TearDown() override { numerique::detail::force_noyau(noyau::automatique); }
};

INSTANTIATE_TEST_SUITE_P(Kernels, SerieNoyau,
                         testing::Values(noyau::automatique, noyau::avx2, noyau::sse2, noyau::portable));

// Every family, every count of points around the group sizes, shifted intervals, points outside
// the interval and non-finite ones: the batch gives the scalar bits.
TEST_P(SerieNoyau, BatchGivesTheScalarBits) {
    std::mt19937_64 g(3);
    std::vector<double> speciaux{0.0, -0.0, 1.0, -1.0, 1e300, -1e300, INFINITY, -INFINITY, NAN, DBL_TRUE_MIN};
    for (base const& k : bases) {
        for (int n : {0, 1, 2, 17, 60}) {
            for (auto [a, b] :
                 {std::pair{gauche(k.f), 1.0}, std::pair{-3.5, 1e3}, std::pair{-DBL_MAX, DBL_MAX}}) {
                serie const s(k.f, aleatoires(g, n + 1), a, b, k.alpha, k.beta);
                for (std::size_t m :
                     {std::size_t{0}, std::size_t{1}, std::size_t{11}, std::size_t{25}, std::size_t{49}}) {
                    std::vector<double> x = aleatoires(g, static_cast<int>(m));
                    for (std::size_t i = 0; i < x.size() && i < speciaux.size(); i += 2) {
                        x[i] = speciaux[i];
                    }
                    std::vector<double> const y = s.evalue(x);
                    for (std::size_t i = 0; i < m; ++i) {
                        ASSERT_EQ(bits_or_nan(y[i]), bits_or_nan(s(x[i])))
                            << static_cast<int>(k.f) << " n = " << n << " x = " << x[i];
                    }
                }
            }
        }
    }
}

}  // namespace

namespace {

// The largest |s'| that Σ|c'_k| allows, in x's units (|T_k| ≤ 1): the samples' own error from
// being taken at the doubles nearest the points is ε·|x|·|f'| at most.
double pente_majoree(serie const& s) {
    serie const d = s.derivative();
    double total = 0.0;
    for (double v : d.coefficients()) {
        total += std::abs(v);
    }
    return total;
}

// converge() against what the series misses on a grid of 20001 points: every series flagged as
// converged is within 16ε·max|f|, Clenshaw's 2(n + 1)ε·Σ|c_k| and the sampling's ε·|x|·max|s'|
// of f; every one flagged as not is off by more than 16ε·max|f| (by 600ε to 3e6ε here).
// |x|³'s 1259 coefficients are 6.2e-10 off: the chop took its slow k⁻⁴ fall for a plateau.
// T_50 through cos(50·acos x) and sin(1000x) carry hundreds of ε of their own rounding, and
// sin on [10⁶, 10⁶ + 1] the spacing of the doubles there; they converge as they did.
TEST(Serie, ConvergesOnlyWhereTheSeriesIsResolved) {
    struct cas {
        char const* nom;
        double (*f)(double);
        double a, b;
        bool resolue;
    };
    cas const table[] = {
        {"exp", [](double x) { return std::exp(x); }, -1.0, 1.0, true},
        {"sin 20x", [](double x) { return std::sin(20 * x); }, 0.0, 1.0, true},
        {"Runge", [](double x) { return 1 / (1 + 25 * x * x); }, -1.0, 1.0, true},
        {"tanh 10x", [](double x) { return std::tanh(10 * x); }, -1.0, 1.0, true},
        {"J0(50|x|)", [](double x) { return std::cyl_bessel_j(0.0, 50 * std::abs(x)); }, 0.0, 1.0, true},
        {"J0(50|x|)", [](double x) { return std::cyl_bessel_j(0.0, 50 * std::abs(x)); }, -1.0, 1.0, true},
        {"T_50", [](double x) { return std::cos(50 * std::acos(x)); }, -1.0, 1.0, true},
        {"sin 1000x", [](double x) { return std::sin(1000 * x); }, -1.0, 1.0, true},
        {"sin", [](double x) { return std::sin(x); }, 1e6, 1e6 + 1, true},
        {"|x|^3", [](double x) { return std::abs(x * x * x); }, -1.0, 1.0, false},
        {"|x|^5", [](double x) { return std::pow(std::abs(x), 5); }, -1.0, 1.0, false},
        {"|x|^7", [](double x) { return std::pow(std::abs(x), 7); }, -1.0, 1.0, false},
        {"x^1.5", [](double x) { return std::pow(x, 1.5); }, 0.0, 1.0, false},
        {"x^2.5", [](double x) { return std::pow(x, 2.5); }, 0.0, 1.0, false},
    };
    for (cas const& c : table) {
        serie const s = serie::approxime(c.f, c.a, c.b);
        double pire = 0.0;
        double plus_grand = 0.0;
        for (int j = 0; j <= 20000; ++j) {
            double const x = std::min(c.a + (c.b - c.a) * (j / 20000.0), c.b);
            pire = std::max(pire, std::abs(s(x) - c.f(x)));
            plus_grand = std::max(plus_grand, std::abs(c.f(x)));
        }
        double somme = 0.0;
        for (double v : s.coefficients()) {
            somme += std::abs(v);
        }
        double const abscisse = std::max(std::abs(c.a), std::abs(c.b));
        EXPECT_EQ(s.converge(), c.resolue) << c.nom << " on [" << c.a << ", " << c.b << "]";
        if (c.resolue) {
            EXPECT_LE(pire, 16 * eps * plus_grand + 2 * (s.degre() + 1) * eps * somme +
                                eps * abscisse * pente_majoree(s))
                << c.nom;
        } else {
            EXPECT_GT(pire, 16 * eps * plus_grand) << c.nom;
        }
    }
    // A sum keeps the flag of its operands.
    serie const kink = serie::approxime([](double x) { return std::abs(x * x * x); }, -1.0, 1.0);
    EXPECT_FALSE((kink * 2.0).converge());
}

// A copy that runs out of memory changes nothing: the receiver keeps its family, interval and
// coefficients (before, it took the source's family and interval around its own coefficients).
TEST(Serie, ACopyThatFailsLeavesTheReceiverWhole) {
    serie const source(famille::legendre, {1.0, -2.0, 0.5, 3.0, 0.25}, -2.0, 2.0);
    serie recepteur(famille::tchebychev, {0.5, -1.0, 0.0}, 0.0, 1.0);
    serie const avant = recepteur;
    double const valeur = recepteur(0.5);
    bool lancee = false;
    {
        numerique_test::failing_allocation const echec(1);
        try {
            recepteur = source;
        } catch (std::bad_alloc const&) {
            lancee = true;
        }
    }
    ASSERT_TRUE(lancee);
    EXPECT_EQ(recepteur, avant);
    EXPECT_EQ(numerique_test::bits(recepteur(0.5)), numerique_test::bits(valeur));
    // Without a failure the copy is the source, and a self-assignment changes nothing.
    recepteur = source;
    EXPECT_EQ(recepteur, source);
    serie& meme = recepteur;
    recepteur = meme;
    EXPECT_EQ(recepteur, source);
}

// On [0, 5e-324] the half-width b/2 − a/2 rounds to 0 and every value was 0/0: refused as an
// interval, in every constructor. Two subnormal ends that keep a half-width are a series like any
// other: its ends land on the window's.
TEST(Serie, IntervalsWithoutAHalfWidthAreRefused) {
    char const message[] = ">>> l'intervalle doit être borné et non vide";
    double const plus_petit = std::numeric_limits<double>::denorm_min();
    auto const f = [](double x) { return x; };
    EXPECT_EQ(fatal_message([&] { serie(famille::legendre, {1.0, 2.0}, 0.0, plus_petit); }), message);
    EXPECT_EQ(fatal_message([&] { serie(famille::laguerre, {1.0}, -plus_petit, plus_petit); }), message);
    EXPECT_EQ(fatal_message([&] { serie(famille::laguerre, {1.0}, -plus_petit, 0.0); }), message);
    EXPECT_EQ(fatal_message([&] { (void)serie::interpole(f, 3, 0.0, plus_petit); }), message);
    EXPECT_EQ(fatal_message([&] { (void)serie::approxime(f, 0.0, plus_petit); }), message);
    EXPECT_EQ(fatal_message([&] {
                  (void)serie::depuis(numerique::polynome<double>::depuis({1.0}), famille::hermite, 0.0,
                                      plus_petit);
              }),
              message);
    serie const s(famille::legendre, {1.0, 2.0}, plus_petit, 2 * plus_petit);
    EXPECT_EQ(s(plus_petit), -1.0);
    EXPECT_EQ(s(2 * plus_petit), 3.0);
    EXPECT_FATAL_EXIT(serie(famille::legendre, {1.0}, 0.0, plus_petit),
                      ">>> l'intervalle doit être borné et non vide");
}

// A root at an end of the interval is found, and is that end: (x + 1)·e^(0.1x) on [−1, 1] has −1
// only; the interpolant of (x + 0.35)(x − 0.7) through 3 points of [−0.35, 0.7] has both ends,
// each mapped back from its own end of the window.
TEST(Serie, RootsAtTheEndsAreTheEnds) {
    serie const s = serie::approxime([](double x) { return (x + 1) * std::exp(0.1 * x); }, -1.0, 1.0);
    EXPECT_EQ(s.racines(), std::vector<double>{-1.0});
    serie const q = serie::interpole([](double x) { return (x + 0.35) * (x - 0.7); }, 3, -0.35, 0.7);
    EXPECT_EQ(q.racines(), (std::vector<double>{-0.35, 0.7}));
}

}  // namespace

namespace {

// ±∞ gives the limit, the sign of the leading monomial coefficient in x (from en_polynome, which
// sums the members' monomial forms: another path) times ∞, with (−1)^m at −∞; a constant gives
// itself, the zero series 0 (trailing zeros are no degree); NaN gives NaN for every series. Every
// family (Laguerre's (−1)^m leading coefficient, Gegenbauer's negative one for λ < 0), degrees 0 to
// 5, on the window and on a shifted interval, a negative leading coefficient or not; the batch
// gives the same. Before, P_3(+∞) was NaN (∞ − ∞ in the sums) and a constant gave itself at NaN.
TEST(Serie, InfinitiesGiveTheLimitAndNaNGivesNaN) {
    std::mt19937_64 g(29);
    std::vector<base> familles(std::begin(bases), std::end(bases));
    familles.push_back({famille::gegenbauer, -0.25, 0.0});
    familles.push_back({famille::laguerre, 0.0, 0.0});
    std::vector<double> const x{INFINITY, -INFINITY, NAN, 0.5};
    for (base const& k : familles) {
        for (int n = 0; n <= 5; ++n) {
            for (auto [a, b] : {std::pair{gauche(k.f), 1.0}, std::pair{-3.5, 1e3}}) {
                std::vector<double> c = aleatoires(g, n + 1);
                c.back() = (n % 2 == 0 ? -1.0 : 1.0) * (0.5 + std::abs(c.back()));
                c.push_back(0.0);
                serie const s(k.f, c, a, b, k.alpha, k.beta);
                numerique::polynome<double> const p = s.en_polynome();
                ASSERT_NE(p[n], 0.0);
                double const plus = n == 0 ? c[0] : std::copysign(INFINITY, p[n]);
                double const moins = n == 0 ? c[0] : (n % 2 == 0 ? plus : -plus);
                EXPECT_EQ(s(INFINITY), plus) << static_cast<int>(k.f) << " " << k.alpha << " n = " << n;
                EXPECT_EQ(s(-INFINITY), moins) << static_cast<int>(k.f) << " " << k.alpha << " n = " << n;
                EXPECT_TRUE(std::isnan(s(NAN)));
                std::vector<double> const y = s.evalue(x);
                EXPECT_EQ(y[0], plus);
                EXPECT_EQ(y[1], moins);
                EXPECT_TRUE(std::isnan(y[2]));
            }
        }
        serie const zero(k.f, {0.0, 0.0}, gauche(k.f), 1.0, k.alpha, k.beta);
        serie const vide(k.f, {}, gauche(k.f), 1.0, k.alpha, k.beta);
        for (serie const& s : {zero, vide}) {
            EXPECT_EQ(s(INFINITY), 0.0);
            EXPECT_EQ(s(-INFINITY), 0.0);
            EXPECT_TRUE(std::isnan(s(NAN)));
        }
    }
    // A point whose image on the window overflows is at the window's infinity.
    serie const etroit(famille::legendre, {1.0, 0.0, 2.0}, 0.0, 1e-300);
    EXPECT_EQ(etroit(1e300), INFINITY);
    EXPECT_EQ(etroit(-1e300), INFINITY);
}

// Values beyond the double range are ±∞ with their sign, never NaN: Hermite, He and Laguerre
// members at degrees 10⁴ to 10⁵, against the signs and sizes of mpmath at 40 digits (mp.hermite
// and mp.laguerre at the double 0.3: H_10000 1.1e19332, H_30000 −3.5e65157, H_100000
// −5.3e243336, He_10000 7.6e17827, He_100000 2.2e228285, L_10000(50000) 1.5e10179), and a
// Chebyshev series far outside its window, whose sums overflow before the value does.
TEST(Serie, ValuesBeyondTheDoubleRangeAreInfinite) {
    struct cas {
        famille f;
        int n;
        double x;
        double attendu;
    };
    for (cas const c :
         {cas{famille::hermite, 10000, 0.3, INFINITY}, cas{famille::hermite, 30000, 0.3, -INFINITY},
          cas{famille::hermite, 100000, 0.3, -INFINITY}, cas{famille::hermite_e, 10000, 0.3, INFINITY},
          cas{famille::hermite_e, 100000, 0.3, INFINITY}, cas{famille::laguerre, 10000, 50000.0, INFINITY}}) {
        serie const q = serie::membre(c.f, c.n);
        EXPECT_EQ(q(c.x), c.attendu) << static_cast<int>(c.f) << " n = " << c.n;
        EXPECT_EQ(q.evalue(std::vector<double>{c.x, c.x})[1], c.attendu);
    }
    // Random series of degree 1000, whose sums mostly overflow and are redone scaled, in batch
    // from the batch's table of steps: the bits of operator() at every point.
    std::mt19937_64 g(67);
    for (famille const f : {famille::hermite, famille::hermite_e, famille::laguerre}) {
        serie const s(f, aleatoires(g, 1001), -1.0, 1.0);
        std::vector<double> const x = aleatoires(g, 200);
        std::vector<double> const y = s.evalue(x);
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_EQ(numerique_test::bits(y[i]), numerique_test::bits(s(x[i])))
                << static_cast<int>(f) << ' ' << x[i];
        }
    }
    // T_300(100) ≈ 2^299·100^300 is beyond the range. At t = 1.01 Clenshaw's last sums are
    // (U_n ± U_(n−2))/2, seven times T_n: a series worth 0.3·DBL_MAX there overflowed on the way
    // and came out as NaN; the scaled sums give its value.
    EXPECT_EQ(serie::membre(famille::tchebychev, 300)(100.0), INFINITY);
    EXPECT_EQ(serie::membre(famille::tchebychev, 301)(-100.0), -INFINITY);
    double const tn = std::cosh(150 * std::acosh(1.01));
    std::vector<double> c(151, 0.0);
    c.back() = 0.3 * DBL_MAX / tn;
    serie const grand(famille::tchebychev, c);
    double const attendu = c.back() * tn;
    EXPECT_NEAR(grand(1.01), attendu, 1e-12 * attendu);
    EXPECT_EQ(numerique_test::bits(grand.evalue(std::vector<double>{1.01})[0]),
              numerique_test::bits(grand(1.01)));
}

// Laguerre members at degrees 1000 and 10000 at the 1000 points j/999 of [0, 1] and at 400 points
// of [0, 1400], where L_n stays within the double range: no worse than SciPy's eval_genlaguerre
// at the same points, or 4ε·max|L_n| where SciPy does better (tests/data/serie_laguerre.py,
// mpmath at 40 digits). Clenshaw's sums were 3.4e-14 off at degree 10000 on [0, 1] (SciPy 2.1e-15):
// the forward recurrence, in long double, is 1.9e-15 off.
TEST(Serie, LaguerreMembersAtHighDegreeAreAsGoodAsScipy) {
    std::vector<std::vector<std::string>> const lignes = numerique_test::table("serie_laguerre.txt");
    std::size_t i = 0;
    int blocs = 0;
    while (i < lignes.size()) {
        std::vector<std::string> const& tete = lignes[i++];
        ASSERT_EQ(tete.at(0), "laguerre");
        double const alpha = std::stod(tete.at(1));
        int const n = std::stoi(tete.at(2));
        int const points = std::stoi(tete.at(3));
        double const scipy = std::stod(tete.at(4));
        double const plus_grand = std::stod(tete.at(5));
        serie const q = serie::membre(famille::laguerre, n, alpha);
        std::vector<double> x;
        std::vector<double> hi;
        std::vector<double> lo;
        for (int j = 0; j < points; ++j, ++i) {
            x.push_back(std::strtod(lignes.at(i).at(0).c_str(), nullptr));
            hi.push_back(std::strtod(lignes.at(i).at(1).c_str(), nullptr));
            lo.push_back(std::strtod(lignes.at(i).at(2).c_str(), nullptr));
        }
        std::vector<double> const y = q.evalue(x);
        double pire = 0.0;
        for (std::size_t j = 0; j < x.size(); ++j) {
            pire = std::max(pire, erreur(y[j], hi[j], lo[j]));
            ASSERT_EQ(numerique_test::bits(y[j]), numerique_test::bits(q(x[j])));
        }
        EXPECT_LE(pire, std::max(scipy, 4 * eps * plus_grand)) << "n = " << n << ", " << points << " points";
        ++blocs;
    }
    EXPECT_EQ(blocs, 4);
}

}  // namespace

namespace {

// Each family by its enumerator's name; a series by its family, parameters, interval and
// coefficients, each double as the stream prints it (its precision included).
TEST(Serie, WritesItselfOnAStream) {
    using numerique_test::text;
    std::pair<famille, char const*> const noms[] = {{famille::legendre, "legendre"},
                                                    {famille::tchebychev, "tchebychev"},
                                                    {famille::tchebychev_2, "tchebychev_2"},
                                                    {famille::gegenbauer, "gegenbauer"},
                                                    {famille::hermite, "hermite"},
                                                    {famille::laguerre, "laguerre"},
                                                    {famille::jacobi, "jacobi"},
                                                    {famille::hermite_e, "hermite_e"}};
    for (auto const& [f, nom] : noms) {
        EXPECT_EQ(text(f), nom);
    }
    EXPECT_EQ(text(serie(famille::jacobi, {1.0, -2.0, 0.5}, -3.0, 5.0, 0.5, -0.25)),
              "jacobi(0.5, -0.25) on [-3, 5]: {1, -2, 0.5}");
    EXPECT_EQ(text(serie(famille::laguerre, {})), "laguerre(0, 0) on [0, 1]: {}");
    std::ostringstream precis;
    precis << std::setprecision(17) << serie(famille::tchebychev, {0.1});
    EXPECT_EQ(precis.str(), "tchebychev(0, 0) on [-1, 1]: {0.10000000000000001}");
}

}  // namespace

namespace {

std::vector<double> reels_de(std::string const& ligne) {
    std::istringstream mots(ligne);
    std::vector<double> v;
    for (std::string m; mots >> m;) {
        v.push_back(std::strtod(m.c_str(), nullptr));
    }
    return v;
}

// Quotients and remainders against the exact ones (tests/data/serie_division.py, mpmath at 60
// digits) for every family, degrees 5 by 2 to 40 by 30: each coefficient within twice NumPy's
// worst error (chebdiv, legdiv, hermdiv, hermediv, lagdiv) or 64ε of the largest exact one. The
// long double sums give most coefficients correctly rounded where NumPy's loses up to 1e-15 of the
// largest (Chebyshev 30 by 7: 7e9 off, where the quotient reaches 7e24).
TEST(Serie, DividesLikeTheExactLongDivision) {
    std::ifstream in(std::string(NUMERIQUE_TEST_DATA) + "/serie_division.txt");
    ASSERT_TRUE(in);
    std::string ligne;
    int cas = 0;
    while (std::getline(in, ligne)) {
        if (ligne.empty() || ligne[0] == '#') {
            continue;
        }
        std::istringstream tete(ligne);
        std::string mot, nom;
        double alpha = 0.0, beta = 0.0;
        int n = 0, m = 0;
        tete >> mot >> nom >> alpha >> beta >> n >> m;
        ASSERT_EQ(mot, "division");
        famille const f = famille_nommee(nom);
        std::vector<std::vector<double>> v(5);
        for (auto& r : v) {
            std::getline(in, ligne);
            r = reels_de(ligne);
        }
        double const numpy = v[4].at(0);
        serie const s(f, v[0], gauche(f), 1.0, alpha, beta);
        serie const r(f, v[1], gauche(f), 1.0, alpha, beta);
        serie::division const d = s.divise(r);
        ASSERT_EQ(d.quotient.degre(), n - m) << nom;
        ASSERT_EQ(d.reste.degre(), m - 1) << nom;
        double plus_grand = 0.0;
        for (double x : v[2]) {
            plus_grand = std::max(plus_grand, std::abs(x));
        }
        for (double x : v[3]) {
            plus_grand = std::max(plus_grand, std::abs(x));
        }
        double const borne = std::max(2 * numpy, 64 * eps * plus_grand);
        double pire = 0.0;
        for (int k = 0; k <= n - m; ++k) {
            pire = std::max(pire, std::abs(d.quotient.coefficients()[static_cast<std::size_t>(k)] -
                                           v[2][static_cast<std::size_t>(k)]));
        }
        for (int k = 0; k < m; ++k) {
            pire = std::max(pire, std::abs(d.reste.coefficients()[static_cast<std::size_t>(k)] -
                                           v[3][static_cast<std::size_t>(k)]));
        }
        EXPECT_LE(pire, borne) << nom << " " << n << " by " << m;
        EXPECT_EQ(s / r, d.quotient);
        EXPECT_EQ(s % r, d.reste);
        ++cas;
    }
    EXPECT_EQ(cas, 32);
}

}  // namespace

namespace {

// The degrees and the edge cases of the division, the powers and the trims; their misuse in a
// child process with the literal messages.
TEST(Serie, DividesRaisesToPowersAndTrims) {
    serie const s(famille::legendre, {1.0, 2.0, 3.0}, 0.0, 2.0);
    // By a constant: the quotient is s over it, no remainder; by a series of higher degree: no
    // quotient, s itself left; r's trailing zeros are no degree.
    serie::division const constante = s.divise(serie(famille::legendre, {2.0, 0.0, 0.0}, 0.0, 2.0));
    EXPECT_EQ(constante.quotient, serie(famille::legendre, {0.5, 1.0, 1.5}, 0.0, 2.0));
    EXPECT_EQ(constante.reste.degre(), -1);
    serie const r4(famille::legendre, {0.0, 0.0, 0.0, 1.0}, 0.0, 2.0);
    serie::division const plus_haut = s.divise(r4);
    EXPECT_EQ(plus_haut.quotient.degre(), -1);
    EXPECT_EQ(plus_haut.reste, s);
    // (s·r)/r is s again, with a zero remainder, to the rounding.
    serie const r(famille::legendre, {0.5, -1.0}, 0.0, 2.0);
    serie::division const retour = (s * r).divise(r);
    ASSERT_EQ(retour.quotient.degre(), 2);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(retour.quotient.coefficients()[k], s.coefficients()[k], 8 * eps * 3);
    }
    EXPECT_NEAR(retour.reste.coefficients()[0], 0.0, 8 * eps * 3);

    // Powers: the repeated products themselves, bit for bit; the constant 1 at k = 0.
    EXPECT_EQ(s.puissance(0), serie(famille::legendre, {1.0}, 0.0, 2.0));
    EXPECT_EQ(s.puissance(1), s);
    EXPECT_EQ(s.puissance(3L), s * s * s);
    EXPECT_EQ(s.puissance(std::size_t{4}), s * s * s * s);

    // Trims.
    serie const t(famille::tchebychev, {1.0, 1e-3, -1e-17, 2e-17, 0.0});
    EXPECT_EQ(t.tronque(1e-16), serie(famille::tchebychev, {1.0, 1e-3}));
    EXPECT_EQ(t.tronque(0.0), serie(famille::tchebychev, {1.0, 1e-3, -1e-17, 2e-17}));
    EXPECT_EQ(t.tronque(1.0), serie(famille::tchebychev, {0.0}));
    EXPECT_EQ(serie(famille::tchebychev, {}).tronque(1.0).degre(), -1);
    EXPECT_EQ(t.tronque(INFINITY), serie(famille::tchebychev, {0.0}));
    EXPECT_EQ(t.tronque_degre(1), serie(famille::tchebychev, {1.0, 1e-3}));
    EXPECT_EQ(t.tronque_degre(-1).degre(), -1);
    EXPECT_EQ(t.tronque_degre(10L), t);
    EXPECT_EQ(t.tronque_degre(std::size_t{0}), serie(famille::tchebychev, {1.0}));

    char const nul[] = ">>> division par le polynome nul";
    EXPECT_EQ(fatal_message([&] { (void)s.divise(serie(famille::legendre, {0.0, 0.0}, 0.0, 2.0)); }), nul);
    EXPECT_EQ(fatal_message([&] { (void)(s / serie(famille::legendre, {}, 0.0, 2.0)); }), nul);
    EXPECT_EQ(fatal_message([&] { (void)(s % serie(famille::legendre, {1.0}, 0.0, 1.0)); }),
              ">>> les séries doivent avoir la même base et le même intervalle");
    EXPECT_EQ(fatal_message([&] { (void)s.puissance(-1); }), ">>> une puissance ne peut être négative");
    EXPECT_EQ(fatal_message([&] { (void)s.puissance(1'500'000'000); }),
              ">>> dépassement de capacité des entiers");
    EXPECT_EQ(fatal_message([&] { (void)s.puissance(1LL << 40); }),
              ">>> dépassement de capacité des entiers");
    EXPECT_EQ(fatal_message([&] { (void)t.tronque(-1e-300); }), ">>> une tolérance ne peut être négative");
    EXPECT_EQ(fatal_message([&] { (void)t.tronque(NAN); }), ">>> une tolérance ne peut être négative");
    EXPECT_EQ(fatal_message([&] { (void)t.tronque_degre(-2); }), ">>> un degré ne peut être inférieur à -1");
    EXPECT_EQ(fatal_message([&] { (void)t.tronque_degre(1LL << 40); }),
              ">>> dépassement de capacité des entiers");
    EXPECT_FATAL_EXIT(s.divise(serie(famille::legendre, {0.0}, 0.0, 2.0)),
                      ">>> division par le polynome nul");
    EXPECT_FATAL_EXIT(t.tronque(-1.0), ">>> une tolérance ne peut être négative");
    EXPECT_FATAL_EXIT(t.tronque_degre(-5), ">>> un degré ne peut être inférieur à -1");
    EXPECT_FATAL_EXIT(s.puissance(-2), ">>> une puissance ne peut être négative");
}

}  // namespace

namespace {

// Every family to every family (64 pairs) at degree 20 on [0.25, 2] and on the window: the
// converted series evaluates within 4(n + 1)ε·(Σ|c_k||Q_k(t)| + Σ|d_k||Q^g_k(t)|) of the series
// at the ends and inside, and keeps the interval and the flag.
TEST(Serie, ConvertsBetweenAnyTwoBases) {
    std::mt19937_64 g(41);
    for (base const& de : bases) {
        for (base const& vers : bases) {
            for (auto [a, b] : {std::pair{0.25, 2.0}, std::pair{gauche(de.f), 1.0}}) {
                serie const s(de.f, aleatoires(g, 21), a, b, de.alpha, de.beta);
                serie const d = s.en_base(vers.f, vers.alpha, vers.beta);
                ASSERT_EQ(d.famille_de(), vers.f);
                EXPECT_EQ(d.alpha(), vers.alpha);
                EXPECT_EQ(d.debut(), a);
                EXPECT_EQ(d.fin(), b);
                EXPECT_EQ(d.degre(), 20);
                for (double x : {a, a + (b - a) / 3, a + (b - a) * 0.8, b}) {
                    EXPECT_NEAR(d(x), s(x), 4 * 21 * eps * (echelle(s, x) + echelle(d, x)))
                        << static_cast<int>(de.f) << " to " << static_cast<int>(vers.f) << " at " << x;
                }
            }
        }
    }
    // P_3 = (5T_3 + 3T_1)/8 and back, exactly; the zero series stays zero, in the new basis.
    serie const t = serie::membre(famille::legendre, 3).en_base(famille::tchebychev);
    EXPECT_EQ(std::vector<double>(t.coefficients().begin(), t.coefficients().end()),
              (std::vector<double>{0.0, 0.375, 0.0, 0.625}));
    EXPECT_EQ(t.en_base(famille::legendre), serie::membre(famille::legendre, 3));
    serie const vide = serie(famille::hermite, {}, 0.0, 3.0).en_base(famille::laguerre, 0.5);
    EXPECT_EQ(vide, serie(famille::laguerre, {}, 0.0, 3.0, 0.5));
    EXPECT_FALSE(serie::approxime([](double x) { return std::abs(x * x * x); }, -1.0, 1.0)
                     .en_base(famille::legendre)
                     .converge());
    EXPECT_EQ(fatal_message([&] { (void)t.en_base(famille::gegenbauer, -0.7); }),
              ">>> paramètre hors du domaine de la famille");
    EXPECT_FATAL_EXIT(t.en_base(famille::jacobi, 0.0, -1.0), ">>> paramètre hors du domaine de la famille");
}

// Chebyshev → Legendre → Chebyshev at degrees 3000 and 10,000, random coefficients: within
// 10(n + 1)ε·Σ|c_k| of the start (measured: 4e-7 of that at 3000, 1e-7 at 10,000).
TEST(Serie, ChebyshevToLegendreAndBackKeepsTheCoefficients) {
    std::mt19937_64 g(43);
    for (int const n : {3000, 10000}) {
        std::vector<double> const c = aleatoires(g, static_cast<std::size_t>(n) + 1);
        serie const s(famille::tchebychev, c, -2.0, 7.0);
        serie const retour = s.en_base(famille::legendre).en_base(famille::tchebychev);
        double somme = 0.0;
        for (double v : c) {
            somme += std::abs(v);
        }
        ASSERT_EQ(retour.degre(), n);
        double pire = 0.0;
        for (std::size_t k = 0; k < c.size(); ++k) {
            pire = std::max(pire, std::abs(retour.coefficients()[k] - c[k]));
        }
        EXPECT_LE(pire, 10 * (n + 1) * eps * somme) << n;
    }
}

// Σ|c_k||T_k(t)| and Σ|c_k||P_k(t)| at the window's t, by the recurrences, for the pair bound at
// degrees where the member-by-member scale would cost n² evaluations.
double echelle_rapide(serie const& s, double t) {
    double total = 0.0;
    double q0 = 1.0;
    double q1 = t;
    for (int k = 0; k <= s.degre(); ++k) {
        total += std::abs(s.coefficients()[static_cast<std::size_t>(k)]) * std::abs(k == 0 ? 1.0 : q1);
        if (k > 0) {
            double const q2 = s.famille_de() == famille::tchebychev
                                  ? 2 * t * q1 - q0
                                  : ((2 * k + 1) * t * q1 - k * q0) / (k + 1);
            q0 = q1;
            q1 = q2;
        }
    }
    return total;
}

// Both directions at degrees 1000 and 10,000 from random coefficients, on [−2, 7]: within the pair
// bound 4(n + 1)ε·(Σ|c_k||Q_k(t)| + Σ|d_k||Q^g_k(t)|) at the ends, near them and inside.
TEST(Serie, ChebyshevAndLegendreAtHighDegreeWithinThePairBound) {
    std::mt19937_64 g(47);
    for (int const n : {1000, 10000}) {
        for (auto [de, vers] : {std::pair{famille::tchebychev, famille::legendre},
                                std::pair{famille::legendre, famille::tchebychev}}) {
            serie const s(de, aleatoires(g, static_cast<std::size_t>(n) + 1), -2.0, 7.0);
            serie const d = s.en_base(vers);
            for (double t : {-1.0, -0.9999, -0.7, -0.1, 0.3, 0.99, 1.0}) {
                double const x = 2.5 + 4.5 * t;
                EXPECT_NEAR(d(x), s(x), 4 * (n + 1) * eps * (echelle_rapide(s, t) + echelle_rapide(d, t)))
                    << n << ' ' << static_cast<int>(de) << " at " << t;
            }
        }
    }
}

}  // namespace

namespace {

// A polynomial of degree 6 through 10 nodes of each family's rule is itself: the coefficients
// of depuis() (Horner's scheme in the basis, another path) within 64ε·Σ|c_k| for the families on
// [−1, 1], and within 10⁴ε·Σ|c_k| for Hermite and Laguerre, whose nodes leave the window (up to
// t = 4.5 and 30 at 10 points), where the members and the values grow. A smooth function through
// 40 nodes of the families on [−1, 1] is within 1e-13 of itself (relative, beyond 1) on
// [0.25, 2]; approxime in any basis is the Chebyshev approximation converted.
TEST(Serie, InterpolatesAndApproximatesInEveryBasis) {
    std::mt19937_64 g(47);
    for (base const& k : bases) {
        for (auto [a, b] : {std::pair{0.25, 2.0}, std::pair{gauche(k.f), 1.0}}) {
            std::vector<double> const c = aleatoires(g, 7);
            auto const p = numerique::polynome<double>::depuis(std::span<double const>(c), a, b);
            serie const s = serie::interpole([&](double x) { return p(x); }, 10, a, b, k.f, k.alpha, k.beta);
            serie const attendu = serie::depuis(p, k.f, a, b, k.alpha, k.beta);
            ASSERT_EQ(s.famille_de(), k.f);
            ASSERT_EQ(s.degre(), 9);
            EXPECT_EQ(s.debut(), a);
            double somme = 0.0;
            for (double v : attendu.coefficients()) {
                somme += std::abs(v);
            }
            bool const infini =
                k.f == famille::hermite || k.f == famille::hermite_e || k.f == famille::laguerre;
            double const tolerance = (infini ? 1e4 : 64.0) * eps * somme;
            for (std::size_t i = 0; i < 10; ++i) {
                double const v = i < attendu.coefficients().size() ? attendu.coefficients()[i] : 0.0;
                EXPECT_NEAR(s.coefficients()[i], v, tolerance) << static_cast<int>(k.f) << " k = " << i;
            }
        }
        if (k.f == famille::hermite || k.f == famille::hermite_e || k.f == famille::laguerre) {
            continue;
        }
        auto const f = [](double x) { return std::exp(x) * std::cos(3 * x); };
        serie const s = serie::interpole(f, 40, 0.25, 2.0, k.f, k.alpha, k.beta);
        serie const e = serie::approxime(f, 0.25, 2.0, k.f, k.alpha, k.beta);
        EXPECT_TRUE(e.converge());
        EXPECT_EQ(e.famille_de(), k.f);
        for (int j = 0; j <= 100; ++j) {
            double const x = 0.25 + 1.75 * j / 100.0;
            EXPECT_NEAR(s(x), f(x), 1e-13 * std::max(1.0, std::abs(f(x))))
                << static_cast<int>(k.f) << " at " << x;
            EXPECT_NEAR(e(x), f(x), 1e-13 * std::max(1.0, std::abs(f(x))))
                << static_cast<int>(k.f) << " at " << x;
        }
    }
    auto const un = [](double) { return 1.0; };
    EXPECT_EQ(serie::interpole(un, 1, -1.0, 1.0, famille::jacobi, 0.5, 0.5),
              serie(famille::jacobi, {1.0}, -1.0, 1.0, 0.5, 0.5));
    // Checked in order: the count, the parameters, the interval.
    EXPECT_EQ(fatal_message([&] { (void)serie::interpole(un, 0, 1.0, -1.0, famille::gegenbauer, -1.0); }),
              ">>> il faut au moins un point");
    EXPECT_EQ(fatal_message([&] { (void)serie::interpole(un, 3, 1.0, -1.0, famille::gegenbauer, -1.0); }),
              ">>> paramètre hors du domaine de la famille");
    EXPECT_EQ(fatal_message([&] { (void)serie::interpole(un, 3, 1.0, -1.0, famille::gegenbauer, 1.0); }),
              ">>> l'intervalle doit être borné et non vide");
    EXPECT_EQ(fatal_message([&] { (void)serie::interpole(un, 1LL << 33, -1.0, 1.0, famille::legendre); }),
              ">>> dépassement de capacité des entiers");
    EXPECT_EQ(fatal_message([&] { (void)serie::approxime(un, -1.0, 1.0, famille::laguerre, -2.0); }),
              ">>> paramètre hors du domaine de la famille");
    EXPECT_FATAL_EXIT(serie::interpole(un, -1, -1.0, 1.0, famille::hermite), ">>> il faut au moins un point");
}

}  // namespace

namespace {

// Fits against the exact weighted least-squares solution c* of the same doubles
// (tests/data/serie_ajuste.py: mpmath at 150 digits) for every family, degrees 3 to 50,
// equispaced, Chebyshev and random abscissae, noisy and exact data, with weights or without:
// within twice NumPy's error (its *fit, or its procedure on the bases it lacks) plus 4ε·max|c*|.
// Where the basis is hopeless on its window (Hermite, He and Laguerre from degree 25, where
// NumPy warns of rank), NumPy's error is astronomical and the bound says nothing more than that.
TEST(Serie, FitsInEveryBasisAsWellAsNumpy) {
    std::ifstream in(std::string(NUMERIQUE_TEST_DATA) + "/serie_ajuste.txt");
    ASSERT_TRUE(in);
    std::string ligne;
    int cas = 0;
    while (std::getline(in, ligne)) {
        if (ligne.empty() || ligne[0] == '#') {
            continue;
        }
        std::istringstream tete(ligne);
        std::string mot, nom;
        double alpha = 0.0, beta = 0.0, numpy = 0.0;
        int degre = 0, m = 0, pondere = 0;
        tete >> mot >> nom >> alpha >> beta >> degre >> m >> pondere >> numpy;
        ASSERT_EQ(mot, "ajuste");
        famille const f = famille_nommee(nom);
        std::vector<std::vector<double>> v(4);
        for (auto& r : v) {
            std::getline(in, ligne);
            r = reels_de(ligne);
        }
        ASSERT_EQ(v[0].size(), static_cast<std::size_t>(m));
        std::span<double const> const poids =
            pondere != 0 ? std::span<double const>(v[2]) : std::span<double const>();
        serie const s = serie::ajuste(v[0], v[1], degre, f, gauche(f), 1.0, alpha, beta, poids);
        ASSERT_EQ(s.degre(), degre);
        double plus_grand = 0.0;
        for (double c : v[3]) {
            plus_grand = std::max(plus_grand, std::abs(c));
        }
        double pire = 0.0;
        for (std::size_t k = 0; k < v[3].size(); ++k) {
            pire = std::max(pire, std::abs(s.coefficients()[k] - v[3][k]));
        }
        EXPECT_LE(pire, 2 * numpy + 4 * eps * plus_grand)
            << nom << " degree " << degre << " on " << m << " points";
        ++cas;
    }
    EXPECT_EQ(cas, 40);
}

// Exact data on a shifted interval come back as the series they were made of; weights of 2
// change nothing there, a zero weight drops a point; misuse in the stated order.
TEST(Serie, FitsExactDataAndRefusesMisuse) {
    std::mt19937_64 g(53);
    for (base const& k : bases) {
        serie const s(k.f, aleatoires(g, 6), 0.5, 3.0, k.alpha, k.beta);
        std::vector<double> x = numerique::noeuds_tchebychev(30, 0.5, 3.0);
        std::vector<double> y = s.evalue(x);
        serie const r = serie::ajuste(x, y, 5, k.f, 0.5, 3.0, k.alpha, k.beta);
        std::vector<double> const deux(x.size(), 2.0);
        serie const p = serie::ajuste(x, y, 5, k.f, 0.5, 3.0, k.alpha, k.beta, deux);
        x.push_back(1.0);
        y.push_back(1e6);
        std::vector<double> sans(x.size(), 1.0);
        sans.back() = 0.0;
        serie const z = serie::ajuste(x, y, 5, k.f, 0.5, 3.0, k.alpha, k.beta, sans);
        for (double t : {0.5, 1.7, 3.0}) {
            double const tolerance = 1e3 * eps * echelle(s, t);
            EXPECT_NEAR(r(t), s(t), tolerance) << static_cast<int>(k.f);
            EXPECT_NEAR(p(t), s(t), tolerance) << static_cast<int>(k.f);
            EXPECT_NEAR(z(t), s(t), tolerance) << static_cast<int>(k.f);
        }
    }
    std::vector<double> const x{0.0, 0.5, 1.0};
    std::vector<double> const y{1.0, 2.0, 0.0};
    std::vector<double> const deux{1.0, 1.0};
    std::vector<double> const doubles{0.0, 0.0, 1.0};
    auto const message = [&](std::vector<double> const& xs, std::vector<double> const& ys, int d, double a,
                             double alpha, std::vector<double> const& w) {
        return fatal_message(
            [&] { (void)serie::ajuste(xs, ys, d, famille::gegenbauer, a, 1.0, alpha, 0.0, w); });
    };
    EXPECT_EQ(message(x, deux, -1, 5.0, -1.0, {}),
              ">>> les tableaux de points et de valeurs doivent avoir la même taille");
    EXPECT_EQ(message(x, y, -1, 5.0, -1.0, deux),
              ">>> les tableaux de points et de valeurs doivent avoir la même taille");
    EXPECT_EQ(message(x, y, -1, 5.0, -1.0, {}), ">>> un degré d'ajustement ne peut être négatif");
    EXPECT_EQ(message(doubles, y, 2, 5.0, -1.0, {}), ">>> il faut plus de points que le degré");
    EXPECT_EQ(message(x, y, 2, 5.0, -1.0, {}), ">>> paramètre hors du domaine de la famille");
    EXPECT_EQ(message(x, y, 2, 5.0, 1.0, {}), ">>> l'intervalle doit être borné et non vide");
    EXPECT_EQ(message(x, y, 2, 0.0, 1.0, {}), "");
    EXPECT_EQ(fatal_message([&] { (void)serie::ajuste(x, y, 1LL << 33, famille::legendre, 0.0, 1.0); }),
              ">>> dépassement de capacité des entiers");
    EXPECT_FATAL_EXIT(serie::ajuste(x, y, 3, famille::legendre, 0.0, 1.0),
                      ">>> il faut plus de points que le degré");
}

}  // namespace

namespace {

// (x − 0.3)(x + 0.5)(x² + 1)(x − 2)² written in every basis on [−1, 3] and on the window: its six
// roots in x, −0.5, −i, i, 0.3, 2, 2, in that order, the simple ones within 1e-12, the double one
// within 1e-6 (a double root moves by √(ε·cond)); Laguerre's simple ones within 1e-6 and its
// double one within 1e-3 (1.6e-4 measured): in its basis (α = 2.5) the sextic's coefficients are
// far larger than its values, and their rounding moves the roots that much; trailing zeros are no degree, a
// constant has no root; T_20's are the cosines within 16ε (8.5ε next to ±1), imaginary parts too (no Newton
// step polishes them, as NumPy's chebroots).
TEST(Serie, FindsEveryComplexRoot) {
    using numerique::complexe;
    // The product's monomial coefficients, ascending (exact in binary up to the rounding of 0.3).
    numerique::polynome<double> const p = numerique::polynome<double>::depuis({-0.3, 1.0}) *
                                          numerique::polynome<double>::depuis({0.5, 1.0}) *
                                          numerique::polynome<double>::depuis({1.0, 0.0, 1.0}) *
                                          numerique::polynome<double>::depuis({4.0, -4.0, 1.0});
    std::vector<complexe<double>> const attendues{{-0.5, 0.0}, {0.0, -1.0}, {0.0, 1.0},
                                                  {0.3, 0.0},  {2.0, 0.0},  {2.0, 0.0}};
    for (base const& k : bases) {
        for (auto [a, b] : {std::pair{-1.0, 3.0}, std::pair{gauche(k.f), 1.0}}) {
            serie s = serie::depuis(p, k.f, a, b, k.alpha, k.beta);
            std::vector<double> c(s.coefficients().begin(), s.coefficients().end());
            c.push_back(0.0);
            s = serie(k.f, c, a, b, k.alpha, k.beta);
            std::vector<complexe<double>> const r = s.racines_complexes();
            ASSERT_EQ(r.size(), attendues.size()) << static_cast<int>(k.f);
            for (std::size_t i = 0; i < r.size(); ++i) {
                double const double_racine = k.f == famille::laguerre ? 1e-3 : 1e-6;
                double const tolerance = i >= 4 ? double_racine : (k.f == famille::laguerre ? 1e-6 : 1e-12);
                EXPECT_NEAR(r[i].reel(), attendues[i].reel(), tolerance) << static_cast<int>(k.f) << " " << i;
                EXPECT_NEAR(r[i].img(), attendues[i].img(), tolerance) << static_cast<int>(k.f) << " " << i;
            }
        }
    }
    std::vector<complexe<double>> const t = serie::membre(famille::tchebychev, 20).racines_complexes();
    ASSERT_EQ(t.size(), 20U);
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_NEAR(t[i].reel(), std::cos((2.0 * (20 - static_cast<double>(i)) - 1) * std::numbers::pi / 40),
                    16 * eps);
        EXPECT_NEAR(t[i].img(), 0.0, 16 * eps);
    }
    EXPECT_TRUE(serie(famille::laguerre, {3.0, 0.0}, 0.0, 2.0).racines_complexes().empty());
    EXPECT_EQ(fatal_message([] {
                  (void)serie(famille::hermite, {0.0, 0.0}).racines_complexes();
              }),
              ">>> le polynome nul n'a pas de racines isolées");
    EXPECT_FATAL_EXIT(serie(famille::legendre, {}).racines_complexes(),
                      ">>> le polynome nul n'a pas de racines isolées");
}

}  // namespace

namespace {

// The batch at 50 000 points (13 pieces) on 1, 2 and all threads: the same bytes, for every
// family, and operator()'s bits at a sample.
TEST(Serie, BatchHasTheSameBitsAtEveryThreadCount) {
    std::mt19937_64 g(59);
    std::vector<double> const x = aleatoires(g, 50000);
    int const avant = numerique::fils(1);
    for (base const& k : bases) {
        serie const s(k.f, aleatoires(g, 40), -1.0, 1.0, k.alpha, k.beta);
        std::vector<std::vector<double>> y;
        for (int fils : {1, 2, 0}) {
            numerique::fils(fils);
            y.push_back(s.evalue(x));
        }
        numerique::fils(1);
        EXPECT_EQ(std::memcmp(y[0].data(), y[1].data(), y[0].size() * sizeof(double)), 0) << static_cast<int>(k.f);
        EXPECT_EQ(std::memcmp(y[0].data(), y[2].data(), y[0].size() * sizeof(double)), 0) << static_cast<int>(k.f);
        for (std::size_t i = 0; i < x.size(); i += 997) {
            EXPECT_EQ(numerique_test::bits(y[2][i]), numerique_test::bits(s(x[i])));
        }
    }
    numerique::fils(avant);
}

}  // namespace

namespace {

// en_base at degree 6000, whose long sums and steps go to the threads: the same bytes on 1, 2 and
// all.
TEST(Serie, ConversionHasTheSameBitsAtEveryThreadCount) {
    std::mt19937_64 g(61);
    serie const s(famille::tchebychev, aleatoires(g, 6001), 0.0, 3.0);
    int const avant = numerique::fils(1);
    // Legendre to Chebyshev by the direct sums, to Gegenbauer by the general steps.
    serie const l(famille::legendre, aleatoires(g, 6001), 0.0, 3.0);
    struct conversion {
        serie const* de;
        famille vers;
        double alpha;
    };
    for (auto [de, vers, alpha] :
         {conversion{&s, famille::legendre, 0.0}, conversion{&l, famille::tchebychev, 0.0},
          conversion{&s, famille::gegenbauer, 1.5}}) {
        std::vector<std::vector<double>> d;
        for (int fils : {1, 2, 0}) {
            numerique::fils(fils);
            serie const r = de->en_base(vers, alpha);
            d.emplace_back(r.coefficients().begin(), r.coefficients().end());
        }
        numerique::fils(1);
        ASSERT_EQ(d[0].size(), 6001U);
        EXPECT_EQ(std::memcmp(d[0].data(), d[1].data(), d[0].size() * sizeof(double)), 0)
            << static_cast<int>(vers);
        EXPECT_EQ(std::memcmp(d[0].data(), d[2].data(), d[0].size() * sizeof(double)), 0)
            << static_cast<int>(vers);
    }
    numerique::fils(avant);
}

}  // namespace
