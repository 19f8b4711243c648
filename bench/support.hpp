#pragma once

// What the benchmarks of every subject share: the operands and the counters. The benchmark names
// are compared from one run to the next.

#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <boost/math/special_functions/chebyshev.hpp>
#include <boost/math/tools/polynomial.hpp>
#include <boost/rational.hpp>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <limits>
#include <ostream>
#include <random>
#include <streambuf>
#include <vector>

#ifdef NUMERIQUE_BENCH_FLINT
#include <flint/fmpq_poly.h>
#endif

#include "numerique/familles/detail/gauss_rapide.hpp"
#include "numerique/interpolation/lagrange.hpp"
#include "numerique/interpolation/noeuds.hpp"
#include "numerique/familles/orthogonaux.hpp"
#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/gmp.hpp"
#include "numerique/numbers/rationnel.hpp"
#include "numerique/polynomials/polynome.hpp"
#include "numerique/series/serie.hpp"
#include "numerique/series/detail/tchebychev.hpp"

#ifdef NUMERIQUE_BENCH_FFTW
#include <boost/math/special_functions/chebyshev_transform.hpp>
#endif

namespace numerique_bench {

using numerique::complexe;
using numerique::polynome;
using numerique::rationnel;

// Near 1 so that no power of degree 10000 becomes subnormal and the processor's subnormal
// penalty is not what is measured.
inline constexpr double point = 0.9999;

inline constexpr int operations = 1000;

inline std::vector<double> random_coefficients(int degree, unsigned stream) {
    std::mt19937_64 random(stream);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> c(static_cast<std::size_t>(degree) + 1);
    for (double& x : c) {
        x = value(random);
    }
    return c;
}

inline polynome<double, double> ours(std::vector<double> const& c) {
    polynome<double, double> p(static_cast<int>(c.size()) - 1);
    for (std::size_t i = 0; i < c.size(); ++i) {
        p.set(c[i], static_cast<int>(i));
    }
    return p;
}

inline boost::math::tools::polynomial<double> boosts(std::vector<double> const& c) {
    return boost::math::tools::polynomial<double>(c.begin(), c.end());
}

// ---- Vector kernels: evaluation at many points, and the SSE2 kernel forced

// 1000 points in [−1, 1] whose powers up to the degree stay normal: the processor's subnormal
// penalty is not what is measured.
inline std::vector<double> normal_points(int degree) {
    std::mt19937_64 random(6);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> x;
    while (x.size() < 1000) {
        double const v = value(random);
        if (std::pow(std::abs(v), degree) > 1e-290) {
            x.push_back(v);
        }
    }
    return x;
}

// The time per term and point, the figure to set against the processor's peak.
inline void per_term(benchmark::State& state, std::size_t terms) {
    state.counters["per_term"] = benchmark::Counter(static_cast<double>(terms),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

}  // namespace numerique_bench
