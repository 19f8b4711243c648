#include "numerique/familles/detail/gauss_rapide.hpp"

#include <quadmath.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>
#include <memory>
#include <utility>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "numerique/familles/detail/gauss.hpp"
#include "numerique/familles/orthogonaux.hpp"
#include "numerique/fils.hpp"
#include "tests/familles/recurrences_quad.hpp"
#include "tests/support.hpp"

namespace {

using numerique::famille;
using numerique::orthogonaux;
using numerique::detail::regle_gauss_rapide;
using numerique_test::bits;
using numerique_test::table;
using numerique_test::recurrence;
using numerique_test::recurrence_de;
using quad = __float128;

struct regle {
    std::vector<double> x, w;
};

regle rapide(famille f, int np, double alpha = 0.0, double beta = 0.0) {
    regle r{std::vector<double>(static_cast<std::size_t>(np)), std::vector<double>(static_cast<std::size_t>(np))};
    EXPECT_TRUE(regle_gauss_rapide(f, np, alpha, beta, r.x.data(), r.w.data()));
    return r;
}

// The distance from a computed value to the true one in units of the true one's last place; with
// plancher, nodes below 1/2 in magnitude are measured absolutely, in units of 2^−53.
double ulps(double calcule, quad vrai, bool plancher) {
    double const v = static_cast<double>(vrai);
    double unite = v == 0.0 ? 0x1p-1074 : std::ldexp(1.0, std::ilogb(v) - 52);
    if (plancher) {
        unite = std::max(unite, 0x1p-53);
    }
    return static_cast<double>(fabsq(static_cast<quad>(calcule) - vrai)) / unite;
}

// Ascending nodes, mirrored to the bit where the rule is symmetric, weights summing to the mass.
void verifie_forme(regle const& r, bool symetrique, double masse) {
    std::size_t const n = r.x.size();
    quad somme = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            ASSERT_LT(r.x[i - 1], r.x[i]) << i;
        }
        if (symetrique) {
            ASSERT_EQ(bits(r.x[n - 1 - i]), bits(0.0 - r.x[i])) << i;
            ASSERT_EQ(bits(r.w[n - 1 - i]), bits(r.w[i])) << i;
        }
        somme += r.w[i];
    }
    if (std::isinf(masse)) {
        // A mass beyond the double range (Laguerre α above 170): so are its largest weights.
        EXPECT_EQ(static_cast<double>(somme), masse);
        return;
    }
    EXPECT_NEAR(static_cast<double>(somme), masse, 4e-16 * masse);
}

// Legendre P_n(x) and P_n'(x) by the three-term recurrence in __float128: the reference just
// above the switch, where no table is needed.
struct valeur {
    quad p, dp;
};

valeur legendre_quad(int n, quad x) {
    quad avant = 1, p = x;
    for (int k = 1; k < n; ++k) {
        quad const suivant = ((2 * k + 1) * x * p - k * avant) / (k + 1);
        avant = p;
        p = suivant;
    }
    return {p, n * (x * p - avant) / (x * x - 1)};
}

// Bogaert's expansions take over above 200 points: just above it, every node and weight within
// 1 ulp of a Newton refinement in __float128; the rule's shape at sizes of both parities.
TEST(GaussRapide, LegendreJustAboveTheSwitchWithin1Ulp) {
    double pire_x = 0, pire_w = 0;
    for (int np : {201, 202, 257, 400}) {
        SCOPED_TRACE(np);
        regle const r = rapide(famille::legendre, np);
        verifie_forme(r, true, 2.0);
        for (int i = np / 2; i < np; ++i) {
            quad x = r.x[static_cast<std::size_t>(i)];
            for (int k = 0; k < 3; ++k) {
                valeur const v = legendre_quad(np, x);
                x -= v.p / v.dp;
            }
            valeur const v = legendre_quad(np, x);
            double const ex = ulps(r.x[static_cast<std::size_t>(i)], x, true);
            double const ew = ulps(r.w[static_cast<std::size_t>(i)], 2 / ((1 - x * x) * v.dp * v.dp), false);
            EXPECT_LE(ex, 1.0) << i;
            EXPECT_LE(ew, 2.0) << i;
            pire_x = std::max(pire_x, ex);
            pire_w = std::max(pire_w, ew);
        }
    }
    std::cout << "worst error, legendre 201-400: nodes " << pire_x << " ulp, weights " << pire_w << " ulp\n";
    double x[200], w[200];
    EXPECT_FALSE(regle_gauss_rapide(famille::legendre, 200, 0.0, 0.0, x, w));
}

