// Polynomials from raw bytes: products and evaluation of doubles keep the bits of the full
// documented sequences (every bit pattern; with an infinity or a NaN the product leaves out the
// coefficients beyond a degree), batch evaluation the bits of each evaluation, sums, differences
// and scalings give exactly the coefficients they should, long products reach the blocked
// kernels, division meets its identity within its rounding bound, powers equal the written-out
// product, roots meet their residual bound (tame coefficients, coefficients across the whole
// double range, multiple roots), and complex fractions obey the algebra exactly or refuse to
// overflow.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <cstddef>
#include <limits>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "numerique/numbers/complexe.hpp"
#include "numerique/numbers/rationnel.hpp"
#include "numerique/polynomials/polynome.hpp"

namespace {

using numerique::complexe;
using numerique::polynome;
using numerique::rationnel;
using numerique_fuzz::check;
using numerique_fuzz::misuse;

using poly = polynome<double, double>;
using complexe_d = complexe<double>;
using poly_cd = polynome<complexe_d, complexe_d>;
using complexe_r = complexe<rationnel>;
using poly_cr = polynome<complexe_r, complexe_r>;

constexpr double eps = DBL_EPSILON / 2;

// The same bits, or both NaN: which operand's payload a NaN result keeps is the compiler's
// choice, since it may swap the operands of a sum or a product.
bool same_bits(double x, double y) {
    return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
}

std::vector<double> doubles(numerique_fuzz::bytes& in, int degree) {
    std::vector<double> c(static_cast<std::size_t>(degree + 1));
    for (double& x : c) {
        x = in.take<double>();
    }
    return c;
}

poly make(std::vector<double> const& c) {
    poly p(static_cast<int>(c.size()) - 1);
    for (std::size_t i = 0; i < c.size(); ++i) {
        p.set(c[i], static_cast<int>(i));
    }
    return p;
}

double at(std::vector<double> const& c, int i) {
    return i < static_cast<int>(c.size()) ? c[static_cast<std::size_t>(i)] : 0.0;
}

// The same degree and every coefficient with the same bits.
bool coefficients_equal(poly const& p, poly const& q) {
    if (p.degre() != q.degre()) {
        return false;
    }
    for (int i = 0; i <= p.degre(); ++i) {
        if (!same_bits(p[i], q[i])) {
            return false;
        }
    }
    return true;
}

// The ascending sum of the terms lᵢ·xⁱ from +0.0, each power formed afresh as x·x·…·x.
double ascending_sum(std::vector<double> const& l, double x) {
    double expected = 0.0;
    if (!l.empty()) {
        expected = expected + l[0];
    }
    for (std::size_t i = 1; i < l.size(); ++i) {
        double power = x;
        for (std::size_t k = 1; k < i; ++k) {
            power = power * x;
        }
        expected = expected + l[i] * power;
    }
    return expected;
}

// The value at x = ±∞ or NaN: NaN at NaN; at ±∞, with m the highest non-zero coefficient, +0.0
// when there is none, NaN when a coefficient up to m is, l₀ when m = 0, else with finite
// coefficients the sign of lₘ·xᵐ times ∞, and with infinite ones the terms' limits summed from
// the lowest.
double limit(std::vector<double> const& l, double x) {
    if (std::isnan(x)) {
        return x;
    }
    std::size_t m = l.size();
    while (m > 0 && l[m - 1] == 0.0) {
        --m;
    }
    if (m == 0) {
        return 0.0;
    }
    double const inf = std::numeric_limits<double>::infinity();
    auto const term = [&](std::size_t i) { return i == 0 ? l[0] : l[i] * (x < 0 && i % 2 == 1 ? -inf : inf); };
    bool const finite = std::all_of(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(m),
                                    [](double v) { return std::isfinite(v); });
    if (finite) {
        return term(m - 1);
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        if (l[i] != 0.0) {
            sum = sum + term(i);
        }
    }
    return sum;
}

// The product of p and q bit for bit: coefficient i sums the products l[j]·r[i − j] of
// coefficients within both degrees in ascending j from +0.0; with finite coefficients that is
// also the full sequence, appended zeros included.
void check_product(std::vector<double> const& l, std::vector<double> const& r) {
    std::vector<double> full(l.size() + r.size() - 1);
    numerique::detail::produit_complet(l.data(), static_cast<int>(l.size()) - 1, r.data(),
                                       static_cast<int>(r.size()) - 1, full.data());
    std::vector<double> existing(full.size());
    for (std::size_t j = 0; j < l.size(); ++j) {
        for (std::size_t k = 0; k < r.size(); ++k) {
            existing[j + k] = existing[j + k] + l[j] * r[k];
        }
    }
    bool const finite = std::all_of(l.begin(), l.end(), [](double v) { return std::isfinite(v); }) &&
                        std::all_of(r.begin(), r.end(), [](double v) { return std::isfinite(v); });
    poly const product = make(l) * make(r);
    for (std::size_t i = 0; i < full.size(); ++i) {
        check(same_bits(product[static_cast<int>(i)], existing[i]), "product");
        check(!finite || same_bits(existing[i], full[i]), "product of finite coefficients");
    }
}

void doubles_keep_their_bits(numerique_fuzz::bytes& in) {
    // Each kernel in turn (the processor's choice, AVX2, SSE2, the scalar loops), where it can run.
    numerique::detail::force_noyau(static_cast<numerique::detail::noyau>(in.between(0, 3)));
    std::vector<double> const l = doubles(in, in.between(-1, 47));
    std::vector<double> const r = doubles(in, in.between(-1, 47));
    // Every bit pattern, and the infinities often enough to reach their limits.
    double const x = in.between(0, 7) == 0 ? (in.between(0, 1) == 0 ? -1.0 : 1.0) * std::numeric_limits<double>::infinity()
                                           : in.take<double>();
    poly const p = make(l), q = make(r);

    poly const sum = p + q;
    for (int i = 0; i < static_cast<int>(std::max(l.size(), r.size())); ++i) {
        check(same_bits(sum[i], at(l, i) + at(r, i)), "sum");
    }

    if (!l.empty() && !r.empty()) {
        check_product(l, r);
    }

    // At a finite x the constant, then every power formed afresh as x·x·…·x; at ±∞ the limit, at
    // NaN NaN.
    check(same_bits(p(x), std::isfinite(x) ? ascending_sum(l, x) : limit(l, x)), "evaluation");

    poly const difference = p - q;
    for (int i = 0; i < static_cast<int>(std::max(l.size(), r.size())); ++i) {
        check(same_bits(difference[i], at(l, i) - at(r, i)), "difference");
    }
    poly const opposite = -p;
    poly const scaled = p * x;
    for (int i = 0; i < static_cast<int>(l.size()); ++i) {
        check(same_bits(opposite[i], -l[static_cast<std::size_t>(i)]), "negation");
        check(same_bits(scaled[i], l[static_cast<std::size_t>(i)] * x), "p * s");
    }
    poly compound = p;
    compound += q;
    check(coefficients_equal(compound, sum), "+= bits");
    compound = p;
    compound -= q;
    check(coefficients_equal(compound, difference), "-= bits");
    compound = p;
    compound *= x;
    check(coefficients_equal(compound, scaled), "*= scalar bits");
    compound = p;
    compound *= q;
    check(coefficients_equal(compound, p * q), "*= bits");
    check(coefficients_equal(poly::depuis(std::span<double const>(l)), p), "depuis");
    poly const moved = p.sur(x, -x);
    check(coefficients_equal(moved, p) && same_bits(moved.debut(), x) && same_bits(moved.fin(), -x), "sur");
    bool const no_nan = std::none_of(l.begin(), l.end(), [](double c) { return std::isnan(c); });
    check((p == poly(p)) == no_nan && (p != poly(p)) == !no_nan, "== is coefficientwise, NaN never equal");

    // Enough points for a group of every kernel and a padded remainder.
    std::vector<double> points(static_cast<std::size_t>(in.between(0, 60)), x);
    for (std::size_t k = 1; k < points.size(); ++k) {
        points[k] = k % 3 == 0 ? -points[k - 1] : points[k - 1] * 0.5 + at(r, static_cast<int>(k));
    }
    std::vector<double> const values = p.evalue(points);
    for (std::size_t k = 0; k < points.size(); ++k) {
        check(same_bits(values[k], p(points[k])), "batch evaluation");
    }

    (void)p.convert(static_cast<int>(l.size()) + in.between(-1, 3));
    (void)p.derivative();
    (void)p.primitive().integral();
    (void)p.norm2();
    // Any bit pattern: roots end, whatever the coefficients, and divisions too.
    if (!(p.tronque() == poly::depuis({0.0})) && p.degre() >= 0) {
        check(static_cast<int>(p.racines().size()) == p.tronque().degre(), "root count, any coefficients");
        (void)q.divise(p);
    }
}

// Operands of degree up to 300, so that products take the long kernels: the input's doubles
// first, then values from a generator seeded by the input, with an infinity or a NaN at a place
// the input chooses.
void long_products(numerique_fuzz::bytes& in) {
    std::mt19937_64 random(in.take<std::uint64_t>());
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    auto operand = [&](int degree) {
        std::vector<double> c(static_cast<std::size_t>(degree) + 1);
        for (double& x : c) {
            x = in.empty() ? value(random) : in.take<double>();
        }
        return c;
    };
    std::vector<double> l = operand(in.between(0, 300));
    std::vector<double> const r = operand(in.between(0, 300));
    double const specials[] = {0.0, INFINITY, -INFINITY, NAN};
    l[static_cast<std::size_t>(in.between(0, static_cast<int>(l.size()) - 1))] = specials[in.between(0, 3)];
    check_product(l, r);
    check_product(r, l);
}

// Coefficients with few bits: a small int over a power of two, or a double in [−1, 1], so
// that every intermediate result stays finite and the rounding bounds apply.
double tame(numerique_fuzz::bytes& in) {
    if (in.between(0, 3) == 0) {
        return static_cast<double>(in.between(-1 << 20, 1 << 20)) / static_cast<double>(1 << 20);
    }
    int const numerator = in.between(-300, 300);
    return std::ldexp(static_cast<double>(numerator), -in.between(0, 12));
}

poly tame_poly(numerique_fuzz::bytes& in, int degree) {
    std::vector<double> c(static_cast<std::size_t>(degree) + 1);
    for (double& x : c) {
        x = tame(in);
    }
    return poly::depuis(std::span<double const>(c));
}

poly absolute(poly const& p) {
    poly a(p);
    for (int i = 0; i <= p.degre(); ++i) {
        a.set(std::abs(p[i]), i);
    }
    return a;
}

// p == q·quotient + reste coefficient by coefficient, within the rounding of the division's
// updates and of the check: (4m + 8)·ε·(|p| + |q|·|quotient| + |reste|), plus as many of the
// smallest subnormal for underflow. Powers against the written-out product, bit for bit.
void division_and_powers(numerique_fuzz::bytes& in) {
    poly const p = tame_poly(in, in.between(0, 40));
    poly const q = tame_poly(in, in.between(0, 20));
    try {
        numerique::division_euclidienne<double, double> const d = p.divise(q);
        int const m = q.tronque().degre();
        check(d.quotient.degre() == std::max(p.degre() - m, 0), "quotient degree");
        check(d.reste.degre() == (p.degre() < m ? p.degre() : std::max(m - 1, 0)), "remainder degree");
        if (p.degre() >= m) {
            std::vector<double> r(static_cast<std::size_t>(p.degre()) + 1);
            std::vector<double> quotient(static_cast<std::size_t>(p.degre() - m) + 1);
            for (int i = 0; i <= p.degre(); ++i) {
                r[static_cast<std::size_t>(i)] = p[i];
            }
            poly const divisor = q.tronque();
            std::vector<double> qs(static_cast<std::size_t>(m) + 1);
            for (int i = 0; i <= m; ++i) {
                qs[static_cast<std::size_t>(i)] = divisor[i];
            }
            numerique::detail::division_longue<double>(r.data(), p.degre(), qs.data(), m, quotient.data());
            for (int i = 0; i <= d.quotient.degre(); ++i) {
                check(same_bits(d.quotient[i], quotient[static_cast<std::size_t>(i)]),
                      "division: compiled loop");
            }
            for (int i = 0; i <= d.reste.degre(); ++i) {
                check(same_bits(d.reste[i], r[static_cast<std::size_t>(i)]), "division: compiled loop");
            }
        }
        poly const back = d.quotient * q + d.reste;
        poly const scale = absolute(p) + absolute(q) * absolute(d.quotient) + absolute(d.reste);
        double const k = 4.0 * m + 8.0;
        for (int i = 0; i <= std::min(back.degre(), scale.degre()); ++i) {
            double const expected = i <= p.degre() ? p[i] : 0.0;
            if (std::isfinite(scale[i])) {
                check(std::abs(back[i] - expected) <= k * eps * scale[i] + k * DBL_TRUE_MIN,
                      "division identity");
            }
        }
    } catch (misuse const& e) {
        check(
            std::string(e.what()) == numerique::message_division_nulle && q.tronque() == poly::depuis({0.0}),
            "division: only by zero");
    }
    poly const small = tame_poly(in, in.between(0, 6));
    int const k = in.between(0, 5);
    poly written = poly::depuis({1.0});
    for (int i = 0; i < k; ++i) {
        written = i == 0 ? small : written * small;
    }
    check(coefficients_equal(small.puissance(k), written), "power");
}

// c as long double complex numbers.
template <class T>
std::vector<std::complex<long double>> wide(polynome<T, T> const& p) {
    std::vector<std::complex<long double>> c;
    for (int i = 0; i <= p.degre(); ++i) {
        if constexpr (std::is_same_v<T, double>) {
            c.emplace_back(p[i]);
        } else {
            c.emplace_back(p[i].reel(), p[i].img());
        }
    }
    return c;
}

// |p(x)| and Σ|cᵢ|·|x|ⁱ in long double, whose range holds every power of a double up to the
// degrees drawn here and whose rounding is below the bound's ε.
std::pair<long double, long double> residual(std::vector<std::complex<long double>> const& c,
                                             std::complex<long double> const& x) {
    std::complex<long double> value = 0.0L;
    long double sum = 0.0L;
    for (std::size_t i = c.size(); i-- > 0;) {
        value = value * x + c[i];
        sum = sum * std::abs(x) + std::abs(c[i]);
    }
    return {std::abs(value), sum};
}

// Whether the Newton polygon of c (the upper hull of (i, log₂|cᵢ|)) puts every root well within
// the normal doubles: its radii are within a factor 2n of the roots' moduli, so radii within
// 2^±1000 leave room. Elsewhere a root may have no double that meets the bound.
bool roots_in_range(std::vector<std::complex<long double>> const& c) {
    std::vector<std::pair<long double, long double>> hull;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (std::abs(c[i]) == 0.0L) {
            continue;
        }
        long double const h = std::log2(std::abs(c[i]));
        long double const x = static_cast<long double>(i);
        while (hull.size() >= 2) {
            auto const [x1, h1] = hull[hull.size() - 2];
            auto const [x2, h2] = hull.back();
            if ((h2 - h1) * (x - x1) > (h - h1) * (x2 - x1)) {
                break;
            }
            hull.pop_back();
        }
        hull.emplace_back(x, h);
    }
    for (std::size_t e = 1; e < hull.size(); ++e) {
        long double const radius = (hull[e - 1].second - hull[e].second) / (hull[e].first - hull[e - 1].first);
        if (!(std::abs(radius) <= 1000.0L)) {
            return false;
        }
    }
    return true;
}

