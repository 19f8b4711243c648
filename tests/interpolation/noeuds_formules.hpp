#pragma once

// The Chebyshev node sets as their formulas read with std::sin of the long double angle: the
// bits the library's faster sine must give (the tests and the fuzz target compare them).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace numerique_test {

inline long double sine_pi(std::int64_t p, std::int64_t q) {
    return std::sin(std::numbers::pi_v<long double> * static_cast<long double>(p) /
                    static_cast<long double>(q));
}

// (a + b)/2 + (b − a)/2 · sin(πp/q), rounded once.
inline double from_centre(double a, double b, std::int64_t p, std::int64_t q) {
    long double const centre = (static_cast<long double>(a) + b) / 2;
    long double const half = (static_cast<long double>(b) - a) / 2;
    return static_cast<double>(centre + half * sine_pi(p, q));
}

// a + (b − a)·sin²(πp/q), or b − (b − a)·sin²(πp/q), rounded once.
inline double from_end(double a, double b, std::int64_t p, std::int64_t q, bool from_b) {
    long double const s = sine_pi(p, q);
    long double const width = static_cast<long double>(b) - a;
    return static_cast<double>(from_b ? b - width * (s * s) : a + width * (s * s));
}

// An interval around 0 whose centre is no farther from 0 than either end.
inline bool centred(double a, double b) {
    return a <= 0 && b >= 0 && std::abs(static_cast<long double>(a) + b) <= std::min(-a, b);
}

inline std::vector<double> chebyshev_with_std_sin(int np, double a, double b) {
    std::vector<double> x(static_cast<std::size_t>(np));
    std::int64_t const n = np;
    for (std::int64_t k = 0; k < n; ++k) {
        x[static_cast<std::size_t>(k)] = centred(a, b)    ? from_centre(a, b, 2 * k + 1 - n, 2 * n)
                                         : 2 * k + 1 <= n ? from_end(a, b, 2 * k + 1, 4 * n, false)
                                                          : from_end(a, b, 2 * (n - 1 - k) + 1, 4 * n, true);
    }
    return x;
}

// np ≥ 2: the ends are a and b themselves.
inline std::vector<double> extrema_with_std_sin(int np, double a, double b) {
    std::vector<double> x(static_cast<std::size_t>(np));
    std::int64_t const m = np - 1;
    x.front() = a;
    x.back() = b;
    for (std::int64_t k = 1; k < m; ++k) {
        x[static_cast<std::size_t>(k)] = centred(a, b) ? from_centre(a, b, 2 * k - m, 2 * m)
                                         : 2 * k <= m  ? from_end(a, b, k, 2 * m, false)
                                                       : from_end(a, b, m - k, 2 * m, true);
    }
    return x;
}

}  // namespace numerique_test
