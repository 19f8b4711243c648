#include "numerique/familles/orthogonaux.hpp"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "numerique/interpolation/noeuds.hpp"
#include "tests/support.hpp"

namespace {

// A floating-point count or degree would be truncated without a word: none compiles. A
// floating-point parameter is a real parameter of the double form, and a fraction one of the
// exact form; the exact form takes no double.
template <class V>
concept member_of_degree = requires(numerique::orthogonaux<double> const o, V v) { o.membre(v); };
static_assert(std::is_constructible_v<numerique::orthogonaux<double>, int, int, int> &&
              !std::is_constructible_v<numerique::orthogonaux<double>, int, double, int> &&
              !std::is_constructible_v<numerique::orthogonaux<double>, double, int, int> &&
              !std::is_constructible_v<numerique::orthogonaux<double>, int, int, double>);
static_assert(std::is_constructible_v<numerique::orthogonaux<double>, numerique::famille, int, int> &&
              !std::is_constructible_v<numerique::orthogonaux<double>, numerique::famille, int, double> &&
              !std::is_constructible_v<numerique::orthogonaux<double>, numerique::famille, double, int> &&
              std::is_constructible_v<numerique::orthogonaux<double>, numerique::famille, int, int, double>);
static_assert(member_of_degree<int> && !member_of_degree<double>);

using numerique::orthogonaux;
using numerique_test::fatal_message;
using numerique_test::fields;
using numerique_test::orthogonaux_fields;
using numerique_test::text;

TEST(Orthogonaux, SizesAndZeroesItsStorage) {
    orthogonaux_fields<double> const o(3, 2, 1);
    fields<double> const base(o);
    EXPECT_EQ(base.degree(), 2);
    EXPECT_EQ(base.lower(), 0.0);
    EXPECT_EQ(base.upper(), 0.0);
    EXPECT_EQ(text(o), "(0)x^0 + (0)x^1 + (0)x^2");
    EXPECT_EQ(o.points_count(), 3);
    EXPECT_EQ(o.parameter(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(o.point(i), 0.0);
        EXPECT_EQ(o.fpoint(i), 0.0);
    }
    // The degree is independent of the number of points.
    EXPECT_EQ(fields<double>(orthogonaux<double>(1, -1, 0)).degree(), -1);
    EXPECT_EQ(fields<double>(orthogonaux<double>(2, 5, 0)).degree(), 5);
}

// Braces keep the meaning of the constructors for families, where the arguments cannot be read
// as coefficients: the frame of 3 points, degree 2 and parameter 1, and a family member.
TEST(Orthogonaux, BracesGiveTheConstructorsArguments) {
    orthogonaux<double> const frame{3, 2, 1};
    orthogonaux_fields<double> const f(frame);
    EXPECT_EQ(f.points_count(), 3);
    EXPECT_EQ(f.parameter(), 1);
    EXPECT_EQ(fields<double>(frame).degree(), 2);
    orthogonaux<double> const member{numerique::famille::legendre, 4, 2};
    EXPECT_EQ(text(member), text(orthogonaux<double>(numerique::famille::legendre, 4, 2)));
}

TEST(Orthogonaux, CopiesAreDeepAndMoveLeavesNoStorage) {
    orthogonaux_fields<double> source(3, 2, 7);
    orthogonaux_fields<double> copy(source);
    copy.set(4.0, 1);
    EXPECT_EQ(source[1], 0.0);
    EXPECT_EQ(copy.parameter(), 7);
    orthogonaux_fields<double> target(1, 0, 0);
    target = copy;
    EXPECT_EQ(target[1], 4.0);
    EXPECT_EQ(target.points_count(), 3);
    orthogonaux_fields<double> moved(std::move(target));
    EXPECT_EQ(moved.parameter(), 7);
    EXPECT_FALSE(target.has_points());
    EXPECT_FALSE(fields<double>(target).has_array());
    target = std::move(moved);
    EXPECT_EQ(target[1], 4.0);
}

TEST(Orthogonaux, MisuseIsFatal) {
    EXPECT_FATAL_EXIT(orthogonaux<double>(0, 2, 1), ">>> il faut au moins un point");
    EXPECT_FATAL_EXIT(orthogonaux<double>(3, -2, 1), ">>> un degré ne peut être inférieur à -1");
    EXPECT_EQ(fatal_message([] { orthogonaux<double>(-1, 2, 1); }), ">>> il faut au moins un point");
}


// The families: coefficients against exact fractions, identities between members, Gauss rules
// against a 50-digit table, exactness and orthogonality, misuse. The tables under tests/data are
// made by the scripts beside them (see their headers); the tests only read them.

using numerique::complexe;
using numerique::famille;
using numerique::polynome;
using numerique::rationnel;
using numerique_test::bits;
using numerique_test::table;

using poly = polynome<double, double>;
using fraction = complexe<rationnel>;

famille famille_named(std::string const& name) {
    static std::map<std::string, famille> const names{
        {"legendre", famille::legendre}, {"tchebychev", famille::tchebychev},
        {"tchebychev_2", famille::tchebychev_2}, {"gegenbauer", famille::gegenbauer},
        {"hermite", famille::hermite}, {"laguerre", famille::laguerre}, {"jacobi", famille::jacobi},
        {"hermite_e", famille::hermite_e}};
    return names.at(name);
}

// One member of one family in the coefficient table: its non-zero coefficients.
struct exact_member {
    famille f;
    int param, n;
    std::map<int, std::vector<std::string>> coefficients;  // j -> numerator denominator nearest lo hi
};

std::vector<exact_member> const& exact_members() {
    static std::vector<exact_member> const members = [] {
        std::vector<exact_member> result;
        for (auto const& row : table("coefficients.txt")) {
            famille const f = famille_named(row[0]);
            int const param = std::stoi(row[1]);
            int const n = std::stoi(row[2]);
            if (result.empty() || result.back().f != f || result.back().param != param || result.back().n != n) {
                result.push_back({f, param, n, {}});
            }
            result.back().coefficients[std::stoi(row[3])] = {row.begin() + 4, row.end()};
        }
        return result;
    }();
    return members;
}

double hex(std::string const& s) {
    return std::strtod(s.c_str(), nullptr);
}

// "2", "0.25" or, for Jacobi, "0.5,-0.25": the parameters as the tables write them.
std::pair<double, double> parameters(std::string const& s) {
    auto const comma = s.find(',');
    if (comma == std::string::npos) {
        return {hex(s), 0.0};
    }
    return {hex(s.substr(0, comma)), hex(s.substr(comma + 1))};
}

TEST(Familles, CoefficientsAreTheExactValuesRounded) {
    int exact = 0;
    for (exact_member const& m : exact_members()) {
        SCOPED_TRACE(testing::Message() << "family " << static_cast<int>(m.f) << " param " << m.param << " n " << m.n);
        orthogonaux<double> const o(m.f, 1, m.n, m.param);
        ASSERT_EQ(numerique_test::degree(o), m.n);
        for (int j = 0; j <= m.n; ++j) {
            auto const c = m.coefficients.find(j);
            if (c == m.coefficients.end()) {
                EXPECT_EQ(bits(o[j]), bits(0.0)) << "x^" << j << " should be +0";
                continue;
            }
            double const nearest = hex(c->second[2]), lo = hex(c->second[3]), hi = hex(c->second[4]);
            exact += lo == hi;
            if (m.f == famille::laguerre) {
                // Within 1 ulp of the exact value: one of the two doubles around it.
                EXPECT_TRUE(o[j] == lo || o[j] == hi) << "x^" << j << ": " << o[j];
                if (lo == hi) {
                    EXPECT_EQ(o[j], lo) << "x^" << j;
                }
            } else {
                EXPECT_EQ(bits(o[j]), bits(nearest)) << "x^" << j << ": " << o[j] << " for " << nearest;
            }
        }
    }
    EXPECT_GT(exact, 3000);  // most of the table is made of doubles that must come out exact
}

TEST(Familles, FractionMembersAreExactAndReducedWhileTheyFitInAnInt) {
    int built = 0, refused = 0;
    for (exact_member const& m : exact_members()) {
        SCOPED_TRACE(testing::Message() << "family " << static_cast<int>(m.f) << " param " << m.param << " n " << m.n);
        bool const fits = std::all_of(m.coefficients.begin(), m.coefficients.end(), [](auto const& c) {
            auto const in_int = [](std::string const& s) {
                return s.size() < 10 || (s.size() == 10 && s <= "2147483647") ||
                       (s[0] == '-' && (s.size() < 11 || (s.size() == 11 && s <= "-2147483648")));
            };
            return in_int(c.second[0]) && in_int(c.second[1]);
        });
        std::string const message = fatal_message([&] {
            orthogonaux<fraction> const o(m.f, 1, m.n, m.param);
            for (int j = 0; j <= m.n; ++j) {
                auto const c = m.coefficients.find(j);
                std::string const expected =
                    c == m.coefficients.end() ? "(0/1,0/1)" : "(" + c->second[0] + "/" + c->second[1] + ",0/1)";
                EXPECT_EQ(text(o[j]), expected) << "x^" << j;
            }
        });
        if (fits) {
            EXPECT_EQ(message, "") << "every coefficient fits in an int";
            ++built;
        } else {
            EXPECT_EQ(message, numerique::message_depassement);
            ++refused;
        }
    }
    // The table holds members on both sides of the int limit: these floors keep the loop from
    // passing on a table that lost one side.
    EXPECT_GT(built, 150);
    EXPECT_GT(refused, 50);
}

// Closed forms and normalisations that every user knows, written out by hand.
TEST(Familles, FirstMembersAndNormalisations) {
    struct cas {
        famille f;
        int n, param;
        std::vector<double> c;
    };
    std::vector<cas> const cases{
        {famille::legendre, 0, 0, {1}},
        {famille::legendre, 3, 0, {0, -1.5, 0, 2.5}},
        {famille::tchebychev, 0, 0, {1}},
        {famille::tchebychev, 4, 0, {1, 0, -8, 0, 8}},
        {famille::tchebychev_2, 3, 0, {0, -4, 0, 8}},
        {famille::gegenbauer, 2, 3, {-3, 0, 24}},
        {famille::hermite, 3, 0, {0, -12, 0, 8}},
        {famille::laguerre, 1, 0, {1, -1}},
        {famille::laguerre, 2, 3, {10, -5, 0.5}},
    };
    for (cas const& k : cases) {
        orthogonaux<double> const o(k.f, 2, k.n, k.param);
        EXPECT_EQ(o, poly::depuis({k.c.begin(), k.c.size()}, o.debut(), o.fin())) << static_cast<int>(k.f) << " " << k.n;
    }
    for (int n = 0; n <= 20; ++n) {
        SCOPED_TRACE(n);
        // Every partial sum below is exact: dyadic values of fewer than 53 significant bits.
        EXPECT_EQ(orthogonaux<double>(famille::legendre, 1, n)(1.0), 1.0);
        EXPECT_EQ(orthogonaux<double>(famille::tchebychev, 1, n)(1.0), 1.0);
        EXPECT_EQ(orthogonaux<double>(famille::tchebychev_2, 1, n)(1.0), n + 1.0);
        EXPECT_EQ(orthogonaux<double>(famille::hermite, 1, n)[n], std::ldexp(1.0, n));
        // C_n^(λ)(1) = C(n + 2λ − 1, n) and L_n^(α)(0) = C(n + α, n).
        EXPECT_EQ(orthogonaux<double>(famille::gegenbauer, 1, n, 2)(1.0), (n + 1.0) * (n + 2.0) * (n + 3.0) / 6.0);
        EXPECT_EQ(orthogonaux<double>(famille::laguerre, 1, n, 2)[0], (n + 1.0) * (n + 2.0) / 2.0);
    }
}

TEST(Familles, IntervalsAndFamily) {
    for (famille f : {famille::legendre, famille::tchebychev, famille::tchebychev_2}) {
        orthogonaux<double> const o(f, 3, 2);
        EXPECT_EQ(o.debut(), -1.0);
        EXPECT_EQ(o.fin(), 1.0);
        EXPECT_EQ(o.famille_de(), f);
        EXPECT_EQ(o.membre(5).debut(), -1.0);
        EXPECT_EQ(o.membre(5).fin(), 1.0);
    }
    orthogonaux<double> const g(famille::gegenbauer, 3, 2, 4);
    EXPECT_EQ(g.fin(), 1.0);
    for (famille f : {famille::hermite, famille::laguerre}) {
        orthogonaux<double> const o(f, 3, 2);
        EXPECT_EQ(o.debut(), 0.0);
        EXPECT_EQ(o.fin(), 0.0);
        EXPECT_EQ(o.membre(1).fin(), 0.0);
    }
    orthogonaux<fraction> const exact(famille::legendre, 3, 2);
    EXPECT_EQ(text(exact.debut()), "(-1/1,0/1)");
    EXPECT_EQ(text(exact.fin()), "(1/1,0/1)");
    EXPECT_EQ(text(orthogonaux<fraction>(famille::laguerre, 1, 1).fin()), "(0/1,0/1)");
    EXPECT_FALSE(orthogonaux<double>(3, 2, 1).famille_de().has_value());
}

// Each member is the same object as the family's degree-n member.
TEST(Familles, MembersAgreeWithTheConstructor) {
    orthogonaux<double> const l(famille::laguerre, 4, 3, 2);
    for (int k = 0; k <= 12; ++k) {
        EXPECT_EQ(l.membre(k), orthogonaux<double>(famille::laguerre, 1, k, 2));
        EXPECT_EQ(orthogonaux<fraction>(famille::gegenbauer, 1, 2, 3).membre(k),
                  orthogonaux<fraction>(famille::gegenbauer, 7, k, 3));
    }
}

// Three-term recurrences and derivative identities, exact in doubles for these degrees (every
// value is an integer or a dyadic fraction of fewer than 53 bits) but for Laguerre's.
TEST(Familles, RecurrencesAndDerivatives) {
    poly const x = poly::depuis({0.0, 1.0});
    auto m = [](famille f, int k, int param = 0) { return orthogonaux<double>(f, 1, k, param).membre(k).sur(0.0, 0.0); };
    auto same = [](poly const& p, poly const& q) {
        ASSERT_EQ(p.degre(), q.degre());
        for (int i = 0; i <= p.degre(); ++i) {
            EXPECT_EQ(p[i], q[i]) << "x^" << i;
        }
    };
    // Laguerre coefficients are not dyadic: a few roundings apart.
    auto near = [](poly const& p, poly const& q) {
        ASSERT_EQ(p.degre(), q.degre());
        for (int i = 0; i <= p.degre(); ++i) {
            EXPECT_NEAR(p[i], q[i], 8 * std::numeric_limits<double>::epsilon() * std::abs(q[i])) << "x^" << i;
        }
    };
    for (int k = 1; k < 15; ++k) {
        SCOPED_TRACE(k);
        double const kd = k;
        same((kd + 1) * m(famille::legendre, k + 1),
             (2 * kd + 1) * (x * m(famille::legendre, k)) - kd * m(famille::legendre, k - 1).convert(k + 1));
        same(m(famille::tchebychev, k + 1), 2.0 * (x * m(famille::tchebychev, k)) - m(famille::tchebychev, k - 1).convert(k + 1));
        same(m(famille::tchebychev_2, k + 1),
             2.0 * (x * m(famille::tchebychev_2, k)) - m(famille::tchebychev_2, k - 1).convert(k + 1));
        same(m(famille::hermite, k + 1), 2.0 * (x * m(famille::hermite, k)) - (2 * kd) * m(famille::hermite, k - 1).convert(k + 1));
        // (k + 1)·L_{k+1} = (2k + 1 + α − x)·L_k − (k + α)·L_{k−1}, α = 3.
        near((kd + 1) * m(famille::laguerre, k + 1, 3),
             ((2 * kd + 4) * m(famille::laguerre, k, 3) - x * m(famille::laguerre, k, 3)) -
                 (kd + 3) * m(famille::laguerre, k - 1, 3).convert(k + 1));
        // (k + 1)·C_{k+1} = 2(k + λ)·x·C_k − (k + 2λ − 1)·C_{k−1}, λ = 2.
        same((kd + 1) * m(famille::gegenbauer, k + 1, 2),
             (2 * (kd + 2)) * (x * m(famille::gegenbauer, k, 2)) - (kd + 3) * m(famille::gegenbauer, k - 1, 2).convert(k + 1));
        // T_k′ = k·U_{k−1}, H_k′ = 2k·H_{k−1}, (L_k^(α))′ = −L_{k−1}^(α+1), (C_k^(λ))′ = 2λ·C_{k−1}^(λ+1).
        same(m(famille::tchebychev, k).derivative(), kd * m(famille::tchebychev_2, k - 1));
        same(m(famille::hermite, k).derivative(), (2 * kd) * m(famille::hermite, k - 1));
        near(m(famille::laguerre, k, 2).derivative(), -m(famille::laguerre, k - 1, 3));
        same(m(famille::gegenbauer, k, 2).derivative(), 4.0 * m(famille::gegenbauer, k - 1, 3));
        // (1 − x²)·P_k′ = k·(P_{k−1} − x·P_k).
        same((poly::depuis({1.0, 0.0, -1.0}) * m(famille::legendre, k).derivative()),
             kd * (m(famille::legendre, k - 1).convert(k + 1) - x * m(famille::legendre, k)));
    }
}

TEST(Familles, FractionIdentitiesAreExact) {
    auto m = [](famille f, int k, int param = 0) { return orthogonaux<fraction>(f, 1, k, param).membre(k).sur({}, {}); };
    fraction const deux(rationnel(2), rationnel());
    for (int k = 1; k < 12; ++k) {
        SCOPED_TRACE(k);
        // By value: the derivative's int products keep their factors, == compares values.
        EXPECT_EQ(m(famille::hermite, k).derivative(),
                  fraction(rationnel(2 * k), rationnel()) * m(famille::hermite, k - 1));
        EXPECT_EQ(m(famille::laguerre, k, 1).derivative(), -m(famille::laguerre, k - 1, 2));
        EXPECT_EQ(m(famille::gegenbauer, k, 1).derivative(), deux * m(famille::gegenbauer, k - 1, 2));
        EXPECT_EQ(m(famille::tchebychev, k).derivative(), fraction(rationnel(k), rationnel()) * m(famille::tchebychev_2, k - 1));
    }
    // (P_m, P_n) over [−1, 1] by the library's exact inner product, whose unreduced sums leave the
    // int range once m + n exceeds 2.
    for (int a = 0; a <= 2; ++a) {
        for (int b = 0; a + b <= 2; ++b) {
            fraction const produit = (orthogonaux<fraction>(famille::legendre, 1, a), orthogonaux<fraction>(famille::legendre, 1, b));
            EXPECT_EQ(produit, a == b ? fraction(rationnel(2, 2 * a + 1), rationnel()) : fraction()) << a << " " << b;
        }
    }
}

// The distance from a computed value to the true one in units of the last place of the true
// one; nodes on [−1, 1] are measured absolutely near 0, in units of 2^−53.
long double ulps(double computed, long double truth, bool floor_at_half_ulp_of_one) {
    long double unit = truth == 0.0L ? 0x1p-1074L : std::ldexp(1.0L, std::ilogb(truth) - 52);
    if (floor_at_half_ulp_of_one) {
        unit = std::max(unit, 0x1p-53L);
    }
    return std::abs(static_cast<long double>(computed) - truth) / unit;
}

TEST(Familles, RulesMatchTheReferenceWithin1Ulp) {
    std::map<std::string, std::pair<long double, long double>> worst;
    std::unique_ptr<orthogonaux<double>> rule;
    std::string current;
    int checked = 0;
    for (auto const& row : table("gauss_rules.txt")) {
        std::string const key = row[0] + " " + row[1] + " " + row[2];
        famille const f = famille_named(row[0]);
        int const np = std::stoi(row[2]);
        if (key != current) {
            auto const [alpha, beta] = parameters(row[1]);
            rule = std::make_unique<orthogonaux<double>>(f, np, 0, alpha, beta);
            current = key;
        }
        auto const i = static_cast<std::size_t>(std::stoi(row[3]));
        bool const segment = numerique::detail::sur_segment(f);
        long double const x = ulps(rule->noeuds()[i], std::strtold(row[4].c_str(), nullptr), segment);
        // Weights are measured where they are normal doubles: Hermite's and Laguerre's last ones
        // fall below 2^−1022 from about 190 points.
        long double const truth = std::strtold(row[5].c_str(), nullptr);
        long double const w = truth >= std::numeric_limits<double>::min() ? ulps(rule->poids()[i], truth, false) : 0.0L;
        EXPECT_LE(x, 1.0L) << key << " node " << i;
        EXPECT_LE(w, 1.0L) << key << " weight " << i;
        auto& family = worst[row[0] + " " + row[1] + (np > 100 && !numerique::detail::sur_segment(f) ? " np > 100" : "")];
        family = {std::max(family.first, x), std::max(family.second, w)};
        ++checked;
    }
    EXPECT_GT(checked, 20000);
    for (auto const& [family, e] : worst) {
        std::cout << "worst error, " << family << ": nodes " << static_cast<double>(e.first) << " ulp, weights "
                  << static_cast<double>(e.second) << " ulp\n";
    }
}

TEST(Familles, SymmetricRulesAreSymmetricToTheBit) {
    for (famille f : {famille::legendre, famille::tchebychev, famille::tchebychev_2, famille::gegenbauer, famille::hermite}) {
        for (int np : {1, 2, 3, 4, 7, 10, 33, 64, 101, 200}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(f) << " np " << np);
            orthogonaux<double> const o(f, np, 0, f == famille::gegenbauer ? 3 : 0);
            auto const x = o.noeuds();
            auto const w = o.poids();
            ASSERT_EQ(x.size(), static_cast<std::size_t>(np));
            for (std::size_t i = 0; i < x.size(); ++i) {
                EXPECT_EQ(bits(x[x.size() - 1 - i]), bits(0.0 - x[i])) << i;
                EXPECT_EQ(bits(w[w.size() - 1 - i]), bits(w[i])) << i;
                if (i > 0) {
                    EXPECT_LT(x[i - 1], x[i]);
                }
            }
            if (np % 2 == 1) {
                EXPECT_EQ(bits(x[x.size() / 2]), bits(0.0)) << "+0 at the centre";
            }
        }
    }
}

// Gegenbauer with λ = 1 has Chebyshev U's weight: its Newton-refined rule and U's closed form
// must agree within the rounding of each (1 ulp apart at most).
TEST(Familles, GegenbauerOneIsChebyshevU) {
    for (int np : {1, 2, 5, 16, 75, 200}) {
        orthogonaux<double> const g(famille::gegenbauer, np, 0, 1);
        orthogonaux<double> const u(famille::tchebychev_2, np, 0);
        for (std::size_t i = 0; i < g.noeuds().size(); ++i) {
            SCOPED_TRACE(testing::Message() << "np " << np << " i " << i);
            double const x = u.noeuds()[i];
            double const unit = std::max(std::nextafter(std::abs(x), 2.0) - std::abs(x), 0x1p-53);
            EXPECT_LE(std::abs(g.noeuds()[i] - x), unit);
            double const w = u.poids()[i];
            EXPECT_LE(std::abs(g.poids()[i] - w), std::nextafter(w, 2 * w) - w);
        }
    }
}

// Chebyshev U's nodes keep the bits of std::sin of the long double angle; its weights π/(np + 1)·
// cos² are held to the nearest double's half ulp against the cosine as the sine of the
// complement, whose numerator np + 1 − |2i + 1 − np| is exact (std::cos of the rounded angle near
// ±π/2 was 24 ulps off at 10⁵ points, 87 at 10⁶).
TEST(Familles, ChebyshevURuleKeepsItsNodesAndHasWeightsWithinHalfAnUlp) {
    long double const pi = std::numbers::pi_v<long double>;
    for (int np : {1, 2, 7, 200, 201, 1000, 100000, 1000000}) {
        orthogonaux<double> const u(famille::tchebychev_2, np, 0);
        long double const d = 2.0L * (static_cast<long double>(np) + 1.0L);
        double worst = 0.0;
        for (int i = 0; i < np; ++i) {
            long double const m = 2.0L * i + 1.0L - np;
            double const x = static_cast<double>(std::sin(pi * m / d));
            ASSERT_EQ(bits(u.noeuds()[static_cast<std::size_t>(i)]), bits(x)) << "np " << np << " i " << i;
            long double const c = std::sin(pi * (static_cast<long double>(np) + 1.0L - std::abs(m)) / d);
            long double const w = 2.0L * pi / d * c * c;
            double const nearest = static_cast<double>(w);
            double const ulp = std::nextafter(nearest, 2 * nearest) - nearest;
            worst = std::max(worst, static_cast<double>(std::abs(u.poids()[static_cast<std::size_t>(i)] - w)) / ulp);
        }
        EXPECT_LE(worst, 0.51) << "np " << np;
    }
}

// The np-point Gauss–Legendre rule integrates x^k exactly for k ≤ 2np − 1: within a few ulps of
// the polynomial's own integral(), and of 2/(k + 1) or 0.
// The Chebyshev T rule writes its nodes in place (a copied vector had made it slower than U's):
// they stay the Chebyshev points of noeuds_tchebychev on [−1, 1] to the bit, at counts of both
// parities from 1 to a million, and every weight is π/np rounded once.
TEST(Familles, ChebyshevTRuleNodesAreTheChebyshevPointsToTheBit) {
    std::vector<int> counts;
    for (int np = 1; np <= 40; ++np) {
        counts.push_back(np);
    }
    counts.insert(counts.end(), {100, 201, 1000, 4097, 100001, 1000000});
    for (int np : counts) {
        orthogonaux<double> const t(famille::tchebychev, np, 0);
        std::vector<double> const x = numerique::noeuds_tchebychev(np, -1.0, 1.0);
        ASSERT_EQ(std::memcmp(t.noeuds().data(), x.data(), x.size() * sizeof(double)), 0) << np;
        double const w = static_cast<double>(std::numbers::pi_v<long double> / np);
        for (double const wi : t.poids()) {
            ASSERT_EQ(bits(wi), bits(w)) << np;
        }
    }
}

TEST(Familles, GaussLegendreIsExactForPolynomials) {
    for (int np : {1, 2, 3, 5, 8, 13, 20, 40}) {
        orthogonaux<double> const o(famille::legendre, np, 0);
        for (int k = 0; k <= 2 * np - 1; ++k) {
            SCOPED_TRACE(testing::Message() << "np " << np << " k " << k);
            poly monome(k, -1.0, 1.0);
            monome.set(1.0, k);
            double const rule = o.quadrature([k](double x) { return std::pow(x, k); });
            double const scale = o.quadrature([k](double x) { return std::abs(std::pow(x, k)); });
            // x^k turns the nodes' half-ulp roundings into k/2 ulps.
            double const ulps = (4 + k / 2) * std::numeric_limits<double>::epsilon() * scale;
            EXPECT_NEAR(rule, monome.integral(), ulps);
            EXPECT_NEAR(rule, k % 2 == 0 ? 2.0 / (k + 1) : 0.0, ulps);
        }
        // One degree further the rule is no longer exact (the error soon falls below rounding).
        if (np <= 5) {
            EXPECT_GT(std::abs(o.quadrature([np](double x) { return std::pow(x, 2 * np); }) - 2.0 / (2 * np + 1)), 1e-6);
        }
    }
}

// (P_m, P_n) by the library's inner product over [−1, 1]; and each family's own weighted inner
// product of its members by its own rule, which is exact for degrees up to 2np − 1:
// h_n = 2/(2n + 1), π/2 (π for T_0), π/2, π·2^(1 − 2λ)·Γ(n + 2λ)/(n!·(n + λ)·Γ(λ)²), √π·2ⁿ·n!,
// Γ(n + α + 1)/n!.
TEST(Familles, MembersAreOrthogonal) {
    // The inner product integrates the product in the monomial basis, whose terms cancel: the
    // rounding is measured against the integral of the terms' absolute values.
    for (int a = 0; a <= 12; ++a) {
        for (int b = 0; b <= 12; ++b) {
            orthogonaux<double> const pa(famille::legendre, 1, a), pb(famille::legendre, 1, b);
            poly const produit = pa * pb;
            double termes = 0.0;
            for (int i = 0; i <= produit.degre(); i += 2) {
                termes += 2 * std::abs(produit[i]) / (i + 1);
            }
            EXPECT_NEAR((pa, pb), a == b ? 2.0 / (2 * a + 1) : 0.0, 8 * std::numeric_limits<double>::epsilon() * termes)
                << a << " " << b;
        }
    }
    auto norme = [](famille f, int n, int param) {
        double const pi = std::numbers::pi;
        switch (f) {
        case famille::legendre: return 2.0 / (2 * n + 1);
        case famille::tchebychev: return n == 0 ? pi : pi / 2;
        case famille::tchebychev_2: return pi / 2;
        case famille::gegenbauer:
            return pi * std::exp2(1 - 2 * param) * std::tgamma(n + 2 * param) / (std::tgamma(n + 1) * (n + param) * std::pow(std::tgamma(param), 2));
        case famille::hermite: return std::sqrt(pi) * std::exp2(n) * std::tgamma(n + 1);
        default: return std::tgamma(n + param + 1) / std::tgamma(n + 1);
        }
    };
    struct cas { famille f; int param; };
    for (cas k : {cas{famille::legendre, 0}, cas{famille::tchebychev, 0}, cas{famille::tchebychev_2, 0}, cas{famille::gegenbauer, 1},
                  cas{famille::gegenbauer, 4}, cas{famille::hermite, 0}, cas{famille::laguerre, 0}, cas{famille::laguerre, 3}}) {
        orthogonaux<double> const rule(k.f, 10, 0, k.param);
        for (int a = 0; a < 10; ++a) {
            for (int b = 0; b < 10; ++b) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(k.f) << " " << k.param << ": " << a << ", " << b);
                poly const pa = rule.membre(a), pb = rule.membre(b);
                double const h = norme(k.f, a, k.param);
                double const scale = std::sqrt(h * norme(k.f, b, k.param));
                EXPECT_NEAR(rule.quadrature([&](double x) { return pa(x) * pb(x); }), a == b ? h : 0.0, 1e-12 * scale);
            }
        }
    }
}