// |p(r)| ≤ 8·n·ε·Σ|cᵢ|·|r|ⁱ at every root, evaluated in long double, wherever every root is
// within the double range; as many roots as the trimmed degree, sorted, and for real
// coefficients exactly real or in exact conjugate pairs.
template <class T>
void check_roots(polynome<T, T> const& p, std::vector<complexe_d> const& r) {
    int const n = p.tronque().degre();
    check(static_cast<int>(r.size()) == n, "root count");
    std::vector<std::complex<long double>> const c = wide(p);
    bool const in_range = roots_in_range(c);
    for (complexe_d const& z : r) {
        if (in_range) {
            auto const [value, sum] = residual(c, {z.reel(), z.img()});
            check(value <= 8.0L * n * eps * sum, "root residual");
        }
        if constexpr (std::is_same_v<T, double>) {
            check((z.img() == 0.0 && !std::signbit(z.img())) ||
                      std::count(r.begin(), r.end(), z) == std::count(r.begin(), r.end(), z.conjugue()),
                  "conjugate pairs");
        }
    }
    for (std::size_t i = 1; i < r.size(); ++i) {
        check(
            r[i - 1].reel() < r[i].reel() || (r[i - 1].reel() == r[i].reel() && r[i - 1].img() <= r[i].img()),
            "roots sorted");
    }
}

