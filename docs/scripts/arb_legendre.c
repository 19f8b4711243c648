/* Gauss-Legendre nodes and weights from Arb's rigorous root isolation, on a sample of indices
 * (both ends, the middle, and pseudo-random ones from a fixed generator state), for the large-size tests.
 *
 * Build and run (outside CI; a few seconds):
 *   cc -O2 -I/usr/include/flint docs/scripts/arb_legendre.c -o /tmp/arb_legendre -lflint-arb -lflint
 *   /tmp/arb_legendre > tests/data/gauss_legendre_arb.txt
 */
#include <arb_hypgeom.h>
#include <stdio.h>

/* The ascending index i of np: both ends, the middle and 51 drawn from a 64-bit LCG. */
static long echantillon(long np, int j, unsigned long long* graine) {
    static const int fixes = 9;
    if (j < 3) return j;
    if (j < 6) return np - 6 + j;
    if (j < fixes) return np / 2 - 7 + j;
    *graine = *graine * 6364136223846793005ULL + 1442695040888963407ULL;
    return (long)((*graine >> 11) % (unsigned long long)np);
}

int main(void) {
    const long tailles[] = {10000, 100000, 1000000};
    arb_t x, w;
    arb_init(x);
    arb_init(w);
    unsigned long long graine = 18;
    printf("# np i node weight: Arb arb_hypgeom_legendre_p_ui_root at 192 bits, by docs/scripts/arb_legendre.c\n");
    for (int t = 0; t < 3; ++t) {
        long const np = tailles[t];
        for (int j = 0; j < 60; ++j) {
            long const i = echantillon(np, j, &graine);
            /* Arb counts the roots from the largest. */
            arb_hypgeom_legendre_p_ui_root(x, w, (ulong)np, (ulong)(np - 1 - i), 192);
            char* sx = arb_get_str(x, 30, ARB_STR_NO_RADIUS);
            char* sw = arb_get_str(w, 30, ARB_STR_NO_RADIUS);
            printf("%ld %ld %s %s\n", np, i, sx, sw);
            flint_free(sx);
            flint_free(sw);
        }
    }
    arb_clear(x);
    arb_clear(w);
    return 0;
}