// Up to a million points against Arb's rigorous roots and weights on a sample of indices (made
// by docs/scripts/arb_legendre.c); the rule comes through the family's own constructor.
TEST(GaussRapide, LegendreUpToAMillionAgainstArb) {
    std::map<int, std::unique_ptr<orthogonaux<double>>> regles;
    std::map<int, std::pair<double, double>> pire;
    for (auto const& row : table("gauss_legendre_arb.txt")) {
        int const np = std::stoi(row[0]);
        auto& o = regles[np];
        if (!o) {
            o = std::make_unique<orthogonaux<double>>(famille::legendre, np, 0);
            regle const r{std::vector<double>(o->noeuds().begin(), o->noeuds().end()),
                          std::vector<double>(o->poids().begin(), o->poids().end())};
            verifie_forme(r, true, 2.0);
        }
        auto const i = static_cast<std::size_t>(std::stol(row[1]));
        double const ex = ulps(o->noeuds()[i], strtoflt128(row[2].c_str(), nullptr), true);
        double const ew = ulps(o->poids()[i], strtoflt128(row[3].c_str(), nullptr), false);
        EXPECT_LE(ex, 1.0) << np << " node " << i;
        EXPECT_LE(ew, 2.0) << np << " weight " << i;
        pire[np] = {std::max(pire[np].first, ex), std::max(pire[np].second, ew)};
    }
    EXPECT_EQ(pire.size(), 3U);
    for (auto const& [np, e] : pire) {
        std::cout << "worst error, legendre " << np << ": nodes " << e.first << " ulp, weights " << e.second << " ulp\n";
    }
}

struct famille_cas {
    famille f;
    double alpha, beta;
    bool symetrique;
};

// Nodes within 1 ulp (absolutely 2^−53 below 1/2 in magnitude), weights within 2 ulps where they
// are normal, within the subnormal spacing below, and inf above the double range; never NaN.
void compare(double x, double w, quad vx, quad vw, std::string const& quoi, double& pire_x, double& pire_w) {
    double const ex = ulps(x, vx, true);
    EXPECT_LE(ex, 1.0) << quoi;
    pire_x = std::max(pire_x, ex);
    ASSERT_FALSE(std::isnan(w)) << quoi;
    if (vw >= ldexpq(1, 1024) - ldexpq(1, 970)) {  // rounds to inf
        EXPECT_EQ(w, std::numeric_limits<double>::infinity()) << quoi;
    } else if (vw >= 0x1p-1022) {
        double const ew = ulps(w, vw, false);
        EXPECT_LE(ew, 2.0) << quoi;
        pire_w = std::max(pire_w, ew);
    } else {
        EXPECT_GE(w, 0.0) << quoi;
        EXPECT_LE(static_cast<double>(fabsq(static_cast<quad>(w) - vw)), 0x1p-1074) << quoi;
    }
}

// Just above the switch and at a thousand points (where the quadratic method was too slow and
// Laguerre drifted), for real parameters across their domains: the ends and a spread of nodes
// against Newton on the __float128 recurrence; the rule's shape and its mass.
TEST(GaussRapide, FamiliesAboveTheSwitchWithin1UlpAnd2Ulps) {
    std::vector<famille_cas> const familles{
        {famille::jacobi, 0.3, -0.4, false},  {famille::jacobi, -0.9, 3.0, false}, {famille::jacobi, 2.5, 0.2, false},
        {famille::jacobi, -0.5, -0.5, true},  {famille::gegenbauer, 0.25, 0, true}, {famille::gegenbauer, 1.5, 0, true},
        {famille::gegenbauer, 3.0, 0, true},  {famille::hermite, 0, 0, true},       {famille::hermite_e, 0, 0, true},
        {famille::laguerre, 0, 0, false},     {famille::laguerre, 0.5, 0, false},   {famille::laguerre, 3.0, 0, false},
        {famille::laguerre, -0.5, 0, false}};
    for (famille_cas const& c : familles) {
        recurrence const r = recurrence_de(c.f, c.alpha, c.beta);
        double pire_x = 0, pire_w = 0;
        for (int np : {201, 1000, 1001}) {
            std::string const nom = std::to_string(static_cast<int>(c.f)) + " (" + std::to_string(c.alpha) + ", " +
                                    std::to_string(c.beta) + ") np " + std::to_string(np);
            SCOPED_TRACE(nom);
            regle const g = rapide(c.f, np, c.alpha, c.beta);
            verifie_forme(g, c.symetrique, static_cast<double>(r.masse()));
            for (int i = 0; i < np; i += i < 12 || i >= np - 12 ? 1 : np / 16) {
                auto const k = static_cast<std::size_t>(i);
                quad vx = g.x[k], l = 0;
                numerique_test::raffine(r, np, vx, l, 4);
                compare(g.x[k], g.w[k], vx, exp2q(l), nom + " node " + std::to_string(i), pire_x, pire_w);
            }
        }
        std::cout << "worst error, family " << static_cast<int>(c.f) << " (" << c.alpha << ", " << c.beta
                  << ") 201-1001: nodes " << pire_x << " ulp, weights " << pire_w << " ulp\n";
    }
}

// The ends, a spread of nodes, and both sides of every place where the weights cross into or out
// of the normal double range: with large parameters most weights are 0 or inf, and the ones that
// matter lie there.
std::vector<std::size_t> a_verifier(regle const& g) {
    std::size_t const np = g.x.size();
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < np; i += i < 12 || i + 12 >= np ? 1 : np / 16) {
        indices.push_back(i);
    }
    auto classe = [](double w) { return w < 0x1p-1022 ? 0 : std::isinf(w) ? 2 : 1; };
    for (std::size_t i = 0; i + 1 < np; ++i) {
        if (classe(g.w[i]) != classe(g.w[i + 1])) {
            indices.push_back(i);
            indices.push_back(i + 1);
        }
    }
    return indices;
}