// The roots of a real and of a complex polynomial; misuse only for the zero polynomial.
void check_roots_of_both(poly const& p, poly_cd const& q) {
    for (bool const real : {true, false}) {
        try {
            if (real) {
                check_roots(p, p.racines());
            } else {
                check_roots(q, q.racines());
            }
        } catch (misuse const& e) {
            bool const zero = real ? p.tronque() == poly::depuis({0.0}) : q.tronque() == poly_cd(0);
            check(std::string(e.what()) == numerique::message_racines_nul && zero, "roots: only of zero");
        }
    }
}

// A double of any exponent, normal or subnormal, and either sign.
double any_exponent(numerique_fuzz::bytes& in) {
    double const mantissa = 1.0 + static_cast<double>(in.take<std::uint32_t>()) / 4294967296.0;
    double const x = std::ldexp(mantissa, in.between(-1074, 1023));
    return in.between(0, 1) ? -x : x;
}

// Coefficients whose exponents span the whole double range, real and complex, some of them zero.
void roots_across_the_range(numerique_fuzz::bytes& in) {
    int const degree = in.between(1, 8);
    std::vector<double> c;
    std::vector<complexe_d> z;
    for (int i = 0; i <= degree; ++i) {
        bool const zero = in.between(0, 7) == 0;
        c.push_back(zero ? 0.0 : any_exponent(in));
        double const re = zero ? 0.0 : any_exponent(in);
        z.emplace_back(re, in.between(0, 3) == 0 ? 0.0 : any_exponent(in));
    }
    check_roots_of_both(poly::depuis(std::span<double const>(c)), poly_cd::depuis(std::span<complexe_d const>(z)));
}

