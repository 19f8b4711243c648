// The node sets on intervals the tests never chose: any ends, any count up to 20000. An interval
// that is not finite, reversed, or empty with more than one point must be refused with the
// interval message, and nothing else; on every other the Chebyshev sets must have the bits of
// their formulas with std::sin (their faster sine decides where it may round, and may never
// decide wrongly), and every set must be ascending within [a, b].

#include <bit>
#include <string>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "numerique/interpolation/noeuds.hpp"
#include "tests/interpolation/noeuds_formules.hpp"

namespace {

using numerique_fuzz::check;

constexpr int most_points = 20000;

void same_bits(std::vector<double> const& x, std::vector<double> const& reference, char const* what) {
    for (std::size_t k = 0; k < x.size(); ++k) {
        check(std::bit_cast<std::uint64_t>(x[k]) == std::bit_cast<std::uint64_t>(reference[k]), what);
    }
}

void ascending_within(std::vector<double> const& x, double a, double b, char const* what) {
    for (std::size_t k = 0; k < x.size(); ++k) {
        check(x[k] >= a && x[k] <= b, what);
        check(k == 0 || x[k - 1] <= x[k], what);
    }
}

// Whether [a, b] is no interval for np nodes.
bool misuse(int np, double a, double b) {
    return !std::isfinite(a) || !std::isfinite(b) || b < a || (a == b && np > 1);
}

void refused_exactly_on_misuse(int np, double a, double b) {
    std::string const expected = misuse(np, a, b) ? numerique::message_intervalle_noeuds : "";
    check(numerique_fuzz::refusal([&] { numerique::noeuds_equidistants(np, a, b); }) == expected,
          "equispaced nodes refused exactly on a bad interval");
    check(numerique_fuzz::refusal([&] { numerique::noeuds_tchebychev(np, a, b); }) == expected,
          "Chebyshev nodes refused exactly on a bad interval");
    check(numerique_fuzz::refusal([&] { numerique::noeuds_tchebychev_extremes(np, a, b); }) == expected,
          "Chebyshev extrema refused exactly on a bad interval");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    numerique_fuzz::install_handler();
    numerique_fuzz::bytes in(data, size);
    int const np = in.between(1, most_points);
    double a = std::bit_cast<double>(in.take<std::uint64_t>());
    double b = std::bit_cast<double>(in.take<std::uint64_t>());
    // A trailing byte may make an end infinite, so that such ends are not left to chance; past
    // the input's end it is zero, and the ends stay as they are.
    std::uint8_t const infini = in.take<std::uint8_t>();
    double const inf = std::numeric_limits<double>::infinity();
    switch (infini & 7) {
    case 1: a = -inf; break;
    case 2: a = inf; break;
    case 3: b = -inf; break;
    case 4: b = inf; break;
    default: break;
    }
    refused_exactly_on_misuse(np, a, b);
    if (misuse(np, a, b)) {
        return 0;
    }
    std::vector<double> const t = numerique::noeuds_tchebychev(np, a, b);
    same_bits(t, numerique_test::chebyshev_with_std_sin(np, a, b),
              "Chebyshev nodes have the bits of the formula with std::sin");
    ascending_within(t, a, b, "Chebyshev nodes ascend within [a, b]");
    if (np >= 2) {
        std::vector<double> const e = numerique::noeuds_tchebychev_extremes(np, a, b);
        same_bits(e, numerique_test::extrema_with_std_sin(np, a, b),
                  "Chebyshev extrema have the bits of the formula with std::sin");
        ascending_within(e, a, b, "Chebyshev extrema ascend within [a, b]");
    }
    ascending_within(numerique::noeuds_equidistants(np, a, b), a, b, "equispaced nodes ascend within [a, b]");
    return 0;
}
