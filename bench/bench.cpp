// The benchmarks, one file a subject of the library; this one runs them.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