// depuis_racines of up to three values, each repeated up to five times, scaled by a power of two:
// besides the residual bound, a value of multiplicity m has m roots within
// twice the distance (8·n·ε·Σ|cᵢ||a|ⁱ / |q(a)|)^(1/m) at which the rounding of the coefficients
// can move them, q the product of the other factors.
template <class T>
void multiple_roots(numerique_fuzz::bytes& in) {
    int const distinct = in.between(1, 3);
    // Within 2^±60, no coefficient of degree 15 leaves the normal range.
    double const scale = std::ldexp(1.0, in.between(-60, 60));
    std::vector<std::pair<std::complex<long double>, int>> values;
    std::vector<T> roots;
    for (int k = 0; k < distinct; ++k) {
        // On a grid of step 1/4 in [−2, 2] (both parts for complex roots), so values differ by 1/4 or more.
        double const re = in.between(-8, 8) / 4.0 * scale;
        double const im = std::is_same_v<T, double> ? 0.0 : in.between(-8, 8) / 4.0 * scale;
        if (std::any_of(values.begin(), values.end(),
                        [&](auto const& v) { return v.first == std::complex<long double>(re, im); })) {
            continue;
        }
        int const m = in.between(1, 5);
        values.emplace_back(std::complex<long double>(re, im), m);
        for (int j = 0; j < m; ++j) {
            if constexpr (std::is_same_v<T, double>) {
                roots.push_back(re);
            } else {
                roots.emplace_back(re, im);
            }
        }
    }
    polynome<T, T> const p = polynome<T, T>::depuis_racines(roots);
    std::vector<complexe_d> const r = p.racines();
    check_roots(p, r);
    std::vector<std::complex<long double>> const c = wide(p);
    int const n = p.degre();
    for (auto const& value : values) {
        std::complex<long double> const a = value.first;
        int const m = value.second;
        std::complex<long double> others = 1.0L;
        for (auto const& [b, l] : values) {
            for (int j = 0; b != a && j < l; ++j) {
                others *= a - b;
            }
        }
        long double const radius =
            2.0L * std::pow(8.0L * n * eps * residual(c, a).second / std::abs(others), 1.0L / m);
        auto const near = std::count_if(r.begin(), r.end(), [&](complexe_d const& x) {
            return std::abs(std::complex<long double>(x.reel(), x.img()) - a) <= radius;
        });
        check(near >= m, "a multiple root comes back as that many roots near it");
    }
}

