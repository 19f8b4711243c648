#include "numerique/quadrature/regle.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "tests/support.hpp"

namespace {

using numerique::famille;
using numerique::regle;

// Distance in units of the last place of the reference, itself given to 25 digits.
double ulps(double x, long double reference) {
    double const r = static_cast<double>(reference);
    if (r == 0.0) {
        return x == 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    }
    double const u = std::nextafter(std::fabs(r), std::numeric_limits<double>::infinity()) - std::fabs(r);
    return static_cast<double>(std::fabs(x - reference) / u);
}

// 1 − |x| for x written in decimal, the subtraction done on the digits: a long double x near
// ±1 holds 1 ± x only to 5e-20, which is several ulps of a small image on [0, 1].
long double complement(std::string x) {
    if (x[0] == '-') {
        x.erase(0, 1);
    }
    if (x.rfind("0.", 0) != 0 || x.find('e') != std::string::npos) {
        return 1.0L - std::fabs(std::strtold(x.c_str(), nullptr));
    }
    // 10^k − D: the nines' complement of the k digits, plus one.
    std::string c = x.substr(2);
    for (char& d : c) {
        d = static_cast<char>('9' - (d - '0'));
    }
    std::size_t k = c.size();
    while (k > 0 && c[k - 1] == '9') {
        c[--k] = '0';
    }
    if (k == 0) {
        return 1.0L;
    }
    ++c[k - 1];
    return std::strtold(("0." + c).c_str(), nullptr);
}

famille famille_nommee(std::string const& nom) {
    static std::map<std::string, famille> const noms = {{"legendre", famille::legendre},
                                                        {"tchebychev", famille::tchebychev},
                                                        {"tchebychev_2", famille::tchebychev_2},
                                                        {"gegenbauer", famille::gegenbauer},
                                                        {"jacobi", famille::jacobi},
                                                        {"laguerre", famille::laguerre}};
    return noms.at(nom);
}

struct cas_table {
    std::string sorte;
    famille f;
    int np;
    double alpha, beta;
    std::vector<long double> x, w;
    std::vector<long double> ecart;  // 1 − |x|, exactly from the decimal digits
    regle construit() const {
        if (sorte == "lobatto") {
            return numerique::regle_lobatto(f, np, alpha, beta);
        }
        double const bout = sorte == "radau-1" ? -1.0 : (sorte == "radau+1" ? 1.0 : 0.0);
        return numerique::regle_radau(f, np, bout, alpha, beta);
    }
    std::string nom() const {
        return sorte + " " + std::to_string(static_cast<int>(f)) + " " + std::to_string(np) + " " +
               std::to_string(alpha) + " " + std::to_string(beta);
    }
};

// tests/data/regles_reference.txt, made by /usr/bin/python3 tests/data/regles_reference.py
// (mpmath at 40 digits).
std::vector<cas_table> const& table_regles() {
    static std::vector<cas_table> const t = [] {
        std::vector<cas_table> cas;
        for (auto const& ligne : numerique_test::table("regles_reference.txt")) {
            if (ligne[0] == "regle") {
                cas.push_back({ligne[1],
                               famille_nommee(ligne[2]),
                               std::stoi(ligne[3]),
                               std::stod(ligne[4]),
                               std::stod(ligne[5]),
                               {},
                               {},
                               {}});
            } else {
                cas.back().x.push_back(std::strtold(ligne[0].c_str(), nullptr));
                cas.back().ecart.push_back(complement(ligne[0]));
                cas.back().w.push_back(std::strtold(ligne[1].c_str(), nullptr));
            }
        }
        return cas;
    }();
    return t;
}

// Nodes within 1 ulp and weights within 4 ulps of mpmath's, for Lobatto and Radau rules of every
// family on [−1, 1] and of Laguerre, on both sides of 200 points where the linear-time method
// takes over.
TEST(Regle, LobattoAndRadauAgainstMpmath) {
    ASSERT_GT(table_regles().size(), 100u);
    for (auto const& c : table_regles()) {
        regle const r = c.construit();
        ASSERT_EQ(r.taille(), c.np) << c.nom();
        ASSERT_EQ(c.x.size(), static_cast<std::size_t>(c.np)) << c.nom();
        double pire_x = 0, pire_w = 0;
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            pire_x = std::max(pire_x, ulps(r.noeuds()[i], c.x[i]));
            pire_w = std::max(pire_w, ulps(r.poids()[i], c.w[i]));
        }
        // The interior nodes are the families' Gauss–Jacobi nodes, measured up to 1.07 ulps for
        // unequal parameters; the weights add one division to those Gauss weights' 2 ulps.
        EXPECT_LE(pire_x, 1.1) << c.nom();
        EXPECT_LE(pire_w, 4.0) << c.nom();
        EXPECT_TRUE(r.poids_gauss().empty());
    }
}

