// Reference nodes and weights of the Jacobi, Gegenbauer, Hermite, probabilists' Hermite and
// Laguerre Gauss rules at large sizes, on a sample of indices (both ends, the middle and
// pseudo-random ones from a fixed seed). Each node is refined by eight Newton steps on the
// orthonormal three-term recurrence in __float128 (113 bits) from the library's value (Newton
// converges to the nearest root whatever the start), and its weight is 1/Σ q_k(x)² (Christoffel).
// The recurrence's rounding stays near √np·2^−113, below 10^−30 relative at a million points,
// far under the double ulp being checked. Arb's hypergeometric members lose everything to
// cancellation at these degrees, hence the recurrence.
//
// Build and run (outside CI; about ten minutes, best in the background):
//   g++ -std=gnu++20 -O2 -I. docs/scripts/reference_regles.cpp \
//       numerique/interpolation/gauss_rapide.cpp -o /tmp/reference_regles -lquadmath
//   /tmp/reference_regles > tests/data/gauss_rapide_reference.txt
#include <quadmath.h>

#include <cstdio>
#include <vector>

#include "numerique/interpolation/gauss_rapide.hpp"

namespace {

using numerique::famille;
using quad = __float128;

struct cas {
    char const* nom;
    famille f;
    double alpha, beta;
    int np;
};

// Diagonal a_k and squared off-diagonal b_k² (k ≥ 1) of the monic recurrence, and the mass.
struct recurrence {
    famille f;
    quad a, b;

    void coefficients(int k, quad& diagonale, quad& carre) const {
        quad const q = k;
        switch (f) {
        case famille::hermite:
            diagonale = 0;
            carre = q / 2;
            return;
        case famille::hermite_e:
            diagonale = 0;
            carre = q;
            return;
        case famille::laguerre:
            diagonale = 2 * q + a + 1;
            carre = q * (q + a);
            return;
        default: {
            quad const s = 2 * q + a + b;
            diagonale = k == 0 ? (b - a) / (a + b + 2) : (b * b - a * a) / (s * (s + 2));
            carre = k == 1 ? 4 * (1 + a) * (1 + b) / ((2 + a + b) * (2 + a + b) * (3 + a + b))
                           : 4 * q * (q + a) * (q + b) * (q + a + b) / (s * s * (s + 1) * (s - 1));
        }
        }
    }

    quad masse() const {
        switch (f) {
        case famille::hermite:
            return sqrtq(M_PIq);
        case famille::hermite_e:
            return sqrtq(2 * M_PIq);
        case famille::laguerre:
            return tgammaq(a + 1);
        default:
            return powq(2, a + b + 1) * tgammaq(a + 1) * tgammaq(b + 1) / tgammaq(a + b + 2);
        }
    }
};

// p_n(x)/p_n'(x) (the Newton step) and log2 of the weight 1/Σ q_k², rescaling by 2^±1000 on the
// way so that nothing overflows.
void evalue(recurrence const& r, int n, quad x, quad& pas, quad& log2_poids) {
    quad q_avant = 0, dq_avant = 0, q = 1 / sqrtq(r.masse()), dq = 0, S = q * q;
    long e = 0;  // every q is 2^(1000·e) times the stored value
    quad b_k = 0;
    for (int k = 0;; ++k) {
        quad a_k, carre;
        r.coefficients(k, a_k, carre);
        quad const t = (x - a_k) * q - b_k * q_avant;
        quad const dt = q + (x - a_k) * dq - b_k * dq_avant;
        if (k + 1 == n) {
            pas = t / dt;
            log2_poids = -(log2q(S) + 2000 * e);
            return;
        }
        quad a_suivant, carre_suivant;
        r.coefficients(k + 1, a_suivant, carre_suivant);
        quad const b_suivant = sqrtq(carre_suivant);
        q_avant = q;
        dq_avant = dq;
        q = t / b_suivant;
        dq = dt / b_suivant;
        b_k = b_suivant;
        S = S + q * q;
        if (fabsq(q) > 0x1p1000Q || fabsq(dq) > 0x1p1000Q) {
            q = q * 0x1p-1000Q; dq = dq * 0x1p-1000Q; q_avant = q_avant * 0x1p-1000Q; dq_avant = dq_avant * 0x1p-1000Q;
            S = S * 0x1p-2000Q;
            ++e;
        }
    }
}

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
        {"laguerre", famille::laguerre, 3, 0, 10000},        {"laguerre", famille::laguerre, -0.5, 0, 100000}};
    std::printf("# family alpha beta np i node log2(weight): __float128 recurrence, by docs/scripts/reference_regles.cpp\n");
    unsigned long long graine = 18;
    for (cas const& c : tous) {
        std::vector<double> xs(static_cast<std::size_t>(c.np)), ws(xs.size());
        if (!numerique::detail::regle_gauss_rapide(c.f, c.np, c.alpha, c.beta, xs.data(), ws.data())) {
            std::fprintf(stderr, "%s %d: no fast rule\n", c.nom, c.np);
            return 1;
        }
        quad const a = c.f == famille::gegenbauer ? static_cast<quad>(c.alpha) - 0.5Q : static_cast<quad>(c.alpha);
        quad const b = c.f == famille::gegenbauer ? a : static_cast<quad>(c.beta);
        recurrence const r{c.f == famille::gegenbauer ? famille::jacobi : c.f, a, b};
        for (int j = 0; j < 30; ++j) {
            long const i = echantillon(c.np, j, graine);
            quad x = xs[static_cast<std::size_t>(i)];
            quad pas = 0, l = 0;
            for (int k = 0; k < 8; ++k) {
                evalue(r, c.np, x, pas, l);
                x -= pas;
            }
            evalue(r, c.np, x, pas, l);
            char sx[64], sl[64];
            quadmath_snprintf(sx, sizeof sx, "%.32Qe", x);
            quadmath_snprintf(sl, sizeof sl, "%.32Qe", l);
            std::printf("%s %.17g %.17g %d %ld %s %s\n", c.nom, c.alpha, c.beta, c.np, i, sx, sl);
            std::fflush(stdout);
        }
    }
    return 0;
}