void roots(numerique_fuzz::bytes& in) {
    switch (in.between(0, 3)) {
        case 0:
            roots_across_the_range(in);
            return;
        case 1:
            multiple_roots<double>(in);
            return;
        case 2:
            multiple_roots<complexe_d>(in);
            return;
        default:
            break;
    }
    int const degree = in.between(0, 16);
    poly const p = tame_poly(in, degree);
    std::vector<complexe_d> c;
    for (int i = 0; i <= degree; ++i) {
        double const re = tame(in);
        c.emplace_back(re, tame(in));
    }
    check_roots_of_both(p, poly_cd::depuis(std::span<complexe_d const>(c)));
}

complexe_r small_fraction(numerique_fuzz::bytes& in) {
    return {rationnel(in.between(-9, 9), in.between(1, 4) * (in.between(0, 1) ? 1 : -1)),
            rationnel(in.between(-9, 9), in.between(1, 4))};
}

poly_cr small_poly(numerique_fuzz::bytes& in, int degree) {
    poly_cr p(degree);
    for (int i = 0; i <= degree; ++i) {
        p.set(small_fraction(in), i);
    }
    return p;
}

bool same_value(complexe_r const& u, complexe_r const& v) {
    return u.reel() == v.reel() && u.img() == v.img();
}

