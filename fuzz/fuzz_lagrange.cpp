// Interpolation driven by raw bytes, for 1 to 64 points: every misuse (point counts, lengths,
// indices, equal abscissae) is refused exactly when it is misuse, the barycentric form returns
// the values at the abscissae exactly, and on well-conditioned sets (Chebyshev extrema on a
// centred interval) it agrees with the constructed polynomial, which meets its points.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "numerique/interpolation/lagrange.hpp"
#include "numerique/interpolation/noeuds.hpp"
#include "numerique/familles/orthogonaux.hpp"

namespace {

using numerique::lagrange;
using numerique::orthogonaux;
using numerique_fuzz::check;
using numerique_fuzz::misuse;

constexpr int most_points = 64;
constexpr int well_conditioned_points = 12;

template <class F>
bool refused(F&& f) {
    try {
        f();
        return false;
    } catch (misuse const&) {
        return true;
    }
}

// Either any bit pattern, or a multiple of 1/4 within ±16, which makes equal abscissae common.
double abscissa(numerique_fuzz::bytes& in) {
    if (in.take<std::uint8_t>() % 4 == 0) {
        return in.take<double>();
    }
    return in.take<std::int8_t>() / 4.0;
}

bool has_equal_pair(std::vector<double> const& x) {
    for (std::size_t i = 0; i < x.size(); ++i) {
        for (std::size_t j = i + 1; j < x.size(); ++j) {
            if (x[i] == x[j]) {
                return true;
            }
        }
    }
    return false;
}

// The abscissae: raw bytes, or Chebyshev extrema on [−s, s] (s in [1/2, 2]), the last one
// possibly copied onto another to make one equal pair.
std::vector<double> abscissae(numerique_fuzz::bytes& in, int np, bool well_conditioned) {
    if (!well_conditioned) {
        std::vector<double> x;
        for (int i = 0; i < np; ++i) {
            x.push_back(abscissa(in));
        }
        return x;
    }
    double const s = 0.5 + in.take<std::uint8_t>() / 170.0;
    std::vector<double> x = numerique::noeuds_tchebychev_extremes(np, -s, s);
    if (np > 1 && in.take<std::uint8_t>() % 8 == 0) {
        x.back() = x[in.take<std::uint8_t>() % static_cast<std::size_t>(np - 1)];
    }
    return x;
}

void well_conditioned_checks(lagrange<double>& l, std::vector<double> const& x,
                             std::vector<double> const& f) {
    double const largest =
        std::max(1.0, std::abs(*std::max_element(
                          f.begin(), f.end(), [](double a, double b) { return std::abs(a) < std::abs(b); })));
    l.construct();
    double const s = x.back();
    for (std::size_t k = 0; k < x.size(); ++k) {
        check(std::abs(l(x[k]) - f[k]) <= 1e-9 * largest, "the interpolant meets its points");
    }
    for (int i = 0; i <= 8; ++i) {
        double const t = s * (-1.0 + i / 4.0) * 0.999;
        check(std::abs(l.interpole(t) - l(t)) <= 1e-9 * largest, "barycentric and monomial forms agree");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    numerique_fuzz::install_handler();
    numerique_fuzz::bytes in(data, size);
    int const np = in.between(-1, most_points);
    int const shift = in.between(-1, 1);
    int const length = in.take<std::uint8_t>() % 4 == 0 ? np + shift : np;
    int const k = in.between(-1, most_points);
    int const degree = in.between(-3, 4);
    bool const well_conditioned =
        np >= 1 && np <= well_conditioned_points && in.take<std::uint8_t>() % 2 == 0;
    bool const as_span = in.take<std::uint8_t>() % 2 == 0;

    check(refused([&] { orthogonaux<double>(np, degree, k); }) == (np < 1 || degree < -1), "orthogonaux");
    if (np < 1) {
        check(refused([&] { lagrange<double>{np}; }), "fewer than one point");
        return 0;
    }
    std::vector<double> const x = abscissae(in, np, well_conditioned);
    std::vector<double> f;
    for (int i = 0; i < np; ++i) {
        f.push_back(in.take<std::int16_t>() / 16.0);
    }

    lagrange<double> l(np);
    if (length != np) {
        std::vector<double> const wrong(static_cast<std::size_t>(std::max(length, 0)), 1.0);
        check(refused([&] { l.add_points(std::span<double const>(wrong)); }), "length of the abscissae");
        check(refused([&] { l.add_fpoints(wrong.data(), length); }), "length of the values");
        return 0;
    }
    check(!refused([&] { as_span ? l.add_points(x) : l.add_points(x.data(), np); }), "add_points");
    check(!refused([&] { as_span ? l.add_fpoints(f) : l.add_fpoints(f.data(), np); }), "add_fpoints");

    bool const equal = has_equal_pair(x);
    check(refused([&] { l.lagrange_k(k); }) == (k >= np || k < 0 || equal), "lagrange_k");
    check(refused([&] { l.interpole(0.25); }) == equal, "interpole");
    check(refused([&] { (void)l.interpole(std::span<double const>(f)); }) == equal, "interpole at many points");
    check(refused([&] { l.construct(); }) == equal, "construct");
    if (equal) {
        return 0;
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
        double const at_node = l.interpole(x[i]);
        check(x[i] != x[i] || at_node == f[i], "interpole at an abscissa");
    }
    // At many points, the abscissae and the values read as points: the bits of one point each.
    std::vector<double> t(x);
    t.insert(t.end(), f.begin(), f.end());
    std::vector<double> const many = l.interpole(std::span<double const>(t));
    for (std::size_t i = 0; i < t.size(); ++i) {
        double const one = l.interpole(t[i]);
        check(std::memcmp(&many[i], &one, sizeof(double)) == 0, "interpole at many points has the bits of one");
    }
    if (well_conditioned) {
        well_conditioned_checks(l, x, f);
    }
    return 0;
}
