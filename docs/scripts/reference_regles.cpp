// Reference nodes and weights of the Jacobi, Gegenbauer, Hermite, probabilists' Hermite and
// Laguerre Gauss rules at large sizes, on a sample of indices (both ends, the middle and
// pseudo-random ones from a fixed generator state). Each node is refined by eight Newton steps on the
// orthonormal three-term recurrence in __float128 (113 bits) from the library's value (Newton
// converges to the nearest root whatever the start), and its weight is 1/Σ q_k(x)² (Christoffel).
// The recurrence's rounding stays near √np·2^−113, below 10^−30 relative at a million points,
// far under the double ulp being checked. Arb's hypergeometric members lose everything to
// cancellation at these degrees, hence the recurrence.
//
// Parameters far above 10 (up to 10^4) are there too: the recurrence's mass is taken as log2 from
// log-gamma values, so that masses beyond even the __float128 range (Laguerre α = 10^4) and the
// weights far below or above the double range come out exact in log2.
//
// Build and run (outside CI; about half an hour, best in the background), against the library of
// an optimised build (cmake --preset bench && cmake --build --preset bench-build):
//   g++ -std=gnu++20 -O2 -I. docs/scripts/reference_regles.cpp build/bench/libnumerique.a -o /tmp/reference_regles -lquadmath
//   /tmp/reference_regles > tests/data/gauss_rapide_reference.txt
// or, side by side in about a quarter of an hour, the pieces in order:
//   for r in "0 2" "2 3" "3 7" "7 8" "8 25" "25 31" "31 32" "32 33"; do /tmp/reference_regles $r > /tmp/ref_${r% *}.txt & done; wait
//   cat /tmp/ref_{0,2,3,7,8,25,31,32}.txt > tests/data/gauss_rapide_reference.txt
#include <quadmath.h>

#include <cstdio>
#include <string>
#include <vector>

#include "numerique/familles/detail/gauss_rapide.hpp"
#include "tests/familles/recurrences_quad.hpp"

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

int main(int argc, char** argv) {
    std::vector<cas> const tous{
        {"jacobi", famille::jacobi, 0.3, -0.4, 10000},       {"jacobi", famille::jacobi, 0.3, -0.4, 100000},
        {"jacobi", famille::jacobi, 0.3, -0.4, 1000000},     {"jacobi", famille::jacobi, -0.9, 3.0, 10000},
        {"jacobi", famille::jacobi, 2.5, 0.2, 100000},       {"gegenbauer", famille::gegenbauer, 0.25, 0, 10001},
        {"gegenbauer", famille::gegenbauer, 1.5, 0, 100000}, {"gegenbauer", famille::gegenbauer, 3, 0, 1000001},
        {"hermite", famille::hermite, 0, 0, 10000},          {"hermite", famille::hermite, 0, 0, 100001},
        {"hermite_e", famille::hermite_e, 0, 0, 10001},      {"hermite_e", famille::hermite_e, 0, 0, 100000},
        {"laguerre", famille::laguerre, 0, 0, 10000},        {"laguerre", famille::laguerre, 0.5, 0, 100000},
        {"laguerre", famille::laguerre, 3, 0, 10000},        {"laguerre", famille::laguerre, -0.5, 0, 100000},
        {"laguerre", famille::laguerre, 0.3, 0, 100000},     {"gegenbauer", famille::gegenbauer, 0.3, 0, 100001},
        // Large parameters, where the nodes leave a shrinking interval (Jacobi) or move away from
        // 0 (Laguerre) and the weights span far more than the double range.
        {"jacobi", famille::jacobi, 20, 3, 100000},          {"jacobi", famille::jacobi, 100, 0.5, 10000},
        {"jacobi", famille::jacobi, 1000, 1000, 100000},     {"jacobi", famille::jacobi, -0.9, 500, 10000},
        {"jacobi", famille::jacobi, 0, 10000, 10000},        {"gegenbauer", famille::gegenbauer, 11, 0, 10001},
        {"gegenbauer", famille::gegenbauer, 50, 0, 100000},  {"gegenbauer", famille::gegenbauer, 1000, 0, 10000},
        {"laguerre", famille::laguerre, 11, 0, 10000},       {"laguerre", famille::laguerre, 50, 0, 100000},
        {"laguerre", famille::laguerre, 500, 0, 10000},      {"laguerre", famille::laguerre, 10000, 0, 100000},
        {"laguerre", famille::laguerre, 2000, 0, 20000},     {"jacobi", famille::jacobi, 10000, 10000, 1000000},
        {"gegenbauer", famille::gegenbauer, 10000, 0, 1000001}};
    // Optionally the cases [premier, dernier) alone, so that the slow ones can run side by side:
    // the generator is stepped past the cases before (19 draws each), and the pieces put end to
    // end are the whole table.
    std::size_t const premier = argc > 2 ? std::stoul(argv[1]) : 0;
    std::size_t const dernier = argc > 2 ? std::stoul(argv[2]) : tous.size();
    if (premier == 0) {
        std::printf("# family alpha beta np i node log2(weight): __float128 recurrence, by docs/scripts/reference_regles.cpp\n");
    }
    unsigned long long graine = 18;
    for (std::size_t k = 0; k < 19 * premier; ++k) {
        graine = graine * 6364136223846793005ULL + 1442695040888963407ULL;
    }
    for (std::size_t numero = premier; numero < dernier; ++numero) {
        cas const& c = tous[numero];
        std::vector<double> xs(static_cast<std::size_t>(c.np)), ws(xs.size());
        if (!numerique::detail::regle_gauss_rapide(c.f, c.np, c.alpha, c.beta, xs.data(), ws.data())) {
            std::fprintf(stderr, "%s %d: no fast rule\n", c.nom, c.np);
            return 1;
        }
        numerique_test::recurrence const r = numerique_test::recurrence_de(c.f, c.alpha, c.beta);
        // Beyond the thirty, for the large parameters, both sides of every place where the weights
        // cross into or out of the normal double range: most of those rules' weights are 0 or inf.
        std::vector<long> indices;
        for (int j = 0; j < 30; ++j) {
            indices.push_back(echantillon(c.np, j, graine));
        }
        auto classe = [](double w) { return w < 0x1p-1022 ? 0 : w > 0x1.fffffffffffffp1023 ? 2 : 1; };
        for (long i = 0; i + 1 < c.np && (c.alpha > 10 || c.beta > 10); ++i) {
            if (classe(ws[static_cast<std::size_t>(i)]) != classe(ws[static_cast<std::size_t>(i + 1)])) {
                indices.push_back(i);
                indices.push_back(i + 1);
            }
        }
        for (long const i : indices) {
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
