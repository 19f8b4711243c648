/*
 * Holds one process-wide atomic thread setting, which fils swaps and fils_actifs resolves into a
 * usable count.
 */
#include "numerique/fils.hpp"

#include <atomic>

#include "numerique/fatal.hpp"

#if defined(_OPENMP)
#include <omp.h>
#endif

namespace numerique {

namespace {

// 0: OpenMP's own choice; k ≥ 1: k threads.
std::atomic<int> choix_fils{0};

}  // namespace

int fils(int k) {
    if (k < 0) {
        fatal(message_fils_negatif);
    }
    // A single atomic exchange, so concurrent callers each get back exactly the setting they
    // replaced.
    return choix_fils.exchange(k);
}

int fils_actifs() {
#if defined(_OPENMP)
    int const k = choix_fils.load();
    // After fils(4) this gives 4; after fils(0), OpenMP's current maximum.
    return k > 0 ? k : omp_get_max_threads();
#else
    return 1;
#endif
}

bool avec_openmp() {
#if defined(_OPENMP)
    return true;
#else
    return false;
#endif
}

}  // namespace numerique