// The weights sum to the weight's mass, for many point counts and parameters.
TEST(Familles, WeightsSumToTheMass) {
    double const pi = std::numbers::pi;
    for (int np : {1, 2, 5, 17, 60, 150}) {
        SCOPED_TRACE(np);
        auto masse = [](orthogonaux<double> const& o) { return o.quadrature([](double) { return 1.0; }); };
        EXPECT_NEAR(masse(orthogonaux<double>(famille::legendre, np, 0)), 2.0, 1e-14);
        EXPECT_NEAR(masse(orthogonaux<double>(famille::tchebychev, np, 0)), pi, 1e-14);
        EXPECT_NEAR(masse(orthogonaux<double>(famille::tchebychev_2, np, 0)), pi / 2, 1e-14);
        EXPECT_NEAR(masse(orthogonaux<double>(famille::gegenbauer, np, 0, 2)), 3 * pi / 8, 1e-14);
        // Beyond a thousand the mass comes from log-gamma: √π·Γ(λ + 1/2)/Γ(λ + 1) ≈ √(π/λ).
        EXPECT_NEAR(masse(orthogonaux<double>(famille::gegenbauer, np, 0, 5000)) / std::sqrt(pi / 5000),
                    1 - 1.0 / 40000, 1e-8);
        EXPECT_NEAR(masse(orthogonaux<double>(famille::hermite, np, 0)), std::sqrt(pi), 1e-14);
        EXPECT_NEAR(masse(orthogonaux<double>(famille::laguerre, np, 0, 6)), 720.0, 720 * 1e-14);
    }
}

