// Polynomials from raw bytes: products and evaluation of doubles keep the bits of the full
// specified sequences (every bit pattern; with an infinity or a NaN the product leaves out the
// coefficients beyond a degree), batch evaluation the bits of each evaluation, sums add exactly
// the coefficients they should, and complex fractions obey the algebra exactly or refuse to
// overflow.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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
using complexe_r = complexe<rationnel>;
using poly_cr = polynome<complexe_r, complexe_r>;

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

void doubles_keep_their_bits(numerique_fuzz::bytes& in) {
    // Each kernel in turn (the processor's choice, AVX2, SSE2, the scalar loops), where it can run.
    numerique::detail::force_noyau(static_cast<numerique::detail::noyau>(in.between(0, 3)));
    std::vector<double> const l = doubles(in, in.between(-1, 47));
    std::vector<double> const r = doubles(in, in.between(-1, 47));
    double const x = in.take<double>();
    poly const p = make(l), q = make(r);

    poly const sum = p + q;
    for (int i = 0; i < static_cast<int>(std::max(l.size(), r.size())); ++i) {
        check(same_bits(sum[i], at(l, i) + at(r, i)), "sum");
    }

    if (!l.empty() && !r.empty()) {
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
        poly const product = p * q;
        for (std::size_t i = 0; i < full.size(); ++i) {
            check(same_bits(product[static_cast<int>(i)], existing[i]), "product");
            check(!finite || same_bits(existing[i], full[i]), "product of finite coefficients");
        }
    }

    // The constant, then every power formed afresh as x·x·…·x.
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
    check(same_bits(p(x), expected), "evaluation");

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
    } catch (misuse const& e) {
        check(std::string(e.what()) == numerique::message_depassement, "complex fractions: only overflow");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    numerique_fuzz::install_handler();
    numerique_fuzz::bytes in(data, size);
    if (in.take<std::uint8_t>() % 2 == 0) {
        doubles_keep_their_bits(in);
    } else {
        fractions_are_exact(in);
    }
    return 0;
}
