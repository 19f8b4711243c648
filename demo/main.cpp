// Interpolates the sine through -0.1, 0 and 0.1 and writes the interpolant and its error at -0.027.
#include <cmath>
#include <iostream>

#include "numerique/interpolation/lagrange.hpp"
#include "numerique/familles/orthogonaux.hpp"

int main() {
    using namespace numerique;

    double const x[3] = {-0.1, 0.0, 0.1};
    // Sine is odd and the nodes are symmetric about 0, so the x² term cancels up to rounding,
    // leaving a line of slope sin(0.1)/0.1 ≈ 0.99833.
    double const y[3] = {std::sin(-0.1), std::sin(0.0), std::sin(0.1)};
    double const reference = std::sin(-0.027);

    lagrange<double> interpolant(3);
    interpolant.add_points(x, 3);
    interpolant.add_fpoints(y, 3);
    interpolant.construct();

    std::cout << " Polynome d'interpolation: " << interpolant << std::endl;
    // Between the nodes, the line gives about -0.026955 against -0.026997 for the sine: an error
    // near 4.2e-5.
    std::cout << "Erreur : " << std::abs(reference - interpolant(-0.027)) << std::endl;

    orthogonaux<double> const famille(3, 2, 1);
    return 0;
}
