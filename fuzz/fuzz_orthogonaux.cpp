// Orthogonal families driven by raw bytes: misuse is refused exactly when it is misuse, and every
// rule has ascending nodes strictly inside the family's interval and weights summing to the
// weight's total mass. Fraction members are refused only for misuse or when a coefficient
// leaves the int range, and agree with the double members.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "numerique/interpolation/gauss_rapide.hpp"
#include "numerique/interpolation/orthogonaux.hpp"

namespace {

using numerique::complexe;
using numerique::famille;
using numerique::orthogonaux;
using numerique::rationnel;
using numerique_fuzz::check;
using numerique_fuzz::misuse;

template <class F>
std::string refusal(F&& f) {
    try {
        f();
        return "";
    } catch (misuse const& e) {
        return e.what();
    }
}

std::string expected_refusal(famille f, int np, int n, int param) {
    if (np < 1) {
        return numerique::message_au_moins_un_point;
    }
    if (n < 0) {
        return numerique::message_degre_famille;
    }
    bool const valid = f == famille::gegenbauer ? param >= 1 : f == famille::laguerre ? param >= 0 : param == 0;
    return valid ? "" : numerique::message_parametre_famille;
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
    }
    return 0.0;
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
    bool const segment = f != famille::hermite && f != famille::laguerre;
    check(!segment || (x.front() > -1.0 && x.back() < 1.0), "nodes strictly inside [-1, 1]");
    check(f != famille::laguerre || x.front() > 0.0, "nodes strictly inside [0, inf)");
    double const m = mass(f, param);
    double const tolerance = f == famille::gegenbauer && param > 1000 ? 1e-9 : 1e-12;
    check(std::abs(sum - m) <= tolerance * m, "weights sum to the mass");
    check(o.quadrature([](double) { return 1.0; }) == sum, "quadrature of 1 is the sum of the weights");
}

}  // namespace

namespace grandes_regles {
void verifie(numerique_fuzz::bytes& in);
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    numerique_fuzz::install_handler();
    numerique_fuzz::bytes in(data, size);
    auto const f = static_cast<famille>(in.between(0, 5));
    int const np = in.between(-2, 120);
    int const n = in.between(-2, 60);
    // Large λ reach the log-gamma mass; Laguerre's α stays small, its mass α! leaves the double
    // range beyond 170.
    bool const large = in.take<std::uint8_t>() % 8 == 0 && f == famille::gegenbauer;
    int const param = large ? in.between(900, 1500) : in.between(-3, 30);

    std::string const expected = expected_refusal(f, np, n, param);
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
            bool const close = q == c || (f == famille::laguerre && (std::nextafter(q, -INFINITY) == c ||
                                                                      std::nextafter(q, INFINITY) == c));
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

double masse(famille f, double a, double b) {
    double const pi = std::numbers::pi;
    switch (f) {
    case famille::legendre:
        return 2.0;
    case famille::hermite:
        return std::sqrt(pi);
    case famille::hermite_e:
        return std::sqrt(2.0 * pi);
    case famille::laguerre:
        return std::tgamma(a + 1.0);
    case famille::gegenbauer:
        b = a = a - 0.5;
        [[fallthrough]];
    default:
        return std::exp2(a + b + 1.0) * std::tgamma(a + 1.0) * std::tgamma(b + 1.0) / std::tgamma(a + b + 2.0);
    }
}

// A parameter in (bas, bas + 6], from 16 bits.
double parametre(numerique_fuzz::bytes& in, double bas) {
    return bas + (1.0 + in.between(0, 65535)) / 65536.0 * 6.0;
}

void verifie(numerique_fuzz::bytes& in) {
    if (in.empty() || in.between(0, 15) != 0) {
        return;
    }
    famille const familles[] = {famille::legendre, famille::gegenbauer, famille::jacobi,
                                famille::hermite,  famille::hermite_e,  famille::laguerre};
    famille const f = familles[in.between(0, 5)];
    int const np = in.between(201, 100000);
    double const alpha = f == famille::gegenbauer ? parametre(in, -0.5) : f == famille::jacobi || f == famille::laguerre ? parametre(in, -1.0) : 0.0;
    double const beta = f == famille::jacobi ? parametre(in, -1.0) : 0.0;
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
    double const m = masse(f, alpha, beta);
    check(std::abs(somme - m) <= 1e-12 * m, "weights sum to the mass");
}

}  // namespace grandes_regles