// tests/data/kronrod_reference.txt, made by /usr/bin/python3 tests/data/kronrod_reference.py
// (Laurie's algorithm and Newton at 60 digits); its n = 7 and 10 are QUADPACK's qk15 and qk21.
TEST(Regle, KronrodAgainstMpmath) {
    auto const lignes = numerique_test::table("kronrod_reference.txt");
    std::size_t i = 0;
    int blocs = 0;
    while (i < lignes.size()) {
        ASSERT_EQ(lignes[i][0], "n");
        int const n = std::stoi(lignes[i][1]);
        regle const r = numerique::regle_kronrod(n);
        ASSERT_EQ(r.taille(), 2 * n + 1);
        ASSERT_EQ(r.poids_gauss().size(), static_cast<std::size_t>(2 * n + 1));
        for (int k = 0; k < 2 * n + 1; ++k) {
            auto const& l = lignes[i + 1 + static_cast<std::size_t>(k)];
            std::size_t const ku = static_cast<std::size_t>(k);
            EXPECT_LE(ulps(r.noeuds()[ku], std::strtold(l[0].c_str(), nullptr)), 1.0) << n << " " << k;
            EXPECT_LE(ulps(r.poids()[ku], std::strtold(l[1].c_str(), nullptr)), 2.0) << n << " " << k;
            EXPECT_LE(ulps(r.poids_gauss()[ku], std::strtold(l[2].c_str(), nullptr)), 2.0) << n << " " << k;
        }
        i += 2 + 2 * static_cast<std::size_t>(n);
        ++blocs;
    }
    EXPECT_GE(blocs, 10);
}

// ∫ p·w over [−1, 1] by the rule and by a Gauss rule of the same weight with enough points,
// for p = T_d (bounded by 1): equal to rounding up to the rule's degree, not beyond.
double moment_tchebychev(regle const& r, int d) {
    return r.quadrature([d](double x) { return std::cos(d * std::acos(std::clamp(x, -1.0, 1.0))); });
}

TEST(Regle, ExactUpToTheirDegree) {
    struct cas {
        famille f;
        double alpha, beta;
    };
    cas const familles[] = {{famille::legendre, 0, 0},     {famille::tchebychev, 0, 0},
                            {famille::tchebychev_2, 0, 0}, {famille::gegenbauer, 0.75, 0},
                            {famille::jacobi, 0.3, -0.4},  {famille::jacobi, -0.5, 1.5}};
    for (auto const& c : familles) {
        for (int np : {2, 5, 12, 31}) {
            regle const reference = numerique::regle_gauss(c.f, 3 * np + 4, c.alpha, c.beta);
            regle const lobatto = numerique::regle_lobatto(c.f, np, c.alpha, c.beta);
            regle const radau_g = numerique::regle_radau(c.f, np, -1.0, c.alpha, c.beta);
            regle const radau_d = numerique::regle_radau(c.f, np, 1.0, c.alpha, c.beta);
            regle const kronrod = numerique::regle_kronrod(np);
            regle const legendre = numerique::regle_gauss(famille::legendre, 3 * np + 4);
            double const masse = reference.quadrature([](double) { return 1.0; });
            auto const verifie = [&](regle const& r, regle const& ref, int degre, char const* nom) {
                for (int d = 0; d <= degre; ++d) {
                    EXPECT_NEAR(moment_tchebychev(r, d), moment_tchebychev(ref, d), 1e-14 * masse)
                        << nom << " np " << np << " d " << d << " f " << static_cast<int>(c.f);
                }
                EXPECT_GT(std::fabs(moment_tchebychev(r, degre + 1) - moment_tchebychev(ref, degre + 1)),
                          1e-10 * masse)
                    << nom << " np " << np << " is exact beyond its degree";
            };
            verifie(lobatto, reference, 2 * np - 3, "lobatto");
            verifie(radau_g, reference, 2 * np - 2, "radau -1");
            verifie(radau_d, reference, 2 * np - 2, "radau +1");
            verifie(kronrod, legendre, 3 * np + 1 + (np % 2 == 0 ? 0 : 1), "kronrod");
        }
    }
}

