// Runge's function through equispaced and Chebyshev nodes: the first interpolant diverges as the
// nodes grow, the second converges; both are evaluated in barycentric form.

#include <cmath>
#include <iostream>
#include <vector>

#include "numerique/interpolation/lagrange.hpp"
#include "numerique/interpolation/noeuds.hpp"

using namespace numerique;

namespace {

double runge(double x) {
    return 1.0 / (1.0 + 25.0 * x * x);
}

// The largest error over 1001 points of [−1, 1].
double erreur(std::vector<double> const& noeuds) {
    std::vector<double> valeurs;
    for (double x : noeuds) {
        valeurs.push_back(runge(x));
    }
    auto const l = lagrange<double>::depuis(noeuds, valeurs);
    double pire = 0.0;
    for (int k = 0; k <= 1000; ++k) {
        double const x = -1.0 + k / 500.0;
        pire = std::max(pire, std::abs(l.interpole(x) - runge(x)));
    }
    return pire;
}

}  // namespace

int main() {
    std::cout << "points  equispaced  Chebyshev\n";
    for (int np : {5, 11, 21, 41}) {
        std::cout << np << "  " << erreur(noeuds_equidistants(np, -1.0, 1.0)) << "  "
                  << erreur(noeuds_tchebychev(np, -1.0, 1.0)) << '\n';
    }
}
