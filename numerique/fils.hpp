#pragma once

#include "numerique/config.hpp"

namespace numerique {

// The number of threads the library's large computations may use: batch evaluations, long
// products, large Gauss rules, large transforms. Every result has the same bits at every count:
// the work is cut into pieces fixed by its size alone, never by the number of threads.
//
// fils(k) with k ≥ 1 sets the count (1 runs everything on the calling thread); fils(0) gives the
// choice back to OpenMP, which reads OMP_NUM_THREADS and otherwise takes every core. Returns the
// previous setting (0 for OpenMP's choice). A negative k is fatal (see fatal.hpp). Safe from any
// thread; a computation already under way keeps the count it started with.
//
// Without OpenMP at configure time the library runs on one thread, and fils() changes nothing
// but what it returns.
int fils(int k);

// The count a computation started now would use: the set one, else OpenMP's (1 without OpenMP).
int fils_actifs();

// Whether the library was built with OpenMP.
bool avec_openmp();

inline constexpr char message_fils_negatif[] = ">>> un nombre de fils ne peut être négatif";

}  // namespace numerique
