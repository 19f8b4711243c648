// GMP's rationals as coefficients, points and parameters: every operation against exact values
// (Python's fractions, tests/data/gmp_exact.py) and identities, the cases where the two-int
// fractions reach their ceiling, the packed product against the schoolbook sum, the correctly
// rounded modulus, and the families. This file includes gmp.hpp first; gmp_ordre_test.cpp
// includes it last.
#include "numerique/numbers/gmp.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "numerique/interpolation/lagrange.hpp"
#include "numerique/familles/orthogonaux.hpp"
#include "numerique/polynomials/polynome.hpp"
#include "tests/support.hpp"

namespace {

using numerique::complexe;
using numerique::famille;
using numerique::lagrange;
using numerique::orthogonaux;
using numerique::polynome;
using numerique::rationnel;
using numerique_test::fatal_message;
using numerique_test::text;
using Q = mpq_class;
using C = complexe<mpq_class>;
using P = polynome<Q>;
using PC = polynome<C>;

static_assert(numerique::corps_exact<Q> && numerique::corps_exact<C> && !numerique::corps_exact<rationnel> &&
              !numerique::corps_exact<complexe<rationnel>> && !numerique::corps_exact<double>);
static_assert(std::is_same_v<decltype(P().norm2()), Q>, "the exact norm of a rational polynomial");
static_assert(std::is_same_v<decltype(PC().norm2()), double> &&
              std::is_same_v<decltype(polynome<complexe<rationnel>>().norm2()), double>);
// A double parameter would be rounded to a fraction without a word.
static_assert(std::is_constructible_v<orthogonaux<Q>, famille, int, int, Q, Q> &&
              std::is_constructible_v<orthogonaux<Q>, famille, int, int, int> &&
              !std::is_constructible_v<orthogonaux<Q>, famille, int, int, double> &&
              !std::is_constructible_v<orthogonaux<Q>, famille, int, int, Q, double> &&
              !std::is_constructible_v<orthogonaux<Q>, famille, double, int>);

C c(Q re, Q im = 0) {
    return C(std::move(re), std::move(im));
}

struct ligne {
    char const* operation;
    char const* attendu;
};

ligne const table[] = {
#include "tests/data/gmp_exact.inc"
};

std::string attendu(std::string const& operation) {
    for (ligne const& l : table) {
        if (operation == l.operation) {
            return l.attendu;
        }
    }
    ADD_FAILURE() << "no reference for " << operation;
    return {};
}

// The operands of tests/data/gmp_exact.py.
P const p = P::depuis({Q(1, 2), Q(1, 3), Q(-5, 7), Q(22, 9)}, Q(-1, 3), 2);
P const q = P::depuis({Q(-3, 4), Q(1, 5), Q(7, 2)}, 0, 1);
PC const u = PC::depuis({c(Q(1, 2), Q(1, 3)), c(2, Q(-1, 5)), c(Q(-3, 4))}, c(0), c(1, Q(1, 2)));
PC const v = PC::depuis({c(1, -1), c(0, Q(1, 3))}, c(-1), c(1));

TEST(GmpExact, EveryOperationOfRationalPolynomials) {
    Q const s(2, 3);
    std::vector<std::pair<std::string, std::string>> const obtenu = {
        {"p", text(p)},
        {"p + q", text(p + q)},
        {"p - q", text(p - q)},
        {"-p", text(-p)},
        {"s * p", text(s * p)},
        {"p * s", text(p * s)},
        {"p * q", text(p * q)},
        {"p(t)", text(p(Q(-7, 3)))},
        {"p.derivative()", text(p.derivative())},
        {"p.primitive()", text(p.primitive())},
        {"p.integral()", text(p.integral())},
        {"(p, q)", text((p, q))},
        {"p.norm2()", text(p.norm2())},
        {"p / q", text(p / q)},
        {"p % q", text(p % q)},
        {"p.puissance(4)", text(p.puissance(4))},
        {"p.compose(q)", text(p.compose(q))},
        {"depuis_racines(1/2, -2/3, 5)", text(P::depuis_racines(std::vector<Q>{Q(1, 2), Q(-2, 3), Q(5)}))},
    };
    for (auto const& [operation, valeur] : obtenu) {
        EXPECT_EQ(valeur, attendu(operation)) << operation;
    }
}

TEST(GmpExact, EveryOperationOfComplexRationalPolynomials) {
    C const w = c(Q(2, 3), -1);
    std::vector<std::pair<std::string, std::string>> const obtenu = {
        {"u", text(u)},
        {"u + v", text(u + v)},
        {"u - v", text(u - v)},
        {"w * u", text(w * u)},
        {"u * v", text(u * v)},
        {"u(z)", text(u(c(Q(1, 2), 1)))},
        {"u.derivative()", text(u.derivative())},
        {"u.primitive()", text(u.primitive())},
        {"u.integral()", text(u.integral())},
        {"u.conjugue()", text(u.conjugue())},
        {"(u, v)", text((u, v))},
        {"u / v", text(u / v)},
        {"u % v", text(u % v)},
        {"u.puissance(3)", text(u.puissance(3))},
        {"u.compose(v)", text(u.compose(v))},
    };
    for (auto const& [operation, valeur] : obtenu) {
        EXPECT_EQ(valeur, attendu(operation)) << operation;
    }
    // The double nearest to the modulus of (u, u), from the script's exact square root.
    EXPECT_EQ(numerique_test::bits(u.norm2()), numerique_test::bits(NUMERIQUE_U_NORM2));
}

// The intervals, the degrees kept, the trimmed forms and the interval change follow the rules of
// every other coefficient type.
TEST(GmpExact, IntervalsDegreesAndTrimming) {
    EXPECT_EQ((p + q).debut(), Q(-1, 3));
    EXPECT_EQ((Q(2) * p).fin(), 0);
    EXPECT_EQ((p * Q(2)).fin(), 2);
    EXPECT_EQ(p.sur(0, 1).integral(), Q(1, 2) + Q(1, 6) - Q(5, 21) + Q(11, 18));
    P const haut = P::depuis({Q(1, 3), Q(0), Q(0)});
    EXPECT_EQ(haut.tronque().degre(), 0);
    EXPECT_EQ(haut - haut, P::depuis({0, 0, 0}));
    EXPECT_EQ((haut - haut).tronque(), P::depuis({0}));
    EXPECT_EQ(P(-1).tronque().degre(), -1);
    EXPECT_EQ(p.puissance(0), P::depuis({1}, Q(-1, 3), 2));
    EXPECT_EQ(p.conjugue(), p);
    EXPECT_EQ(p.compose(P::depuis({0, 1})), p);
    EXPECT_NE(p, p.sur(0, 2));
    P r = p;
    r *= q;
    r += p;
    r -= p;
    EXPECT_EQ(r, p * q);
    // Results are canonical, as GMP keeps them: 2·(1/4) is 1/2.
    EXPECT_EQ(text(P::depuis({Q(1, 4), Q(-2, 3)}) * Q(2)), "(1/2)x^0 + (-4/3)x^1");
    std::vector<Q> const x = {Q(1, 2), Q(-3), Q(5, 7)};
    std::vector<Q> const y = p.evalue(x);
    for (std::size_t k = 0; k < x.size(); ++k) {
        EXPECT_EQ(y[k], p(x[k]));
    }
}

// Random polynomials with numerators and denominators of about 20 bits.
class aleatoire {
public:
    explicit aleatoire(std::uint64_t graine) : g(graine) {}

