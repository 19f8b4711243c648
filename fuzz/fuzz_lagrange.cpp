// Interpolation driven by raw bytes: every misuse (point counts, lengths, indices) is refused
// exactly when it is misuse, and a well-separated interpolant meets its three points.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_support.hpp"
#include "numerique/interpolation/lagrange.hpp"
#include "numerique/interpolation/orthogonaux.hpp"

namespace {

using numerique::lagrange;
using numerique::orthogonaux;
using numerique_fuzz::check;
using numerique_fuzz::misuse;

template <class F>
bool refused(F&& f) {
    try {
        f();
        return false;
    } catch (misuse const&) {
        return true;
    }
}

// Either any bit pattern, or a multiple of 1/64 within ±512, which makes distinct, separated
// abscissae common.
double abscissa(numerique_fuzz::bytes& in) {
    if (in.take<std::uint8_t>() % 4 == 0) {
        return in.take<double>();
    }
    return in.take<std::int16_t>() / 64.0;
}

bool well_separated(double const (&x)[6]) {
    double scale = 1.0;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(x[i]) || std::abs(x[i]) > 1e3) {
            return false;
        }
        scale = std::max(scale, std::abs(x[i]));
    }
    return std::abs(x[0] - x[1]) >= 1e-2 * scale && std::abs(x[1] - x[2]) >= 1e-2 * scale &&
           std::abs(x[0] - x[2]) >= 1e-2 * scale;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    numerique_fuzz::install_handler();
    numerique_fuzz::bytes in(data, size);
    int const np = in.between(-1, 5);
    int const length = np + in.between(-1, 1) * (in.take<std::uint8_t>() % 4 == 0);
    int const k = in.between(-1, 3);
    double x[6], f[6];
    for (int i = 0; i < 6; ++i) {
        x[i] = abscissa(in);
        f[i] = in.take<std::int16_t>() / 16.0;
    }

    int const degree = in.between(-3, 4);
    check(refused([&] { orthogonaux<double>(np, degree, k); }) == (np < 1 || degree < -1), "orthogonaux");
    if (np < 1) {
        check(refused([&] { lagrange<double>{np}; }), "fewer than one point");
        return 0;
    }
    lagrange<double> l(np);
    bool const wrong_length = length != np || length > 6;
    if (wrong_length) {
        check(length == np || refused([&] { l.add_points(x, length); }), "length of the abscissae");
        return 0;
    }
    check(!refused([&] { l.add_points(x, length); }), "add_points");
    check(!refused([&] { l.add_fpoints(f, length); }), "add_fpoints");
    check(refused([&] { l.lagrange_k(k); }) == (np != 3 || k < 0 || k > 2), "lagrange_k");
    check(refused([&] { l.construct(); }) == (np != 3), "construct");
    if (np == 3 && well_separated(x)) {
        double const largest = std::max({std::abs(f[0]), std::abs(f[1]), std::abs(f[2]), 1.0});
        for (int i = 0; i < 3; ++i) {
            check(std::abs(l(x[i]) - f[i]) <= 1e-6 * largest, "the interpolant meets its points");
        }
    }
    return 0;
}