TEST(Familles, QuadratureTakesAnyCallable) {
    orthogonaux<double> const o(famille::legendre, 12, 0);
    // ∫ e^(ix) over [−1, 1] = 2 sin 1.
    complexe<double> const z = o.quadrature([](double x) { return complexe<double>(std::cos(x), std::sin(x)); });
    EXPECT_NEAR(z.reel(), 2 * std::sin(1.0), 1e-15);
    EXPECT_NEAR(z.img(), 0.0, 1e-16);
    // Σ w_i·f(x_i) in ascending i from 0.0, spelled out.
    double expected = 0.0;
    for (std::size_t i = 0; i < o.noeuds().size(); ++i) {
        expected = expected + o.poids()[i] * std::exp(o.noeuds()[i]);
    }
    EXPECT_EQ(bits(o.quadrature([](double x) { return std::exp(x); })), bits(expected));
    int calls = 0;
    o.quadrature([&calls](double) { return ++calls; });
    EXPECT_EQ(calls, 12);
}

// Fractions hold the member only; complex ints and complex doubles have no family.
template <class T>
concept has_rule = requires(orthogonaux<T> const& o) {
    o.noeuds();
    o.poids();
    o.quadrature([](double x) { return x; });
};
static_assert(has_rule<double>);
static_assert(!has_rule<fraction>);
static_assert(std::constructible_from<orthogonaux<fraction>, famille, int, int, int>);
static_assert(!std::constructible_from<orthogonaux<complexe<int>>, famille, int, int, int>);
static_assert(!std::constructible_from<orthogonaux<complexe<double>>, famille, int, int, int>);

