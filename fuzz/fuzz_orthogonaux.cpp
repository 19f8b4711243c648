// Orthogonal families driven by raw bytes: misuse is refused exactly when it is misuse, and every
// rule has ascending nodes strictly inside the family's interval and weights summing to the
// weight's total mass. Fraction members are refused only for misuse or when a coefficient
// leaves the int range, and agree with the double members. Real parameters (raw doubles, or
// values near the ends of the domains) and the Jacobi and probabilists' Hermite families too.
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "numerique/familles/detail/gauss_rapide.hpp"
#include "numerique/familles/orthogonaux.hpp"

namespace {

using numerique::complexe;
using numerique::famille;
using numerique::orthogonaux;
using numerique::rationnel;
using numerique_fuzz::check;
using numerique_fuzz::refusal;

// The domains written out again: finite parameters, λ > −1/2 and λ ≠ 0, α > −1, α, β > −1, and
// zero for a parameter that the family does not read.
std::string expected_refusal(famille f, int np, int n, double alpha, double beta) {
    if (np < 1) {
        return numerique::message_au_moins_un_point;
    }
    if (n < 0) {
        return numerique::message_degre_famille;
    }
    bool const finite = std::isfinite(alpha) && std::isfinite(beta);
    bool const valid = f == famille::gegenbauer ? alpha > -0.5 && alpha != 0 && beta == 0
                       : f == famille::laguerre ? alpha > -1 && beta == 0
                       : f == famille::jacobi   ? alpha > -1 && beta > -1
                                                : alpha == 0 && beta == 0;
    return finite && valid ? "" : numerique::message_parametre_famille;
}

// The double form computes the rule, which takes parameters up to 10^6.
std::string expected_refusal_rule(famille f, int np, int n, double alpha, double beta) {
    std::string const refusal = expected_refusal(f, np, n, alpha, beta);
    return refusal.empty() && (alpha > 1e6 || beta > 1e6) ? numerique::message_parametre_famille : refusal;
}

// The total mass of the weight, by products for small parameters (a few roundings).
double mass(famille f, int param) {
    double const pi = std::numbers::pi;
    switch (f) {
    case famille::legendre:
        return 2.0;
    case famille::tchebychev:
        return pi;
    case famille::tchebychev_2:
        return pi / 2;
    case famille::gegenbauer: {
        if (param > 1000) {
            return std::sqrt(pi) * std::exp(std::lgamma(param + 0.5) - std::lgamma(param + 1.0));
        }
        double m = pi;
        for (int j = 1; j <= param; ++j) {
            m = m * (2 * j - 1) / (2 * j);
        }
        return m;
    }
    case famille::hermite:
        return std::sqrt(pi);
    case famille::laguerre:
        return std::tgamma(param + 1.0);
    case famille::hermite_e:
        return std::sqrt(2 * pi);
    case famille::jacobi:
        return std::exp2(param + 1.0) / (param + 1.0);  // β = 0
    }
    return 0.0;
}

// A real parameter: a raw double, or one near an end of the domains or an integer.
double real(numerique_fuzz::bytes& in) {
    std::uint8_t const mode = in.take<std::uint8_t>();
    if (mode % 4 == 0) {
        return in.take<double>();
    }
    if (mode % 7 == 1) {
        // Across the largest parameter a rule takes, and far above it.
        return std::ldexp(1e6, in.between(-20, 20)) * (1.0 + std::ldexp(static_cast<double>(in.between(-4, 4)), -52));
    }
    double const ends[] = {-1.0, -0.5, 0.0, 1.0, 2.0};
    double const end = ends[mode % 5];
    return end + std::ldexp(static_cast<double>(in.between(-1000, 1000)), -in.between(0, 60));
}

// Nodes ascending strictly inside the support, weights positive but where they underflow (the
// far nodes of Hermite and Laguerre, and with a parameter above a thousand the far end of any
// family), summing to masse(); where the mass (Γ(α + 1) from α ≈ 171) leaves the double range the
// largest weights do too, and their sum is +inf.
void check_real_rule(orthogonaux<double> const& o, famille f, int np, double alpha, double beta) {
    auto const x = o.noeuds();
    auto const w = o.poids();
    check(x.size() == static_cast<std::size_t>(np) && w.size() == x.size(), "np nodes and weights");
    bool const grand = std::abs(alpha) > 1000 || std::abs(beta) > 1000;
    if (!std::isfinite(o.masse())) {
        double total = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            check(std::isfinite(x[i]) && !std::isnan(w[i]) && w[i] >= 0.0, "finite nodes, weights never NaN nor negative");
            check(i == 0 || x[i - 1] < x[i], "ascending nodes");
            total += w[i];
        }
        check(total == o.masse(), "an infinite mass: infinite weights");
        return;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        check(std::isfinite(x[i]) && std::isfinite(w[i]) && w[i] >= 0.0, "finite nodes, weights not negative");
        check(w[i] > 0.0 || grand || !numerique::detail::sur_segment(f), "positive weights on [-1, 1]");
        check(i == 0 || x[i - 1] < x[i], "ascending nodes");
        sum += w[i];
    }
    // As α or β nears −1 the end node nears its end faster than any power: within half an ulp,
    // it is the end itself.
    double const exposant = f == famille::gegenbauer ? alpha - 0.5 : std::min(alpha, beta);
    bool const strict = exposant > -0.99;
    check(!numerique::detail::sur_segment(f) || (x.front() > -1.0 && x.back() < 1.0) ||
              (!strict && x.front() >= -1.0 && x.back() <= 1.0),
          "nodes strictly inside [-1, 1]");
    check(f != famille::laguerre || x.front() > 0.0 || (!strict && x.front() == 0.0), "nodes strictly inside [0, inf)");
    double const m = o.masse();
    check(std::isfinite(m) && m > 0.0, "a finite positive mass");
    // Within 10^−9 of −1 an exponent puts the end node nearer to ±1 than long double can tell, and
    // its weight, nearly the whole mass, is only known to about 2^−64 over that distance.
    if (numerique::detail::sur_segment(f) && exposant + 1 < 1e-9) {
        return;
    }
    check(std::abs(sum - m) <= 1e-11 * m, "weights sum to the mass");
}