// Laguerre–Radau: exact on x^k e^(−x)·x^α up to 2np − 2, against Γ(k + α + 1).
TEST(Regle, LaguerreRadauExact) {
    for (double alpha : {0.0, 0.5, 3.0}) {
        for (int np : {1, 4, 10}) {
            regle const r = numerique::regle_radau(famille::laguerre, np, 0.0, alpha);
            EXPECT_EQ(r.noeuds()[0], 0.0);
            for (int k = 0; k <= 2 * np - 2; ++k) {
                double const exact = std::tgamma(k + alpha + 1);
                EXPECT_NEAR(r.quadrature([k](double x) { return std::pow(x, k); }), exact, 1e-13 * exact)
                    << alpha << " " << np << " " << k;
            }
        }
    }
}

// Symmetric rules are symmetric to the bit, the ends are ±1 exactly, the nodes ascend.
TEST(Regle, SymmetricToTheBit) {
    for (int np : {2, 7, 64, 201, 1000, 100000}) {
        std::vector<regle> regles;
        regles.push_back(numerique::regle_lobatto(famille::legendre, np));
        regles.push_back(numerique::regle_lobatto(famille::tchebychev, np));
        regles.push_back(numerique::regle_lobatto(famille::gegenbauer, np, 2.5));
        regles.push_back(numerique::regle_lobatto(famille::jacobi, np, 0.75, 0.75));
        if (np <= 1000) {
            regles.push_back(numerique::regle_kronrod(np / 4 + 1));
        }
        for (regle const& r : regles) {
            std::size_t const n = static_cast<std::size_t>(r.taille());
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(r.noeuds()[i], -r.noeuds()[n - 1 - i]) << np;
                EXPECT_EQ(numerique_test::bits(r.poids()[i]), numerique_test::bits(r.poids()[n - 1 - i]))
                    << np;
                if (i > 0) {
                    EXPECT_LT(r.noeuds()[i - 1], r.noeuds()[i]);
                }
            }
        }
        EXPECT_EQ(regles[0].noeuds()[0], -1.0);
        EXPECT_EQ(regles[0].noeuds()[static_cast<std::size_t>(np) - 1], 1.0);
    }
}

// The weights of large rules still sum to the mass, and the end weights of Legendre's are their
// closed forms 2/(np(np − 1)) and 2/np².
TEST(Regle, LargeRulesKeepTheirMass) {
    for (int np : {1000, 100000, 1000000}) {
        regle const l = numerique::regle_lobatto(famille::legendre, np);
        regle const r = numerique::regle_radau(famille::jacobi, np, 1.0, 0.3, -0.4);
        double const n = np;
        EXPECT_LE(ulps(l.poids()[0], 2.0L / (static_cast<long double>(n) * (n - 1))), 2.0);
        long double s = 0;
        for (double w : l.poids()) {
            s += w;
        }
        EXPECT_NEAR(static_cast<double>(s), 2.0, 1e-13);
        long double t = 0;
        for (double w : r.poids()) {
            t += w;
        }
        double const masse = numerique::detail::masse_famille(famille::jacobi, 0.3, -0.4);
        EXPECT_NEAR(static_cast<double>(t), masse, 1e-13 * masse);
    }
    regle const radau = numerique::regle_radau(famille::legendre, 5000, -1.0);
    EXPECT_LE(ulps(radau.poids()[0], 2.0L / (5000.0L * 5000.0L)), 2.0);
}

