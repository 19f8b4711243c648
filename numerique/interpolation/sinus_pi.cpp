#include "numerique/interpolation/detail/sinus_pi.hpp"

#include <bit>
#include <cstddef>
#include <numbers>

namespace numerique::detail {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

// sin and cos of π·m/q for 0 ≤ 2m ≤ q: the series on the angle, or on its complement
// π/2 − π·m/q = π·(q − 2m)/(2q), whose numerator is exact, with the two swapped.
sinus_cosinus sinus_cosinus_pi(std::int64_t m, std::int64_t q) {
    if (4 * m <= q) {
        return sinus_cosinus_taylor(pi * static_cast<long double>(m) / static_cast<long double>(q));
    }
    sinus_cosinus const t =
        sinus_cosinus_taylor(pi * static_cast<long double>(q - 2 * m) / static_cast<long double>(2 * q));
    return {t.c, t.s};
}

}  // namespace

// Both series nested, 1 − x²/((k − 1)k)·(1 − …), from the term of x^22 down: the first omitted
// terms are below 2⁻⁷⁰. The divisions by the small exact integers k(k + 1) round once each.
sinus_cosinus sinus_cosinus_taylor(long double x) {
    long double const x2 = x * x;
    long double s = 0.0L;
    long double c = 0.0L;
    for (int k = 22; k >= 2; k -= 2) {
        s = 1.0L - x2 / static_cast<long double>(k * (k + 1)) * s;
        c = 1.0L - x2 / static_cast<long double>((k - 1) * k) * c;
    }
    return {x * s, c};
}

table_sinus_pi::table_sinus_pi(std::int64_t q, std::int64_t plus_grand)
    // pas near √plus_grand balances the two parts of the table; pas − 1 ≤ plus_grand, so the fine
    // angles stay within π/2 too.
    : decalage_((static_cast<int>(std::bit_width(static_cast<std::uint64_t>(plus_grand))) + 1) / 2),
      pas_(std::int64_t{1} << decalage_) {
    std::int64_t const grossiers = plus_grand / pas_ + 1;
    grossiers_ = std::make_unique<double[]>(static_cast<std::size_t>(4 * (grossiers + pas_)));
    auto ecrit = [&](std::int64_t m, double* e) {
        sinus_cosinus const sc = sinus_cosinus_pi(m, q);
        for (long double const v : {sc.s, sc.c}) {
            e[0] = static_cast<double>(v);
            e[1] = static_cast<double>(v - e[0]);
            e += 2;
        }
    };
    for (std::int64_t i = 0; i < grossiers; ++i) {
        ecrit(i * pas_, grossiers_.get() + 4 * i);
    }
    double* const fins = grossiers_.get() + 4 * grossiers;
    for (std::int64_t j = 0; j < pas_; ++j) {
        ecrit(j, fins + 4 * j);
    }
    fins_ = fins;
}

}  // namespace numerique::detail