TEST(Familles, FractionsCheckThePointsAndComputeNoRule) {
    orthogonaux_fields<fraction> const o(famille::hermite, 4, 3);
    EXPECT_EQ(text(o), "((0/1,0/1))x^0 + ((-12/1,0/1))x^1 + ((0/1,0/1))x^2 + ((8/1,0/1))x^3");
    EXPECT_EQ(o.points_count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(text(o.point(i)), "(0/1,0/1)");
    }
    EXPECT_EQ(fatal_message([] { orthogonaux<fraction>(famille::hermite, 0, 3); }), ">>> il faut au moins un point");
}

TEST(Familles, MisuseIsFatal) {
    EXPECT_FATAL_EXIT(orthogonaux<double>(famille::legendre, 0, 2), ">>> il faut au moins un point");
    EXPECT_FATAL_EXIT(orthogonaux<double>(famille::hermite, 3, -1), ">>> un degré ne peut être inférieur à 0 pour une famille");
    EXPECT_FATAL_EXIT(orthogonaux<double>(famille::gegenbauer, 3, 2, 0), ">>> paramètre hors du domaine de la famille");
    EXPECT_FATAL_EXIT(orthogonaux<double>(3, 2, 1).membre(1), ">>> ce cadre n'appartient à aucune famille");
    struct cas {
        famille f;
        int np, n, param;
        std::string message;
    };
    std::string const points = ">>> il faut au moins un point";
    std::string const degre = ">>> un degré ne peut être inférieur à 0 pour une famille";
    std::string const parametre = ">>> paramètre hors du domaine de la famille";
    std::vector<cas> const cases{
        {famille::laguerre, -1, -1, -1, points},  // the point count first
        {famille::laguerre, 1, -1, -1, degre},   // then the degree
        {famille::laguerre, 1, 0, -1, parametre},
        {famille::gegenbauer, 2, 3, 0, parametre},
        {famille::gegenbauer, 2, 3, -4, parametre},
        {famille::legendre, 2, 3, 1, parametre},  // a parameter that nothing reads
        {famille::tchebychev, 2, 3, -1, parametre},
        {famille::tchebychev_2, 2, 3, 2, parametre},
        {famille::hermite, 2, 3, 1, parametre},
        {famille::gegenbauer, 2, 3, 1, ""},
        {famille::laguerre, 2, 0, 0, ""},
    };
    for (cas const& k : cases) {
        EXPECT_EQ(fatal_message([&] { orthogonaux<double>(k.f, k.np, k.n, k.param); }), k.message)
            << static_cast<int>(k.f) << " " << k.np << " " << k.n << " " << k.param;
        EXPECT_EQ(fatal_message([&] { orthogonaux<fraction>(k.f, k.np, k.n, k.param); }), k.message);
    }
    orthogonaux<double> const o(famille::legendre, 2, 2);
    EXPECT_EQ(fatal_message([&] { o.membre(-1); }), degre);
    EXPECT_EQ(fatal_message([&] { orthogonaux<fraction>(famille::hermite, 1, 40); }), numerique::message_depassement);
}

// Counts and degrees of any integral type, for the frames, the families and their members: the
// same object as from ints (and no -Wconversion warning, which this file's -Werror build would
// turn into an error); beyond the int range the overflow message, where the frames truncated
// (2^32 + 3 gave degree 3); a degree of INT_MAX, above the largest a polynomial has, refused
// before the 16 GiB its coefficients would take. The mpq_class form: tests/numbers/gmp_test.cpp.
TEST(Familles, CountsOfAnyIntegralTypeAndBeyondTheIntRange) {
    std::size_t const trois = 3;
    std::int64_t const quatre = 4;
    unsigned char const deux = 2;
    EXPECT_EQ(orthogonaux<fraction>(famille::jacobi, trois, quatre, rationnel(1, 2), rationnel(-1, 3)),
              orthogonaux<fraction>(famille::jacobi, 3, 4, rationnel(1, 2), rationnel(-1, 3)));
    orthogonaux<fraction> const exacte(famille::laguerre, deux, 1, rationnel(2, 3));
    EXPECT_EQ(exacte.membre(quatre), exacte.membre(4));
    orthogonaux<double> const cadre(trois, quatre, std::int8_t{-2});
    EXPECT_EQ(cadre.degre(), 4);
    EXPECT_EQ(cadre.noeuds().size(), 3U);
    EXPECT_EQ(orthogonaux_fields<double>(cadre).parameter(), -2);
    EXPECT_EQ(orthogonaux<fraction>(trois, quatre, deux).degre(), 4);

    std::string const depassement = ">>> dépassement de capacité des entiers";
    long const grand = (1L << 32) + 3;
    int const maximal = std::numeric_limits<int>::max();
    std::vector<std::pair<std::string, std::function<void()>>> const refus{
        {"double frame, count", [&] { orthogonaux<double>(grand, 2, 0); }},
        {"double frame, degree", [&] { orthogonaux<double>(2, grand, 0); }},
        {"double frame, parameter", [&] { orthogonaux<double>(2, 2, grand); }},
        {"fraction frame, degree", [&] { orthogonaux<fraction>(2, grand, 0); }},
        {"double frame, degree INT_MAX", [&] { orthogonaux<double>(1, maximal, 0); }},
        {"double family, degree INT_MAX", [&] { orthogonaux<double>(famille::legendre, 2, maximal); }},
        {"double member, degree INT_MAX", [&] { orthogonaux<double>(famille::legendre, 2, 2).membre(maximal); }},
        {"fraction family, degree INT_MAX", [&] { orthogonaux<fraction>(famille::legendre, 1, maximal); }},
        {"fraction member, degree INT_MAX", [&] { exacte.membre(maximal); }},
    };
    for (auto const& [quoi, appel] : refus) {
        EXPECT_EQ(fatal_message(appel), depassement) << quoi;
    }
    // The point count is still checked first, and a negative degree keeps its own message.
    EXPECT_EQ(fatal_message([&] { orthogonaux<double>(famille::legendre, 0, grand); }), ">>> il faut au moins un point");
    EXPECT_EQ(fatal_message([&] { exacte.membre(-1L); }), ">>> un degré ne peut être inférieur à 0 pour une famille");
}

TEST(Familles, CopiesAreDeepAndAMovedFromFamilyIsReset) {
    orthogonaux_fields<double> source(famille::laguerre, 5, 3, 2);
    orthogonaux<double> const copy(source);
    EXPECT_EQ(copy.famille_de(), famille::laguerre);
    EXPECT_EQ(copy, source);
    EXPECT_NE(copy.noeuds().data(), source.noeuds().data());
    EXPECT_TRUE(std::equal(copy.noeuds().begin(), copy.noeuds().end(), source.noeuds().begin()));
    orthogonaux<double> const moved(std::move(source));
    EXPECT_EQ(moved.membre(3), copy);
    // As the header says: no point, no coefficient, a zero parameter, no family.
    EXPECT_EQ(source.points_count(), 0);
    EXPECT_FALSE(source.has_points());
    EXPECT_TRUE(source.noeuds().empty());
    EXPECT_FALSE(fields<double>(source).has_array());
    EXPECT_EQ(source.parameter(), 0);
    EXPECT_FALSE(source.famille_de().has_value());
    orthogonaux<double> target(3, 1, 4);
    target = copy;
    EXPECT_EQ(orthogonaux_fields<double>(target).parameter(), 2);
    EXPECT_EQ(target.famille_de(), famille::laguerre);
    orthogonaux<double> other(famille::hermite, 2, 1);
    other = std::move(target);
    EXPECT_EQ(other.famille_de(), famille::laguerre);
    EXPECT_EQ(other.noeuds().size(), 5U);
    orthogonaux_fields<double> const emptied(target);
    EXPECT_EQ(emptied.parameter(), 0);
    EXPECT_EQ(emptied.points_count(), 0);
    EXPECT_FALSE(emptied.has_points());
    EXPECT_FALSE(target.famille_de().has_value());
}


// Real parameters and the two newer families. The reference tables come from
// /usr/bin/python3 tests/data/familles_reelles.py (exact fractions) and
// /usr/bin/python3 tests/data/gauss_rules.py (mpmath, 60 digits).

// Counts and degrees of any integral type, real parameters for doubles, fractions for the exact
// form; a floating-point count or degree, a double for the exact form or bool do not compile.
template <class V>
concept member_of_any_degree = requires(orthogonaux<double> const o, V v) { o.membre(v); };
static_assert(std::is_constructible_v<orthogonaux<double>, famille, long, unsigned, double, double> &&
              std::is_constructible_v<orthogonaux<double>, famille, std::size_t, short, int, double> &&
              std::is_constructible_v<orthogonaux<double>, famille, int, int, float> &&
              !std::is_constructible_v<orthogonaux<double>, famille, bool, int> &&
              !std::is_constructible_v<orthogonaux<double>, famille, int, int, rationnel>);
static_assert(std::is_constructible_v<orthogonaux<fraction>, famille, int, int, rationnel, rationnel> &&
              std::is_constructible_v<orthogonaux<fraction>, famille, long long, int, int, int> &&
              !std::is_constructible_v<orthogonaux<fraction>, famille, int, int, double> &&
              !std::is_constructible_v<orthogonaux<fraction>, famille, int, int, int, double>);
static_assert(member_of_any_degree<long> && member_of_any_degree<std::size_t> && member_of_any_degree<short> &&
              !member_of_any_degree<float> && !member_of_any_degree<bool>);

