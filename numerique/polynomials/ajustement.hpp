#pragma once

// Least-squares fits by polynomials of doubles: what polynome<double>::ajuste and the interpolants
// from four points rest on.

#include "numerique/config.hpp"

#include <span>
#include <vector>


namespace numerique {

inline constexpr char message_tailles[] =
    ">>> les tableaux de points et de valeurs doivent avoir la même taille";
inline constexpr char message_ajustement_points[] = ">>> il faut plus de points que le degré";
inline constexpr char message_ajustement_degre[] = ">>> un degré d'ajustement ne peut être négatif";

namespace detail {

// The least-squares coefficients of degree degre through the points (x[i], y[i]), each residual
// weighted by poids[i] when weights are given, misuse checked (ajustement.cpp).
std::vector<double> moindres_carres(std::span<double const> x, std::span<double const> y, int degre,
                                    std::span<double const> poids = {});

// The polynomial of degree x.size() − 1 through the points, misuse checked as above: NumPy's
// polyfit procedure (the column-scaled Vandermonde matrix, its SVD truncated at x.size()·ε), or
// moindres_carres's solve where an estimate of the deviation from the exact interpolant shows
// that one nearer.
std::vector<double> interpolant_moindres_carres(std::span<double const> x, std::span<double const> y);

}  // namespace detail

}  // namespace numerique