// Parameters far above 10, where the nodes crowd into a shrinking interval (Jacobi, Gegenbauer)
// or move away from 0 (Laguerre) and the march crosses a long stretch without nodes: just above
// the switch and at 2000 points, against Newton on the __float128 recurrence.
void grands_parametres(std::vector<famille_cas> const& familles) {
    for (famille_cas const& c : familles) {
        recurrence const r = recurrence_de(c.f, c.alpha, c.beta);
        double pire_x = 0, pire_w = 0;
        for (int np : {201, 2000}) {
            std::string const nom = std::to_string(static_cast<int>(c.f)) + " (" + std::to_string(c.alpha) + ", " +
                                    std::to_string(c.beta) + ") np " + std::to_string(np);
            SCOPED_TRACE(nom);
            regle const g = rapide(c.f, np, c.alpha, c.beta);
            verifie_forme(g, c.symetrique, static_cast<double>(r.masse()));
            for (std::size_t const k : a_verifier(g)) {
                quad vx = g.x[k], l = 0;
                numerique_test::raffine(r, np, vx, l, 4);
                compare(g.x[k], g.w[k], vx, exp2q(l), nom + " node " + std::to_string(k), pire_x, pire_w);
            }
        }
        std::cout << "worst error, family " << static_cast<int>(c.f) << " (" << c.alpha << ", " << c.beta
                  << ") 201-2000: nodes " << pire_x << " ulp, weights " << pire_w << " ulp\n";
    }
}

TEST(GaussRapide, JacobiLargeParametersWithin1UlpAnd2Ulps) {
    grands_parametres({{famille::jacobi, 20, 3, false},
                       {famille::jacobi, 100, 0.5, false},
                       {famille::jacobi, 1000, 1000, true},
                       {famille::jacobi, -0.9, 500, false},
                       {famille::jacobi, 0, 10000, false},
                       {famille::jacobi, 10000, 9000, false}});
}

TEST(GaussRapide, GegenbauerAndLaguerreLargeParametersWithin1UlpAnd2Ulps) {
    grands_parametres({{famille::gegenbauer, 11, 0, true},
                       {famille::gegenbauer, 50, 0, true},
                       {famille::gegenbauer, 1000, 0, true},
                       {famille::laguerre, 11, 0, false},
                       {famille::laguerre, 50, 0, false},
                       {famille::laguerre, 500, 0, false},
                       {famille::laguerre, 2000, 0, false}});
}

// At 200 points or fewer the quadratic method serves large parameters too, within 1 ulp on every
// node and weight. Laguerre's smallest nodes with α above 10 lie near α/4, where its long double
// sums lost up to 1.27 ulps (α = 50, 200 points): they take the extended refinement there.
TEST(GaussRapide, LargeParametersUpToTwoHundredPointsWithin1Ulp) {
    std::vector<famille_cas> const familles{
        {famille::laguerre, 40, 0, false},   {famille::laguerre, 50, 0, false},  {famille::laguerre, 60, 0, false},
        {famille::laguerre, 100, 0, false},  {famille::laguerre, 500, 0, false}, {famille::jacobi, 20, 3, false},
        {famille::jacobi, -0.9, 500, false}, {famille::gegenbauer, 50, 0, true},
        // The end node of the small exponent beside a large one: 1.48 ulps before its weight
        // took the 128-bit refinement.
        {famille::jacobi, 0.5, 1000, false}};
    for (famille_cas const& c : familles) {
        recurrence const r = recurrence_de(c.f, c.alpha, c.beta);
        for (int np : {150, 190, 200}) {
            orthogonaux<double> const o(c.f, np, 0, c.alpha, c.beta);
            for (int i = 0; i < np; ++i) {
                auto const k = static_cast<std::size_t>(i);
                quad vx = o.noeuds()[k], l = 0;
                numerique_test::raffine(r, np, vx, l, 4);
                quad const vw = exp2q(l);
                std::string const quoi = std::to_string(static_cast<int>(c.f)) + " (" + std::to_string(c.alpha) +
                                         ") np " + std::to_string(np) + " node " + std::to_string(i);
                EXPECT_LE(ulps(o.noeuds()[k], vx, true), 1.0) << quoi;
                if (vw >= 0x1p-1022 && vw < ldexpq(1, 1023)) {
                    EXPECT_LE(ulps(o.poids()[k], vw, false), 1.0) << quoi;
                }
            }
        }
    }
}

