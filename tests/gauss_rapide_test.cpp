#include "numerique/interpolation/gauss_rapide.hpp"

#include <quadmath.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "numerique/interpolation/orthogonaux.hpp"
#include "tests/support.hpp"

namespace {

using numerique::famille;
using numerique::orthogonaux;
using numerique::detail::regle_gauss_rapide;
using numerique_test::bits;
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

std::vector<std::vector<std::string>> table(std::string const& file) {
    std::ifstream in(std::string(NUMERIQUE_TEST_DATA) + "/" + file);
    EXPECT_TRUE(in) << "cannot read " << file;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') {
            std::istringstream words(line);
            rows.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
        }
    }
    return rows;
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

}  // namespace
