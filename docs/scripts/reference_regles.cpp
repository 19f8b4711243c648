// Reference nodes and weights of the Jacobi, Gegenbauer, Hermite, probabilists' Hermite and
// Laguerre Gauss rules at large sizes, on a sample of indices (both ends, the middle and
// pseudo-random ones from a fixed generator state). Each node is refined by eight Newton steps on the
// orthonormal three-term recurrence in __float128 (113 bits) from the library's value (Newton
// converges to the nearest root whatever the start), and its weight is 1/Σ q_k(x)² (Christoffel).
// The recurrence's rounding stays near √np·2^−113, below 10^−30 relative at a million points,
// far under the double ulp being checked. Arb's hypergeometric members lose everything to
// cancellation at these degrees, hence the recurrence.
//
// Build and run (outside CI; about ten minutes, best in the background):
//   g++ -std=gnu++20 -O2 -I. docs/scripts/reference_regles.cpp numerique/interpolation/gauss_rapide.cpp -o /tmp/reference_regles -lquadmath
//   /tmp/reference_regles > tests/data/gauss_rapide_reference.txt
#include <quadmath.h>

#include <cstdio>
#include <vector>

#include "numerique/interpolation/gauss_rapide.hpp"
#include "tests/recurrences_quad.hpp"

namespace {

using numerique::famille;
using quad = __float128;

struct cas {
    char const* nom;
    famille f;
    double alpha, beta;
    int np;
};

long echantillon(long np, int j, unsigned long long& graine) {
    if (j < 4) return j;
    if (j < 8) return np - 8 + j;
    if (j < 11) return np / 2 - 9 + j;
    graine = graine * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<long>((graine >> 11) % static_cast<unsigned long long>(np));
}

}  // namespace

int main() {
    std::vector<cas> const tous{
        {"jacobi", famille::jacobi, 0.3, -0.4, 10000},       {"jacobi", famille::jacobi, 0.3, -0.4, 100000},
        {"jacobi", famille::jacobi, 0.3, -0.4, 1000000},     {"jacobi", famille::jacobi, -0.9, 3.0, 10000},
        {"jacobi", famille::jacobi, 2.5, 0.2, 100000},       {"gegenbauer", famille::gegenbauer, 0.25, 0, 10001},
        {"gegenbauer", famille::gegenbauer, 1.5, 0, 100000}, {"gegenbauer", famille::gegenbauer, 3, 0, 1000001},
        {"hermite", famille::hermite, 0, 0, 10000},          {"hermite", famille::hermite, 0, 0, 100001},
        {"hermite_e", famille::hermite_e, 0, 0, 10001},      {"hermite_e", famille::hermite_e, 0, 0, 100000},
        {"laguerre", famille::laguerre, 0, 0, 10000},        {"laguerre", famille::laguerre, 0.5, 0, 100000},
        {"laguerre", famille::laguerre, 3, 0, 10000},        {"laguerre", famille::laguerre, -0.5, 0, 100000},
        {"laguerre", famille::laguerre, 0.3, 0, 100000},     {"gegenbauer", famille::gegenbauer, 0.3, 0, 100001}};
    std::printf("# family alpha beta np i node log2(weight): __float128 recurrence, by docs/scripts/reference_regles.cpp\n");
    unsigned long long graine = 18;
    for (cas const& c : tous) {
        std::vector<double> xs(static_cast<std::size_t>(c.np)), ws(xs.size());
        if (!numerique::detail::regle_gauss_rapide(c.f, c.np, c.alpha, c.beta, xs.data(), ws.data())) {
            std::fprintf(stderr, "%s %d: no fast rule\n", c.nom, c.np);
            return 1;
        }
        numerique_test::recurrence const r = numerique_test::recurrence_de(c.f, c.alpha, c.beta);
        for (int j = 0; j < 30; ++j) {
            long const i = echantillon(c.np, j, graine);
            quad x = xs[static_cast<std::size_t>(i)];
            quad l = 0;
            numerique_test::raffine(r, c.np, x, l, 8);
            char sx[64], sl[64];
            quadmath_snprintf(sx, sizeof sx, "%.32Qe", x);
            quadmath_snprintf(sl, sizeof sl, "%.32Qe", l);
            std::printf("%s %.17g %.17g %d %ld %s %s\n", c.nom, c.alpha, c.beta, c.np, i, sx, sl);
            std::fflush(stdout);
        }
    }
    return 0;
}