// An exponent in (−1, 0) makes the weights beside its end change fastest with the node: the long
// double sums of the quadratic method left 1.28 ulps at Gegenbauer λ = −0.49 and 2.2 at Jacobi
// (−0.99, 0.3) on the node next to the end one at 200 points (the march serves those sizes now;
// the quadratic method, up to 50). Every node and weight within 1 ulp of Newton on the
// __float128 recurrence, at sizes of both parities up to 200.
TEST(GaussRapide, NegativeExponentsUpToTwoHundredPointsWithin1Ulp) {
    std::vector<famille_cas> const familles{
        {famille::gegenbauer, -0.49, 0, true}, {famille::gegenbauer, -0.4, 0, true},  {famille::gegenbauer, -0.3, 0, true},
        {famille::jacobi, -0.99, 0.3, false},  {famille::jacobi, -0.9, -0.9, true},   {famille::jacobi, 0.5, -0.99, false},
        {famille::jacobi, -0.999, 0.5, false}, {famille::jacobi, -0.6, -0.95, false}, {famille::jacobi, -0.9, 0.7, false}};
    double pire = 0;
    for (famille_cas const& c : familles) {
        recurrence const r = recurrence_de(c.f, c.alpha, c.beta);
        for (int np : {20, 33, 50, 64, 99, 150, 199, 200}) {
            orthogonaux<double> const o(c.f, np, 0, c.alpha, c.beta);
            for (std::size_t k = 0; k < o.noeuds().size(); ++k) {
                quad vx = o.noeuds()[k], l = 0;
                numerique_test::raffine(r, np, vx, l, 4);
                std::string const quoi = std::to_string(static_cast<int>(c.f)) + " (" + std::to_string(c.alpha) + ", " +
                                         std::to_string(c.beta) + ") np " + std::to_string(np) + " node " +
                                         std::to_string(k);
                EXPECT_LE(ulps(o.noeuds()[k], vx, true), 1.0) << quoi;
                double const ew = ulps(o.poids()[k], exp2q(l), false);
                EXPECT_LE(ew, 1.0) << quoi;
                pire = std::max(pire, ew);
            }
        }
    }
    std::cout << "worst weight error, negative exponents up to 200 points: " << pire << " ulp\n";
}

// Parameters of 10^5 and the largest a rule takes, 10^6, at sizes on both sides of the switch:
// the quadratic method lost the order of the last nodes at Jacobi (−0.9, 3·10^5), 3000 points. Every checked node within 1 ulp, weights within
// 2 ulps, +inf or the subnormal spacing where the true weight is beyond the normal range.
TEST(GaussRapide, ParametersUpToTheLargestARuleTakes) {
    std::vector<famille_cas> familles;
    for (double p : {1e5, 1e6}) {
        familles.insert(familles.end(), {{famille::jacobi, 0.5, p, false},
                                         {famille::jacobi, p, -0.9, false},
                                         {famille::jacobi, p, p, true},
                                         {famille::gegenbauer, p, 0, true},
                                         {famille::laguerre, p, 0, false}});
    }
    for (famille_cas const& c : familles) {
        recurrence const r = recurrence_de(c.f, c.alpha, c.beta);
        double pire_x = 0, pire_w = 0;
        for (int np : {5, 200, 201, 1000}) {
            std::string const nom = std::to_string(static_cast<int>(c.f)) + " (" + std::to_string(c.alpha) + ", " +
                                    std::to_string(c.beta) + ") np " + std::to_string(np);
            SCOPED_TRACE(nom);
            orthogonaux<double> const o(c.f, np, 0, c.alpha, c.beta);
            regle const g{std::vector<double>(o.noeuds().begin(), o.noeuds().end()),
                          std::vector<double>(o.poids().begin(), o.poids().end())};
            verifie_forme(g, c.symetrique, static_cast<double>(r.masse()));
            for (std::size_t const k : a_verifier(g)) {
                quad vx = g.x[k], l = 0;
                numerique_test::raffine(r, np, vx, l, 4);
                compare(g.x[k], g.w[k], vx, exp2q(l), nom + " node " + std::to_string(k), pire_x, pire_w);
            }
        }
        std::cout << "worst error, family " << static_cast<int>(c.f) << " (" << c.alpha << ", " << c.beta
                  << ") 5-1000: nodes " << pire_x << " ulp, weights " << pire_w << " ulp\n";
    }
}

// The masses the large rules are scaled to, as m·2^e, where they leave the long double range
// (Laguerre's Γ(α + 1) past α ≈ 1754, by products; Jacobi past α + β ≈ 16000, by Stirling's
// logarithm) and just inside it: within 10^−17 relative of the __float128 log-gamma values.
TEST(GaussRapide, MassesBeyondTheLongDoubleRange) {
    struct cas {
        famille f;
        double alpha, beta;
    };
    for (cas const& c : {cas{famille::laguerre, 1700.5, 0}, cas{famille::laguerre, 1754.5, 0}, cas{famille::laguerre, 2000, 0},
                         cas{famille::laguerre, 10000.25, 0}, cas{famille::laguerre, 100000, 0},
                         cas{famille::jacobi, 16000, 0}, cas{famille::jacobi, 20000, 20000},
                         cas{famille::gegenbauer, 5000, 0}}) {
        numerique::detail::valeur_exposee const m = numerique::detail::masse_exposee(c.f, c.alpha, c.beta);
        EXPECT_GE(m.m, 0.5L);
        EXPECT_LT(m.m, 1.0L);
        quad const ecart = log2q(static_cast<quad>(m.m)) + m.e - recurrence_de(c.f, c.alpha, c.beta).log2_masse();
        EXPECT_LE(static_cast<double>(fabsq(ecart)), 1e-17 / std::numbers::ln2)
            << static_cast<int>(c.f) << " " << c.alpha << " " << c.beta;
    }
}

