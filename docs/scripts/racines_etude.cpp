// Reads polynomials from standard input and writes their roots, for racines_numpy.py.
// Each input line: "r" or "c", the degree n, then the n + 1 coefficients c0 … cn (complex ones as
// real and imaginary parts). Each output line: the n roots, real and imaginary parts, in hex.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "numerique/numbers/complexe.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace {

void ecrit(std::vector<numerique::complexe<double>> const& racines) {
    for (auto const& r : racines) {
        std::printf("%a %a ", r.reel(), r.img());
    }
    std::printf("\n");
}

}  // namespace

int main() {
    std::string genre;
    int n = 0;
    while (std::cin >> genre >> n) {
        if (genre == "r") {
            std::vector<double> c(static_cast<std::size_t>(n) + 1);
            for (double& x : c) {
                std::cin >> x;
            }
            ecrit(numerique::polynome<double>::depuis(std::span<double const>(c)).racines());
        } else {
            std::vector<numerique::complexe<double>> c;
            for (int i = 0; i <= n; ++i) {
                double re = 0.0;
                double im = 0.0;
                std::cin >> re >> im;
                c.emplace_back(re, im);
            }
            using poly_cd = numerique::polynome<numerique::complexe<double>>;
            ecrit(poly_cd::depuis(std::span<numerique::complexe<double> const>(c)).racines());
        }
    }
}
