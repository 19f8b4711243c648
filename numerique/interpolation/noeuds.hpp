#pragma once

#include "numerique/config.hpp"

#include <concepts>
#include <vector>

#include "numerique/numbers/entier.hpp"

namespace numerique {

// Interpolation nodes on [a, b], np of them in ascending order (for a < b). Each is computed in
// long double and rounded once to double, which keeps it within 1 ulp of the exact value on
// every finite interval and at every count (0.72 ulp at worst measured): a node near an end is
// formed from that end, a + (b − a)·s or b − (b − a)·s with s small, so its error is relative to
// the node itself. On an interval around 0 whose centre is no farther from 0 than either end,
// the nodes are formed from the centre instead; there a node near 0 is held to an absolute
// 2^−63·max(|a|, |b|) unless the interval is symmetric. On a symmetric interval, a = −b, every
// set is symmetric to the bit, x[np − 1 − k] == 0 − x[k], with +0 in the middle of an odd
// count: the Chebyshev sets are written as the sine of an angle centred on 0, which is odd,
// instead of a cosine. O(np).
//
// np may be of any integral type (std::size_t, long, …); a value beyond the int range is fatal
// as an overflow, and a floating-point one does not compile.
//
// Misuse is fatal (see fatal.hpp): np < 1, then an interval that is not finite (an infinite or
// NaN end) or reversed, b < a; a == b is taken with one point only, where it is the one node.

inline constexpr char message_intervalle_noeuds[] = ">>> l'intervalle doit être borné et non vide";

// a + (b − a)·(k/(np − 1)) for the first half and b − (b − a)·((np − 1 − k)/(np − 1)) for the
// second, or (a + b)/2 + (b − a)/2 · ((2k − np + 1)/(np − 1)) from the centre; both ends are
// exact, and np = 1 gives the midpoint (a + b)/2.
std::vector<double> noeuds_equidistants(int np, double a, double b);
template <std::floating_point F>
std::vector<double> noeuds_equidistants(F, double, double) = delete;

// The roots of the Chebyshev polynomial T_np mapped to [a, b]: (a + b)/2 + (b − a)/2 · s_k with
// s_k = sin(π·(2k + 1 − np) / (2·np)), which is cos((2(np − 1 − k) + 1)·π / (2·np)); from an end,
// a + (b − a)·sin²((2k + 1)π/(4np)) and its mirror.
std::vector<double> noeuds_tchebychev(int np, double a, double b);
template <std::floating_point F>
std::vector<double> noeuds_tchebychev(F, double, double) = delete;

// The extrema of T_(np − 1), cos(jπ/(np − 1)), mapped to [a, b]: (a + b)/2 + (b − a)/2 · s_k
// with s_k = sin(π·(2k − (np − 1)) / (2·(np − 1))), from an end a + (b − a)·sin²(kπ/(2(np − 1)))
// and its mirror; the ends are a and b exactly. np = 1 gives the midpoint.
std::vector<double> noeuds_tchebychev_extremes(int np, double a, double b);
template <std::floating_point F>
std::vector<double> noeuds_tchebychev_extremes(F, double, double) = delete;

// The same for a count of another integral type, counted as an int.
template <entier_compte N>
    requires(!std::same_as<N, int>)
std::vector<double> noeuds_equidistants(N np, double a, double b) {
    return noeuds_equidistants(compte(np), a, b);
}
template <entier_compte N>
    requires(!std::same_as<N, int>)
std::vector<double> noeuds_tchebychev(N np, double a, double b) {
    return noeuds_tchebychev(compte(np), a, b);
}
template <entier_compte N>
    requires(!std::same_as<N, int>)
std::vector<double> noeuds_tchebychev_extremes(N np, double a, double b) {
    return noeuds_tchebychev_extremes(compte(np), a, b);
}

}  // namespace numerique