// The quadratic method agrees at 201 points, within its own error: up to 6 ulps on the weights
// at parameters in the hundreds, where the linear-time rule is within 1 of the __float128
// reference (above). A drift of the march, 3000 ulps before the step bound, shows at once.
TEST(GaussRapide, LargeParametersAgreeWithTheQuadraticMethod) {
    std::vector<famille_cas> const familles{{famille::jacobi, 20, 3, false},  {famille::jacobi, -0.9, 500, false},
                                            {famille::gegenbauer, 50, 0, true}, {famille::laguerre, 50, 0, false},
                                            {famille::laguerre, 500, 0, false}};
    for (famille_cas const& c : familles) {
        int const np = 201;
        regle const g = rapide(c.f, np, c.alpha, c.beta);
        regle q{std::vector<double>(np), std::vector<double>(np)};
        numerique::detail::regle_gauss_newton(c.f, np, c.alpha, c.beta, q.x.data(), q.w.data());
        for (std::size_t i = 0; i < g.x.size(); ++i) {
            EXPECT_LE(ulps(g.x[i], q.x[i], true), 1.0) << static_cast<int>(c.f) << " " << c.alpha << " node " << i;
            if (std::isfinite(q.w[i]) && q.w[i] >= 0x1p-1022) {
                EXPECT_LE(ulps(g.w[i], q.w[i], false), 8.0) << static_cast<int>(c.f) << " " << c.alpha << " weight " << i;
            } else if (std::isinf(q.w[i])) {
                EXPECT_EQ(g.w[i], q.w[i]) << static_cast<int>(c.f) << " " << c.alpha << " weight " << i;
            } else {
                EXPECT_LE(std::abs(g.w[i] - q.w[i]), 0x1p-1074) << static_cast<int>(c.f) << " " << c.alpha << " weight " << i;
            }
        }
    }
}

famille famille_nommee(std::string const& nom) {
    static std::map<std::string, famille> const noms{{"jacobi", famille::jacobi}, {"gegenbauer", famille::gegenbauer},
                                                     {"hermite", famille::hermite}, {"hermite_e", famille::hermite_e},
                                                     {"laguerre", famille::laguerre}};
    return noms.at(nom);
}

// The committed references at 10^4 to 10^6 points (docs/scripts/reference_regles.cpp): one
// family a test, sizes up to limite, parameters up to 10 or (grands) above. Weights are given as
// log2 so that those far below or above the double range are exact too.
void contre_la_reference(std::string const& nom, int limite, bool grands = false) {
    std::map<std::string, regle> regles;
    std::map<std::string, std::pair<double, double>> pire;
    int vus = 0;
    for (auto const& row : table("gauss_rapide_reference.txt")) {
        int const np = std::stoi(row[3]);
        double const alpha = std::stod(row[1]);
        double const beta = std::stod(row[2]);
        if (row[0] != nom || np > limite || (std::max(alpha, beta) > 10.5) != grands) {
            continue;
        }
        std::string const cle = row[0] + " " + row[1] + " " + row[2] + " " + row[3];
        famille const f = famille_nommee(row[0]);
        auto it = regles.find(cle);
        if (it == regles.end()) {
            it = regles.emplace(cle, rapide(f, np, alpha, beta)).first;
            verifie_forme(it->second, f != famille::laguerre && !(f == famille::jacobi && alpha != beta),
                          static_cast<double>(recurrence_de(f, alpha, beta).masse()));
        }
        auto const i = static_cast<std::size_t>(std::stol(row[4]));
        auto& e = pire[cle];
        compare(it->second.x[i], it->second.w[i], strtoflt128(row[5].c_str(), nullptr),
                exp2q(strtoflt128(row[6].c_str(), nullptr)), cle + " node " + std::to_string(i), e.first, e.second);
        ++vus;
    }
    EXPECT_GT(vus, 0);
    for (auto const& [cle, e] : pire) {
        std::cout << "worst error, " << cle << ": nodes " << e.first << " ulp, weights " << e.second << " ulp\n";
    }
}

TEST(GaussRapide, JacobiAgainstTheReference) { contre_la_reference("jacobi", 100000); }
TEST(GaussRapide, GegenbauerAgainstTheReference) { contre_la_reference("gegenbauer", 100000); }
TEST(GaussRapide, HermiteAgainstTheReference) { contre_la_reference("hermite", 100001); }
TEST(GaussRapide, HermiteEAgainstTheReference) { contre_la_reference("hermite_e", 100001); }
TEST(GaussRapide, LaguerreAgainstTheReference) { contre_la_reference("laguerre", 100000); }

// Parameters from 11 to 10^4, whose larger parameters make the marches before the first node long.
TEST(GaussRapide, JacobiLargeParametersAgainstTheReference) { contre_la_reference("jacobi", 100000, true); }
TEST(GaussRapide, GegenbauerLargeParametersAgainstTheReference) { contre_la_reference("gegenbauer", 100000, true); }
TEST(GaussRapide, LaguerreLargeParametersAgainstTheReference) { contre_la_reference("laguerre", 100000, true); }