void check_rule(orthogonaux<double> const& o, famille f, int np, int param) {
    auto const x = o.noeuds();
    auto const w = o.poids();
    check(x.size() == static_cast<std::size_t>(np) && w.size() == x.size(), "np nodes and weights");
    double sum = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        check(std::isfinite(x[i]) && std::isfinite(w[i]) && w[i] > 0.0, "finite nodes, positive weights");
        check(i == 0 || x[i - 1] < x[i], "ascending nodes");
        sum += w[i];
    }
    bool const segment = numerique::detail::sur_segment(f);
    check(!segment || (x.front() > -1.0 && x.back() < 1.0), "nodes strictly inside [-1, 1]");
    check(f != famille::laguerre || x.front() > 0.0, "nodes strictly inside [0, inf)");
    double const m = mass(f, param);
    double const tolerance = f == famille::gegenbauer && param > 1000 ? 1e-9 : 1e-12;
    check(std::abs(sum - m) <= tolerance * m, "weights sum to the mass");
    check(o.quadrature([](double) { return 1.0; }) == sum, "quadrature of 1 is the sum of the weights");
}

}  // namespace

// Real parameters: the double family against the domain and the rule's properties, and for a
// dyadic parameter the exact family, whose coefficients the double ones round.
void real_parameters(famille f, int np, int n, numerique_fuzz::bytes& in) {
    double const alpha = real(in);
    double const beta = in.take<std::uint8_t>() % 2 == 0 ? 0.0 : real(in);
    std::string const expected = expected_refusal_rule(f, np, n, alpha, beta);
    check(refusal([&] {
              orthogonaux<double> const o(f, np, n, alpha, beta);
              check_real_rule(o, f, np, alpha, beta);
              check(o.membre(n) == o, "the object is its own degree-n member");
          }) == expected,
          "real parameters refused exactly on misuse");
    // p/2^k as a fraction is the double p·2^−k exactly: the double member rounds the same values
    // (Jacobi: within 2 ulps of its largest term, so the sum of magnitudes bounds it).
    int const p = in.between(-64, 64);
    int const k = in.between(0, 4);
    double const a = std::ldexp(p, -k);
    if (!expected_refusal(f, 1, n, a, 0.0).empty() && !expected_refusal(f, 1, n, a, a).empty()) {
        return;
    }
    double const b = f == famille::jacobi ? a : 0.0;
    rationnel const fa(p, 1 << k);
    std::string const fraction = refusal([&] {
        orthogonaux<complexe<rationnel>> const exact(f, 1, n, fa, f == famille::jacobi ? fa : rationnel());
        orthogonaux<double> const rounded(f, 1, n, a, b);
        for (int j = 0; j <= n; ++j) {
            double const q = static_cast<double>(exact[j].reel());
            check(std::abs(q - rounded[j]) <= 4 * std::numeric_limits<double>::epsilon() * std::abs(q),
                  "fraction and double members with a dyadic parameter agree");
        }
    });
    check(fraction.empty() || fraction == numerique::message_depassement || fraction == numerique::message_parametre_famille,
          "fraction family refused on misuse or overflow only");
}