// regle_gauss is orthogonaux's rule, bit for bit.
TEST(Regle, GaussIsTheFamiliesRule) {
    for (int np : {1, 10, 201, 3000}) {
        regle const r = numerique::regle_gauss(famille::jacobi, np, 0.5, -0.25);
        numerique::orthogonaux<double> const o(famille::jacobi, np, 0, 0.5, -0.25);
        for (std::size_t i = 0; i < static_cast<std::size_t>(np); ++i) {
            EXPECT_EQ(numerique_test::bits(r.noeuds()[i]), numerique_test::bits(o.noeuds()[i]));
            EXPECT_EQ(numerique_test::bits(r.poids()[i]), numerique_test::bits(o.poids()[i]));
        }
    }
    regle const h = numerique::regle_gauss(famille::hermite, 20u);
    EXPECT_EQ(h.taille(), 20);
}

// The abscissae of a rule moved onto [a, b] within 2 ulps of the exact images of the true nodes,
// near both ends, where the rounded node alone would be 1000 times off; each weight the rule's
// own times ((b − a)/2)^(1 + α + β), rounded once.
TEST(Regle, MovedRuleKeepsTheEnds) {
    struct intervalle {
        double a, b;
    };
    intervalle const intervalles[] = {{0.0, 1.0}, {-1e-3, 0.0}, {0.0, 0x1p-30}, {2.0, 7.0}};
    for (auto const& c : table_regles()) {
        if (c.f == famille::laguerre) {
            continue;
        }
        regle const r = c.construit();
        long double const ea = numerique::detail::exposant_alpha(c.f, c.alpha);
        long double const eb = numerique::detail::exposant_beta(c.f, c.alpha, c.beta);
        for (auto const [a, b] : intervalles) {
            regle const m = r.sur(a, b);
            long double const demi = (static_cast<long double>(b) - a) / 2;
            long double const echelle = std::pow(demi, 1 + ea + eb);
            for (std::size_t i = 0; i < c.x.size(); ++i) {
                long double const image = c.x[i] <= 0 ? a + demi * c.ecart[i] : b - demi * c.ecart[i];
                EXPECT_LE(ulps(m.noeuds()[i], image), 2.0) << c.nom() << " [" << a << ", " << b << "] " << i;
                EXPECT_LE(ulps(m.poids()[i], echelle * r.poids()[i]), 0.5) << c.nom() << " " << i;
            }
        }
    }
    // Chebyshev's Gauss rule of 200 points on [0, 1]: (1 + cos θ)/2 = cos²(θ/2).
    regle const t = numerique::regle_gauss(famille::tchebychev, 200).sur(0.0, 1.0);
    long double const pi = 3.14159265358979323846264338327950288L;
    for (int k = 0; k < 200; ++k) {
        long double const demi_angle = (2 * (199 - k) + 1) * pi / 800;
        long double const image = std::cos(demi_angle) * std::cos(demi_angle);
        EXPECT_LE(ulps(t.noeuds()[static_cast<std::size_t>(k)], image), 2.0) << k;
    }
    // Kronrod's nodes, kept in long double, on [0, 1].
    auto const lignes = numerique_test::table("kronrod_reference.txt");
    for (std::size_t i = 0; i < lignes.size(); i += 2 + 2 * std::stoul(lignes[i][1])) {
        int const n = std::stoi(lignes[i][1]);
        regle const k = numerique::regle_kronrod(n).sur(0.0, 1.0);
        for (std::size_t j = 0; j < static_cast<std::size_t>(2 * n + 1); ++j) {
            long double const x = std::strtold(lignes[i + 1 + j][0].c_str(), nullptr);
            long double const e = complement(lignes[i + 1 + j][0]);
            long double const image = x <= 0 ? e / 2 : 1 - e / 2;
            EXPECT_LE(ulps(k.noeuds()[j], image), 2.0) << n << " " << j;
            EXPECT_LE(ulps(k.poids_gauss()[j], std::strtold(lignes[i + 1 + j][2].c_str(), nullptr) / 2), 4.0);
        }
    }
}

