#include "numerique/interpolation/sinus_pi.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <numbers>

namespace numerique::detail {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

// On [0, π/4] the term after x^(2·termes − 1)/(2·termes − 1)! is below 2⁻⁷⁰ of sin x, and the one
// after x^(2·termes − 2)/(2·termes − 2)! below 2⁻⁶⁷ of cos x.
constexpr int termes = 11;

// (−1)^k / (2k + decalage)!, each rounded once where it is compiled.
constexpr std::array<long double, termes> inverses_factorielles(int decalage) {
    std::array<long double, termes> c{};
    long double f = 1.0L;
    for (int k = 0; k < termes; ++k) {
        int const m = 2 * k + decalage;
        if (k > 0) {
            f *= static_cast<long double>((m - 1) * m);
        }
        c[static_cast<std::size_t>(k)] = (k % 2 == 0 ? 1.0L : -1.0L) / f;
    }
    return c;
}

constexpr std::array<long double, termes> coef_sinus = inverses_factorielles(1);
constexpr std::array<long double, termes> coef_cosinus = inverses_factorielles(0);

// sin x and cos x by Horner's rule in x², side by side so that their chains overlap: within 4
// units of 2⁻⁶⁴ once the angle's own rounding is counted (3.4 and 3.5 measured over 6·10⁶ angles
// against __float128).
void taylor(long double x, long double* sinus_cosinus) {
    long double const x2 = x * x;
    long double s = coef_sinus[termes - 1];
    long double c = coef_cosinus[termes - 1];
    for (int k = termes - 2; k >= 0; --k) {
        s = s * x2 + coef_sinus[static_cast<std::size_t>(k)];
        c = c * x2 + coef_cosinus[static_cast<std::size_t>(k)];
    }
    sinus_cosinus[0] = x * s;
    sinus_cosinus[1] = c;
}

// sin and cos of π·m/q for 0 ≤ 2m ≤ q: the series on the angle, or on its complement
// π/2 − π·m/q = π·(q − 2m)/(2q), whose numerator is exact, with the two swapped.
void sinus_cosinus_pi(std::int64_t m, std::int64_t q, long double* sinus_cosinus) {
    if (4 * m <= q) {
        return taylor(pi * static_cast<long double>(m) / static_cast<long double>(q), sinus_cosinus);
    }
    long double complement[2];
    taylor(pi * static_cast<long double>(q - 2 * m) / static_cast<long double>(2 * q), complement);
    sinus_cosinus[0] = complement[1];
    sinus_cosinus[1] = complement[0];
}

}  // namespace

table_sinus_pi::table_sinus_pi(std::int64_t q, std::int64_t plus_grand)
    // pas near √plus_grand balances the two parts of the table; pas − 1 ≤ plus_grand, so the fine
    // angles stay within π/2 too.
    : decalage_((static_cast<int>(std::bit_width(static_cast<std::uint64_t>(plus_grand))) + 1) / 2),
      pas_(std::int64_t{1} << decalage_) {
    std::int64_t const grossiers = plus_grand / pas_ + 1;
    grossiers_ = std::make_unique<double[]>(static_cast<std::size_t>(4 * (grossiers + pas_)));
    auto ecrit = [&](std::int64_t m, double* e) {
        long double sc[2];
        sinus_cosinus_pi(m, q, sc);
        for (int k = 0; k < 2; ++k) {
            e[2 * k] = static_cast<double>(sc[k]);
            e[2 * k + 1] = static_cast<double>(sc[k] - e[2 * k]);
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
