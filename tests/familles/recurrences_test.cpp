/*
 * Expands orthogonal polynomials into monomial coefficients with the library's recurrence and
 * holds them against independent facts: explicit coefficients, known polynomials and end values,
 * ratios at −1 and 1, and a relation between derivatives. Every test starts from membres, whose
 * row k holds Q_k with the constant term first, so q[k][i] multiplies t^i. valeur and derivee then
 * evaluate a row where a test needs numbers instead of coefficients. No state is shared between
 * tests.
 */
#include "numerique/familles/detail/recurrences.hpp"

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "numerique/familles/familles.hpp"
#include "tests/support.hpp"

namespace {

using numerique::famille;
using numerique::detail::recurrence;
using numerique::detail::relation_derivee;

constexpr double eps = std::numeric_limits<double>::epsilon();

// The monomial coefficients of Q_0 … Q_n from the recurrence alone.
std::vector<std::vector<double>> membres(famille f, int n, double alpha, double beta) {
    // Row 0 is the constant Q_0 = 1. precedent starts empty, so step 0 subtracts nothing, whatever
    // p.c holds.
    std::vector<std::vector<double>> q{{1.0}};
    std::vector<double> precedent;
    for (int k = 0; k < n; ++k) {
        auto const p = recurrence(f, k, alpha, beta);
        // Q_(k+1) = (a·t + b)·Q_k − c·Q_(k−1): the product with t shifts each coefficient up one
        // place, hence the extra entry. With a = 1, b = 0, c = 3, the rows {0, −3, 0, 1} and {−1,
        // 0, 1} give {3, 0, −6, 0, 1}, the He_4 expected below.
        std::vector<double> suivant(q.back().size() + 1, 0.0);
        for (std::size_t i = 0; i < q.back().size(); ++i) {
            suivant[i + 1] += p.a * q.back()[i];
            suivant[i] += p.b * q.back()[i];
        }
        for (std::size_t i = 0; i < precedent.size(); ++i) {
            suivant[i] -= p.c * precedent[i];
        }
        // Q_k must be saved before the push, after which q.back() is already Q_(k+1).
        precedent = q.back();
        q.push_back(suivant);
    }
    return q;
}

double valeur(std::vector<double> const& c, double t) {
    double s = 0.0;
    // Horner from the highest power down. The test comes before the decrement, so the unsigned
    // index reaches 0 without wrapping, and an empty row gives 0.
    for (std::size_t i = c.size(); i-- > 0;) {
        s = s * t + c[i];
    }
    return s;
}

double derivee(std::vector<double> const& c, double t) {
    double s = 0.0;
    // Stops at i = 1, since the constant term has no derivative. For {3, 0, −6, 0, 1} at t = 1, s
    // goes 4, 4, −8, −8, and 4 − 12 = −8.
    for (std::size_t i = c.size(); i-- > 1;) {
        s = s * t + static_cast<double>(i) * c[i];
    }
    return s;
}

// The recurrence rebuilds the families' exact members (explicit formulas, familles.cpp).
TEST(Recurrences, RebuildTheFamiliesMembers) {
    struct cas {
        famille f;
        double alpha;
        double beta;
    };
    for (cas const c : {cas{famille::legendre, 0, 0}, cas{famille::tchebychev, 0, 0},
                        cas{famille::tchebychev_2, 0, 0}, cas{famille::gegenbauer, 1, 0},
                        cas{famille::gegenbauer, 3, 0}, cas{famille::gegenbauer, 0.25, 0},
                        cas{famille::hermite, 0, 0}, cas{famille::hermite_e, 0, 0}, cas{famille::laguerre, 0, 0},
                        cas{famille::laguerre, 2, 0}, cas{famille::laguerre, 0.5, 0},
                        cas{famille::jacobi, 1.5, 1.5}, cas{famille::jacobi, 2, 3}}) {
        auto const q = membres(c.f, 14, c.alpha, c.beta);
        for (int n = 0; n <= 14; ++n) {
            std::vector<double> exact(static_cast<std::size_t>(n + 1));
            numerique::detail::coefficients_famille(c.f, n, c.alpha, c.beta, exact.data());
            for (int i = 0; i <= n; ++i) {
                // The bound is relative to the exact coefficient, so where that is zero, as for
                // the wrong parity in Legendre, the recurrence must give exactly zero.
                EXPECT_NEAR(q[n][i], exact[i], 64 * eps * std::abs(exact[i]))
                    << static_cast<int>(c.f) << " n = " << n << " i = " << i;
            }
        }
    }
}

// The families that orthogonaux does not build yet, by their known values: He_4 = t⁴ − 6t² + 3,
// and P_n^(α, β)(1) = (α + 1)_n / n!, P_1 = ((α + β + 2)t + α − β)/2, with α + β = 0 and −1,
// where the general step-0 form would be 0/0.
TEST(Recurrences, GiveTheProbabilistsHermiteAndJacobi) {
    auto const he = membres(famille::hermite_e, 4, 0.0, 0.0);
    EXPECT_EQ(he[4], (std::vector<double>{3.0, 0.0, -6.0, 0.0, 1.0}));
    for (auto [alpha, beta] : {std::pair{0.5, -0.5}, std::pair{-0.5, -0.5}, std::pair{1.25, 3.0}, std::pair{0.0, 0.0}}) {
        auto const p = membres(famille::jacobi, 12, alpha, beta);
        // Compared exactly: the parameters are short binary fractions, so the expected values
        // carry no rounding.
        EXPECT_EQ(p[1][1], (alpha + beta + 2) / 2);
        EXPECT_EQ(p[1][0], (alpha - beta) / 2);
        double pochhammer = 1.0;
        for (int n = 1; n <= 12; ++n) {
            // Running product for (α + 1)_n / n!: α = 0.5 gives 1.5, then 1.5 · 2.5/2 = 1.875. It
            // stays positive because every α here is above −1, so it can also scale the tolerance.
            pochhammer *= (alpha + n) / n;
            EXPECT_NEAR(valeur(p[n], 1.0), pochhammer, 1e-12 * pochhammer) << alpha << " " << beta << " n = " << n;
        }
    }
    // Jacobi (0, 0) is Legendre.
    auto const l = membres(famille::legendre, 9, 0.0, 0.0);
    auto const j = membres(famille::jacobi, 9, 0.0, 0.0);
    for (int i = 0; i <= 9; ++i) {
        // An absolute bound, yet tight: the largest coefficient of P_9 is −25740/128 ≈ −201, where
        // 1e-13 is under four units in the last place.
        EXPECT_NEAR(j[9][i], l[9][i], 1e-13);
    }
}

// The ratios at the ends are those of the recurrence's own values there.
TEST(Recurrences, KnowTheMembersAtTheEnds) {
    for (auto [f, alpha, beta] : {std::tuple{famille::legendre, 0.0, 0.0}, std::tuple{famille::tchebychev, 0.0, 0.0},
                                  std::tuple{famille::tchebychev_2, 0.0, 0.0}, std::tuple{famille::gegenbauer, -0.25, 0.0},
                                  std::tuple{famille::gegenbauer, 2.5, 0.0}, std::tuple{famille::jacobi, 0.5, -0.3}}) {
        auto const q = membres(f, 12, alpha, beta);
        for (int k = 0; k < 12; ++k) {
            for (double t : {-1.0, 1.0}) {
                // The division needs Q_k nonzero at the ends, which holds because the roots of
                // these families lie strictly inside (−1, 1). For Tchebychev_2, Q_k(1) = k + 1, so
                // the ratio at 1 is (k + 2)/(k + 1).
                double const rapport = valeur(q[k + 1], t) / valeur(q[k], t);
                EXPECT_NEAR(static_cast<double>(numerique::detail::rapport_au_bord(f, k, alpha, beta, t == 1.0)), rapport,
                            1e-10 * std::abs(rapport))
                    << static_cast<int>(f) << " k = " << k << " t = " << t;
            }
        }
    }
    // Hermite lives on the whole line and has no finite end, so NaN is the expected answer.
    EXPECT_TRUE(std::isnan(numerique::detail::rapport_au_bord(famille::hermite, 3, 0.0, 0.0, true)));
}

// Q_k = Q'_(k+1)/haut + milieu·Q'_k − Q'_(k−1)/bas at points of the window, every family.
TEST(Recurrences, RelateEachMemberToItsNeighboursDerivatives) {
    struct cas {
        famille f;
        double alpha;
        double beta;
    };
    for (cas const c : {cas{famille::legendre, 0, 0}, cas{famille::tchebychev, 0, 0}, cas{famille::tchebychev_2, 0, 0},
                        cas{famille::gegenbauer, 0.75, 0}, cas{famille::hermite, 0, 0}, cas{famille::hermite_e, 0, 0},
                        cas{famille::laguerre, 1.5, 0}, cas{famille::jacobi, 0.5, -0.3},
                        cas{famille::jacobi, -0.5, -0.5}}) {
        auto const q = membres(c.f, 12, c.alpha, c.beta);
        // Each step reads row k + 1, so k must stay below 12, the last row built.
        for (int k = 0; k <= 10; ++k) {
            auto const r = relation_derivee(c.f, k, c.alpha, c.beta);
            for (double t : {-0.9, -0.2, 0.35, 0.8}) {
                double v = derivee(q[k + 1], t) / r.haut + r.milieu * derivee(q[k], t);
                // A zero bas means there is no lower term. It must be zero at k = 0, or q[k - 1]
                // would index before the first row.
                if (r.bas != 0.0) {
                    v -= derivee(q[k - 1], t) / r.bas;
                }
                // Relative where Q_k is large, as Hermite values become, but absolute below 1, so
                // that a point near a root does not demand impossible accuracy.
                EXPECT_NEAR(v, valeur(q[k], t), 1e-11 * std::max(1.0, std::abs(valeur(q[k], t))))
                    << static_cast<int>(c.f) << " k = " << k;
            }
        }
    }
}

}  // namespace
