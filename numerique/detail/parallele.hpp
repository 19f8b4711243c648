#pragma once

// Internal to the compiled library: the one way its units share work among threads. Not
// installed, since only the library's own sources are compiled with OpenMP.

#include "numerique/config.hpp"

#include <algorithm>
#include <cstddef>

#include "numerique/fils.hpp"

namespace numerique::detail {

// Calls piece(debut, fin) on the consecutive pieces [0, grain), [grain, 2·grain), … of
// [0, n), on up to fils_actifs() threads when there are at least two pieces, else on the calling
// thread. The pieces depend on n and grain alone, so a result assembled from them has the same bits
// at every thread count, provided each piece writes only its own outputs. piece must not throw nor
// reach fatal(): an exception cannot leave an OpenMP region, so check every argument before.
template <class Piece>
void en_parallele(std::size_t n, std::size_t grain, Piece const& piece) {
    std::size_t const pieces = grain == 0 ? 1 : (n + grain - 1) / grain;
    int const fils_voulus = static_cast<int>(std::min<std::size_t>(pieces, static_cast<std::size_t>(fils_actifs())));
    if (fils_voulus <= 1) {
        piece(std::size_t{0}, n);
        return;
    }
    long long const total = static_cast<long long>(pieces);
#if defined(_OPENMP)
#pragma omp parallel for num_threads(fils_voulus) schedule(static)
#endif
    for (long long p = 0; p < total; ++p) {
        std::size_t const debut = static_cast<std::size_t>(p) * grain;
        piece(debut, std::min(n, debut + grain));
    }
}

}  // namespace numerique::detail
