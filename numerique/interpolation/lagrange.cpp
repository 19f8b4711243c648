// The barycentric interpolant at many points, shared among threads: each value is the scalar
// form's, computed by one thread, so the bits do not depend on the count.
#include "numerique/interpolation/lagrange.hpp"

#include <algorithm>

#include "numerique/detail/parallele.hpp"

namespace numerique::detail {

namespace {

// About 2^15 terms of the sums a piece: enough to pay for starting a thread, and a size fixed by
// the problem alone.
constexpr std::size_t termes_par_piece = std::size_t{1} << 15;

template <class T>
void lot(T const* points, T const* poids, T const* valeurs, std::size_t np, T const* x, std::size_t n,
         T* out) {
    std::size_t const grain = std::max<std::size_t>(1, termes_par_piece / std::max<std::size_t>(np, 1));
    en_parallele(n, grain, [&](std::size_t debut, std::size_t fin) {
        for (std::size_t i = debut; i < fin; ++i) {
            out[i] = barycentrique(points, poids, valeurs, np, x[i]);
        }
    });
}

}  // namespace

void interpole_lot(double const* points, double const* poids, double const* valeurs, std::size_t np,
                   double const* x, std::size_t n, double* out) {
    lot(points, poids, valeurs, np, x, n, out);
}

void interpole_lot(complexe<double> const* points, complexe<double> const* poids,
                   complexe<double> const* valeurs, std::size_t np, complexe<double> const* x, std::size_t n,
                   complexe<double>* out) {
    lot(points, poids, valeurs, np, x, n, out);
}

}  // namespace numerique::detail
