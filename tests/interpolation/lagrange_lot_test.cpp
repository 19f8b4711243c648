// interpole over many points at once: every value with the bits of the one-point form, and the
// same bits whatever the number of threads (1, 2 and every one OpenMP offers, compared with
// memcmp); misuse refused before any thread starts.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "numerique/fils.hpp"
#include "numerique/interpolation/lagrange.hpp"
#include "numerique/interpolation/noeuds.hpp"
#include "numerique/numbers/complexe.hpp"
#include "tests/support.hpp"

namespace {

using numerique::complexe;
using numerique::lagrange;

// The values at 1, 2 and every thread, the setting given back afterwards.
template <class T>
std::vector<std::vector<T>> a_chaque_compte(lagrange<T> const& l, std::vector<T> const& x) {
    std::vector<std::vector<T>> resultats;
    int const avant = numerique::fils(1);
    for (int k : {1, 2, 0}) {
        numerique::fils(k);
        resultats.push_back(l.interpole(std::span<T const>(x)));
    }
    numerique::fils(avant);
    return resultats;
}

template <class T>
void memes_bits(lagrange<T> const& l, std::vector<T> const& x) {
    std::vector<std::vector<T>> const r = a_chaque_compte(l, x);
    std::vector<T> seul(x.size());
    std::transform(x.begin(), x.end(), seul.begin(), [&l](T const& t) { return l.interpole(t); });
    for (std::vector<T> const& v : r) {
        ASSERT_EQ(v.size(), x.size());
        EXPECT_EQ(std::memcmp(v.data(), seul.data(), x.size() * sizeof(T)), 0);
    }
}

// 60 Chebyshev points on [−1, 2] and 10⁵ + 3 points: the abscissae themselves (where the value
// is f_k), points outside the interval, ±0, and a run of random ones; far more points than one
// piece holds, and a count that does not fill the last piece.
TEST(LagrangeLot, RealPointsHaveTheBitsOfOnePointAtEveryThreadCount) {
    std::vector<double> const noeuds = numerique::noeuds_tchebychev(60, -1.0, 2.0);
    std::vector<double> f;
    for (double t : noeuds) {
        f.push_back(std::sin(3 * t) + 0.5);
    }
    lagrange<double> const l = lagrange<double>::depuis(noeuds, f);
    std::mt19937_64 hasard(3);
    std::uniform_real_distribution<double> point(-1.5, 2.5);
    std::vector<double> x(noeuds);
    x.insert(x.end(), {-0.0, 0.0, -7.0, 1e6});
    while (x.size() < 100003) {
        x.push_back(point(hasard));
    }
    memes_bits(l, x);
    std::vector<double> const aux_noeuds = l.interpole(std::span<double const>(noeuds));
    EXPECT_EQ(std::memcmp(aux_noeuds.data(), f.data(), f.size() * sizeof(double)), 0);
    EXPECT_TRUE(l.interpole(std::span<double const>()).empty());
}

TEST(LagrangeLot, ComplexPointsHaveTheBitsOfOnePointAtEveryThreadCount) {
    std::mt19937_64 hasard(4);
    std::uniform_real_distribution<double> partie(-1.0, 1.0);
    std::vector<complexe<double>> noeuds;
    std::vector<complexe<double>> f;
    for (int k = 0; k < 30; ++k) {
        noeuds.emplace_back(std::cos(0.2 * k), std::sin(0.2 * k));
        f.emplace_back(partie(hasard), partie(hasard));
    }
    lagrange<complexe<double>> const l = lagrange<complexe<double>>::depuis(noeuds, f);
    std::vector<complexe<double>> x(noeuds);
    while (x.size() < 50001) {
        x.emplace_back(partie(hasard), partie(hasard));
    }
    memes_bits(l, x);
}

// Two equal abscissae: the message of interpole, before any piece runs, at any thread count.
TEST(LagrangeLot, EqualAbscissaeAreFatalBeforeAnyThreadStarts) {
    lagrange<double> l(3);
    std::vector<double> const x = {0.0, 1.0, 0.0};
    l.add_points(x);
    std::vector<double> const t(5000, 0.5);
    int const avant = numerique::fils(4);
    EXPECT_EQ(numerique_test::fatal_message([&] { (void)l.interpole(std::span<double const>(t)); }),
              ">>> deux abscisses sont égales");
    numerique::fils(avant);
    EXPECT_FATAL_EXIT((void)l.interpole(std::span<double const>(t)), ">>> deux abscisses sont égales");
}

}  // namespace