namespace grandes_regles {
void verifie(numerique_fuzz::bytes& in);
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    numerique_fuzz::install_handler();
    numerique_fuzz::bytes in(data, size);
    auto const f = static_cast<famille>(in.between(0, 7));
    int const np = in.between(-2, 120);
    int const n = in.between(-2, 60);
    // Large λ reach the log-gamma mass; Laguerre's α stays small, its mass α! leaves the double
    // range beyond 170.
    bool const large = in.take<std::uint8_t>() % 8 == 0 && f == famille::gegenbauer;
    int const param = large ? in.between(900, 1500) : in.between(-3, 30);

    if (in.take<std::uint8_t>() % 2 == 1) {
        real_parameters(f, np, n, in);
        return 0;
    }
    std::string const expected = expected_refusal(f, np, n, param, 0.0);
    check(refusal([&] {
              orthogonaux<double> const o(f, np, n, param);
              check_rule(o, f, np, param);
              check(o.membre(n) == o, "the object is its own degree-n member");
          }) == expected,
          "double family refused exactly on misuse");
    std::string const fraction = refusal([&] {
        orthogonaux<complexe<rationnel>> const exact(f, np, n, param);
        orthogonaux<double> const rounded(f, 1, n, param);
        // Both come from the same exact value: the fraction's own correctly rounded quotient is
        // the double coefficient, or for Laguerre a neighbour of it.
        for (int j = 0; j <= n; ++j) {
            double const q = static_cast<double>(exact[j].reel());
            double const c = rounded[j];
            bool const close = q == c || ((f == famille::laguerre || f == famille::jacobi) &&
                                          (std::nextafter(q, -INFINITY) == c || std::nextafter(q, INFINITY) == c));
            check(close && exact[j].img() == rationnel(), "fraction and double members agree");
        }
    });
    check(fraction == expected || (expected.empty() && fraction == numerique::message_depassement),
          "fraction family refused on misuse or overflow only");
    grandes_regles::verifie(in);
    return 0;
}

// The linear-time rules above 200 points, up to 10^5 drawn rarely (one input in sixteen), with
// real parameters across their domains: ascending nodes strictly inside the support, weights
// never NaN nor negative and summing to the mass, symmetric rules mirrored to the bit.
namespace grandes_regles {

// A parameter in (bas, bas + 6] from 16 bits, or one time in four a large one, from 11 to the
// largest a rule takes, 10^6, spread evenly in its logarithm: there the marches cross long
// stretches without nodes.
double parametre(numerique_fuzz::bytes& in, double bas) {
    if (in.between(0, 3) == 0) {
        return std::min(1e6, 10.0 + std::exp2(in.between(0, 19932) / 1000.0));
    }
    return bas + (1.0 + in.between(0, 65535)) / 65536.0 * 6.0;
}

void verifie(numerique_fuzz::bytes& in) {
    if (in.empty() || in.between(0, 15) != 0) {
        return;
    }
    famille const familles[] = {famille::legendre, famille::gegenbauer, famille::jacobi,
                                famille::hermite,  famille::hermite_e,  famille::laguerre};
    famille const f = familles[in.between(0, 5)];
    int np = in.between(201, 100000);
    double const alpha = f == famille::gegenbauer ? parametre(in, -0.5) : f == famille::jacobi || f == famille::laguerre ? parametre(in, -1.0) : 0.0;
    double const beta = f == famille::jacobi ? parametre(in, -1.0) : 0.0;
    // The march before the first node takes about (1 + p)·ln np steps: past 10^4 the sizes stay
    // small enough for a fuzzing run.
    if (std::max(alpha, beta) > 1e4) {
        np = 201 + np % 2000;
    }
    std::vector<double> x(static_cast<std::size_t>(np)), w(x.size());
    check(numerique::detail::regle_gauss_rapide(f, np, alpha, beta, x.data(), w.data()), "a fast rule above 200 points");
    bool const segment = f != famille::hermite && f != famille::hermite_e && f != famille::laguerre;
    bool const symetrique = f != famille::laguerre && (f != famille::jacobi || alpha == beta);
    double somme = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        check(std::isfinite(x[i]) && w[i] >= 0.0 && !std::isnan(w[i]), "finite nodes, weights never NaN nor negative");
        check(i == 0 || x[i - 1] < x[i], "ascending nodes");
        check(!symetrique || (x[x.size() - 1 - i] == 0.0 - x[i] && w[x.size() - 1 - i] == w[i]), "mirrored to the bit");
        somme += w[i];
    }
    check(!segment || (x.front() > -1.0 && x.back() < 1.0), "nodes strictly inside [-1, 1]");
    check(f != famille::laguerre || x.front() > 0.0, "nodes strictly inside [0, inf)");
    // The mass the object reports; beyond the double range (Laguerre α above 170, Jacobi with a
    // parameter above about 1000) so are the largest weights.
    double const m = numerique::detail::masse_famille(f, alpha, beta);
    check(std::isinf(m) ? somme == m : std::abs(somme - m) <= 1e-12 * m, "weights sum to the mass");
}

}  // namespace grandes_regles
