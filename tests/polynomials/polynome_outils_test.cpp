// Trimming, Euclidean division, powers, composition, roots, construction from roots and the
// least-squares fit of polynome.hpp.
#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <complex>
#include <limits>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/rationnel.hpp"
#include "numerique/polynomials/polynome.hpp"
#include "tests/support.hpp"

namespace {

using numerique::complexe;
using numerique::polynome;
using numerique::rationnel;
using numerique_test::bits;
using numerique_test::bits_or_nan;
using numerique_test::coefficient_bits;
using numerique_test::text;

using complexe_d = complexe<double>;
using complexe_i = complexe<int>;
using complexe_r = complexe<rationnel>;
using poly = polynome<double, double>;
using poly_cd = polynome<complexe_d, complexe_d>;
using poly_ci = polynome<complexe_i, complexe_i>;
using poly_cr = polynome<complexe_r, complexe_r>;

constexpr double eps = DBL_EPSILON / 2;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

complexe_r cr(int re, int im) {
    return {rationnel(re, 1), rationnel(im, 1)};
}

complexe_r cr(int a, int b, int c, int d) {
    return {rationnel(a, b), rationnel(c, d)};
}

using numerique_test::coefficient_texts;

// Only an operation that exists for the form can be named in a requires-expression.
template <class P>
concept divisible = requires(P const& p) {
    p / p;
    p % p;
    p.divise(p);
};
template <class P>
concept a_racines = requires(P const& p) {
    p.racines();
};
template <class P>
concept tronque_avec_tolerance = requires(P const& p) {
    p.tronque(1e-3);
};
template <class P>
concept ajustable = requires(std::span<double const> x) {
    P::ajuste(x, x, 2);
};
template <class P, class K>
concept puissance_de = requires(P const& p, K k) {
    p.puissance(k);
};
template <class P, class K>
concept ajustable_en = requires(std::span<double const> x, K k) {
    P::ajuste(x, x, k);
};

static_assert(divisible<poly> && divisible<poly_cd> && divisible<poly_cr>);
static_assert(!divisible<poly_ci>, "complex ints have no division");
static_assert(a_racines<poly> && a_racines<poly_cd> && !a_racines<poly_ci> && !a_racines<poly_cr>);
static_assert(tronque_avec_tolerance<poly> && tronque_avec_tolerance<poly_cd>);
static_assert(!tronque_avec_tolerance<poly_cr> && !tronque_avec_tolerance<poly_ci>);
static_assert(ajustable<poly> && !ajustable<poly_cd>);
static_assert(puissance_de<poly, int> && !puissance_de<poly, double>, "a double power would be truncated");
static_assert(ajustable_en<poly, int> && !ajustable_en<poly, double>, "a double degree would be truncated");
static_assert(puissance_de<poly, std::size_t> && puissance_de<poly_cr, long> && !puissance_de<poly, float>);
static_assert(ajustable_en<poly, std::size_t> && ajustable_en<poly, short> && !ajustable_en<poly, float>);

// ---- tronque ----------------------------------------------------------------------------------

struct trimming {
    std::vector<double> c;
    int degree;
};

TEST(Tronque, DropsExactlyTheZeroLeadingCoefficientsAndKeepsTheInterval) {
    std::vector<trimming> const cases = {
        {{1.0, 2.0, 0.0, -0.0}, 1},
        {{1.0, 0.0, 3.0}, 2},           // an inner zero stays
        {{0.0, 0.0, 0.0}, 0},           // all zero: degree 0, the zero value
        {{-0.0, 5.0, 1e-300, 0.0}, 2},  // a tiny coefficient is not zero
        {{1.0, nan, 0.0}, 1},           // NaN is not zero
        {{7.0}, 0},
    };
    for (trimming const& t : cases) {
        poly const p = poly::depuis(t.c, -1.0, 2.0);
        poly const r = p.tronque();
        EXPECT_EQ(r.degre(), t.degree);
        EXPECT_EQ(r.debut(), -1.0);
        EXPECT_EQ(r.fin(), 2.0);
        for (int i = 0; i <= r.degre(); ++i) {
            EXPECT_EQ(bits(r[i]), bits(p[i])) << i;
        }
        EXPECT_EQ(p.degre(), static_cast<int>(t.c.size()) - 1) << "the receiver is unchanged";
    }
    EXPECT_EQ(poly(-1, 1.0, 2.0).tronque(), poly(-1, 1.0, 2.0));
}

TEST(Tronque, ComplexFormsCompareWithZeroByValue) {
    poly_cr const fractions = poly_cr::depuis({cr(1, 1), cr(0, 5, 0, 3), cr(0, -2, 0, 7)});
    EXPECT_EQ(fractions.tronque().degre(), 0) << "0/5 and 0/-2 are zero by value";
    poly_ci const ints = poly_ci::depuis({complexe_i(0, 1), complexe_i(0, 0)});
    EXPECT_EQ(ints.tronque().degre(), 0);
    poly_cd const doubles = poly_cd::depuis({complexe_d(1, 0), complexe_d(0, -0.0), complexe_d(-0.0, 0)});
    EXPECT_EQ(doubles.tronque().degre(), 0);
}

TEST(Tronque, ATolerancesDropsLeadingCoefficientsAtMostThatLarge) {
    poly const p = poly::depuis({1.0, 2e-3, -1e-3, 1e-3});
    EXPECT_EQ(p.tronque(1e-3).degre(), 1) << "|c| ≤ tolerance goes, 2e-3 stays";
    EXPECT_EQ(p.tronque(0.0).degre(), 3);
    EXPECT_EQ(p.tronque(5.0).degre(), 0);
    EXPECT_EQ(p.tronque(5.0)[0], 1.0) << "the last coefficient is kept, not zeroed";
    // The modulus, 5e-3, not the parts, decides.
    poly_cd const q = poly_cd::depuis({complexe_d(1, 0), complexe_d(3e-3, 4e-3)});
    EXPECT_EQ(q.tronque(4.9e-3).degre(), 1);
    EXPECT_EQ(q.tronque(5e-3).degre(), 0);
    // A modulus whose square underflows is still not zero.
    poly_cd const tiny = poly_cd::depuis({complexe_d(1, 0), complexe_d(3e-200, 4e-200)});
    EXPECT_EQ(tiny.tronque(0.0).degre(), 1);
    EXPECT_EQ(tiny.tronque(6e-200).degre(), 0);
}

// A negative tolerance can only be a mistake: no magnitude is below it, so nothing would go.
TEST(Tronque, ANegativeToleranceIsFatal) {
    poly const p = poly::depuis({1.0, 0.0});
    constexpr char negative[] = ">>> une tolérance ne peut être négative";
    EXPECT_EQ(numerique_test::fatal_message([&] { (void)p.tronque(-1e-300); }), negative);
    EXPECT_EQ(numerique_test::fatal_message([&] { (void)poly_cd::depuis({complexe_d(1, 0)}).tronque(-1.0); }),
              negative);
    EXPECT_EQ(numerique_test::fatal_message([&] { (void)p.tronque(-std::numeric_limits<double>::infinity()); }), negative);
    EXPECT_EQ(p.tronque(-0.0).degre(), 0) << "−0.0 is the tolerance zero";
    EXPECT_FATAL_EXIT((void)p.tronque(-1.0), negative);
}

// ---- division ---------------------------------------------------------------------------------

// The steps of the division written out for p = 0.1 + 0.2x + 0.3x² + 0.7x³ by q = 0.3 + 0.7x:
// each quotient coefficient then each remainder update in the documented order.
TEST(Division, DoublesFollowTheDocumentedSteps) {
    poly const p = poly::depuis({0.1, 0.2, 0.3, 0.7}, 2.0, 3.0);
    poly const q = poly::depuis({0.3, 0.7, 0.0});
    double r[4] = {0.1, 0.2, 0.3, 0.7};
    double const q2 = r[3] / 0.7;
    r[2] = r[2] - q2 * 0.3;
    double const q1 = r[2] / 0.7;
    r[1] = r[1] - q1 * 0.3;
    double const q0 = r[1] / 0.7;
    r[0] = r[0] - q0 * 0.3;
    numerique::division_euclidienne<double, double> const d = p.divise(q);
    EXPECT_THAT(coefficient_bits(d.quotient), testing::ElementsAre(bits(q0), bits(q1), bits(q2)));
    EXPECT_THAT(coefficient_bits(d.reste), testing::ElementsAre(bits(r[0])));
    EXPECT_EQ(d.quotient.debut(), 2.0);
    EXPECT_EQ(d.reste.fin(), 3.0);
    EXPECT_EQ(p / q, d.quotient);
    EXPECT_EQ(p % q, d.reste);
}

// The compiled loop for doubles does four updates at a time; the template does them one by one.
// Every divisor length around the block of four, with non-finite values too.
TEST(Division, TheCompiledLoopForDoublesKeepsTheBitsOfTheTemplate) {
    std::mt19937_64 random(10);
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    for (int m = 0; m <= 11; ++m) {
        for (int n : {m, m + 1, m + 7, 3 * m + 20}) {
            std::vector<double> p(static_cast<std::size_t>(n) + 1), q(static_cast<std::size_t>(m) + 1);
            for (double& x : p) {
                x = value(random);
            }
            for (double& x : q) {
                x = value(random);
            }
            if (n % 3 == 0) {
                p[static_cast<std::size_t>(n / 2)] = std::numeric_limits<double>::infinity();
            }
            std::vector<double> r = p;
            std::vector<double> quotient(static_cast<std::size_t>(n - m) + 1);
            numerique::detail::division_longue<double>(r.data(), n, q.data(), m, quotient.data());
            numerique::division_euclidienne<double, double> const d = poly::depuis(p).divise(poly::depuis(q));
            for (int k = 0; k <= n - m; ++k) {
                EXPECT_EQ(bits_or_nan(d.quotient[k]), bits_or_nan(quotient[static_cast<std::size_t>(k)]))
                    << m << ' ' << n;
            }
            for (int k = 0; k <= d.reste.degre(); ++k) {
                EXPECT_EQ(bits_or_nan(d.reste[k]), bits_or_nan(r[static_cast<std::size_t>(k)]))
                    << m << ' ' << n;
            }
        }
    }
}

struct division_case {
    std::vector<double> p, q;
    int quotient_degree, remainder_degree;
};

// p == q·(p / q) + p % q within the rounding of the division and of the check, for every shape.
TEST(Division, DoublesMeetTheIdentity) {
    std::vector<division_case> const cases = {
        {{-1.0, 0.0, 0.0, 1.0}, {-1.0, 1.0}, 2, 0},  // x³ − 1 = (x − 1)(x² + x + 1)
        {{0.5, -1.25, 3.0, 2.0, 1.0}, {1.0, 0.0, 3.0}, 2, 1},
        {{0.5, -1.25, 3.0}, {4.0}, 2, 0},                      // m = 0: the remainder is zero
        {{0.5, -1.25, 3.0}, {1.0, 2.0, 0.0, 0.0, 0.0}, 1, 0},  // the divisor's zeros are trimmed
        {{0.5, -1.25}, {1.0, 2.0, 3.0}, 0, 1},                 // deg p < m
        {{0.1, 0.7, -0.3, 0.9, 1e-3, 5.0}, {0.3, -0.6, 0.1}, 3, 1},
    };
    for (division_case const& c : cases) {
        poly const p = poly::depuis(c.p, 1.0, 4.0);
        poly const q = poly::depuis(c.q);
        poly const quotient = p / q;
        poly const reste = p % q;
        EXPECT_EQ(quotient.degre(), c.quotient_degree);
        EXPECT_EQ(reste.degre(), c.remainder_degree);
        EXPECT_EQ(reste.debut(), 1.0);
        poly const back = quotient * q + reste;
        // The rounding grows with the coefficients that the check multiplies and adds.
        double scale = 1.0;
        for (int i = 0; i <= quotient.degre(); ++i) {
            scale = std::max(scale, std::abs(quotient[i]));
        }
        for (int i = 0; i <= p.degre(); ++i) {
            EXPECT_NEAR(back[i], p[i], 64 * static_cast<double>(c.q.size()) * eps * scale) << i;
        }
    }
    EXPECT_EQ(poly::depuis({-1.0, 0.0, 0.0, 1.0}) / poly::depuis({-1.0, 1.0}), poly::depuis({1.0, 1.0, 1.0}));
    EXPECT_EQ(poly::depuis({-1.0, 0.0, 0.0, 1.0}) % poly::depuis({-1.0, 1.0}), poly::depuis({0.0}));
}

TEST(Division, ADividendOfLowerDegreeIsItsOwnRemainder) {
    poly const p = poly::depuis({1.0, 2.0, 0.0, 0.0}, 0.0, 1.0);  // trimmed degree 1, stored 3
    numerique::division_euclidienne<double, double> const d =
        p.divise(poly::depuis({1.0, 0.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(d.quotient, poly::depuis({0.0}, 0.0, 1.0));
    EXPECT_EQ(d.reste, p) << "degree 3 kept, not trimmed";
    EXPECT_EQ(poly(-1).divise(poly::depuis({2.0})).reste.degre(), -1);
}

TEST(Division, ComplexDoublesMeetTheIdentity) {
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    auto draw = [&](int degree) {
        std::vector<complexe_d> c;
        for (int i = 0; i <= degree; ++i) {
            c.emplace_back(value(random), value(random));
        }
        return poly_cd::depuis(c);
    };
    for (auto [n, m] : {std::pair{5, 2}, {8, 8}, {12, 0}, {20, 7}}) {
        poly_cd const p = draw(n);
        poly_cd const q = draw(m);
        poly_cd const quotient = p / q;
        poly_cd const difference = quotient * q + p % q - p;
        // The rounding of the division and the check grows with the coefficients it multiplies.
        double scale = 1.0;
        for (int i = 0; i <= quotient.degre(); ++i) {
            scale = std::max(scale, quotient[i].module());
        }
        for (int i = 0; i <= difference.degre(); ++i) {
            EXPECT_LT(difference[i].module(), 64 * (m + 1) * eps * scale) << n << ' ' << m << ' ' << i;
        }
    }
}

// Every coefficient reduced, so the identity holds by value (trimmed: q·quotient has the
// degree of the untrimmed divisor) and the quotient's coefficients are in lowest terms with a
// positive denominator. Unreduced intermediates of the complex division still grow fast, hence
// the small divisors.
TEST(Division, ComplexFractionsAreExactAndReduced) {
    std::vector<std::pair<poly_cr, poly_cr>> const cases = {
        {poly_cr::depuis({cr(1, 2, 0, 1), cr(-3, 4, 0, 1), cr(5, 6, 1, 1), cr(1, 0)}, cr(0, 0), cr(1, 0)),
         poly_cr::depuis({cr(1, 3, 0, 1), cr(2, 0)})},
        {poly_cr::depuis({cr(3, 0), cr(0, 1), cr(-2, 1), cr(1, 1), cr(4, 3, 0, 1)}),
         poly_cr::depuis({cr(1, 1), cr(0, 0), cr(1, 1), cr(0, 0)})},
        {poly_cr::depuis({cr(3, 0), cr(0, 1)}), poly_cr::depuis({cr(2, 5, -1, 3)})},
    };
    for (auto const& [p, q] : cases) {
        poly_cr const quotient = p / q;
        poly_cr const reste = p % q;
        EXPECT_EQ((quotient * q + reste).tronque(), p.tronque());
        for (poly_cr const& r : {quotient, reste}) {
            for (int i = 0; i <= r.degre(); ++i) {
                for (rationnel const& part : {r[i].reel(), r[i].img()}) {
                    EXPECT_GT(part.dem(), 0);
                    EXPECT_EQ(std::gcd(part.num(), part.dem()), 1) << text(part);
                }
            }
        }
    }
    // (x² − 1)/(2x + 2) = x/2 − 1/2, remainder 0/1.
    poly_cr const p = poly_cr::depuis({cr(-1, 0), cr(0, 0), cr(1, 0)});
    poly_cr const q = poly_cr::depuis({cr(2, 0), cr(2, 0)});
    EXPECT_THAT(coefficient_texts(p / q), testing::ElementsAre("(-1/2,0/1)", "(1/2,0/1)"));
    EXPECT_THAT(coefficient_texts(p % q), testing::ElementsAre("(0/1,0/1)"));
}

TEST(Division, ByTheZeroPolynomialIsFatal) {
    constexpr char division_nulle[] = ">>> division par le polynome nul";
    poly const p = poly::depuis({1.0, 2.0});
    for (poly const& zero : {poly::depuis({0.0}), poly::depuis({0.0, -0.0, 0.0}), poly(-1)}) {
        EXPECT_FATAL_EXIT((void)p.divise(zero), division_nulle);
        EXPECT_FATAL_EXIT((void)(p / zero), division_nulle);
        EXPECT_FATAL_EXIT((void)(p % zero), division_nulle);
    }
    poly_cr const fraction = poly_cr::depuis({cr(1, 1)});
    EXPECT_FATAL_EXIT((void)(fraction / poly_cr::depuis({cr(0, 3, 0, -2)})),
                      division_nulle);
    EXPECT_FATAL_EXIT((void)(poly_cd::depuis({complexe_d(1, 1)}) / poly_cd(2)),
                      division_nulle);
}

// ---- puissance and compose -------------------------------------------------------------------

TEST(Puissance, EqualsTheWrittenOutProductToTheBit) {
    poly const p = poly::depuis({0.1, -0.7, 1.3}, -1.0, 1.0);
    poly written = p;
    for (int k = 1; k <= 6; ++k) {
        poly const power = p.puissance(k);
        EXPECT_EQ(coefficient_bits(power), coefficient_bits(written)) << k;
        EXPECT_EQ(power.debut(), -1.0);
        written = written * p;
    }
    EXPECT_EQ(p.puissance(0), poly::depuis({1.0}, -1.0, 1.0));
    EXPECT_EQ(poly(-1, 2.0, 3.0).puissance(0), poly::depuis({1.0}, 2.0, 3.0));
    poly_cr const f = poly_cr::depuis({cr(1, 2, 1, 1), cr(2, 1, -1, 1)});
    EXPECT_THAT(coefficient_texts(f.puissance(3)), testing::ElementsAreArray(coefficient_texts(f * f * f)));
    EXPECT_EQ(poly_ci::depuis({complexe_i(1, 1), complexe_i(0, 1)}).puissance(0),
              poly_ci::depuis({complexe_i(1, 0)}));
}

TEST(Puissance, ANegativePowerIsFatal) {
    constexpr char negative[] = ">>> une puissance ne peut être négative";
    EXPECT_FATAL_EXIT((void)poly::depuis({1.0}).puissance(-1), negative);
    EXPECT_FATAL_EXIT((void)poly_cr::depuis({cr(1, 1)}).puissance(-7), negative);
}

// The result's degree is known first: a size beyond the largest degree is refused at once,
// where the products would run for hours before the last one overflowed.
TEST(Puissance, SizesBeyondTheLargestDegreeAreRefusedBeforeTheWork) {
    EXPECT_FATAL_EXIT((void)poly::depuis({0.0, 0.0, 1.0}).puissance(INT_MAX), numerique::message_depassement);
    // Degree INT_MAX itself is beyond the largest, INT_MAX − 1.
    EXPECT_FATAL_EXIT((void)poly::depuis({0.0, 1.0}).puissance(INT_MAX), numerique::message_depassement);
    EXPECT_FATAL_EXIT((void)poly::depuis({0.0, 0.0, 1.0}).puissance(INT_MAX / 2 + 1), numerique::message_depassement);
    // 46341² is beyond INT_MAX.
    poly p(46341);
    p.set(1.0, 46341);
    EXPECT_FATAL_EXIT((void)p.compose(p), numerique::message_depassement);
    EXPECT_FATAL_EXIT(poly const q(INT_MAX), numerique::message_depassement);
    EXPECT_FATAL_EXIT(poly_cr const q(INT_MAX), numerique::message_depassement);
}

// The composite takes the value of p at q(x): within rounding for doubles, by value for
// fractions, whose arithmetic is exact.
TEST(Compose, AgreesWithEvaluationAtPoints) {
    poly const p = poly::depuis({0.5, -1.0, 0.25, 2.0}, -2.0, 5.0);
    poly const q = poly::depuis({-0.3, 1.1, 0.7});
    poly const c = p.compose(q);
    EXPECT_EQ(c.degre(), 6);
    EXPECT_EQ(c.debut(), -2.0);
    EXPECT_EQ(c.fin(), 5.0);
    for (double x : {-2.0, -0.5, 0.0, 0.3, 1.0, 1.7}) {
        EXPECT_NEAR(c(x), p(q(x)), 1e-12 * (1.0 + std::abs(p(q(x))))) << x;
    }
    poly_cr const f = poly_cr::depuis({cr(1, 2), cr(-1, 0), cr(0, 3), cr(2, 1)});
    poly_cr const g = poly_cr::depuis({cr(0, 1), cr(1, -1), cr(2, 0)});
    // Integer-valued points keep every denominator 1, far from the int range.
    for (complexe_r const& x : {cr(0, 0), cr(1, 0), cr(-2, 1), cr(1, 1), cr(0, -1)}) {
        EXPECT_EQ(f.compose(g)(x), f(g(x))) << text(x);
    }
}

// The documented sequence, spelled out with the library's own sum, products and scalings.
TEST(Compose, FollowsTheEvaluationOrderToTheBit) {
    poly const p = poly::depuis({0.1, -0.7, 0.3, 1.9, 0.45});
    poly const q = poly::depuis({0.2, 1.1, -0.6, 0.37});
    poly s = poly::depuis({0.0}) + poly::depuis({0.1});
    s = s + -0.7 * q;
    s = s + 0.3 * (q * q);
    s = s + 1.9 * (q * q * q);
    s = s + 0.45 * (q * q * q * q);
    EXPECT_EQ(coefficient_bits(p.compose(q)), coefficient_bits(s));
}

TEST(Compose, WithAConstantOrAnEmptyPolynomial) {
    poly const q = poly::depuis({2.0, 3.0});
    EXPECT_EQ(poly::depuis({-0.0}, 1.0, 2.0).compose(q), poly::depuis({0.0}, 1.0, 2.0))
        << "0 + c0, as the evaluation adds it";
    // == takes −0.0 for +0.0: the bits tell the sum 0 + c0 from a copy of c0.
    EXPECT_EQ(coefficient_bits(poly::depuis({-0.0}).compose(q)), coefficient_bits(poly::depuis({0.0})));
    EXPECT_EQ(poly(-1, 1.0, 2.0).compose(q), poly::depuis({0.0}, 1.0, 2.0));
    EXPECT_EQ(poly::depuis({1.0, 1.0}).compose(poly::depuis({0.0, 0.0, 1.0})), poly::depuis({1.0, 0.0, 1.0}));
}

// ---- racines ----------------------------------------------------------------------------------

complexe_d as_complex(double c) {
    return {c, 0.0};
}
complexe_d as_complex(complexe_d const& c) {
    return c;
}

// |p(r)| and Σ|cᵢ|·|r|ⁱ in long double, whose rounding is below the bound's ε.
template <class T>
std::pair<long double, long double> residual(polynome<T, T> const& p, complexe_d const& r) {
    std::complex<long double> const x(r.reel(), r.img());
    std::complex<long double> value = 0.0L;
    long double bound = 0.0L;
    for (int i = p.degre(); i >= 0; --i) {
        complexe_d const c = as_complex(p[i]);
        value = value * x + std::complex<long double>(c.reel(), c.img());
        bound = bound * std::abs(x) + std::abs(std::complex<long double>(c.reel(), c.img()));
    }
    return {std::abs(value), bound};
}

template <class T>
void expect_roots_within_the_residual_bound(polynome<T, T> const& p) {
    std::vector<complexe_d> const r = p.racines();
    int const n = p.tronque().degre();
    ASSERT_EQ(static_cast<int>(r.size()), n);
    for (complexe_d const& x : r) {
        auto const [value, sum] = residual(p, x);
        EXPECT_LE(value, 8.0L * n * eps * sum) << text(x);
    }
    for (std::size_t i = 1; i < r.size(); ++i) {
        bool const ordered =
            r[i - 1].reel() < r[i].reel() || (r[i - 1].reel() == r[i].reel() && r[i - 1].img() <= r[i].img());
        EXPECT_TRUE(ordered) << text(r[i - 1]) << ' ' << text(r[i]);
    }
}

// Every root real or exactly paired with its conjugate.
void expect_exact_conjugate_pairs(std::vector<complexe_d> const& r) {
    for (complexe_d const& x : r) {
        if (x.img() != 0.0) {
            EXPECT_EQ(std::count(r.begin(), r.end(), x.conjugue()), std::count(r.begin(), r.end(), x))
                << text(x);
        } else {
            EXPECT_FALSE(std::signbit(x.img())) << text(x);
        }
    }
}

class Racines : public testing::Test {
protected:
    std::mt19937_64 random{2026};
    std::uniform_real_distribution<double> value{-1.0, 1.0};

    complexe_d in_the_disk() {
        for (;;) {
            complexe_d const z(value(random), value(random));
            if (z.module() < 1.0) {
                return z;
            }
        }
    }
};

TEST_F(Racines, RandomCoefficientsMeetTheResidualBound) {
    for (int degree : {1, 2, 3, 5, 10, 20, 40, 60}) {
        std::vector<double> c;
        std::vector<complexe_d> z;
        for (int i = 0; i <= degree; ++i) {
            c.push_back(value(random));
            z.emplace_back(value(random), value(random));
        }
        SCOPED_TRACE(degree);
        poly const p = poly::depuis(c);
        expect_roots_within_the_residual_bound(p);
        expect_exact_conjugate_pairs(p.racines());
        expect_roots_within_the_residual_bound(poly_cd::depuis(z));
    }
}

// depuis_racines(r).racines() gives r back, in sorted order: the roots are drawn in the unit
// disk and well separated enough at these degrees to come back to 1e-9.
TEST_F(Racines, GiveBackTheRootsTheyWereBuiltFrom) {
    for (int degree : {5, 12, 25}) {
        std::vector<complexe_d> complex_roots;
        std::vector<double> real_roots;
        for (int i = 0; i < degree; ++i) {
            complex_roots.push_back(in_the_disk());
            real_roots.push_back(value(random));
        }
        std::vector<complexe_d> const back = poly_cd::depuis_racines(complex_roots).racines();
        std::vector<complexe_d> const back_real = poly::depuis_racines(real_roots).racines();
        std::sort(complex_roots.begin(), complex_roots.end(), [](complexe_d const& u, complexe_d const& v) {
            return u.reel() < v.reel() || (u.reel() == v.reel() && u.img() < v.img());
        });
        std::sort(real_roots.begin(), real_roots.end());
        ASSERT_EQ(back.size(), complex_roots.size());
        ASSERT_EQ(back_real.size(), real_roots.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            EXPECT_LT((back[i] - complex_roots[i]).module(), 1e-9) << degree << ' ' << i;
            EXPECT_NEAR(back_real[i].reel(), real_roots[i], 1e-9) << degree << ' ' << i;
            EXPECT_EQ(bits(back_real[i].img()), bits(0.0));
        }
    }
}

struct known_roots {
    std::vector<double> c;
    std::vector<complexe_d> roots;  // sorted
    double tolerance;
};

TEST_F(Racines, WorkedCases) {
    // Tolerances relative to each root's modulus (absolute for a zero root).
    std::vector<known_roots> const cases = {
        {{-6.0, 11.0, -6.0, 1.0}, {{1, 0}, {2, 0}, {3, 0}}, 4 * eps},
        {{1.0, 0.0, 1.0}, {{0, -1}, {0, 1}}, 4 * eps},
        {{5.0, -2.0}, {{2.5, 0}}, 0.0},
        // 2x⁴·(1 + x²), two zero leading coefficients dropped first: x = 0 four times, exactly.
        {{0.0, 0.0, 0.0, 0.0, 2.0, 0.0, 2.0, 0.0, 0.0},
         {{0, -1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 1}},
         4 * eps},
        // Roots 1e-150 and 1e150: the scaling keeps every power in range.
        {{1.0, -1e150, 1.0}, {{1e-150, 0}, {1e150, 0}}, 4 * eps},
        // (x − 1)⁴: a multiple root, found within the 1/4 power of ε that its conditioning allows.
        {{1.0, -4.0, 6.0, -4.0, 1.0}, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 1e-3},
        // (2x + 1)²: the iteration's step is undefined where two approximations straddle the
        // double root; both come back real.
        {{1.0, 4.0, 4.0}, {{-0.5, 0}, {-0.5, 0}}, 1e-7},
        // x³ − 1: one real root and an exactly conjugate pair.
        {{-1.0, 0.0, 0.0, 1.0}, {{-0.5, -std::sqrt(3.0) / 2}, {-0.5, std::sqrt(3.0) / 2}, {1, 0}}, 4 * eps},
    };
    for (known_roots const& k : cases) {
        poly const p = poly::depuis(k.c);
        std::vector<complexe_d> const r = p.racines();
        ASSERT_EQ(r.size(), k.roots.size()) << text(p);
        for (std::size_t i = 0; i < r.size(); ++i) {
            double const scale = k.roots[i] == complexe_d{} ? 1.0 : k.roots[i].module();
            EXPECT_LE((r[i] - k.roots[i]).module(), k.tolerance * scale)
                << text(p) << ' ' << i << ' ' << text(r[i]);
        }
        expect_exact_conjugate_pairs(r);
        expect_roots_within_the_residual_bound(p);
    }
    EXPECT_TRUE(poly::depuis({3.0, 0.0}).racines().empty()) << "a non-zero constant has no root";
    for (double bad : {nan, std::numeric_limits<double>::infinity()}) {
        std::vector<complexe_d> const r = poly::depuis({1.0, bad, 1.0, 0.0}).racines();
        ASSERT_EQ(r.size(), 2u);
        EXPECT_TRUE(std::isnan(r[0].reel()) && std::isnan(r[1].img()));
    }
    // Coefficients whose squares underflow: 1e-200·(x − 1)(x − 2).
    std::vector<complexe_d> const tiny =
        poly_cd::depuis({complexe_d(2e-200, 0), complexe_d(-3e-200, 0), complexe_d(1e-200, 0)}).racines();
    ASSERT_EQ(tiny.size(), 2u);
    EXPECT_LE((tiny[0] - complexe_d(1, 0)).module(), 4 * eps);
    EXPECT_LE((tiny[1] - complexe_d(2, 0)).module(), 8 * eps);
    std::vector<complexe_d> const i_root = poly_cd::depuis({complexe_d(0, -1), complexe_d(1, 0)}).racines();
    ASSERT_EQ(i_root.size(), 1u);
    EXPECT_EQ(i_root[0], complexe_d(0, 1));
}

// Ill-conditioned real roots: Wilkinson's (x − 1)(x − 2)…(x − 20) has exact coefficients up to
// 20!, which doubles round; the residual bound still holds.
TEST_F(Racines, WilkinsonsPolynomial) {
    std::vector<double> roots;
    for (int k = 1; k <= 20; ++k) {
        roots.push_back(k);
    }
    poly const p = poly::depuis_racines(roots);
    expect_roots_within_the_residual_bound(p);
    expect_exact_conjugate_pairs(p.racines());
}

// Found by the fuzzer: (x + 2^41)^5 (x + 2^40)^3 (x − 2^38)^5. A member of the outer five-fold
// cluster stopped when its step had not halved for a while, 77 times beyond the bound; an
// approximation that misses the bound now goes on until it meets it or the sweeps run out.
TEST_F(Racines, AClusterMemberMissingTheBoundGoesOn) {
    std::vector<double> roots;
    for (auto const& [racine, m] : {std::pair{-0x1p41, 5}, std::pair{-0x1p40, 3}, std::pair{0x1p38, 5}}) {
        roots.insert(roots.end(), static_cast<std::size_t>(m), racine);
    }
    expect_roots_within_the_residual_bound(poly::depuis_racines(roots));
}

TEST(RacinesMisuse, TheZeroPolynomialIsFatal) {
    constexpr char nul[] = ">>> le polynome nul n'a pas de racines isolées";
    for (poly const& zero : {poly::depuis({0.0}), poly::depuis({0.0, -0.0}), poly(-1)}) {
        EXPECT_FATAL_EXIT((void)zero.racines(), nul);
    }
    EXPECT_FATAL_EXIT((void)poly_cd(3).racines(), nul);
}

// ---- racines: multiple roots, wide ranges and the polish --------------------------------------

struct reference_roots {
    bool real;
    std::vector<complexe_d> c;
    std::vector<std::array<double, 3>> roots;  // real part, imaginary part, radius
};

// Exact roots, each with the radius within which the residual bound puts a computed root (about
// ε^(1/m) of the scale for multiplicity m): every (x − a)³(x − b), a ≠ b in {−2, −1.5, …, 3},
// (x + ½)³(x − 2)(x − ¾), (x − 1)⁵(x + 2), 1 − 1e170·x + x², 1 + 2^±600·x^(2, 4), 1 + 2^±1000·x^(2, 4)
// and 60 random polynomials of degree 2 to 5 with coefficient exponents within ±1000
// (tests/data/racines_reference.py, by mpmath at 256 bits).
std::vector<reference_roots> const reference_table = {
#include "tests/data/racines_reference.inc"
};

template <class T>
polynome<T, T> from(std::vector<complexe_d> const& c) {
    polynome<T, T> p(static_cast<int>(c.size()) - 1);
    for (std::size_t i = 0; i < c.size(); ++i) {
        if constexpr (std::is_same_v<T, double>) {
            p.set(c[i].reel(), static_cast<int>(i));
        } else {
            p.set(c[i], static_cast<int>(i));
        }
    }
    return p;
}

// Every exact root has a computed root of its own within its radius (nearest pairs first, so a
// cluster of m needs m of them), and the computed roots meet the residual bound.
template <class T>
void expect_the_reference_roots(reference_roots const& k) {
    polynome<T, T> const p = from<T>(k.c);
    SCOPED_TRACE(text(p));
    std::vector<complexe_d> const r = p.racines();
    ASSERT_EQ(r.size(), k.roots.size());
    std::vector<std::tuple<double, std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < k.roots.size(); ++i) {
        complexe_d const exact(k.roots[i][0], k.roots[i][1]);
        for (std::size_t j = 0; j < r.size(); ++j) {
            double const distance = std::hypot(r[j].reel() - exact.reel(), r[j].img() - exact.img());
            if (distance <= k.roots[i][2]) {
                pairs.emplace_back(distance / k.roots[i][2], i, j);
            }
        }
    }
    std::sort(pairs.begin(), pairs.end());
    std::vector<bool> exact_taken(k.roots.size()), computed_taken(r.size());
    for (auto const& [ratio, i, j] : pairs) {
        if (!exact_taken[i] && !computed_taken[j]) {
            exact_taken[i] = computed_taken[j] = true;
        }
    }
    for (std::size_t i = 0; i < k.roots.size(); ++i) {
        EXPECT_TRUE(exact_taken[i]) << "no computed root near " << k.roots[i][0] << ' ' << k.roots[i][1];
    }
    expect_roots_within_the_residual_bound(p);
    if constexpr (std::is_same_v<T, double>) {
        expect_exact_conjugate_pairs(r);
    }
}

TEST_F(Racines, MultipleRootsAndWideRangesAgainstExactRoots) {
    for (reference_roots const& k : reference_table) {
        if (k.real) {
            expect_the_reference_roots<double>(k);
        } else {
            expect_the_reference_roots<complexe_d>(k);
        }
    }
}

// The cases a user's data met, to the last bits: the large root of 1 − 1e170·x + x² is not lost
// to an underflowing modulus, the roots of 1 + 2^600·x² + 2^-600·x⁴ are ±2^-300·i and ±2^600·i
// (2^-1800 relative from those), and with 2^±1000 none is flushed to zero. Radii 4ε relative.
TEST_F(Racines, RootsOfEveryMagnitudeComeBack) {
    auto const tight = [](std::vector<complexe_d> const& c, std::vector<complexe_d> const& roots) {
        reference_roots k{true, c, {}};
        for (complexe_d const& z : roots) {
            k.roots.push_back({z.reel(), z.img(), 4 * eps * std::hypot(z.reel(), z.img())});
        }
        return k;
    };
    expect_the_reference_roots<double>(tight({{1, 0}, {-1e170, 0}, {1, 0}}, {{1e-170, 0}, {1e170, 0}}));
    for (int e : {600, 1000}) {
        double const big = std::ldexp(1.0, e);
        double const small = std::ldexp(1.0, -e / 2);
        expect_the_reference_roots<double>(tight({{1, 0}, {0, 0}, {big, 0}, {0, 0}, {1 / big, 0}},
                                                 {{0, -big}, {0, -small}, {0, small}, {0, big}}));
    }
}

// Whether the upper convex hull of (i, log₂|cᵢ|) puts every root within 2^±1000: its radii are
// within a factor 2n of the roots' moduli, so every root is then a normal double.
bool roots_within_the_doubles(std::vector<complexe_d> const& c) {
    std::vector<std::pair<double, double>> hull;
    for (std::size_t i = 0; i < c.size(); ++i) {
        double const h = std::log2(std::hypot(c[i].reel(), c[i].img()));
        auto const x = static_cast<double>(i);
        while (hull.size() >= 2 && (hull.back().second - hull[hull.size() - 2].second) * (x - hull[hull.size() - 2].first) <=
                                       (h - hull[hull.size() - 2].second) * (hull.back().first - hull[hull.size() - 2].first)) {
            hull.pop_back();
        }
        hull.emplace_back(x, h);
    }
    for (std::size_t e = 1; e < hull.size(); ++e) {
        if (std::abs((hull[e - 1].second - hull[e].second) / (hull[e].first - hull[e - 1].first)) > 1000.0) {
            return false;
        }
    }
    return true;
}

// Random degree 2 to 5, every coefficient 2^e times [1, 2) with e within ±1000: the residual bound
// at every root, for every polynomial whose roots are all doubles (about 5 in 6 of them).
TEST_F(Racines, CoefficientsAcrossTheDoubleRangeMeetTheResidualBound) {
    std::uniform_int_distribution<int> exponent(-1000, 1000), degree(2, 5);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    auto draw = [&] { return (value(random) < 0 ? -1.0 : 1.0) * std::ldexp(mantissa(random), exponent(random)); };
    int checked = 0;
    for (int trial = 0; trial < 400; ++trial) {
        bool const real = trial % 2 == 0;
        std::vector<complexe_d> c;
        for (int i = 0, n = degree(random); i <= n; ++i) {
            double const re = draw();
            c.emplace_back(re, real ? 0.0 : draw());
        }
        if (!roots_within_the_doubles(c)) {
            continue;
        }
        ++checked;
        if (real) {
            expect_roots_within_the_residual_bound(from<double>(c));
            expect_exact_conjugate_pairs(from<double>(c).racines());
        } else {
            expect_roots_within_the_residual_bound(from<complexe_d>(c));
        }
    }
    EXPECT_GT(checked, 300);
}

__extension__ typedef __float128 quad;

// The double-double polish, measured: from each root of a cluster of three roots 0.001 apart
// beside a fourth, one Newton step with p and p' evaluated in __float128 (113 bits, complex
// arithmetic by hand) moves it by at most 2^-52 of its modulus. The roots' condition is about
// 10⁶, so a polish in double alone would leave them some 1e-10 off.
TEST(RacinesPolish, OneNewtonStepInQuadMovesEachRootOfAClusterByAtMostTwoToTheMinus52) {
    std::vector<complexe_d> const cluster = {{0.5, 0.1}, {0.501, 0.1}, {0.502, 0.1}, {-0.3, 0.4}};
    poly_cd const p = poly_cd::depuis_racines(cluster);
    std::vector<complexe_d> const r = p.racines();
    ASSERT_EQ(r.size(), 4u);
    for (complexe_d const& z : r) {
        quad const x = z.reel(), y = z.img();
        quad vr = 0, vi = 0, dr = 0, di = 0;  // p and p' at x + iy
        for (int i = p.degre(); i >= 0; --i) {
            quad const er = dr * x - di * y + vr, ei = dr * y + di * x + vi;
            dr = er;
            di = ei;
            quad const wr = vr * x - vi * y + quad(p[i].reel()), wi = vr * y + vi * x + quad(p[i].img());
            vr = wr;
            vi = wi;
        }
        quad const m = dr * dr + di * di;
        quad const sr = (vr * dr + vi * di) / m, si = (vi * dr - vr * di) / m;
        EXPECT_LE(static_cast<double>((sr * sr + si * si) / (x * x + y * y)), 0x1p-104) << text(z);
    }
}

// ---- depuis_racines ---------------------------------------------------------------------------

TEST(DepuisRacines, MultipliesTheFactorsFromTheLeft) {
    double const r[] = {0.1, -0.3, 0.7};
    poly const expected = poly::depuis({1.0}, 1.0, 2.0) * poly::depuis({-0.1, 1.0}) *
                          poly::depuis({0.3, 1.0}) * poly::depuis({-0.7, 1.0});
    poly const p = poly::depuis_racines(r, 1.0, 2.0);
    EXPECT_EQ(coefficient_bits(p), coefficient_bits(expected));
    EXPECT_EQ(p.debut(), 1.0);
    EXPECT_EQ(p.fin(), 2.0);
    EXPECT_EQ(poly::depuis_racines({}), poly::depuis({1.0}));
}

TEST(DepuisRacines, ComplexFractionsAreReducedAndMonicByValue) {
    complexe_r const r[] = {cr(1, 2, 1, 1), cr(-2, 3, 0, 1), cr(1, 1, -1, 2)};
    poly_cr const p = poly_cr::depuis_racines(r);
    EXPECT_EQ(text(p[3]), "(1/1,0/1)");
    poly_cr const unreduced = poly_cr::depuis({cr(1, 0)}) * poly_cr::depuis({-r[0], cr(1, 0)}) *
                              poly_cr::depuis({-r[1], cr(1, 0)}) * poly_cr::depuis({-r[2], cr(1, 0)});
    EXPECT_EQ(p, unreduced);
    for (int i = 0; i <= p.degre(); ++i) {
        for (rationnel const& part : {p[i].reel(), p[i].img()}) {
            EXPECT_GT(part.dem(), 0);
            EXPECT_EQ(std::gcd(part.num(), part.dem()), 1) << text(part);
        }
    }
    // (x − 1)(x − 2) = 2 − 3x + x², in lowest terms.
    complexe_r const small[] = {cr(2, 2, 0, 5), cr(4, 2, 0, 1)};
    EXPECT_THAT(coefficient_texts(poly_cr::depuis_racines(small)),
                testing::ElementsAre("(2/1,0/1)", "(-3/1,0/1)", "(1/1,0/1)"));
    complexe_i const ints[] = {complexe_i(1, 1), complexe_i(0, -1)};
    // (x − (1 + i))(x + i) = (1 − i) − x + x².
    EXPECT_EQ(poly_ci::depuis_racines(ints),
              poly_ci::depuis({complexe_i(1, -1), complexe_i(-1, 0), complexe_i(1, 0)}));
}

// ---- ajuste -----------------------------------------------------------------------------------

struct fit_reference {
    int degree;
    std::vector<double> x, y, c;
};

std::vector<fit_reference> const fit_references = {
#include "tests/data/ajustement_reference.inc"
};

// Each coefficient within 1e-9 of the largest one's magnitude from the exact least-squares
// solution (tests/data/ajustement_reference.py: the normal equations solved at 100 digits).
TEST(Ajuste, MatchesTheExactLeastSquaresSolution) {
    for (fit_reference const& f : fit_references) {
        poly const p = poly::ajuste(f.x, f.y, f.degree, -3.0, 1.0);
        ASSERT_EQ(p.degre(), f.degree);
        EXPECT_EQ(p.debut(), -3.0);
        EXPECT_EQ(p.fin(), 1.0);
        double largest = 0.0;
        for (double c : f.c) {
            largest = std::max(largest, std::abs(c));
        }
        for (int i = 0; i <= f.degree; ++i) {
            EXPECT_NEAR(p[i], f.c[static_cast<std::size_t>(i)], 1e-9 * largest) << f.degree << ' ' << i;
        }
    }
}

TEST(Ajuste, ReproducesAPolynomialAndInterpolatesWithJustEnoughPoints) {
    poly const truth = poly::depuis({0.5, -2.0, 0.0, 1.25});
    std::vector<double> x, y;
    for (int i = 0; i < 9; ++i) {
        x.push_back(-2.0 + 0.5 * i);
        y.push_back(truth(x.back()));
    }
    poly const fit = poly::ajuste(x, y, 3);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_NEAR(fit[i], truth[i], 1e-13) << i;
    }
    double const xs[] = {-1.0, 0.0, 2.0};
    double const ys[] = {3.0, -1.0, 0.5};
    poly const through = poly::ajuste(xs, ys, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(through(xs[i]), ys[i], 1e-14) << i;
    }
    // Degree 0: the mean.
    EXPECT_NEAR(poly::ajuste(xs, ys, 0)[0], 2.5 / 3.0, 1e-15);
}

TEST(Ajuste, MisuseIsFatal) {
    constexpr char tailles[] = ">>> les tableaux de points et de valeurs doivent avoir la même taille";
    constexpr char degre[] = ">>> un degré d'ajustement ne peut être négatif";
    constexpr char points[] = ">>> il faut plus de points que le degré";
    std::vector<double> const x = {0.0, 1.0, 2.0};
    std::vector<double> const y = {1.0, 2.0};
    EXPECT_FATAL_EXIT((void)poly::ajuste(x, y, 1), tailles);
    EXPECT_FATAL_EXIT((void)poly::ajuste(x, x, -1), degre);
    EXPECT_FATAL_EXIT((void)poly::ajuste(x, x, 3), points);
    std::vector<double> const repeated = {1.0, 1.0, 1.0, 0.0, -0.0};  // two distinct abscissae
    EXPECT_FATAL_EXIT((void)poly::ajuste(repeated, repeated, 2), points);
    EXPECT_EQ(poly::ajuste(repeated, repeated, 1).degre(), 1);
    std::vector<double> const none;
    EXPECT_FATAL_EXIT((void)poly::ajuste(none, none, 0), points);
    EXPECT_FATAL_EXIT((void)poly::ajuste(x, x, INT_MAX), points);
}

// ---- ajuste with weights

// The weighted least-squares coefficients by the normal equations in __float128: on 25
// well-spread points and degree 3 their condition (about 10⁴) leaves 10⁻²⁵ of 113 bits, far
// below what the double fit is held to.
std::vector<double> weighted_reference(std::vector<double> const& x, std::vector<double> const& y,
                                       std::vector<double> const& w, int degree) {
    __extension__ typedef __float128 q128;
    std::size_t const p = static_cast<std::size_t>(degree) + 1;
    std::vector<std::vector<q128>> a(p, std::vector<q128>(p + 1, 0));
    for (std::size_t i = 0; i < x.size(); ++i) {
        q128 const w2 = static_cast<q128>(w[i]) * w[i];
        std::vector<q128> power(p, 1);
        for (std::size_t j = 1; j < p; ++j) {
            power[j] = power[j - 1] * x[i];
        }
        for (std::size_t j = 0; j < p; ++j) {
            for (std::size_t k = 0; k < p; ++k) {
                a[j][k] += w2 * power[j] * power[k];
            }
            a[j][p] += w2 * power[j] * y[i];
        }
    }
    for (std::size_t j = 0; j < p; ++j) {
        for (std::size_t r = j + 1; r < p; ++r) {
            q128 const f = a[r][j] / a[j][j];
            for (std::size_t k = j; k <= p; ++k) {
                a[r][k] -= f * a[j][k];
            }
        }
    }
    std::vector<double> c(p);
    std::vector<q128> solution(p);
    for (std::size_t j = p; j-- > 0;) {
        q128 sum = a[j][p];
        for (std::size_t k = j + 1; k < p; ++k) {
            sum -= a[j][k] * solution[k];
        }
        solution[j] = sum / a[j][j];
        c[j] = static_cast<double>(solution[j]);
    }
    return c;
}

// Noisy data on [−1, 2] with weights of every kind: the coefficients are the weighted solution's,
// a weight of k is the point written k² times, a zero weight removes the point (here an outlier
// of 10⁶ that would dominate every coefficient), and scaling every weight by a power of two
// changes no bit.
TEST(Ajuste, WeightsMinimiseTheWeightedResiduals) {
    std::mt19937_64 random(41);
    std::uniform_real_distribution<double> noise(-0.1, 0.1);
    std::vector<double> x, y, w;
    for (int i = 0; i < 25; ++i) {
        x.push_back(-1.0 + 3.0 * i / 24.0);
        y.push_back(std::cos(2.0 * x.back()) + noise(random));
        w.push_back(i % 5 == 0 ? 3.0 : 0.25 + 0.05 * i);
    }
    poly const fit = poly::ajuste(x, y, 3, 0.0, 0.0, w);
    std::vector<double> const reference = weighted_reference(x, y, w, 3);
    double const size = std::abs(reference[0]) + std::abs(reference[1]) * 2 + std::abs(reference[2]) * 4 +
                        std::abs(reference[3]) * 8;
    for (int j = 0; j <= 3; ++j) {
        EXPECT_NEAR(fit[j], reference[static_cast<std::size_t>(j)], 1e-14 * size) << j;
    }
    // The differences between the weighted and the plain fit are far above that tolerance.
    EXPECT_GT(std::abs(poly::ajuste(x, y, 3)[3] - fit[3]), 1e-4);

    std::vector<double> xs, ys;
    std::vector<double> integral(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        integral[i] = static_cast<double>(1 + i % 3);
        for (std::size_t k = 0; k < (1 + i % 3) * (1 + i % 3); ++k) {
            xs.push_back(x[i]);
            ys.push_back(y[i]);
        }
    }
    poly const repeated = poly::ajuste(xs, ys, 3);
    poly const counted = poly::ajuste(x, y, 3, 0.0, 0.0, integral);
    for (int j = 0; j <= 3; ++j) {
        EXPECT_NEAR(counted[j], repeated[j], 1e-14 * size) << j;
    }

    std::vector<double> with_outlier = y;
    std::vector<double> zero = w;
    with_outlier[7] = 1e6;
    zero[7] = 0.0;
    std::vector<double> x_without = x, y_without = y, w_without = w;
    x_without.erase(x_without.begin() + 7);
    y_without.erase(y_without.begin() + 7);
    w_without.erase(w_without.begin() + 7);
    poly const dropped = poly::ajuste(x, with_outlier, 3, 0.0, 0.0, zero);
    poly const without = poly::ajuste(x_without, y_without, 3, 0.0, 0.0, w_without);
    for (int j = 0; j <= 3; ++j) {
        EXPECT_NEAR(dropped[j], without[j], 1e-14 * size) << j;
    }

    for (double const scale : {0x1p-600, 0x1p-3, 0x1p40, 0x1p900}) {
        std::vector<double> scaled = w;
        for (double& v : scaled) {
            v *= scale;
        }
        EXPECT_EQ(coefficient_bits(poly::ajuste(x, y, 3, 0.0, 0.0, scaled)), coefficient_bits(fit)) << scale;
    }
    EXPECT_EQ(poly::ajuste(x, y, 3, -1.0, 2.0, w).fin(), 2.0);
}

// Weights of another length are refused as the values are; points of zero weight do not count
// towards the degree + 1 distinct abscissae.
TEST(Ajuste, MisusedWeightsAreFatal) {
    constexpr char tailles[] = ">>> les tableaux de points et de valeurs doivent avoir la même taille";
    constexpr char points[] = ">>> il faut plus de points que le degré";
    std::vector<double> const x = {0.0, 1.0, 2.0, 3.0};
    std::vector<double> const three = {1.0, 1.0, 1.0};
    EXPECT_FATAL_EXIT((void)poly::ajuste(x, x, 1, 0.0, 0.0, three), tailles);
    std::vector<double> const two_left = {1.0, 0.0, 2.0, 0.0};
    EXPECT_FATAL_EXIT((void)poly::ajuste(x, x, 2, 0.0, 0.0, two_left), points);
    EXPECT_EQ(poly::ajuste(x, x, 1, 0.0, 0.0, two_left).degre(), 1);
}

// ---- ajuste at every scale

// 113-bit arithmetic for the residuals: on [1000, 1001] the terms cᵢxⁱ are near 1e10 and cancel
// to about 1, and x² near 1e+200 is beyond the double range.
__extension__ typedef __float128 quad;

struct fit_at_scale {
    char const* name;
    int degree;
    std::vector<double> x, y, exact, remainder;
    double optimum[2];
    bool rounded_near_optimum;
    double excess_allowed;
    std::vector<double> error_allowed;
};

std::vector<fit_at_scale> const fits_at_scale = {
#include "tests/data/ajustement_echelles.inc"
};

// ‖y − Σ cᵢxⁱ‖₂² in 113 bits.
quad squared_residual(fit_at_scale const& f, poly const& p) {
    quad sum = 0;
    for (std::size_t k = 0; k < f.x.size(); ++k) {
        quad r = f.y[k];
        quad power = 1;
        for (int i = 0; i <= p.degre(); ++i) {
            r -= static_cast<quad>(p[i]) * power;
            power *= f.x[k];
        }
        sum += r * r;
    }
    return sum;
}

// The residual's excess over the exact optimum, and every coefficient's distance to the exact
// least-squares solution, within twice the larger of NumPy's and the exactly rounded
// solution's, plus 4ε·max|y| (the allowances of tests/data/ajustement_echelles.py). Where the
// rounded solution is itself more than twice the optimum (the coefficient of x² near 1e+200
// underflows), the excess is at most the larger of those two excesses.
TEST(AjusteEchelles, WithinTwiceNumPyOrTheRoundedExactSolution) {
    for (fit_at_scale const& f : fits_at_scale) {
        poly const p = poly::ajuste(f.x, f.y, f.degree);
        quad const optimum = static_cast<quad>(f.optimum[0]) + f.optimum[1];
        quad const squared = squared_residual(f, p);
        double const norm = std::sqrt(static_cast<double>(squared));
        double const sum = norm + f.optimum[0];
        double const excess = sum == 0.0 ? 0.0 : static_cast<double>((squared - optimum * optimum) / sum);
        double const allowed = f.rounded_near_optimum ? f.excess_allowed : f.excess_allowed / 2;
        EXPECT_LE(excess, allowed) << f.name;
        if (!f.rounded_near_optimum) {
            continue;
        }
        for (int i = 0; i <= f.degree; ++i) {
            std::size_t const u = static_cast<std::size_t>(i);
            quad const exact = static_cast<quad>(f.exact[u]) + f.remainder[u];
            quad const error = static_cast<quad>(p[i]) - exact;
            EXPECT_LE(static_cast<double>(error < 0 ? -error : error), f.error_allowed[u])
                << f.name << " c" << i;
        }
    }
}

// An exact fit comes out exact wherever the abscissae lie: their powers are never formed
// unscaled, so nothing overflows or underflows on the way.
TEST(AjusteEchelles, ExactFitsAtTheEndsOfTheDoubleRange) {
    for (double scale : {1e-200, 1e-300, 1.0, 1e+200, 1e+300}) {
        std::vector<double> x;
        for (int i = 0; i < 20; ++i) {
            x.push_back(scale * (1.0 + i / 19.0));
        }
        poly const line = poly::ajuste(x, x, 2);
        EXPECT_EQ(coefficient_bits(line), coefficient_bits(poly::depuis({0.0, 1.0, 0.0}))) << scale;
        std::vector<double> y;
        for (double xi : x) {
            y.push_back(xi * 0.5 + scale);
        }
        poly const shifted = poly::ajuste(x, y, 1);
        EXPECT_NEAR(shifted[0], scale, 4e-16 * scale) << scale;
        EXPECT_NEAR(shifted[1], 0.5, 4e-16) << scale;
    }
}

// Infinite or NaN data keep IEEE's answer, and values that are all zero give zeros.
TEST(AjusteEchelles, NonFiniteAndZeroData) {
    std::vector<double> const x = {0.0, 1.0, 2.0, 3.0};
    std::vector<double> const nan_y = {1.0, std::nan(""), 2.0, 3.0};
    poly const p = poly::ajuste(x, nan_y, 1);
    EXPECT_TRUE(std::isnan(p[0]) && std::isnan(p[1]));
    std::vector<double> const zeros(4, 0.0);
    EXPECT_EQ(coefficient_bits(poly::ajuste(x, zeros, 2)), coefficient_bits(poly::depuis({0.0, 0.0, 0.0})));
}

}  // namespace