TEST(Reels, AnIntParameterIsTheSameDoubleParameter) {
    // orthogonaux(f, 3, 2, 1) reads 1 as an int in both forms, and means λ = 1.0.
    EXPECT_EQ(orthogonaux<double>(famille::gegenbauer, 3, 2, 1), orthogonaux<double>(famille::gegenbauer, 3, 2, 1.0));
    EXPECT_EQ(text(orthogonaux<fraction>(famille::gegenbauer, 3, 2, 1)),
              text(orthogonaux<fraction>(famille::gegenbauer, 3, 2, rationnel(1))));
    for (int n = 0; n <= 30; ++n) {
        for (double p : {0.0, 1.0, 3.0, 6.0}) {
            SCOPED_TRACE(testing::Message() << n << " " << p);
            EXPECT_EQ(numerique_test::coefficient_bits(orthogonaux<double>(famille::laguerre, 1, n, p)),
                      numerique_test::coefficient_bits(orthogonaux<double>(famille::laguerre, 1, n, static_cast<int>(p))));
            if (p >= 1.0) {
                auto const g = orthogonaux<double>(famille::gegenbauer, 5, n, p);
                auto const i = orthogonaux<double>(famille::gegenbauer, 5, n, static_cast<int>(p));
                EXPECT_EQ(numerique_test::coefficient_bits(g), numerique_test::coefficient_bits(i));
                EXPECT_TRUE(std::equal(g.noeuds().begin(), g.noeuds().end(), i.noeuds().begin()));
                EXPECT_TRUE(std::equal(g.poids().begin(), g.poids().end(), i.poids().begin()));
            }
        }
    }
    // Any integral count: an unsigned degree, a size_t point count and member index.
    orthogonaux<double> const o(famille::jacobi, std::size_t{4}, 3U, 0.5, -0.25);
    EXPECT_EQ(o.membre(std::uint64_t{3}), o);
    EXPECT_EQ(o.noeuds().size(), 4U);
}

TEST(Reels, MembersAreTheExactValuesRounded) {
    int nearest = 0, total = 0;
    std::unique_ptr<orthogonaux<double>> member;
    std::string current;
    for (auto const& row : table("familles_reelles.txt")) {
        famille const f = famille_named(row[0]);
        auto const [alpha, beta] = parameters(row[1]);
        int const n = std::stoi(row[2]), j = std::stoi(row[3]);
        double const near = hex(row[4]), lo = hex(row[5]), hi = hex(row[6]), largest = hex(row[7]);
        SCOPED_TRACE(testing::Message() << row[0] << " " << row[1] << " n " << n << " x^" << j);
        if (std::string const key = row[0] + " " + row[1] + " " + row[2]; key != current) {
            member = std::make_unique<orthogonaux<double>>(f, 1, n, alpha, beta);
            current = key;
        }
        double const c = (*member)[j];
        if (f == famille::jacobi) {
            // Within 2 ulps of the largest term of the sum that forms it.
            EXPECT_LE(std::abs(c - near), 2 * std::ldexp(1.0, std::ilogb(largest) - 52)) << c << " for " << near;
        } else if (f == famille::hermite_e) {
            EXPECT_EQ(bits(c), bits(near));  // integers, rounded to nearest
        } else {
            EXPECT_TRUE(c == lo || c == hi) << c << " for " << near;  // within 1 ulp
        }
        // In fact the nearest double: Jacobi's dyadic parameters (0.1 is one, as every double of
        // moderate size) take the exact route up to degree 100. α = 1e−30 is p/2^k only with
        // k > 62 and takes the 128-bit sum, whose cancellation from degree 50 on exceeds 2^90.
        if (f != famille::jacobi || alpha != 1e-30 || n <= 30) {
            EXPECT_EQ(bits(c), bits(near)) << c << " for " << near;
            ++nearest;
        }
        ++total;
    }
    EXPECT_GT(total, 6500);
    EXPECT_GT(nearest, 6400);
}

// Closed forms and identities of the new members.
TEST(Reels, JacobiAndHermiteEIdentities) {
    for (int n = 0; n <= 40; ++n) {
        SCOPED_TRACE(n);
        // He_n(x) = 2^(−n/2)·H_n(x/√2): coefficient j is H_n's divided by 2^((n + j)/2), exactly.
        orthogonaux<double> const he(famille::hermite_e, 1, n), h(famille::hermite, 1, n);
        EXPECT_EQ(he[n], 1.0);
        for (int j = n % 2; j <= n; j += 2) {
            EXPECT_EQ(bits(he[j]), bits(std::ldexp(h[j], -(n + j) / 2))) << "x^" << j;
        }
        // P_n^(0,0) = P_n and P_n^(α,α) ∝ C_n^(α+1/2), to the bit where both round one exact value.
        EXPECT_EQ(numerique_test::coefficient_bits(orthogonaux<double>(famille::jacobi, 1, n, 0, 0)),
                  numerique_test::coefficient_bits(orthogonaux<double>(famille::legendre, 1, n)));
        orthogonaux<double> const j(famille::jacobi, 1, n, 1.5, 1.5);
        orthogonaux<double> const interval(famille::jacobi, 1, n, 0.5, -0.25);
        EXPECT_EQ(interval.debut(), -1.0);
        EXPECT_EQ(interval.fin(), 1.0);
        for (int k = 1 - n % 2; k <= n; k += 2) {
            EXPECT_EQ(bits(j[k]), bits(0.0)) << "the other parity is +0";
        }
    }
    // He_{k+1} = x·He_k − k·He_{k−1}, exactly (integers below 2^53).
    poly const x = poly::depuis({0.0, 1.0});
    for (int k = 1; k < 20; ++k) {
        auto he = [](int m) { return orthogonaux<double>(famille::hermite_e, 1, m).sur(0.0, 0.0); };
        EXPECT_EQ(he(k + 1), x * he(k) - static_cast<double>(k) * he(k - 1).convert(k + 1)) << k;
    }
    EXPECT_EQ(orthogonaux<double>(famille::hermite_e, 1, 4), poly::depuis({3.0, 0.0, -6.0, 0.0, 1.0}));
    EXPECT_EQ(orthogonaux<double>(famille::hermite_e, 1, 2).fin(), 0.0);
}

std::vector<rationnel> exact_coefficients(orthogonaux<fraction> const& o) {
    std::vector<rationnel> c;
    for (int i = 0; i <= numerique_test::degree(o); ++i) {
        EXPECT_EQ(o[i].img(), rationnel());
        c.push_back(o[i].reel());
    }
    return c;
}

TEST(Reels, ExactJacobiMembers) {
    rationnel const a(1, 2), b(-1, 4);
    auto member = [](int n, rationnel p, rationnel q) { return exact_coefficients(orthogonaux<fraction>(famille::jacobi, 1, n, p, q)); };
    // Every value here is dyadic (α, β are) with few bits, so the double sum is exact.
    auto value_at_one = [](std::vector<rationnel> const& c) {
        double s = 0;
        for (rationnel const& x : c) {
            s += static_cast<double>(x);
        }
        return s;
    };
    rationnel binomial(1);  // C(n + α, n) = (α + 1)_n / n!
    // With α = 1/2 and β = −1/4 the denominators reach 2^31 at degree 8, where the member is refused.
    EXPECT_EQ(fatal_message([&] { member(8, a, b); }), numerique::message_depassement);
    for (int n = 0; n <= 7; ++n) {
        SCOPED_TRACE(n);
        auto const p = member(n, a, b);
        EXPECT_EQ(value_at_one(p), static_cast<double>(binomial));
        binomial = (binomial * rationnel(2 * n + 3, 2 * (n + 1))).reduit();
        // Every coefficient is in lowest terms with a positive denominator, and the double member
        // is its correctly rounded value.
        orthogonaux<double> const d(famille::jacobi, 1, n, 0.5, -0.25);
        for (int j = 0; j <= n; ++j) {
            EXPECT_EQ(text(p[j]), text(p[j].reduit()));
            EXPECT_EQ(bits(d[j]), bits(static_cast<double>(p[j]))) << "x^" << j;
        }
        // P_n^(α,β)(−x) = (−1)^n·P_n^(β,α)(x).
        auto const q = member(n, b, a);
        for (int j = 0; j <= n; ++j) {
            EXPECT_EQ(p[j], (n + j) % 2 == 0 ? q[j] : -q[j]) << "x^" << j;
        }
        // P_n^(−1/2,−1/2) = ((1/2)_n/n!)·T_n.
        rationnel const half(-1, 2);
        auto const t = exact_coefficients(orthogonaux<fraction>(famille::tchebychev, 1, n));
        auto const c = member(n, half, half);
        rationnel ratio(1);
        for (int i = 0; i < n; ++i) {
            ratio = (ratio * rationnel(2 * i + 1, 2 * (i + 1))).reduit();
        }
        for (int j = 0; j <= n; ++j) {
            EXPECT_EQ(c[j], (ratio * t[j]).reduit()) << "x^" << j;
        }
    }
    // The three-term recurrence, exactly: 2(k+1)(k+α+β+1)(2k+α+β)·P_{k+1} =
    // (2k+α+β+1)·((2k+α+β+2)(2k+α+β)·x + α² − β²)·P_k − 2(k+α)(k+β)(2k+α+β+2)·P_{k−1}. Every value
    // is dyadic with fewer than 53 bits at these degrees, so the double arithmetic is exact.
    for (int k = 1; k < 7; ++k) {
        SCOPED_TRACE(k);
        double const x = 0.5, y = -0.25, s = 2 * k + x + y;
        auto value = [&](int n) {
            std::vector<double> c;
            for (rationnel const& r : member(n, a, b)) {
                c.push_back(static_cast<double>(r));
            }
            c.resize(static_cast<std::size_t>(k) + 2, 0.0);
            return c;
        };
        auto const next = value(k + 1), now = value(k), before = value(k - 1);
        for (std::size_t j = 0; j < next.size(); ++j) {
            double const shifted = j == 0 ? 0.0 : now[j - 1];
            double const right = (s + 1) * ((s + 2) * s * shifted + (x * x - y * y) * now[j]) -
                                 2 * (k + x) * (k + y) * (s + 2) * before[j];
            EXPECT_EQ(2 * (k + 1) * (k + x + y + 1) * s * next[j], right) << "x^" << j;
        }
    }
    // Rational λ and α, checked against the double members with the same dyadic values.
    for (int n = 0; n <= 6; ++n) {  // λ = −3/8 leaves the int range at degree 10
        auto const g = exact_coefficients(orthogonaux<fraction>(famille::gegenbauer, 1, n, rationnel(-3, 8)));
        auto const l = exact_coefficients(orthogonaux<fraction>(famille::laguerre, 1, n, rationnel(1, 2)));
        orthogonaux<double> const gd(famille::gegenbauer, 1, n, -0.375), ld(famille::laguerre, 1, n, 0.5);
        for (int j = 0; j <= n; ++j) {
            EXPECT_EQ(bits(gd[j]), bits(static_cast<double>(g[j]))) << n << " x^" << j;
            EXPECT_EQ(bits(ld[j]), bits(static_cast<double>(l[j]))) << n << " x^" << j;
        }
    }
    // He_n in integers while they fit; beyond, the overflow message, as for every family.
    EXPECT_EQ(text(orthogonaux<fraction>(famille::hermite_e, 1, 4)),
              "((3/1,0/1))x^0 + ((0/1,0/1))x^1 + ((-6/1,0/1))x^2 + ((0/1,0/1))x^3 + ((1/1,0/1))x^4");
    EXPECT_EQ(fatal_message([] { orthogonaux<fraction>(famille::hermite_e, 1, 30); }), numerique::message_depassement);
    EXPECT_EQ(fatal_message([] { orthogonaux<fraction>(famille::jacobi, 1, 40, rationnel(1, 3), rationnel(2, 7)); }),
              numerique::message_depassement);
    EXPECT_EQ(fatal_message([] { orthogonaux<fraction>(famille::jacobi, 1, 3, rationnel(1, 3), rationnel(2, 7)); }), "");
    // A degree far out of reach is refused at once, before wide integers of n² bits are built.
    EXPECT_EQ(fatal_message([] { orthogonaux<fraction>(famille::jacobi, 1, 1000000, 1, 2); }), numerique::message_depassement);
}