    // An integer in [0, 2^bits), 30 random bits at a time.
    mpz_class entier_(int bits) {
        std::uniform_int_distribution<long> morceau(0, (1L << 30) - 1);
        mpz_class x = 0;
        int total = 0;
        for (; total < bits; total += 30) {
            x <<= 30;
            x += morceau(g);
        }
        return x >> static_cast<unsigned>(total - bits);
    }

    Q rationnel_(int bits = 20) {
        mpz_class numerateur = entier_(bits + 1) - (mpz_class(1) << static_cast<unsigned>(bits));
        Q x(numerateur, entier_(bits) + 1);
        x.canonicalize();
        return x;
    }

    P polynome_(int degre, int bits = 20) {
        std::vector<Q> c;
        for (int i = 0; i <= degre; ++i) {
            c.push_back(rationnel_(bits));
        }
        return P::depuis(std::span<Q const>(c), rationnel_(bits), rationnel_(bits));
    }

    PC complexe_(int degre) {
        std::vector<C> z;
        for (int i = 0; i <= degre; ++i) {
            z.push_back(c(rationnel_(), rationnel_()));
        }
        return PC::depuis(std::span<C const>(z));
    }

    std::mt19937_64 g;
};

TEST(GmpIdentities, DivisionPrimitiveAndDerivative) {
    aleatoire hasard(21);
    int const degres[][2] = {{2, 1}, {0, 0}, {5, 0}, {3, 3}, {8, 2}, {1, 4}, {20, 7}};
    for (auto const& [n, m] : degres) {
        P const a = hasard.polynome_(n);
        P const b = hasard.polynome_(m);
        auto const [quotient, reste] = a.divise(b);
        // Below the divisor's degree the sum keeps zero leading coefficients.
        EXPECT_EQ((b * quotient + reste).sur(a.debut(), a.fin()).tronque(), a.tronque()) << n << " ÷ " << m;
        EXPECT_EQ(b * (a / b) + a % b, (b * quotient + reste)) << n << " ÷ " << m;
        EXPECT_EQ(a.primitive().derivative(), a.sur(0, 0)) << n;
        PC const z = hasard.complexe_(n);
        PC const w = hasard.complexe_(m);
        EXPECT_EQ((w * (z / w) + z % w).tronque(), z.tronque()) << n << " ÷ " << m;
        EXPECT_EQ(z.primitive().derivative(), z) << n;
    }
}

// (x + 1/3)^50: coefficient k is C(50, k)·3^(k − 50), from the binomial theorem.
TEST(GmpIdentities, BinomialTheorem) {
    P const x = P::depuis({Q(1, 3), 1});
    P const puissance = x.puissance(50);
    ASSERT_EQ(puissance.degre(), 50);
    for (unsigned k = 0; k <= 50; ++k) {
        mpz_class binomial;
        mpz_bin_uiui(binomial.get_mpz_t(), 50, k);
        mpz_class trois;
        mpz_ui_pow_ui(trois.get_mpz_t(), 3, 50 - k);
        Q coefficient(binomial, trois);
        coefficient.canonicalize();
        EXPECT_EQ(puissance[static_cast<int>(k)], coefficient) << k;
    }
}

// The interpolant through 40 rational points meets every one, by construct() and by interpole().
TEST(GmpLagrange, FortyRationalPoints) {
    aleatoire hasard(40);
    std::vector<Q> x;
    std::vector<Q> f;
    for (int k = 0; k < 40; ++k) {
        Q abscisse(k * k + 1, 2 * k + 3);
        abscisse.canonicalize();
        x.push_back(abscisse);
        f.push_back(hasard.rationnel_());
    }
    lagrange<Q> l(40);
    l.add_points(x);
    l.add_fpoints(f);
    l.construct();
    for (std::size_t k = 0; k < x.size(); ++k) {
        EXPECT_EQ(l(x[k]), f[k]) << k;
        EXPECT_EQ(l.interpole(x[k]), f[k]) << k;
    }
    for (Q const& t : {Q(1, 7), Q(-5, 2), Q(1000, 3)}) {
        EXPECT_EQ(l.interpole(t), l(t));
    }
}

TEST(GmpLagrange, ComplexPointsAndMisuse) {
    std::vector<C> const x = {c(0), c(1, 1), c(Q(1, 2), -2), c(-3, Q(1, 3))};
    std::vector<C> const f = {c(1), c(0, 1), c(Q(2, 3)), c(-1, -1)};
    lagrange<C> l(4);
    l.add_points(x);
    l.add_fpoints(f);
    l.construct();
    for (std::size_t k = 0; k < x.size(); ++k) {
        EXPECT_EQ(l(x[k]), f[k]) << k;
    }
    EXPECT_EQ(l.interpole(c(Q(1, 5), 7)), l(c(Q(1, 5), 7)));
    lagrange<Q> egales(3);
    std::vector<Q> const double_point = {1, 2, 1};
    egales.add_points(double_point);
    EXPECT_EQ(fatal_message([&] { egales.interpole(0); }), numerique::message_abscisses_egales);
}

// The cases where two-int fractions reach their ceiling, exact here.
TEST(GmpCeiling, NewcomersCases) {
    using cr = complexe<rationnel>;
    // norm2 of 1/2 + x/3 on [0, 1]: 1/4 + 1/6 + 1/27 = 49/108.
    P const petit = P::depuis({Q(1, 2), Q(1, 3)}, 0, 1);
    EXPECT_EQ(petit.norm2(), Q(49, 108));
    polynome<cr> const fractions =
        polynome<cr>::depuis({cr(rationnel(1, 2), rationnel()), cr(rationnel(1, 3), rationnel())},
                             cr(rationnel(0, 1), rationnel()), cr(rationnel(1, 1), rationnel()));
    EXPECT_EQ(fatal_message([&] { (void)fractions.norm2(); }), numerique::message_depassement);
    // (x, x) on [0, 1], in lowest terms where the unreduced fractions give 432/1296.
    P const x = P::depuis({0, 1}, 0, 1);
    EXPECT_EQ(text((x, x)), "1/3");
    // q·(p / q) + p % q == p at degree 2 ÷ 1, where the fractions overflow.
    P const a = P::depuis({Q(1, 7), Q(1, 11), Q(1, 13)});
    P const b = P::depuis({Q(1, 17), Q(1, 19)});
    EXPECT_EQ(b * (a / b) + a % b, a);
    // (1/13)/(1/19) = 19/13, then (1/11 − (19/13)(1/17))/(1/19) = 228/2431.
    EXPECT_EQ(text(a / b), "(228/2431)x^0 + (19/13)x^1");
    auto fraction = [](int d) { return cr(rationnel(1, d), rationnel()); };
    polynome<cr> const fa = polynome<cr>::depuis({fraction(7), fraction(11), fraction(13)});
    polynome<cr> const fb = polynome<cr>::depuis({fraction(17), fraction(19)});
    EXPECT_EQ(fatal_message([&] { (void)(fb * (fa / fb) + fa % fb == fa); }), numerique::message_depassement);
    // The cubic k³ − 2k + 1 through the integers 0 … 6: the interpolant is the cubic itself.
    lagrange<Q> l(7);
    std::vector<Q> abscisses;
    std::vector<Q> valeurs;
    for (int k = 0; k < 7; ++k) {
        abscisses.push_back(k);
        valeurs.push_back(k * k * k - 2 * k + 1);
    }
    l.add_points(abscisses);
    l.add_fpoints(valeurs);
    l.construct();
    EXPECT_EQ(text(l), "(1)x^0 + (-2)x^1 + (0)x^2 + (1)x^3 + (0)x^4 + (0)x^5 + (0)x^6");
}

// The operations that Boost.Rational guards against overflow near the ends of the int range
// (its rational.hpp: += through the gcd of the denominators, *= and /= by cross-reduction), on
// operands at those ends: a sum whose denominator, a difference of near-equal values whose
// denominator, a product whose unreduced numerator and a quotient whose unreduced terms leave
// the int range, though the last two results are small. Two-int fractions stop; GMP gives the
// exact value, checked here against the formula computed in integers.
TEST(GmpCeiling, PeerCasesNearTheIntRange) {
    using cr = complexe<rationnel>;
    auto constant = [](rationnel r) { return polynome<cr>::depuis({cr(r, rationnel())}); };
    long const m = INT_MAX;
    // 1/INT_MAX + 1/(INT_MAX − 1) = (2·INT_MAX − 1) / (INT_MAX·(INT_MAX − 1)).
    EXPECT_EQ(fatal_message([&] { (void)(constant(rationnel(1, INT_MAX)) + constant(rationnel(1, INT_MAX - 1))); }),
              numerique::message_depassement);
    EXPECT_EQ(P::depuis({Q(1, m)}) + P::depuis({Q(1, m - 1)}),
              P::depuis({Q(mpz_class(2 * m - 1), mpz_class(m) * (m - 1))}));
    // (INT_MAX − 1)/INT_MAX − (INT_MAX − 2)/(INT_MAX − 1) = 1 / (INT_MAX·(INT_MAX − 1)).
    EXPECT_EQ(fatal_message([&] {
                  (void)(constant(rationnel(INT_MAX - 1, INT_MAX)) - constant(rationnel(INT_MAX - 2, INT_MAX - 1)));
              }),
              numerique::message_depassement);
    EXPECT_EQ(P::depuis({Q(m - 1, m)}) - P::depuis({Q(m - 2, m - 1)}),
              P::depuis({Q(mpz_class(1), mpz_class(m) * (m - 1))}));
    // (INT_MAX/2)·(2/INT_MAX) = 1, with the unreduced numerator 2·INT_MAX.
    EXPECT_EQ(fatal_message([&] { (void)(constant(rationnel(INT_MAX, 2)) * constant(rationnel(2, INT_MAX))); }),
              numerique::message_depassement);
    EXPECT_EQ(P::depuis({Q(m, 2)}) * P::depuis({Q(2, m)}), P::depuis({1}));
    // (INT_MAX/2) / (INT_MAX/3) = 3/2, with the unreduced terms 3·INT_MAX and 2·INT_MAX.
    EXPECT_EQ(fatal_message([&] { (void)(constant(rationnel(INT_MAX, 2)) / constant(rationnel(INT_MAX, 3))); }),
              numerique::message_depassement);
    EXPECT_EQ(P::depuis({Q(m, 2)}) / P::depuis({Q(m, 3)}), P::depuis({Q(3, 2)}));
}

// The packed product against the schoolbook sum of products: every pair of lengths around the
// switch between the two, signs, zeros, integers and wide numerators.
TEST(GmpProduct, PackedAgainstSchoolbook) {
    aleatoire hasard(4);
    int const degres[] = {0, 1, 2, 10, 11, 12, 13, 31, 64, 150};
    for (int n : degres) {
        for (int m : degres) {
            for (int bits : {3, 20, 130}) {
                P a = hasard.polynome_(n, bits);
                P const b = hasard.polynome_(m, bits);
                if (n > 1) {
                    a.set(0, 1);
                    a.set(Q(-(1L << 40)), 0);
                }
                std::vector<Q> attendu(static_cast<std::size_t>(n + m + 1));
                std::vector<Q> ca(static_cast<std::size_t>(n + 1));
                std::vector<Q> cb(static_cast<std::size_t>(m + 1));
                for (int i = 0; i <= n; ++i) {
                    ca[static_cast<std::size_t>(i)] = a[i];
                }
                for (int j = 0; j <= m; ++j) {
                    cb[static_cast<std::size_t>(j)] = b[j];
                }
                numerique::detail::produit_complet(ca.data(), n, cb.data(), m, attendu.data());
                P const produit = a * b;
                ASSERT_EQ(produit.degre(), n + m);
                for (int k = 0; k <= n + m; ++k) {
                    ASSERT_EQ(produit[k], attendu[static_cast<std::size_t>(k)]) << n << " × " << m << " bits " << bits;
                }
            }
        }
    }
}

// Integer-valued operands (every denominator 1), packed in slots of any width in bits, not whole
// limbs: against the schoolbook sum, every coefficient an integer over 1. The extreme operands,
// every coefficient ±(2^bits − 1) of one sign, give the largest sums a slot must hold; mixed
// signs give the borrows between slots; one operand with a fraction takes the common-denominator
// route beside them.
TEST(GmpProduct, IntegerOperandsAgainstSchoolbook) {
    aleatoire hasard(11);
    struct cas {
        int n, m, bits;
    };
    cas const tailles[] = {{12, 12, 1},  {12, 40, 27},  {13, 13, 63},  {20, 33, 64},    {50, 50, 65},
                         {100, 7, 100}, {200, 200, 100}, {1000, 1000, 100}, {64, 64, 200}};
    for (cas const& t : tailles) {
        mpz_class const extreme = (mpz_class(1) << static_cast<unsigned>(t.bits)) - 1;
        for (int forme = 0; forme < 4; ++forme) {
            std::vector<Q> ca;
            std::vector<Q> cb;
            for (int i = 0; i <= std::max(t.n, t.m); ++i) {
                mpz_class const x = hasard.entier_(t.bits + 1) - (mpz_class(1) << static_cast<unsigned>(t.bits));
                mpz_class const y = hasard.entier_(t.bits + 1) - (mpz_class(1) << static_cast<unsigned>(t.bits));
                if (i <= t.n) {
                    ca.emplace_back(forme == 1 ? extreme : forme == 2 ? mpz_class(-extreme) : x);
                }
                if (i <= t.m) {
                    cb.emplace_back(forme == 1 || forme == 2 ? mpz_class(-extreme) : y);
                }
            }
            if (forme == 3) {
                cb.back() = Q(1, 3);
            }
            std::vector<Q> attendu(ca.size() + cb.size() - 1);
            numerique::detail::produit_complet(ca.data(), t.n, cb.data(), t.m, attendu.data());
            P const produit = P::depuis(std::span<Q const>(ca)) * P::depuis(std::span<Q const>(cb));
            ASSERT_EQ(produit.degre(), t.n + t.m);
            for (int k = 0; k <= t.n + t.m; ++k) {
                Q const& r = produit[k];
                ASSERT_EQ(r, attendu[static_cast<std::size_t>(k)])
                    << t.n << " × " << t.m << ", " << t.bits << " bits, form " << forme << ", coefficient " << k;
                mpz_class g;
                mpz_gcd(g.get_mpz_t(), r.get_num_mpz_t(), r.get_den_mpz_t());
                ASSERT_TRUE(g == 1 && sgn(r.get_den()) > 0) << "not in lowest terms: " << k;
            }
        }
    }
}

// Wide denominators sharing powers of two and three over both operands, with numerators that
// cancel many of them: the reduction of each coefficient, against the denominators of the
// coefficients it involves only, must still take out each common factor exactly as often as it
// divides.
TEST(GmpProduct, CommonFactorsOfWideDenominators) {
    aleatoire hasard(7);
    for (int n : {40, 90}) {
        std::vector<Q> ca;
        std::vector<Q> cb;
        for (int i = 0; i <= n; ++i) {
            mpz_class const grand = mpz_class(hasard.rationnel_(60).get_den()) * 7919;
            Q x(mpz_class(1) << static_cast<unsigned>(i % 50), grand << static_cast<unsigned>(2 * i + 3));
            x.canonicalize();
            ca.push_back(x);
            Q y(mpz_class(3 * (i % 4) + 1) << static_cast<unsigned>(i % 7), grand * 27);
            y.canonicalize();
            cb.push_back(y);
        }
        std::vector<Q> attendu(ca.size() + cb.size() - 1);
        numerique::detail::produit_complet(ca.data(), n, cb.data(), n, attendu.data());
        P const produit = P::depuis(std::span<Q const>(ca)) * P::depuis(std::span<Q const>(cb));
        for (int k = 0; k <= 2 * n; ++k) {
            ASSERT_EQ(produit[k], attendu[static_cast<std::size_t>(k)]) << n << " " << k;
        }
    }
}

TEST(GmpProduct, ComplexAndCancellingProducts) {
    aleatoire hasard(5);
    for (int n : {0, 3, 12, 40}) {
        PC const a = hasard.complexe_(n);
        PC const b = hasard.complexe_(n + 2);
        std::vector<C> ca(static_cast<std::size_t>(n + 1));
        std::vector<C> cb(static_cast<std::size_t>(n + 3));
        for (int i = 0; i <= n; ++i) {
            ca[static_cast<std::size_t>(i)] = a[i];
        }
        for (int j = 0; j <= n + 2; ++j) {
            cb[static_cast<std::size_t>(j)] = b[j];
        }
        std::vector<C> attendu(static_cast<std::size_t>(2 * n + 3));
        numerique::detail::produit_complet(ca.data(), n, cb.data(), n + 2, attendu.data());
        PC const produit = a * b;
        for (int k = 0; k <= 2 * n + 2; ++k) {
            ASSERT_EQ(produit[k], attendu[static_cast<std::size_t>(k)]) << n;
        }
    }
    // (1 + x)^20·(1 − x)^20 = (1 − x²)^20: every odd coefficient cancels to zero.
    P const carre = (P::depuis({1, 1}).puissance(20) * P::depuis({1, -1}).puissance(20));
    EXPECT_EQ(carre, P::depuis({1, 0, -1}).puissance(20));
    EXPECT_EQ((P(-1) * p).degre(), -1);
}

// module() is the double nearest to √(re² + im²): m is correctly rounded when the square of
// each midpoint to its neighbours lies on the right side of the exact sum of squares (checked
// exactly, the doubles being exact rationals); a tie takes the even neighbour.
bool arrondi_correct(C const& z, double m) {
    Q const carre = z.reel() * z.reel() + z.img() * z.img();
    // Beyond DBL_MAX + half its last place, the nearest is +inf.
    Q const seuil = Q(DBL_MAX) + Q(std::ldexp(1.0, 970));
    if (std::isinf(m)) {
        return carre >= seuil * seuil;
    }
    double const dessous = std::nextafter(m, 0.0);
    double const dessus = std::nextafter(m, HUGE_VAL);
    Q const exacte(m);
    Q const bas = m == 0.0 ? Q(0) : (Q(dessous) + exacte) / 2;
    Q const haut = std::isinf(dessus) ? seuil : (exacte + Q(dessus)) / 2;
    bool const pair = (numerique_test::bits(m) & 1U) == 0;
    bool const au_dessus_de_bas = pair ? bas * bas <= carre : bas * bas < carre;
    bool const au_dessous_de_haut = pair ? carre <= haut * haut : carre < haut * haut;
    return au_dessus_de_bas && au_dessous_de_haut;
}

TEST(GmpModule, CorrectlyRounded) {
    aleatoire hasard(6);
    for (int i = 0; i < 300; ++i) {
        C const z = c(hasard.rationnel_(i % 60 + 1), hasard.rationnel_(i % 7 + 1));
        EXPECT_TRUE(arrondi_correct(z, z.module())) << z;
    }
    mpz_class enorme;
    mpz_ui_pow_ui(enorme.get_mpz_t(), 2, 1100);
    struct cas {
        C z;
        double attendu;
    };
    // 2^52 + 1.5 lies halfway between 2^52 + 1 and 2^52 + 2: the even one. (mpq_get_d, which
    // truncates, would give 2^52 + 1.)
    mpz_class const demi_pair = (mpz_class(1) << 53) + 3;
    mpz_class const un = 1;
    cas const bords[] = {
        {c(0), 0.0},
        {c(Q(3, 5), Q(-4, 5)), 1.0},
        {c(Q(demi_pair, mpz_class(2))), 4503599627370498.0},
        {c(Q(enorme)), HUGE_VAL},
        {c(Q(un, enorme)), 0.0},
        {c(Q(DBL_MAX), Q(DBL_MAX)), HUGE_VAL},
        {c(Q(DBL_MAX)), DBL_MAX},
        {c(Q(DBL_TRUE_MIN), Q(DBL_TRUE_MIN)), DBL_TRUE_MIN},
        {c(Q(DBL_TRUE_MIN) / 2), 0.0},
        {c(Q(DBL_TRUE_MIN) * Q(3, 4)), DBL_TRUE_MIN},
        {c(Q(DBL_MIN), Q(-DBL_MIN)), std::sqrt(2.0) * DBL_MIN},
    };
    for (cas const& b : bords) {
        EXPECT_EQ(numerique_test::bits(b.z.module()), numerique_test::bits(b.attendu)) << b.z;
        EXPECT_TRUE(arrondi_correct(b.z, b.z.module())) << b.z;
    }
    // |x| exactly; and where the sum of squares is an exact double, the correctly rounded
    // std::sqrt of it.
    for (double x : {2.0, -3.0, 0.1, 1e-300, 7e300, 5e-310}) {
        EXPECT_EQ(numerique_test::bits(c(0, Q(x)).module()), numerique_test::bits(std::abs(x))) << x;
    }
    for (int a = 1; a < 40; a += 3) {
        for (int b = 0; b < 40; b += 7) {
            EXPECT_EQ(numerique_test::bits(c(a, b).module()), numerique_test::bits(std::sqrt(double(a * a + b * b))));
        }
    }
    // Across the whole exponent range, subnormals and overflow included.
    for (int e = -1200; e <= 1200; e += 37) {
        mpz_class const puissance = mpz_class(1) << static_cast<unsigned>(std::abs(e));
        C const z = c(hasard.rationnel_(30), hasard.rationnel_(5));
        C const w = e >= 0 ? c(z.reel() * puissance, z.img() * puissance) : c(z.reel() / puissance, z.img() / puissance);
        EXPECT_TRUE(arrondi_correct(w, w.module())) << e;
    }
}

// GMP ends the process when memory runs out: an interpolant whose work plainly passes the
// machine's memory is refused with std::bad_alloc before it starts. At a million distinct
// integer points the norms alone hold more than 2·Σ log₂ k! ≈ 2·10¹³ bits (2.4 TB); complex points
// on the Gaussian lattice likewise. A size that fits (200 points) goes through.
TEST(GmpErrors, InterpolantsPlainlyBeyondMemoryThrowBadAlloc) {
    std::size_t const n = 1000000;
    std::vector<Q> x(n);
    std::vector<Q> f(n);
    std::vector<C> z(n);
    std::vector<C> g(n);
    for (std::size_t k = 0; k < n; ++k) {
        x[k] = static_cast<unsigned long>(k);
        f[k] = static_cast<unsigned long>(k % 7);
        z[k] = c(Q(static_cast<unsigned long>(k % 1000)), Q(static_cast<unsigned long>(k / 1000)));
        g[k] = c(f[k]);
    }
    std::vector<Q> coefficients(n);
    std::vector<C> pc(n);
    EXPECT_THROW(numerique::detail::interpolant_rationnels(x.data(), f.data(), static_cast<int>(n), coefficients.data()),
                 std::bad_alloc);
    EXPECT_THROW(numerique::detail::interpolant_rationnels(z.data(), g.data(), static_cast<int>(n), pc.data()),
                 std::bad_alloc);
    numerique::detail::interpolant_rationnels(x.data(), f.data(), 200, coefficients.data());
    numerique::detail::interpolant_rationnels(z.data(), g.data(), 200, pc.data());
    P const reel = P::depuis(std::span<Q const>(coefficients.data(), 200));
    PC const complexe_ = PC::depuis(std::span<C const>(pc.data(), 200));
    for (std::size_t k = 0; k < 200; k += 13) {
        EXPECT_EQ(reel(x[k]), f[k]) << k;
        EXPECT_EQ(complexe_(z[k]), g[k]) << k;
    }
}

TEST(GmpErrors, DivisionsByZero) {
    EXPECT_EQ(fatal_message([] { (void)(p / P::depuis({0, 0})); }), numerique::message_division_nulle);
    EXPECT_EQ(fatal_message([] { (void)(u % PC::depuis({c(0)})); }), numerique::message_division_nulle);
    EXPECT_EQ(fatal_message([] { (void)(c(1) / c(0)); }), numerique::message_denominateur_nul);
    EXPECT_EQ(fatal_message([] { (void)p.puissance(-1); }), numerique::message_puissance_negative);
}

// Legendre P_n by the explicit formula 2^−n Σ_k (−1)^k C(n, k) C(2n − 2k, n) x^(n − 2k).
P legendre_explicite(unsigned n) {
    P r(static_cast<int>(n));
    for (unsigned k = 0; 2 * k <= n; ++k) {
        mpz_class a;
        mpz_class b;
        mpz_bin_uiui(a.get_mpz_t(), n, k);
        mpz_bin_uiui(b.get_mpz_t(), 2 * n - 2 * k, n);
        Q terme(a * b, mpz_class(1) << n);
        terme.canonicalize();
        r.set(k % 2 == 0 ? terme : Q(-terme), static_cast<int>(n - 2 * k));
    }
    return r.sur(-1, 1);
}

TEST(GmpFamilles, LegendreHundredAgainstTheExplicitFormula) {
    orthogonaux<Q> const p100(famille::legendre, 1, 100);
    EXPECT_EQ(static_cast<P const&>(p100), legendre_explicite(100));
    EXPECT_EQ(p100(1), 1);
    EXPECT_EQ(p100.membre(7), legendre_explicite(7));
    EXPECT_EQ(p100.famille_de(), famille::legendre);
}

// Generalised binomial C(a, k) for a rational a.
Q binomial(Q const& a, int k) {
    Q r = 1;
    for (int i = 0; i < k; ++i) {
        r = r * (a - i) / (i + 1);
    }
    return r;
}

TEST(GmpFamilles, IdentitiesBetweenFamilies) {
    for (int n = 0; n <= 12; ++n) {
        orthogonaux<Q> const legendre(famille::legendre, 1, n);
        P const pn = legendre;
        // λ = 1/2 gives Legendre; Jacobi α = β = 0 too.
        EXPECT_EQ(P(orthogonaux<Q>(famille::gegenbauer, 1, n, Q(1, 2))), pn) << n;
        EXPECT_EQ(P(orthogonaux<Q>(famille::jacobi, 1, n, 0, 0)), pn) << n;
        // T_n′ = n·U_{n−1}.
        if (n > 0) {
            P const t = orthogonaux<Q>(famille::tchebychev, 1, n);
            P const u1 = orthogonaux<Q>(famille::tchebychev_2, 1, n - 1);
            EXPECT_EQ(t.derivative(), (Q(n) * u1).sur(0, 0)) << n;
        }
        // He_n(x) = 2^(−n/2)·H_n(x/√2): coefficient j of He_n is that of H_n times 2^(−(n + j)/2).
        P const h = orthogonaux<Q>(famille::hermite, 1, n);
        P const he = orthogonaux<Q>(famille::hermite_e, 1, n);
        for (int j = n % 2; j <= n; j += 2) {
            EXPECT_EQ(he[j], h[j] / Q(mpz_class(1) << static_cast<unsigned>((n + j) / 2))) << n << " " << j;
        }
        // Laguerre with α = 1/2: coefficient j is (−1)^j C(n + α, n − j) / j!.
        Q const alpha(1, 2);
        P const l = orthogonaux<Q>(famille::laguerre, 1, n, alpha);
        Q factorielle = 1;
        for (int j = 0; j <= n; ++j) {
            if (j > 0) {
                factorielle *= j;
            }
            Q const signe = j % 2 == 0 ? 1 : -1;
            EXPECT_EQ(l[j], signe * binomial(n + alpha, n - j) / factorielle) << n << " " << j;
        }
        EXPECT_EQ(l.debut(), 0);
        EXPECT_EQ(l.fin(), 0);
    }
}

// Jacobi with rational α and β against Σ_s C(n + α, n − s)·C(n + β, s)·((x − 1)/2)^s·((x + 1)/2)^(n − s).
TEST(GmpFamilles, JacobiAgainstTheExplicitSum) {
    Q const alpha(1, 2);
    Q const beta(-1, 3);
    for (int n : {1, 2, 5, 9}) {
        P somme = P::depuis({0});
        P const moins = P::depuis({Q(-1, 2), Q(1, 2)});
        P const plus = P::depuis({Q(1, 2), Q(1, 2)});
        for (int s = 0; s <= n; ++s) {
            somme = somme + binomial(n + alpha, n - s) * binomial(n + beta, s) * (moins.puissance(s) * plus.puissance(n - s));
        }
        orthogonaux<Q> const j(famille::jacobi, 3, n, alpha, beta);
        EXPECT_EQ(P(j).sur(0, 0), somme.sur(0, 0)) << n;
        EXPECT_EQ(j.debut(), -1);
        EXPECT_EQ(j(1), binomial(n + alpha, n));
    }
}

// The same members as the two-int fractions' explicit formulas, wherever those do not overflow.
TEST(GmpFamilles, SameValuesAsComplexFractions) {
    using cr = complexe<rationnel>;
    struct cas {
        famille f;
        int param;
        int degre;
    };
    cas const familles[] = {{famille::legendre, 0, 12},  {famille::tchebychev, 0, 14}, {famille::tchebychev_2, 0, 14},
                            {famille::hermite, 0, 12},   {famille::laguerre, 0, 10},   {famille::laguerre, 3, 9},
                            {famille::gegenbauer, 1, 10}, {famille::gegenbauer, 4, 8}};
    for (cas const& k : familles) {
        for (int n = 0; n <= k.degre; ++n) {
            orthogonaux<Q> const exacte(k.f, 1, n, k.param);
            orthogonaux<cr> const fractions(k.f, 1, n, k.param);
            for (int i = 0; i <= n; ++i) {
                rationnel const r = fractions[i].reel();
                EXPECT_EQ(exacte[i], Q(r.num(), r.dem())) << static_cast<int>(k.f) << " " << n << " " << i;
            }
            rationnel const borne = fractions.debut().reel();
            EXPECT_EQ(exacte.debut(), Q(borne.num(), borne.dem()));
        }
    }
}

TEST(GmpFamilles, DomainsAndMisuse) {
    std::string const domaine = numerique::message_parametre_famille;
    EXPECT_EQ(fatal_message([] { orthogonaux<Q>(famille::gegenbauer, 1, 3, Q(-1, 2)); }), domaine);
    EXPECT_EQ(fatal_message([] { orthogonaux<Q>(famille::gegenbauer, 1, 3, 0); }), domaine);
    EXPECT_EQ(fatal_message([] { orthogonaux<Q>(famille::gegenbauer, 1, 3, 1, 1); }), domaine);
    EXPECT_EQ(fatal_message([] { orthogonaux<Q>(famille::laguerre, 1, 3, -1); }), domaine);
    EXPECT_EQ(fatal_message([] { orthogonaux<Q>(famille::jacobi, 1, 3, 0, -1); }), domaine);
    EXPECT_EQ(fatal_message([] { orthogonaux<Q>(famille::legendre, 1, 3, Q(1, 2)); }), domaine);
    EXPECT_EQ(fatal_message([] { orthogonaux<Q>(famille::hermite_e, 1, 3, 0, 2); }), domaine);
    EXPECT_EQ(fatal_message([] { orthogonaux<Q>(famille::legendre, 0, 3); }), numerique::message_au_moins_un_point);
    EXPECT_EQ(fatal_message([] { orthogonaux<Q>(famille::legendre, 1, -1); }), numerique::message_degre_famille);
    EXPECT_EQ(fatal_message([] { orthogonaux<Q>(famille::legendre, 1, 2).membre(-1); }),
              numerique::message_degre_famille);
    // Just inside the domains.
    Q const presque(-999999, 1000000);
    EXPECT_EQ(orthogonaux<Q>(famille::laguerre, 1, 1, presque)[0], 1 + presque);
    EXPECT_EQ(orthogonaux<Q>(famille::gegenbauer, 1, 1, presque / 2)[1], presque);
    EXPECT_EQ(orthogonaux<Q>(famille::jacobi, 1, 0, presque, presque)[0], 1);
    // The bare frame: a zero polynomial with no family.
    orthogonaux<Q> const cadre(3, 2, Q(1, 3));
    EXPECT_EQ(static_cast<P const&>(cadre), P(2));
    EXPECT_FALSE(cadre.famille_de());
    EXPECT_EQ(fatal_message([&] { (void)cadre.membre(1); }), numerique::message_sans_famille);
    // Copies and moves keep or give up the family.
    orthogonaux<Q> source(famille::jacobi, 2, 3, Q(1, 2), Q(1, 5));
    orthogonaux<Q> const copie = source;
    orthogonaux<Q> const deplace = std::move(source);
    EXPECT_EQ(copie.membre(4), deplace.membre(4));
    EXPECT_FALSE(source.famille_de());  // NOLINT(bugprone-use-after-move): the moved-from state is specified
}

// The mpq_class families take counts and degrees of any integral type (no -Wconversion warning
// in this -Werror file) for the frame, the family and the member; beyond the int range the
// overflow message, where they were truncated (2^32 + 3 gave degree 3); a degree of INT_MAX
// refused before the 16 GiB its coefficients would take.
TEST(GmpExact, FamilyCountsOfAnyIntegralTypeAndBeyondTheIntRange) {
    std::size_t const trois = 3;
    std::int64_t const quatre = 4;
    orthogonaux<Q> const jacobi(famille::jacobi, trois, quatre, Q(1, 2), Q(-1, 3));
    EXPECT_EQ(P(jacobi), P(orthogonaux<Q>(famille::jacobi, 3, 4, Q(1, 2), Q(-1, 3))));
    EXPECT_EQ(jacobi.membre(quatre), jacobi.membre(4));
    EXPECT_EQ(numerique_test::orthogonaux_fields<Q>(jacobi).points_count(), 3);
    orthogonaux<Q> const cadre(trois, quatre, Q(1, 5));
    EXPECT_EQ(cadre.degre(), 4);
    EXPECT_EQ(numerique_test::orthogonaux_fields<Q>(cadre).points_count(), 3);

    std::string const depassement = ">>> dépassement de capacité des entiers";
    long const grand = (1L << 32) + 3;
    int const maximal = INT_MAX;
    EXPECT_EQ(fatal_message([&] { orthogonaux<Q>(famille::legendre, grand, 2); }), depassement);
    EXPECT_EQ(fatal_message([&] { orthogonaux<Q>(famille::legendre, 2, grand); }), depassement);
    EXPECT_EQ(fatal_message([&] { jacobi.membre(grand); }), depassement);
    EXPECT_EQ(fatal_message([&] { orthogonaux<Q>(grand, 2, Q(1)); }), depassement);
    EXPECT_EQ(fatal_message([&] { orthogonaux<Q>(2, grand, Q(1)); }), depassement);
    EXPECT_EQ(fatal_message([&] { orthogonaux<Q>(famille::legendre, 1, maximal); }), depassement);
    EXPECT_EQ(fatal_message([&] { jacobi.membre(maximal); }), depassement);
    EXPECT_EQ(fatal_message([&] { orthogonaux<Q>(1, maximal, Q(1)); }), depassement);
    EXPECT_EQ(fatal_message([&] { jacobi.membre(-1L); }), ">>> un degré ne peut être inférieur à 0 pour une famille");
}

}  // namespace