// The exact numerators and denominators, "(n/d,n/d)".
std::string text_of(complexe_r const& z) {
    std::ostringstream out;
    out << z;
    return out.str();
}

void fractions_are_exact(numerique_fuzz::bytes& in) {
    int const degree = in.between(-1, 3);
    poly_cr const p = small_poly(in, degree);
    poly_cr const q = small_poly(in, in.between(-1, 3));
    complexe_r const x = small_fraction(in);
    try {
        check(same_value((p + q)(x), p(x) + q(x)), "complex fractions: sum");
        check(same_value((p * q)(x), p(x) * q(x)), "complex fractions: product");
        poly_cr const back = p.primitive().derivative();
        for (int i = 0; i <= degree; ++i) {
            check(same_value(back[i], p[i]), "complex fractions: derivative of the primitive");
        }
        check(same_value((p - q)(x), p(x) - q(x)), "complex fractions: difference");
        check(p.puissance(2) == p * p, "complex fractions: square");
        check(same_value(p.compose(q)(x), p(q(x))), "complex fractions: composition");
        if (!(q.tronque() == poly_cr(0)) && q.degre() >= 0) {
            numerique::division_euclidienne<complexe_r, complexe_r> const d = p.divise(q);
            check((d.quotient * q + d.reste).tronque() == p.tronque() || p.degre() < 0,
                  "complex fractions: division");
        }
    } catch (misuse const& e) {
        check(std::string(e.what()) == numerique::message_depassement, "complex fractions: only overflow");
    }
}