// The library compiles the march optimised in every build, so the sanitizers' builds run these too.
TEST(GaussRapide, JacobiAndGegenbauerAtAMillionAgainstTheReference) {
    contre_la_reference("jacobi", 1000000);
    contre_la_reference("gegenbauer", 1000001);
}
TEST(GaussRapide, LargeParametersAtAMillionAgainstTheReference) {
    contre_la_reference("jacobi", 1000000, true);
    contre_la_reference("gegenbauer", 1000001, true);
}

// Laguerre past 2900 points used to give NaN weights (an overflowing sum over the recurrence):
// weights far out underflow to +0 and the rule still integrates 1 to Γ(α + 1).
TEST(GaussRapide, LaguerreWeightsUnderflowToZeroNeverNaN) {
    for (int np : {2900, 3000, 20000}) {
        regle const g = rapide(famille::laguerre, np, 0.0);
        verifie_forme(g, false, 1.0);
        EXPECT_EQ(bits(g.w.back()), bits(0.0)) << np;
        for (double const w : g.w) {
            ASSERT_FALSE(std::isnan(w)) << np;
        }
        orthogonaux<double> const o(famille::laguerre, np, 0);
        EXPECT_NEAR(o.quadrature([](double) { return 1.0; }), 1.0, 1e-15) << np;
    }
}


// An exponent within a few 10^−15 of −1 puts the end node within long double's last place of the
// end: the march used to start at the end itself, where its step is 0, and never finished. Every
// node within 1 ulp and every weight within 2 ulps of Newton on the __float128 recurrence, the
// end one too (nearly the whole mass; the documented bound, 2^−64/(1 + exponent), is far wider).
TEST(GaussRapide, ExponentsNearMinusOneFinishWithinTheirBounds) {
    double const presque = -0.999999999999999;
    std::vector<famille_cas> const familles{{famille::jacobi, 0.0, presque, false},
                                            {famille::jacobi, presque, 0.5, false},
                                            {famille::jacobi, presque, presque, true},
                                            {famille::jacobi, std::nextafter(-1.0, 0.0), 2.0, false},
                                            {famille::gegenbauer, std::nextafter(-0.5, 0.0), 0, true},
                                            {famille::gegenbauer, -0.5 + 1e-14, 0, true}};
    for (famille_cas const& c : familles) {
        recurrence const r = recurrence_de(c.f, c.alpha, c.beta);
        double pire_x = 0, pire_w = 0;
        for (int np : {201, 2000, 20001}) {
            std::string const nom = std::to_string(static_cast<int>(c.f)) + " (" + std::to_string(c.alpha) + ", " +
                                    std::to_string(c.beta) + ") np " + std::to_string(np);
            SCOPED_TRACE(nom);
            regle const g = rapide(c.f, np, c.alpha, c.beta);
            verifie_forme(g, c.symetrique, static_cast<double>(r.masse()));
            for (std::size_t const k : a_verifier(g)) {
                quad vx = g.x[k], l = 0;
                numerique_test::raffine(r, np, vx, l, 4);
                compare(g.x[k], g.w[k], vx, exp2q(l), nom + " node " + std::to_string(k), pire_x, pire_w);
            }
        }
        std::cout << "worst error, family " << static_cast<int>(c.f) << " (" << c.alpha << ", " << c.beta
                  << ") 201-20001: nodes " << pire_x << " ulp, weights " << pire_w << " ulp\n";
    }
}

// Gegenbauer λ from 100 to 7000, across 1000 where the mass turns from Γ quotients to its
// asymptotic series: the mass and every node and weight at 100 and 200 points within 1 ulp of the
// __float128 log-gamma mass and Newton on the __float128 recurrence. The series taken from 30 (its
// omitted terms reach an ulp near 100), or the quotients kept to 10^4, fail it.
TEST(GaussRapide, GegenbauerHundredsToPastAThousandWithin1Ulp) {
    for (double lambda : {100.0, 333.25, 999.5, 1000.0, 1000.5, 1250.0, 3000.5, 7000.25}) {
        recurrence const r = recurrence_de(famille::gegenbauer, lambda, 0.0);
        for (int np : {100, 200}) {
            orthogonaux<double> const o(famille::gegenbauer, np, 0, lambda);
            std::string const nom = std::to_string(lambda) + " np " + std::to_string(np);
            EXPECT_LE(ulps(o.masse(), r.masse(), false), 1.0) << nom;
            for (std::size_t k = 0; k < o.noeuds().size(); ++k) {
                quad vx = o.noeuds()[k], l = 0;
                numerique_test::raffine(r, np, vx, l, 4);
                EXPECT_LE(ulps(o.noeuds()[k], vx, true), 1.0) << nom << " node " << k;
                EXPECT_LE(ulps(o.poids()[k], exp2q(l), false), 1.0) << nom << " weight " << k;
            }
        }
    }
}