// "p/q" or "p" as a fraction.
rationnel fraction_named(std::string const& s) {
    auto const slash = s.find('/');
    return slash == std::string::npos ? rationnel(std::stoi(s)) : rationnel(std::stoi(s.substr(0, slash)), std::stoi(s.substr(slash + 1)));
}

// Rational parameters: every member of the table is built exactly (reduced numerators and
// denominators) when all its coefficients fit in an int, and refused with the overflow message
// exactly when one does not.
TEST(Reels, FractionMembersAreExactWhileTheyFit) {
    struct member {
        famille f;
        rationnel a, b;
        int n;
        std::map<int, std::pair<std::string, std::string>> c;
    };
    std::vector<member> members;
    for (auto const& row : table("familles_fractions.txt")) {
        auto const comma = row[1].find(',');
        member m{famille_named(row[0]), fraction_named(row[1].substr(0, comma)), fraction_named(row[1].substr(comma + 1)),
                 std::stoi(row[2]), {}};
        if (members.empty() || members.back().f != m.f || members.back().a != m.a || members.back().b != m.b ||
            members.back().n != m.n) {
            members.push_back(m);
        }
        members.back().c[std::stoi(row[3])] = {row[4], row[5]};
    }
    auto in_int = [](std::string const& s) {
        return s.size() < 10 || (s.size() == 10 && s <= "2147483647") || (s[0] == '-' && (s.size() < 11 || (s.size() == 11 && s <= "-2147483648")));
    };
    int built = 0, refused = 0;
    for (member const& m : members) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(m.f) << " " << m.a << " " << m.b << " n " << m.n);
        bool const fits = std::all_of(m.c.begin(), m.c.end(), [&](auto const& c) { return in_int(c.second.first) && in_int(c.second.second); });
        std::string const message = fatal_message([&] {
            orthogonaux<fraction> const o(m.f, 1, m.n, m.a, m.b);
            for (int j = 0; j <= m.n; ++j) {
                auto const c = m.c.find(j);
                std::string const expected = c == m.c.end() ? "(0/1,0/1)" : "(" + c->second.first + "/" + c->second.second + ",0/1)";
                EXPECT_EQ(text(o[j]), expected) << "x^" << j;
            }
        });
        EXPECT_EQ(message, fits ? "" : numerique::message_depassement);
        (fits ? built : refused) += 1;
    }
    EXPECT_GT(built, 60);
    EXPECT_GT(refused, 100);
}

// Symmetric rules with real parameters are symmetric to the bit, every rule ascends strictly
// inside its support.
TEST(Reels, RulesAreSymmetricAndInside) {
    struct cas {
        famille f;
        double alpha, beta;
    };
    // A tiny λ once made the recurrence 0/0.
    for (cas k : {cas{famille::jacobi, 1.5, 1.5}, cas{famille::jacobi, -0.75, -0.75}, cas{famille::gegenbauer, 0.25, 0},
                  cas{famille::gegenbauer, 1e-300, 0}, cas{famille::jacobi, -0.999999, 1e-300},
                  cas{famille::gegenbauer, -0.375, 0}, cas{famille::hermite_e, 0, 0}, cas{famille::jacobi, 0.5, -0.25},
                  cas{famille::laguerre, -0.75, 0}}) {
        bool const symmetric = k.f != famille::laguerre && k.alpha == k.beta;
        for (int np : {1, 2, 3, 10, 33, 200}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(k.f) << " " << k.alpha << " np " << np);
            orthogonaux<double> const o(k.f, np, 0, k.alpha, k.beta);
            auto const x = o.noeuds();
            auto const w = o.poids();
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (symmetric) {
                    EXPECT_EQ(bits(x[x.size() - 1 - i]), bits(0.0 - x[i])) << i;
                    EXPECT_EQ(bits(w[w.size() - 1 - i]), bits(w[i])) << i;
                }
                // Laguerre's last weights underflow to 0 from about 195 points (e^(−x) at x ≈ 4np).
                EXPECT_TRUE(w[i] > 0.0 || (k.f == famille::laguerre && w[i] == 0.0 && i > x.size() / 2));
                if (i > 0) {
                    EXPECT_LT(x[i - 1], x[i]);
                }
            }
            if (numerique::detail::sur_segment(k.f)) {
                EXPECT_GT(x.front(), -1.0);
                EXPECT_LT(x.back(), 1.0);
            }
            if (k.f == famille::laguerre) {
                EXPECT_GT(x.front(), 0.0);
            }
        }
    }
}

// The moments m_k = ∫ x^k·weight from their recurrences in long double: Jacobi
// (k + α + β + 2)·m_{k+1} = k·m_{k−1} + (β − α)·m_k (the integral of the derivative of
// x^k (1 − x)^(α+1) (1 + x)^(β+1)); He m_{k+2} = (k + 1)·m_k; Laguerre m_k = (α + k)·m_{k−1}. The
// rule integrates x^k exactly for k ≤ 2np − 1: within a few ulps of the sum of |terms|.
TEST(Reels, RulesIntegratePolynomialsExactly) {
    struct cas {
        famille f;
        double alpha, beta;
    };
    for (cas k : {cas{famille::jacobi, 0.5, -0.25}, cas{famille::jacobi, 2, 3}, cas{famille::jacobi, -0.75, 0.3},
                  cas{famille::jacobi, 1.5, 1.5}, cas{famille::gegenbauer, 0.25, 0}, cas{famille::gegenbauer, -0.375, 0},
                  cas{famille::hermite_e, 0, 0}, cas{famille::laguerre, 0.5, 0}, cas{famille::laguerre, -0.75, 0}}) {
        for (int np : {1, 2, 3, 5, 8, 13, 20}) {
            orthogonaux<double> const o(k.f, np, 0, k.alpha, k.beta);
            long double const a = k.f == famille::gegenbauer ? k.alpha - 0.5L : k.alpha;
            long double const b = k.f == famille::gegenbauer ? a : k.beta;
            std::vector<long double> m{static_cast<long double>(o.masse())};
            for (int j = 0; j < 2 * np; ++j) {
                switch (k.f) {
                case famille::hermite_e:
                    m.push_back(j == 0 ? 0.0L : j * m[static_cast<std::size_t>(j) - 1]);
                    break;
                case famille::laguerre:
                    m.push_back((a + j + 1) * m.back());
                    break;
                default:
                    m.push_back(((j == 0 ? 0.0L : j * m[static_cast<std::size_t>(j) - 1]) + (b - a) * m.back()) / (j + a + b + 2));
                }
            }
            for (int j = 0; j <= 2 * np - 1; ++j) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(k.f) << " " << k.alpha << " np " << np << " k " << j);
                double const rule = o.quadrature([j](double x) { return std::pow(x, j); });
                double const scale = o.quadrature([j](double x) { return std::abs(std::pow(x, j)); });
                EXPECT_NEAR(rule, static_cast<double>(m[static_cast<std::size_t>(j)]),
                            (4 + j / 2) * std::numeric_limits<double>::epsilon() * scale);
            }
        }
    }
}

// h_n = ∫ P_n²·weight: Jacobi 2^(α+β+1)/(2n+α+β+1)·Γ(n+α+1)Γ(n+β+1)/(Γ(n+α+β+1)·n!) (the mass at
// n = 0), He √(2π)·n!, Gegenbauer π·2^(1−2λ)Γ(n+2λ)/(n!(n+λ)Γ(λ)²), Laguerre Γ(n+α+1)/n!.
TEST(Reels, MembersAreOrthogonalUnderTheRule) {
    struct cas {
        famille f;
        double alpha, beta;
    };
    auto norme = [](cas k, int n, double masse) {
        long double const a = k.alpha, b = k.beta, m = n;
        switch (k.f) {
        case famille::jacobi:
            return n == 0 ? static_cast<long double>(masse)
                          : std::exp2(a + b + 1) / (2 * m + a + b + 1) * std::tgamma(m + a + 1) * std::tgamma(m + b + 1) /
                                (std::tgamma(m + a + b + 1) * std::tgamma(m + 1));
        case famille::hermite_e: return std::sqrt(2 * std::numbers::pi_v<long double>) * std::tgamma(m + 1);
        case famille::gegenbauer:
            return std::numbers::pi_v<long double> * std::exp2(1 - 2 * a) * std::tgamma(m + 2 * a) /
                   (std::tgamma(m + 1) * (m + a) * std::tgamma(a) * std::tgamma(a));
        default: return std::tgamma(m + a + 1) / std::tgamma(m + 1);
        }
    };
    for (cas k : {cas{famille::jacobi, 0.5, -0.25}, cas{famille::jacobi, -0.5, 0.5}, cas{famille::jacobi, 2, 3},
                  cas{famille::hermite_e, 0, 0}, cas{famille::gegenbauer, 0.25, 0}, cas{famille::laguerre, -0.75, 0}}) {
        orthogonaux<double> const rule(k.f, 10, 0, k.alpha, k.beta);
        for (int a = 0; a < 10; ++a) {
            for (int b = 0; b < 10; ++b) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(k.f) << " " << k.alpha << ": " << a << ", " << b);
                poly const pa = rule.membre(a), pb = rule.membre(b);
                double const h = static_cast<double>(norme(k, a, rule.masse()));
                double const scale = std::sqrt(h * static_cast<double>(norme(k, b, rule.masse())));
                EXPECT_NEAR(rule.quadrature([&](double x) { return pa(x) * pb(x); }), a == b ? h : 0.0, 1e-12 * scale);
            }
        }
    }
}