// Values: copies are deep and equal, a moved rule is a new value.
TEST(Regle, ValueSemantics) {
    regle a = numerique::regle_kronrod(5);
    regle const b = a;
    a = numerique::regle_gauss(famille::legendre, 3);
    EXPECT_EQ(b.taille(), 11);
    EXPECT_EQ(a.taille(), 3);
    EXPECT_EQ(b.poids_gauss().size(), 11u);
    EXPECT_TRUE(a.poids_gauss().empty());
    regle c = b;
    c = a;
    EXPECT_EQ(c.taille(), 3);
    EXPECT_EQ(numerique_test::bits(c.noeuds()[1]), numerique_test::bits(a.noeuds()[1]));
}

TEST(RegleDeathTest, Misuse) {
    using namespace numerique;
    EXPECT_FATAL_EXIT(regle_gauss(famille::legendre, 0), message_au_moins_un_point);
    EXPECT_FATAL_EXIT(regle_gauss(famille::gegenbauer, 4, 0), message_parametre_famille);
    EXPECT_FATAL_EXIT(regle_lobatto(famille::legendre, 1), message_deux_points);
    EXPECT_FATAL_EXIT(regle_lobatto(famille::jacobi, 4, -1.5, 0), message_parametre_famille);
    EXPECT_FATAL_EXIT(regle_lobatto(famille::laguerre, 4), message_intervalle);
    EXPECT_FATAL_EXIT(regle_lobatto(famille::hermite, 4), message_intervalle);
    EXPECT_FATAL_EXIT(regle_radau(famille::legendre, 0, -1.0), message_au_moins_un_point);
    EXPECT_FATAL_EXIT(regle_radau(famille::legendre, 4, 0.0), message_extremite_radau);
    EXPECT_FATAL_EXIT(regle_radau(famille::laguerre, 4, -1.0), message_extremite_radau);
    EXPECT_FATAL_EXIT(regle_radau(famille::hermite, 4, 0.0), message_extremite_radau);
    EXPECT_FATAL_EXIT(regle_radau(famille::jacobi, 4, std::nan(""), 0.5, 0.5), message_extremite_radau);
    EXPECT_FATAL_EXIT(regle_kronrod(0), message_au_moins_un_point);
    EXPECT_FATAL_EXIT(regle_kronrod(-3L), message_au_moins_un_point);
    EXPECT_FATAL_EXIT(regle_gauss(famille::hermite, 4).sur(0.0, 1.0), message_intervalle);
    EXPECT_FATAL_EXIT(regle_radau(famille::laguerre, 4, 0.0).sur(0.0, 1.0), message_intervalle);
    EXPECT_FATAL_EXIT(regle_gauss(famille::legendre, 4).sur(1.0, 0.0), message_intervalle);
    EXPECT_FATAL_EXIT(regle_gauss(famille::legendre, 4).sur(0.0, 0.0), message_intervalle);
    EXPECT_FATAL_EXIT(regle_gauss(famille::legendre, 4).sur(0.0, std::numeric_limits<double>::infinity()),
                      message_intervalle);
    EXPECT_FATAL_EXIT(regle_gauss(famille::legendre, 4).sur(std::nan(""), 1.0), message_intervalle);
    EXPECT_FATAL_EXIT(regle_gauss(famille::legendre, 4).sur(0.0, 1.0).sur(0.0, 1.0), message_intervalle);
}

}  // namespace
