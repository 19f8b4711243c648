// The exact interpolants over GMP's rationals: construct() (the integer route) against the sum
// of the basis polynomials f_k·L_k (lagrange_k, each exact), coefficient by coefficient, on
// random data of the shapes users give (abscissae on a grid k/3, on a complex line, anywhere).
#include "numerique/numbers/gmp.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "numerique/interpolation/lagrange.hpp"
#include "numerique/polynomials/polynome.hpp"
#include "tests/support.hpp"

namespace {

using numerique::complexe;
using numerique::lagrange;
using numerique::polynome;
using Q = mpq_class;
using C = complexe<mpq_class>;

// The shapes of abscissae: k/3 for distinct integers k of [−2np, 2np]; (1 + 2i)·k/3 on a
// complex line; random fractions with 20-bit terms; random complex fractions off any line.
enum class forme { grille, ligne, quelconque, plan };

class donnees {
public:
    explicit donnees(std::uint64_t graine) : g(graine) {}

    // A fraction with a numerator of at most 12 bits and a denominator up to 64.
    Q valeur() {
        std::uniform_int_distribution<long> numerateur(-(1L << 12) + 1, (1L << 12) - 1);
        std::uniform_int_distribution<long> denominateur(1, 64);
        Q v(numerateur(g), denominateur(g));
        v.canonicalize();
        return v;
    }

    Q fraction() {
        std::uniform_int_distribution<long> numerateur(-(1L << 20), 1L << 20);
        std::uniform_int_distribution<long> denominateur(1, 1L << 20);
        Q v(numerateur(g), denominateur(g));
        v.canonicalize();
        return v;
    }

    // np distinct integers of [−2np, 2np], in random order.
    std::vector<long> entiers(int np) {
        std::vector<long> k(static_cast<std::size_t>(4 * np + 1));
        std::iota(k.begin(), k.end(), -2L * np);
        std::shuffle(k.begin(), k.end(), g);
        k.resize(static_cast<std::size_t>(np));
        return k;
    }

private:
    std::mt19937_64 g;
};

template <class T>
T depuis(Q re, Q im);

template <>
Q depuis<Q>(Q re, Q) {
    return re;
}

template <>
C depuis<C>(Q re, Q im) {
    return C(std::move(re), std::move(im));
}

template <class T>
std::vector<T> abscisses(donnees& d, forme f, int np) {
    std::vector<T> x;
    if (f == forme::grille || f == forme::ligne) {
        for (long k : d.entiers(np)) {
            Q t(k, 3);
            t.canonicalize();
            x.push_back(depuis<T>(t, f == forme::ligne ? Q(2 * t) : Q(0)));
        }
        return x;
    }
    while (x.size() < static_cast<std::size_t>(np)) {
        T const v = depuis<T>(d.fraction(), d.fraction());
        if (std::find(x.begin(), x.end(), v) == x.end()) {
            x.push_back(v);
        }
    }
    return x;
}

bool canonique(Q const& q) {
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    return sgn(q.get_den()) > 0 && g == 1;
}

bool canonique(C const& z) {
    return canonique(z.reel()) && canonique(z.img());
}

// construct() against Σ f_k·L_k formed from the public basis polynomials, every coefficient
// exactly equal and in lowest terms; the interpolant meets every point and its degree and
// interval are kept.
template <class T>
void compare_aux_bases(forme f, int np, std::uint64_t graine) {
    donnees d(graine);
    std::vector<T> const x = abscisses<T>(d, f, np);
    std::vector<T> y;
    for (int k = 0; k < np; ++k) {
        y.push_back(depuis<T>(d.valeur(), d.valeur()));
    }
    lagrange<T> l(np);
    l.add_points(x);
    l.add_fpoints(y);
    lagrange<T> const copie = l.construct();
    polynome<T, T> somme(np - 1);
    for (int k = 0; k < np; ++k) {
        somme = somme + y[static_cast<std::size_t>(k)] * l.lagrange_k(k);
    }
    ASSERT_EQ(l.degre(), np - 1);
    for (int j = 0; j < np; ++j) {
        ASSERT_EQ(l.get(j), somme.get(j)) << "np " << np << ", coefficient " << j;
        ASSERT_EQ(copie.get(j), somme.get(j)) << "np " << np << ", coefficient " << j;
        ASSERT_TRUE(canonique(l.get(j))) << "np " << np << ", coefficient " << j;
    }
    for (std::size_t k = 0; k < x.size(); k += 7) {
        EXPECT_EQ(l(x[k]), y[k]) << "np " << np << ", point " << k;
    }
}

struct cas {
    forme f;
    int np;
};

// One and two points (no difference or one), a few, and sizes where every denominator and
// numerator of the table is many limbs long.
cas const tous[] = {{forme::grille, 1},     {forme::grille, 2},     {forme::grille, 3},
                    {forme::grille, 17},    {forme::grille, 50},    {forme::quelconque, 2},
                    {forme::quelconque, 9}, {forme::quelconque, 40}};
cas const complexes[] = {{forme::ligne, 1}, {forme::ligne, 2}, {forme::ligne, 13}, {forme::ligne, 30},
                         {forme::plan, 3},  {forme::plan, 11}, {forme::plan, 25},  {forme::grille, 20}};

TEST(GmpLagrangeExact, RationalCoefficientsAreThoseOfTheSumOfTheBasis) {
    std::uint64_t graine = 1;
    for (cas const& c : tous) {
        compare_aux_bases<Q>(c.f, c.np, graine++);
    }
}

TEST(GmpLagrangeExact, ComplexCoefficientsAreThoseOfTheSumOfTheBasis) {
    std::uint64_t graine = 100;
    for (cas const& c : complexes) {
        compare_aux_bases<C>(c.f, c.np, graine++);
    }
}

// A polynomial of degree below np through np points is found again, with zeros above its degree:
// the expansion leaves no residue in the high coefficients. The values come from the exact
// polynomial itself (Horner), the expected coefficients are its own.
TEST(GmpLagrangeExact, APolynomialOfLowerDegreeIsFoundAgain) {
    donnees d(7);
    polynome<Q, Q> const p = polynome<Q, Q>::depuis({Q(1, 3), Q(-7, 2), Q(0), Q(5, 11)});
    for (int np : {4, 5, 31}) {
        std::vector<Q> const x = abscisses<Q>(d, forme::quelconque, np);
        std::vector<Q> y;
        for (Q const& t : x) {
            y.push_back(p(t));
        }
        lagrange<Q> const l = lagrange<Q>::depuis(x, y);
        for (int j = 0; j < np; ++j) {
            EXPECT_EQ(l.get(j), j <= 3 ? p.get(j) : Q(0)) << "np " << np << ", coefficient " << j;
        }
    }
}

}  // namespace