// masse() and poids_en() against mpmath at 40 digits (the values below), within 2 ulps.
TEST(Reels, MassesAndWeightsMatchMpmath) {
    auto within = [](double computed, long double truth, double ulps) {
        return std::abs(static_cast<long double>(computed) - truth) <= ulps * std::ldexp(1.0L, std::ilogb(truth) - 52);
    };
    struct masse_cas {
        famille f;
        double alpha, beta;
        long double masse;
    };
    std::vector<masse_cas> const masses{
        {famille::jacobi, 0.5, -0.25, 2.279739027069754586146797L},
        {famille::jacobi, 2, 3, 1.066666666666666666666667L},
        {famille::jacobi, -0.75, 0.3, 5.359575687357219340830942L},
        {famille::jacobi, -0.5, -0.5, 3.141592653589793238462643L},
        {famille::jacobi, 30.5, 40.25, 0.5731127276958764242192626L},
        // Beyond α + β = 1000, where the log-gamma form lost 6 ulps at 600 and 141 at 10⁴.
        {famille::jacobi, 599.5, 599.5, 0.07234505200164074371398839L},
        {famille::jacobi, 600, 600, 0.07231493960097503845346824L},
        {famille::jacobi, 1e4, 1e4, 0.01772387387347749261214058L},
        {famille::jacobi, 1e6, 1e6, 0.001772453186235668119940667L},
        {famille::jacobi, 900, 150, 6.280804058867176182085414e+127L},
        {famille::jacobi, 150, 900, 6.280804058867176182085414e+127L},
        {famille::jacobi, 1000, -0.5, 8.490295228489958873622435e+299L},
        {famille::jacobi, -0.5, 1000, 8.490295228489958873622435e+299L},
        {famille::jacobi, 2000.5, 1999.25, 0.03963482054250892323218298L},
        {famille::gegenbauer, 0.25, 0, 2.396280469471184414879845L},
        {famille::gegenbauer, -0.375, 0, 9.308740569746155002420145L},
        {famille::gegenbauer, 1.5, 0, 1.333333333333333333333333L},
        {famille::gegenbauer, 2500.5, 0, 0.03544376076410867218258999L},
        {famille::laguerre, 0.5, 0, 0.8862269254527580136490837L},
        {famille::laguerre, -0.75, 0, 3.625609908221908311930685L},
        {famille::laguerre, 10.3, 0, 7379236.09734247749729607L},
        {famille::hermite_e, 0, 0, 2.506628274631000502415765L},
    };
    for (masse_cas const& k : masses) {
        orthogonaux<double> const o(k.f, 3, 1, k.alpha, k.beta);
        EXPECT_TRUE(within(o.masse(), k.masse, 2)) << static_cast<int>(k.f) << " " << k.alpha << ": " << o.masse();
        double const sum = o.quadrature([](double) { return 1.0; });
        EXPECT_NEAR(sum, o.masse(), 1e-14 * o.masse());
    }
    EXPECT_EQ(orthogonaux<double>(famille::legendre, 2, 1).masse(), 2.0);
    EXPECT_EQ(orthogonaux<double>(famille::tchebychev, 2, 1).masse(), std::numbers::pi);
    EXPECT_TRUE(within(orthogonaux<double>(famille::hermite, 2, 1).masse(), 1.772453850905516027298167L, 0.5));
    struct poids_cas {
        famille f;
        double alpha, beta, x;
        long double w;
    };
    std::vector<poids_cas> const weights{
        {famille::jacobi, 0.5, -0.25, 0.3, 0.783543625789222065995391L},
        {famille::jacobi, 0.5, -0.25, -0.999999, 44.72134836933301054229966L},
        {famille::jacobi, -0.75, 0.3, 0.9999999999, 38932202.33108473220327149L},
        {famille::jacobi, 2, 3, -0.5, 0.28125L},
        {famille::gegenbauer, 0.25, 0, 0.7, 1.183334307804861085012737L},
        {famille::gegenbauer, -0.375, 0, 1e-08, 1.0000000000000000875L},
        {famille::laguerre, 0.5, 0, 3.7, 0.04755665270158758514834871L},
        {famille::laguerre, -0.75, 0, 1e-300, 9.999999999999999812056811e+224L},
        {famille::laguerre, 2.5, 0, 700.0, 1.278226354973935042221906e-297L},
        {famille::hermite_e, 0, 0, 7.5, 6.101936677605324371143444e-13L},
        {famille::hermite, 0, 0, -20.25, 8.168061791740297825712206e-179L},
        {famille::jacobi, 0.5, -0.25, 1e-20, 0.9999999999999999999925L},
    };
    for (poids_cas const& k : weights) {
        orthogonaux<double> const o(k.f, 1, 0, k.alpha, k.beta);
        EXPECT_TRUE(within(o.poids_en(k.x), k.w, 2)) << static_cast<int>(k.f) << " " << k.alpha << " at " << k.x;
    }
    double const inf = std::numeric_limits<double>::infinity();
    orthogonaux<double> const j(famille::jacobi, 1, 0, -0.5, 0.5);
    EXPECT_EQ(j.poids_en(1.0), inf);
    EXPECT_EQ(j.poids_en(-1.0), 0.0);
    EXPECT_EQ(j.poids_en(1.5), 0.0);
    EXPECT_EQ(j.poids_en(-inf), 0.0);
    EXPECT_TRUE(std::isnan(j.poids_en(std::nan(""))));
    EXPECT_EQ(orthogonaux<double>(famille::legendre, 1, 0).poids_en(1.0), 1.0);
    EXPECT_EQ(orthogonaux<double>(famille::legendre, 1, 0).poids_en(-1.0000000000000002), 0.0);
    EXPECT_EQ(orthogonaux<double>(famille::tchebychev, 1, 0).poids_en(-1.0), inf);
    EXPECT_EQ(orthogonaux<double>(famille::tchebychev_2, 1, 0).poids_en(0.0), 1.0);
    EXPECT_EQ(orthogonaux<double>(famille::laguerre, 1, 0, -0.5).poids_en(0.0), inf);
    EXPECT_EQ(orthogonaux<double>(famille::laguerre, 1, 0).poids_en(0.0), 1.0);
    EXPECT_EQ(orthogonaux<double>(famille::laguerre, 1, 0, 2).poids_en(0.0), 0.0);
    EXPECT_EQ(orthogonaux<double>(famille::laguerre, 1, 0, 2).poids_en(-1.0), 0.0);
    EXPECT_EQ(orthogonaux<double>(famille::hermite, 1, 0).poids_en(0.0), 1.0);
    EXPECT_EQ(orthogonaux<double>(famille::hermite_e, 1, 0).poids_en(inf), 0.0);
}

// With exponents in the tens of thousands a factor of the weight leaves the long double range:
// ∞·0 gave NaN where the weight is 0, and a weight that is a double takes one exponential of a
// sum of logarithms (mpmath at 40 digits: 0.1^11150 · 1.9^40000 = 1.39…).
TEST(Reels, WeightsWithHugeExponentsAreNeverNaN) {
    double const inf = std::numeric_limits<double>::infinity();
    orthogonaux<double> const j(famille::jacobi, 1, 0, 1e5, 1e5);
    for (double x : {-1.0, -0.9999, 0.5, 0.999, 1.0}) {
        EXPECT_EQ(j.poids_en(x), 0.0) << x;
    }
    orthogonaux<double> const g(famille::gegenbauer, 1, 0, 1e5);
    EXPECT_EQ(g.poids_en(0.999), 0.0);
    EXPECT_EQ(g.poids_en(0.0), 1.0);
    orthogonaux<double> const k(famille::jacobi, 1, 0, 2e4, -0.5);
    EXPECT_EQ(k.poids_en(-0.999999), inf);
    EXPECT_EQ(k.poids_en(-1.0), inf);
    EXPECT_EQ(k.poids_en(1.0), 0.0);
    double const w = orthogonaux<double>(famille::jacobi, 1, 0, 11150, 40000).poids_en(0.9);
    EXPECT_NEAR(w, 1.393279070063465363018018, 4 * 0x1p-52);
}

// Far out on [0, ∞) the weights tend to 0: Laguerre's x^α·e^(−x) as one exponential gave
// α·ln ∞ − ∞, NaN, for every α ≥ 0; the Hermite kinds were already 0 at both infinities.
TEST(Reels, WeightsAtInfinityAreTheirLimit) {
    double const inf = std::numeric_limits<double>::infinity();
    for (double alpha : {-0.5, 0.0, 0.5, 3.0, 200.0}) {
        orthogonaux<double> const l(famille::laguerre, 2, 0, alpha);
        EXPECT_EQ(bits(l.poids_en(inf)), bits(0.0)) << alpha;
        EXPECT_EQ(bits(l.poids_en(-inf)), bits(0.0)) << alpha;
        EXPECT_EQ(bits(l.poids_en(1e300)), bits(0.0)) << alpha;
    }
    for (famille f : {famille::hermite, famille::hermite_e}) {
        orthogonaux<double> const h(f, 2, 0);
        EXPECT_EQ(bits(h.poids_en(inf)), bits(0.0));
        EXPECT_EQ(bits(h.poids_en(-inf)), bits(0.0));
    }
}

// The rule on [a, b] integrates f·(b − t)^α·(t − a)^β. References from mpmath at 40 digits:
// ∫_1^3 e^t (3 − t)^0.5 (t − 1)^(−0.25) dt and ∫_{−2}^{5} t⁶ (5 − t)² (t + 2)³ dt; the moments of
// the others by hand.
TEST(Reels, RulesOnAnInterval) {
    orthogonaux<double> const j(famille::jacobi, 30, 0, 0.5, -0.25);
    EXPECT_NEAR(j.quadrature([](double t) { return std::exp(t); }, 1.0, 3.0), 13.99499913141415184, 4e-15 * 14);
    orthogonaux<double> const k(famille::jacobi, 6, 0, 2, 3);
    EXPECT_NEAR(k.quadrature([](double t) { return std::pow(t, 6); }, -2.0, 5.0), 1349338.960101010101, 1e-14 * 1349339);
    orthogonaux<double> const l(famille::legendre, 3, 0);
    EXPECT_NEAR(l.quadrature([](double t) { return t * t; }, 0.0, 2.0), 8.0 / 3.0, 9e-16);
    orthogonaux<double> const t(famille::tchebychev, 4, 0);
    // ∫_a^b ((t − a)(b − t))^(−1/2) dt = π whatever the interval: the weights keep their sum.
    EXPECT_NEAR(t.quadrature([](double) { return 1.0; }, 10.0, 1e6), std::numbers::pi, 4e-15);
    orthogonaux<double> const g(famille::gegenbauer, 4, 0, 1.5);
    // ∫_0^4 (t(4 − t))^1 dt = 32/3, exact for a polynomial weight.
    EXPECT_NEAR(g.quadrature([](double) { return 1.0; }, 0.0, 4.0), 32.0 / 3.0, 4e-15 * 11);
    // The nodes are a + (b − a)(1 + x)/2 or b − (b − a)(1 − x)/2, rounded once: near a tiny
    // interval far from zero they keep their distance to the ends, and a symmetric rule on a
    // symmetric interval stays symmetric.
    for (auto [a, b] : {std::pair{1.0, 1.0 + 0x1p-30}, std::pair{-3.0, 3.0}, std::pair{1e-300, 3e-300}, std::pair{-1e10, 7.0}}) {
        orthogonaux<double> const o(famille::gegenbauer, 15, 0, 0.25);
        std::vector<double> nodes;
        o.quadrature([&](double x) { nodes.push_back(x); return 0.0; }, a, b);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            long double const x = o.noeuds()[i];
            long double const half = (static_cast<long double>(b) - a) / 2;
            double const expected = static_cast<double>(x <= 0 ? a + half * (1 + x) : b - half * (1 - x));
            EXPECT_EQ(bits(nodes[i]), bits(expected)) << a << " " << b << " " << i;
            EXPECT_TRUE(nodes[i] > a && nodes[i] < b);
            if (a == -b) {
                EXPECT_EQ(bits(nodes[nodes.size() - 1 - i]), bits(0.0 - nodes[i]));
            }
        }
    }
}