// The complex numbers' own operations: negation and the scalar products mirror each other to
// the bit, the exact quotient of fractions times its divisor gives the dividend back by value,
// and a quotient of doubles is within a few roundings of the dividend once multiplied back.
void complex_numbers(numerique_fuzz::bytes& in) {
    complexe_r const z = small_fraction(in);
    complexe_r const w = small_fraction(in);
    rationnel const s = small_fraction(in).reel();
    int const k = in.between(-9, 9);
    check(same_value(-(-z), z) && text_of(-(-z)) == text_of(z), "complex fractions: double negation");
    check(text_of(z * s) == text_of(s * z) && text_of(z * k) == text_of(k * z), "complex fractions: scalars");
    try {
        complexe_r const q = z / w;
        check(same_value(q * w, z), "complex fractions: quotient times divisor");
    } catch (misuse const& e) {
        bool const zero = w.reel() == rationnel() && w.img() == rationnel();
        check(std::string(e.what()) == (zero ? numerique::message_denominateur_nul : numerique::message_depassement),
              "complex fractions: a quotient refused only for a zero divisor or an overflow");
    }
    complexe_d const a(in.take<double>(), in.take<double>());
    complexe_d const b(in.take<double>(), in.take<double>());
    double const t = in.take<double>();
    check(same_bits((-(-a)).reel(), a.reel()) && same_bits((-(-a)).img(), a.img()), "complex doubles: negation");
    check(same_bits((a * t).reel(), (t * a).reel()) && same_bits((a * t).img(), (t * a).img()),
          "complex doubles: scalars");
    // Parts between 1e-100 and 1e100 in magnitude (NaNs fail every comparison, so are left out):
    // there no quotient or product leaves the normal range.
    auto const tame_part = [](double v) { return !(std::abs(v) >= 1e100) && std::isfinite(v); };
    auto const size_of = [](complexe_d const& z) { return std::max(std::abs(z.reel()), std::abs(z.img())); };
    bool const tame = tame_part(a.reel()) && tame_part(a.img()) && tame_part(b.reel()) && tame_part(b.img()) &&
                      size_of(a) > 1e-100 && size_of(b) > 1e-100;
    if (tame) {
        complexe_d const back = (a / b) * b;
        double const size = size_of(a);
        check(std::abs(back.reel() - a.reel()) <= 1e-14 * size && std::abs(back.img() - a.img()) <= 1e-14 * size,
              "complex doubles: quotient times divisor");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    numerique_fuzz::install_handler();
    numerique_fuzz::bytes in(data, size);
    switch (in.take<std::uint8_t>() % 6) {
        case 0:
            doubles_keep_their_bits(in);
            break;
        case 1:
            fractions_are_exact(in);
            break;
        case 2:
            long_products(in);
            break;
        case 3:
            division_and_powers(in);
            break;
        case 4:
            complex_numbers(in);
            break;
        default:
            roots(in);
    }
    return 0;
}