// Jacobi with α = β = −1/2 is Chebyshev's weight, whose rule is known in closed form: through
// the linear-time march at 2·10^5 points, every node within 1 ulp of cos((2k + 1)π/(2np)) and
// every weight within 2 ulps of π/np (both in __float128). A compensation term dropped from the
// march (the carried rounding of the eigenvalue, of the abscissae) drifts the weights by
// hundreds of ulps over so many nodes.
TEST(GaussRapide, ChebyshevWeightThroughTheMarchAtTwoHundredThousand) {
    int const np = 200000;
    regle const g = rapide(famille::jacobi, np, -0.5, -0.5);
    quad const pi = acosq(-1);
    double pire_x = 0, pire_w = 0;
    for (int i = 0; i < np; ++i) {
        auto const k = static_cast<std::size_t>(i);
        quad const x = -cosq((2 * static_cast<quad>(i) + 1) * pi / (2 * static_cast<quad>(np)));
        double const ex = ulps(g.x[k], x, true);
        double const ew = ulps(g.w[k], pi / np, false);
        ASSERT_LE(ex, 1.0) << i;
        ASSERT_LE(ew, 2.0) << i;
        pire_x = std::max(pire_x, ex);
        pire_w = std::max(pire_w, ew);
    }
    std::cout << "worst error, jacobi (-1/2, -1/2) at 2e5 points: nodes " << pire_x << " ulp, weights " << pire_w
              << " ulp\n";
}

// Jacobi with β − α and α + β + 2 inexact, (−0.9, 10^4), at 10^4 points: the march carries
// their rounding errors into the recurrence, and a sign slipped in one of them moves the equation
// and the weights spread over 10^3000 with it. Every weight in the double range at the far end
// (the first 40 nodes, where the long march from −1 ends) and a spread of nodes and the
// crossings, against Newton on the __float128 recurrence: nodes within 1 ulp, weights within 2.
TEST(GaussRapide, JacobiInexactParametersAtTenThousand) {
    int const np = 10000;
    double const alpha = -0.9, beta = 1e4;
    recurrence const r = recurrence_de(famille::jacobi, alpha, beta);
    regle const g = rapide(famille::jacobi, np, alpha, beta);
    verifie_forme(g, false, static_cast<double>(r.masse()));
    std::vector<std::size_t> indices = a_verifier(g);
    for (std::size_t k = 0; k < 40; ++k) {
        indices.push_back(k);
    }
    double pire_x = 0, pire_w = 0;
    for (std::size_t const k : indices) {
        quad vx = g.x[k], l = 0;
        numerique_test::raffine(r, np, vx, l, 4);
        compare(g.x[k], g.w[k], vx, exp2q(l), "node " + std::to_string(k), pire_x, pire_w);
    }
    EXPECT_GT(pire_w, 0.0);  // some of the weights checked are normal doubles
    std::cout << "worst error, jacobi (-0.9, 1e4) at 1e4 points: nodes " << pire_x << " ulp, weights " << pire_w
              << " ulp\n";
}

// From 51 points the families other than Legendre take the march (a tenth of the quadratic
// method's time at 100 points): every node and weight within the 1 ulp promised up to 200 points,
// against Newton on the __float128 recurrence, at sizes of both parities just above the switch,
// in the middle and near 200, with parameters below, near and above the ones tested elsewhere.
TEST(GaussRapide, MarchFromFiftyOnePointsWithin1Ulp) {
    std::vector<famille_cas> const familles{
        {famille::jacobi, 0.3, -0.4, false}, {famille::jacobi, -0.9, 100, false}, {famille::gegenbauer, 0.75, 0, true},
        {famille::hermite, 0, 0, true},      {famille::hermite_e, 0, 0, true},    {famille::laguerre, 0, 0, false},
        {famille::laguerre, 50, 0, false},   {famille::laguerre, -0.75, 0, false}};
    double pire_x = 0, pire_w = 0;
    for (famille_cas const& c : familles) {
        recurrence const r = recurrence_de(c.f, c.alpha, c.beta);
        for (int np : {51, 52, 77, 100, 137, 173}) {
            std::string const nom = std::to_string(static_cast<int>(c.f)) + " (" + std::to_string(c.alpha) + ", " +
                                    std::to_string(c.beta) + ") np " + std::to_string(np);
            regle const g = rapide(c.f, np, c.alpha, c.beta);
            orthogonaux<double> const o(c.f, np, 0, c.alpha, c.beta);
            ASSERT_EQ(std::memcmp(o.noeuds().data(), g.x.data(), g.x.size() * sizeof(double)), 0) << nom;
            for (std::size_t k = 0; k < g.x.size(); ++k) {
                quad vx = g.x[k], l = 0;
                numerique_test::raffine(r, np, vx, l, 4);
                quad const vw = exp2q(l);
                double const ex = ulps(g.x[k], vx, true);
                EXPECT_LE(ex, 1.0) << nom << " node " << k;
                pire_x = std::max(pire_x, ex);
                if (vw >= 0x1p-1022) {
                    double const ew = ulps(g.w[k], vw, false);
                    EXPECT_LE(ew, 1.0) << nom << " weight " << k;
                    pire_w = std::max(pire_w, ew);
                }
            }
        }
    }
    std::cout << "worst error, the march from 51 to 173 points: nodes " << pire_x << " ulp, weights " << pire_w
              << " ulp\n";
    double x[200], w[200];
    EXPECT_FALSE(regle_gauss_rapide(famille::jacobi, 50, 0.3, -0.4, x, w));
    EXPECT_FALSE(regle_gauss_rapide(famille::jacobi, 200, 0.3, 100.5, x, w));
}

