#pragma once

// Every complex root of a polynomial of doubles or complex doubles: what p.racines() rests on.

#include "numerique/config.hpp"

#include <vector>

#include "numerique/numbers/complexe.hpp"

namespace numerique {

inline constexpr char message_racines_nul[] = ">>> le polynome nul n'a pas de racines isolées";

namespace detail {

// Every root of c[0] + … + c[n]·xⁿ (c[n] ≠ 0), sorted by real part then imaginary part
// (racines.cpp).
std::vector<complexe<double>> racines(double const* c, int n);
std::vector<complexe<double>> racines(complexe<double> const* c, int n);

}  // namespace detail

}  // namespace numerique