TEST(Reels, MisuseIsFatal) {
    std::string const parametre = numerique::message_parametre_famille;
    std::string const intervalle = numerique::message_intervalle;
    EXPECT_EQ(intervalle, ">>> l'intervalle doit être borné et non vide");
    EXPECT_FATAL_EXIT(orthogonaux<double>(famille::jacobi, 3, 2, -1.0, 0.5), ">>> paramètre hors du domaine de la famille");
    EXPECT_FATAL_EXIT(orthogonaux<double>(famille::legendre, 3, 2).quadrature([](double x) { return x; }, 1.0, 0.0),
                      ">>> l'intervalle doit être borné et non vide");
    double const nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    struct cas {
        famille f;
        double alpha, beta;
        std::string message;
    };
    std::vector<cas> const cases{
        {famille::gegenbauer, -0.5, 0, parametre}, {famille::gegenbauer, 0.0, 0, parametre},
        {famille::gegenbauer, -0.4999, 0, ""},     {famille::gegenbauer, 1.5, 0.5, parametre},
        {famille::gegenbauer, nan, 0, parametre},  {famille::laguerre, -1.0, 0, parametre},
        {famille::laguerre, -0.999, 0, ""},        {famille::laguerre, 0.5, 1, parametre},
        {famille::laguerre, inf, 0, parametre},    {famille::jacobi, -1.0, 0, parametre},
        {famille::jacobi, 0, -1.0, parametre},     {famille::jacobi, nan, 0, parametre},
        {famille::jacobi, 0, nan, parametre},      {famille::jacobi, -0.99, -0.99, ""},
        {famille::jacobi, 3, -0.5, ""},            {famille::hermite_e, 1, 0, parametre},
        {famille::hermite_e, 0, 0.5, parametre},   {famille::legendre, 0, 0.5, parametre},
        {famille::tchebychev, 0.5, 0, parametre},  {famille::hermite, 0, -1, parametre},
        // A rule's parameters up to 10^6: beyond, its nodes and weights were garbage (every
        // weight −inf at Jacobi β = 10^17, nodes out of order at Laguerre α = 10^15).
        {famille::jacobi, 0.5, 1e17, parametre},   {famille::jacobi, 2e6, 0.5, parametre},
        {famille::gegenbauer, 1e300, 0, parametre}, {famille::laguerre, 1e15, 0, parametre},
        {famille::jacobi, std::nextafter(1e6, 2e6), 0, parametre}, {famille::laguerre, 1e6, 0, ""},
        {famille::gegenbauer, 1e6, 0, ""},         {famille::jacobi, 1e6, 1e6, ""},
    };
    for (cas const& k : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(k.f) << " " << k.alpha << " " << k.beta);
        EXPECT_EQ(fatal_message([&] { orthogonaux<double>(k.f, 2, 3, k.alpha, k.beta); }), k.message);
    }
    // Fractions: the same domain, checked on the exact value.
    EXPECT_EQ(fatal_message([] { orthogonaux<fraction>(famille::gegenbauer, 1, 2, rationnel(1, -2)); }), parametre);
    EXPECT_EQ(fatal_message([] { orthogonaux<fraction>(famille::jacobi, 1, 2, rationnel(-5, 5), rationnel()); }), parametre);
    EXPECT_EQ(fatal_message([] { orthogonaux<fraction>(famille::jacobi, 1, 2, rationnel(-4, 5), rationnel(2, -3)); }), "");
    EXPECT_EQ(fatal_message([] { orthogonaux<fraction>(famille::hermite_e, 1, 2, 1); }), parametre);
    // Counts, degrees and int parameters beyond the int range.
    std::string const depassement = numerique::message_depassement;
    EXPECT_EQ(fatal_message([] { orthogonaux<double>(famille::legendre, 1LL << 40, 2); }), depassement);
    EXPECT_EQ(fatal_message([] { orthogonaux<double>(famille::legendre, 2, std::size_t{1} << 33); }), depassement);
    EXPECT_EQ(fatal_message([] { orthogonaux<double>(famille::laguerre, 2, 2, 1LL << 35); }), depassement);
    EXPECT_EQ(fatal_message([] { orthogonaux<double>(famille::legendre, 2, 2).membre(std::uint64_t{1} << 32); }), depassement);
    EXPECT_EQ(fatal_message([] { orthogonaux<double>(famille::legendre, 2, 2).membre(-1L); }),
              numerique::message_degre_famille);
    // Intervals: reversed, empty, infinite or NaN, and families whose weights live on infinite
    // intervals; a bare frame has no weight at all.
    orthogonaux<double> const o(famille::jacobi, 3, 1, 0.5, 0.5);
    auto un = [](double) { return 1.0; };
    for (auto [a, b] : {std::pair{1.0, 0.0}, std::pair{2.0, 2.0}, std::pair{0.0, inf}, std::pair{-inf, 0.0},
                        std::pair{nan, 1.0}, std::pair{0.0, nan}}) {
        EXPECT_EQ(fatal_message([&] { o.quadrature(un, a, b); }), intervalle) << a << " " << b;
    }
    EXPECT_EQ(fatal_message([&] { o.quadrature(un, -inf, inf); }), intervalle);
    for (famille f : {famille::hermite, famille::hermite_e, famille::laguerre}) {
        EXPECT_EQ(fatal_message([&] { orthogonaux<double>(f, 3, 1).quadrature(un, 0.0, 1.0); }), intervalle);
    }
    EXPECT_EQ(fatal_message([&] { orthogonaux<double>(3, 1, 0).quadrature(un, 0.0, 1.0); }), numerique::message_sans_famille);
    EXPECT_EQ(fatal_message([&] { orthogonaux<double>(3, 1, 0).masse(); }), numerique::message_sans_famille);
    EXPECT_EQ(fatal_message([&] { orthogonaux<double>(3, 1, 0).poids_en(0.0); }), numerique::message_sans_famille);
}

TEST(Reels, MovesResetTheParameters) {
    orthogonaux_fields<double> source(famille::jacobi, 4, 2, 0.5, -0.25);
    EXPECT_EQ(source.parameter(), 0);  // a real α is no int parameter
    orthogonaux<double> const copy(source);
    orthogonaux<double> moved(std::move(source));
    EXPECT_EQ(moved, copy);
    EXPECT_EQ(moved.masse(), copy.masse());
    EXPECT_FALSE(source.famille_de().has_value());
    orthogonaux<double> target(famille::laguerre, 2, 1, 3);
    target = std::move(moved);
    EXPECT_EQ(target.masse(), copy.masse());
    EXPECT_EQ(orthogonaux_fields<double>(orthogonaux<double>(famille::laguerre, 2, 1, 3)).parameter(), 3);
}

// Parameters at the edges of the domains: beyond the double range the members are infinite,
// never NaN; exponents near −1 put the end node very near ±1, where Newton must measure its step
// against the distance to the end.
TEST(Reels, ParametersAtTheEdges) {
    // Past 10^6 the double form refuses the rule, so the members are read from the coefficients
    // the layers above (the series) take for any parameter of the domain.
    double const inf = std::numeric_limits<double>::infinity();
    double j[6], g[6];
    numerique::detail::coefficients_famille(famille::jacobi, 5, 1.2181371017805929e188, 0.0, j);
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(j[k], inf) << k;  // α^5·C(5, k)/(5!·2^5) > 10^900
    }
    numerique::detail::coefficients_famille(famille::gegenbauer, 5, 1e300, 0.0, g);
    EXPECT_EQ(g[5], inf);
    EXPECT_EQ(g[3], -inf);
    EXPECT_EQ(g[1], inf);
    EXPECT_EQ(bits(g[4]), bits(0.0));
    for (int np : {10, 108, 300}) {
        for (double e : {1e-4, 1e-6, 1e-8, 1e-10}) {
            SCOPED_TRACE(testing::Message() << np << " " << e);
            orthogonaux<double> const o(famille::jacobi, np, 0, -1 + e, 0.0);
            double const sum = o.quadrature([](double) { return 1.0; });
            EXPECT_NEAR(sum, o.masse(), 1e-14 * o.masse());
            orthogonaux<double> const h(famille::gegenbauer, np, 0, -0.5 + e);
            EXPECT_NEAR(h.quadrature([](double) { return 1.0; }), h.masse(), 1e-14 * h.masse());
        }
    }
}

// Laguerre with α above 10 kept the recurrence's Newton method at every size; from about 5800
// points its largest nodes lie where the orthonormal values pass the long double range, and they
// came out NaN (6 of 5800 at α = 10.5). Scaled there, every node is finite and ascending and the
// weights far out underflow to +0. Such rules now come from the linear-time march, which must
// keep all of that.
TEST(Reels, LaguerreAboveTenFarOutNeverNaN) {
    int const np = 5800;
    orthogonaux<double> const o(famille::laguerre, np, 0, 10.5);
    std::span<double const> const x = o.noeuds();
    std::span<double const> const w = o.poids();
    for (int i = 0; i < np; ++i) {
        ASSERT_TRUE(std::isfinite(x[static_cast<std::size_t>(i)])) << i;
        ASSERT_FALSE(std::isnan(w[static_cast<std::size_t>(i)])) << i;
        if (i > 0) {
            ASSERT_LT(x[static_cast<std::size_t>(i - 1)], x[static_cast<std::size_t>(i)]) << i;
        }
    }
    // The largest zero of L_5800^(10.5): four Newton steps at 40 digits (mpmath) on the
    // three-term recurrence (k + 1)L_(k+1) = (2k + 1 + α − x)L_k − (k + α)L_(k−1) from this node.
    EXPECT_NEAR(x.back(), 23117.20131406070480977639, 0x1p-52 * 23117.2 * 2);
    EXPECT_EQ(bits(w.back()), bits(0.0));
    EXPECT_NEAR(o.quadrature([](double) { return 1.0; }), o.masse(), 1e-14 * o.masse());
}

}  // namespace
