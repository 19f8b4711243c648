// The long division of doubles, in a compiled file so that the remainder's update loop can be
// written for the processor: each update r[k + j] − c·q[j] is independent of the others, so
// doing four at once (which the compiler turns into vector instructions) gives the same bits as
// doing them one by one.
#include "numerique/polynomials/division.hpp"

namespace numerique::detail {

void division_longue(double* r, int n, double const* q, int m, double* quotient) {
    for (int k = n - m; k >= 0; --k) {
        double const c = r[k + m] / q[m];
        quotient[k] = c;
        double* __restrict ligne = r + k;
        double const* __restrict diviseur = q;
        int j = 0;
        for (; j + 4 <= m; j += 4) {
            double const a0 = ligne[j] - c * diviseur[j];
            double const a1 = ligne[j + 1] - c * diviseur[j + 1];
            double const a2 = ligne[j + 2] - c * diviseur[j + 2];
            double const a3 = ligne[j + 3] - c * diviseur[j + 3];
            ligne[j] = a0;
            ligne[j + 1] = a1;
            ligne[j + 2] = a2;
            ligne[j + 3] = a3;
        }
        for (; j < m; ++j) {
            ligne[j] = ligne[j] - c * diviseur[j];
        }
        r[k + m] = 0.0;
    }
}

}  // namespace numerique::detail
