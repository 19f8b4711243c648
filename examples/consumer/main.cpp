// Interpolates the exponential through 0, 0.5 and 1 and prints the error at 0.25.
#include <cmath>
#include <iostream>

#include "numerique/interpolation/lagrange.hpp"

// Builds an interpolant through three points in the order used here, with nodes and values first
// and construct() next, then prints it and measures it at 0.25, midway between two nodes.
int main() {
    double const x[3] = {0.0, 0.5, 1.0};
    double const y[3] = {std::exp(0.0), std::exp(0.5), std::exp(1.0)};

    numerique::lagrange<double> interpolant(3);
    interpolant.add_points(x, 3);
    interpolant.add_fpoints(y, 3);
    interpolant.construct();

    std::cout << "exp ~ " << interpolant << std::endl;
    std::cout << "error at 0.25: " << std::abs(std::exp(0.25) - interpolant(0.25)) << std::endl;
    return 0;
}