// From about 10^5 points Legendre's and Chebyshev's nodes are shared among threads in pieces fixed
// by the size: the same bits on one thread, on two and on all of them, at sizes of both parities
// with one piece and with many.
TEST(GaussRapide, LargeRulesHaveTheSameBitsAtEveryThreadCount) {
    int const avant = numerique::fils(1);
    for (famille f : {famille::legendre, famille::tchebychev, famille::tchebychev_2}) {
        for (int np : {99999, 100001, 300000}) {
            numerique::fils(1);
            orthogonaux<double> const un(f, np, 0);
            for (int fils : {2, 0}) {
                numerique::fils(fils);
                orthogonaux<double> const plusieurs(f, np, 0);
                std::size_t const octets = static_cast<std::size_t>(np) * sizeof(double);
                EXPECT_EQ(std::memcmp(un.noeuds().data(), plusieurs.noeuds().data(), octets), 0)
                    << static_cast<int>(f) << " " << np << " threads " << numerique::fils_actifs();
                EXPECT_EQ(std::memcmp(un.poids().data(), plusieurs.poids().data(), octets), 0)
                    << static_cast<int>(f) << " " << np << " threads " << numerique::fils_actifs();
            }
        }
    }
    numerique::fils(avant);
}

// The double form's nodes and weights are not zero-filled before the rule writes them, so an
// entry some path forgot would keep whatever the heap held. The heap is first filled with NaNs at
// the rule's size and freed, so that the rule's arrays are likely to reuse it (not under ASan,
// which holds freed memory back); every entry must then be the bits the rule writes into zeroed
// arrays, for every family, below, at and above each switch between the methods.
TEST(GaussRapide, EveryNodeAndWeightIsWrittenOverReusedMemory) {
    struct cas {
        famille f;
        double alpha, beta;
    };
    cas const familles[] = {{famille::legendre, 0.0, 0.0},      {famille::tchebychev, 0.0, 0.0},
                            {famille::tchebychev_2, 0.0, 0.0},  {famille::gegenbauer, 0.75, 0.0},
                            {famille::jacobi, 0.3, -0.4},       {famille::jacobi, 2.0, 2.0},
                            {famille::laguerre, 0.0, 0.0},      {famille::laguerre, 150.0, 0.0},
                            {famille::hermite, 0.0, 0.0},       {famille::hermite_e, 0.0, 0.0}};
    for (cas const& c : familles) {
        for (int np : {1, 2, 7, 50, 51, 200, 201, 1001}) {
            auto const taille = static_cast<std::size_t>(np);
            {
                std::vector<std::unique_ptr<double[]>> sales;
                for (int k = 0; k < 8; ++k) {
                    sales.push_back(std::make_unique_for_overwrite<double[]>(taille));
                    std::fill_n(sales.back().get(), taille, std::numeric_limits<double>::quiet_NaN());
                }
            }
            orthogonaux<double> const r(c.f, np, 0, c.alpha, c.beta);
            std::vector<double> x(taille), w(taille);
            numerique::detail::regle_gauss(c.f, np, c.alpha, c.beta, x.data(), w.data());
            std::size_t const octets = taille * sizeof(double);
            EXPECT_EQ(std::memcmp(r.noeuds().data(), x.data(), octets), 0) << static_cast<int>(c.f) << " " << np;
            EXPECT_EQ(std::memcmp(r.poids().data(), w.data(), octets), 0) << static_cast<int>(c.f) << " " << np;
        }
    }
}

// A parameter in (−1, 0) beside one near 10^4: the weights of the far end that are normal doubles
// lie 10^3000 below the largest, and the march's own roundings left 2.6 ulps on them at 2000
// points. Every such weight, the ends, a spread and the
// crossings within 2 ulps of Newton on the __float128 recurrence, for the case, its mirror and a
// positive small parameter.
TEST(GaussRapide, FarEndWeightsBesideAParameterNearTenThousand) {
    for (auto [alpha, beta] : {std::pair{-0.9, 1e4}, std::pair{1e4, -0.9}, std::pair{3.0, 1e4}}) {
        int const np = 2000;
        recurrence const r = recurrence_de(famille::jacobi, alpha, beta);
        regle const g = rapide(famille::jacobi, np, alpha, beta);
        verifie_forme(g, false, static_cast<double>(r.masse()));
        std::vector<std::size_t> indices = a_verifier(g);
        for (std::size_t k = 0; k < g.w.size(); ++k) {
            if (g.w[k] >= 0x1p-1022 && std::isfinite(g.w[k])) {
                indices.push_back(k);
            }
        }
        double pire_x = 0, pire_w = 0;
        for (std::size_t const k : indices) {
            quad vx = g.x[k], l = 0;
            numerique_test::raffine(r, np, vx, l, 4);
            compare(g.x[k], g.w[k], vx, exp2q(l), "(" + std::to_string(alpha) + ", " + std::to_string(beta) + ") node " +
                    std::to_string(k), pire_x, pire_w);
        }
        EXPECT_GT(pire_w, 0.0);
        std::cout << "worst error, jacobi (" << alpha << ", " << beta << ") at 2000 points: nodes " << pire_x
                  << " ulp, weights " << pire_w << " ulp\n";
    }
}

}  // namespace
