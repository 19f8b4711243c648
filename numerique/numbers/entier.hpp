#pragma once

#include "numerique/config.hpp"

#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

#include "numerique/fatal.hpp"

namespace numerique {

// Exact int results: every formula is computed in 64 bits, where the product of two ints and the
// difference of two such products always fit, and the result is refused when it leaves the int
// range. Plain int arithmetic would overflow silently, which C++ leaves undefined.
inline constexpr char message_depassement[] = ">>> dépassement de capacité des entiers";

constexpr int entier(std::int64_t exact) {
    if (exact < std::numeric_limits<int>::min() || exact > std::numeric_limits<int>::max()) {
        fatal(message_depassement);
    }
    return static_cast<int>(exact);
}

// The product of two ints, widened so that it cannot overflow.
constexpr std::int64_t produit_large(int x, int y) {
    return static_cast<std::int64_t>(x) * y;
}

// The sum of two products of ints. Each lies within [-2^62 + 2^31, 2^62], so the 64-bit sum can
// only overflow when both are large and positive, and the exact result then lies far outside int.
constexpr int entier_somme(std::int64_t x, std::int64_t y) {
    if (x > 0 && y > std::numeric_limits<std::int64_t>::max() - x) {
        fatal(message_depassement);
    }
    return entier(x + y);
}

// The types a count, length, degree, index or order may be given in: every integral type but
// bool, which is no count. Floating-point values are not among them, so they do not compile
// where they would be truncated.
template <class N>
concept entier_compte = std::integral<N> && !std::same_as<N, bool>;

// A count, length, degree, index or order given in any integral type, as the int the library
// counts in: a value outside the int range is refused, never truncated.
template <entier_compte N>
constexpr int compte(N k) {
    if (!std::in_range<int>(k)) {
        fatal(message_depassement);
    }
    return static_cast<int>(k);
}

}  // namespace numerique
