#pragma once

#include "numerique/config.hpp"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

// The Chebyshev-basis numerics behind serie: transforms between values and coefficients, the
// chopping rule, the adaptive construction and the real roots. Not installed: serie is the
// interface users see.
namespace numerique::detail {

// Clenshaw for T, inline so that serie and the pieces of fonction, which loop over many points, do
// not pay a call per point: β_n = c_n, β_k = (c_k − β_(k+2)) + 2t·β_(k+1) for k = n − 1 … 1, and
// s = (c_0 − β_2) + t·β_1. The difference is formed first: it does not wait for β_(k+1), so each
// step waits on one product and one sum only.
inline double clenshaw_tchebychev(double const* c, int n, double t) {
    if (n < 0) {
        return 0.0;
    }
    if (n == 0) {
        return c[0];
    }
    double const u = 2.0 * t;
    double b1 = c[n];
    double b2 = 0.0;
    for (int k = n - 1; k >= 1; --k) {
        double const b0 = (c[k] - b2) + u * b1;
        b2 = b1;
        b1 = b0;
    }
    return (c[0] - b2) + t * b1;
}

// The coefficients c_0 … c_(n−1) of Σ c_k T_k(t) interpolating the n values given at the n
// Chebyshev points of the first kind on [−1, 1], ascending as noeuds_tchebychev(n, −1, 1) gives
// them (a discrete cosine transform of type II). n ≥ 1.
std::vector<double> coefficients_premiere_espece(std::span<double const> valeurs);

// The same through the n Chebyshev extreme points −cos(jπ/(n − 1)), ascending, j = 0 … n − 1
// (type I, by a fast transform: O(n log n)). n ≥ 1; n = 1 is the constant.
std::vector<double> coefficients_extremes(std::span<double const> valeurs);

// Between the Chebyshev and the Legendre coefficients of one polynomial on [−1, 1] (the same
// count), by the closed-form connection coefficients P_n = Σ (2 − δ_(n−2k,0)) Λ(k) Λ(n − k) T_(n−2k),
// Λ(k) = C(2k, k)/4^k: the Legendre-to-Chebyshev sums directly (each on its own, shared among
// threads for long series), the other way by back substitution through the same triangular
// matrix. O(n²/4) products each.
std::vector<double> legendre_vers_tchebychev(std::span<double const> c);
std::vector<double> tchebychev_vers_legendre(std::span<double const> c);

// How many leading coefficients the plateau rule of Aurentz and Trefethen keeps at tolerance tol;
// c.size() when the series has not yet converged.
std::size_t coupure(std::span<double const> c, double tol);

struct approximation {
    std::vector<double> coefficients;  // on [−1, 1], after the chop
    bool converge;                     // the last sampling met the rule and the sample check
};

// The adaptive Chebyshev approximation of f on [a, b] (f is only called inside [a, b]): samples
// at 2^k + 1 extreme points, k = 4 … 16, stopping and chopping as Chebfun does.
approximation approxime_tchebychev(std::function<double(double)> const& f, double a, double b);

// The N + 1 points at which the adaptive construction samples [a, b], ascending (N ≥ 1), and the
// image of t ∈ [−1, 1] in [a, b] by the same map: those that serie's own construction uses, so that
// a function sampled elsewhere through them gives the same coefficients.
std::vector<double> points_extremes(double a, double b, std::size_t N);
double image_intervalle(double a, double b, double t);

// Diagonal scaling of H by powers of two, as LAPACK's dgebal, before an eigenvalue solver; the
// zero pattern (a Hessenberg form) is kept.
// h holds the n × n matrix by columns.
void equilibre(double* h, std::size_t n);

// The real roots in [−1, 1] of Σ c_k T_k(t), ascending, each once; c has a non-zero entry.
std::vector<double> racines_tchebychev(std::span<double const> c);

}  // namespace numerique::detail
