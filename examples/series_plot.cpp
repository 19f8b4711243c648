// The magnitudes |c_k| of the adaptive Chebyshev approximations of four functions on [-1, 1]
// against k, on a log scale, each ending where the chop fell (Chebfun's plotcoeffs). Analytic
// functions decay geometrically, at a rate set by their nearest singularity; |x|³, three times
// differentiable, only like k⁻⁴. An SVG on standard output or in the file named by the argument.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "examples/svg.hpp"
#include "numerique/series/detail/tchebychev.hpp"

namespace {

using svg::panel;

constexpr double low = 1e-18;  // zero coefficients (exact parity) have no place on a log scale
constexpr double high = 10;

struct curve {
    std::string name;
    std::string colour;
    std::function<double(double)> f;
};

// Draws one curve with its dots and end bar. At least one coefficient must be non-zero, since the
// bar takes its height from the last magnitude kept.
std::string marks(panel const& p, curve const& c, std::vector<double> const& coefficients) {
    std::vector<double> ks, magnitudes;
    for (std::size_t k = 0; k < coefficients.size(); ++k) {
        // Zeros are skipped but the others keep their index: {3, 0, 0.5} gives ks {0, 2}, and the
        // line joins those two directly. Tiny non-zero values are raised to low instead.
        if (coefficients[k] != 0) {
            ks.push_back(static_cast<double>(k));
            magnitudes.push_back(std::max(std::abs(coefficients[k]), low));
        }
    }
    std::string out = svg::polyline(p, ks, magnitudes, "stroke=\"" + c.colour + "\" stroke-width=\"1.2\"");
    for (std::size_t i = 0; i < ks.size(); ++i) {
        out += "<circle cx=\"" + svg::number(p.px(ks[i])) + "\" cy=\"" + svg::number(p.py(magnitudes[i])) +
               "\" r=\"1.8\" fill=\"" + c.colour + "\"/>\n";
    }
    // Where the chop fell.
    double const end = p.px(static_cast<double>(coefficients.size() - 1));
    // The bar stands at the last index of the whole series, zeros included, and reaches 12 pixels
    // above and below the last non-zero magnitude.
    out += svg::line(end, p.py(magnitudes.back()) - 12, end, p.py(magnitudes.back()) + 12,
                     "stroke=\"" + c.colour + "\" stroke-width=\"2\"");
    return out;
}

// Seven ticks from 1e-18, on the lower edge, to 1e0. The upper edge, at 10, has none and leaves a
// decade of headroom.
svg::ticks decades() {
    svg::ticks t{{}, {}};
    for (int e = -18; e <= 0; e += 3) {
        t.values.push_back(std::pow(10.0, e));
        t.labels.push_back("1e" + std::to_string(e));
    }
    return t;
}

// step must be positive or the loop would not advance. last gets a tick only if step divides it:
// every(25, 200) gives 0, 25, … 200.
svg::ticks every(int step, int last) {
    svg::ticks t{{}, {}};
    for (int k = 0; k <= last; k += step) {
        t.values.push_back(k);
        t.labels.push_back(std::to_string(k));
    }
    return t;
}

// length counts the zero coefficients too, so it can exceed the number of dots that marks draws.
std::string legend(double x, double y, curve const& c, std::size_t length) {
    return svg::line(x, y, x + 30, y, "stroke=\"" + c.colour + "\" stroke-width=\"2\"") +
           svg::text(x + 38, y + 4, "start", c.name + ": " + std::to_string(length) + " coefficients");
}

std::string plot() {
    std::vector<curve> const analytic{
        {"eˣ", "#1f77b4", [](double x) { return std::exp(x); }},
        {"1/(1 + 25x²)", "#d62728", [](double x) { return 1 / (1 + 25 * x * x); }},
        {"sin(20x)", "#2ca02c", [](double x) { return std::sin(20 * x); }},
    };
    curve const kink{"|x|³", "#9467bd", [](double x) { return std::abs(x) * x * x; }};

    // Both panels share the same height and y range, so equal heights mean equal magnitudes. Only
    // the k ranges differ, 200 against 1400, which makes slopes incomparable by eye.
    panel const left{90, 520, 70, 470, 0, 200, low, high, true};
    panel const right{640, 1070, 70, 470, 0, 1400, low, high, true};
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1100\" height=\"600\" viewBox=\"0 0 1100 600\" "
        "font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += svg::text(305, 40, "middle", "Analytic functions: geometric decay", 16);
    svg += svg::text(855, 40, "middle", "|x|³: algebraic decay, like k⁻⁴", 16);
    svg += svg::axes(left, every(25, 200), decades(), "k", "|c_k|");
    svg += svg::axes(right, every(200, 1400), decades(), "k", "|c_k|");
    // Legend rows fall at 530, 552 and 574, below the axis title at 470 + 42 = 512 and within the
    // page's 600; a fourth would reach 596.
    double y = 530;
    for (curve const& c : analytic) {
        std::vector<double> const coefficients =
            numerique::detail::approxime_tchebychev(c.f, -1, 1).coefficients;
        svg += marks(left, c, coefficients);
        svg += legend(110, y, c, coefficients.size());
        y += 22;
    }
    // Handled apart from the loop because this curve belongs to the right panel, with its longer k
    // axis.
    std::vector<double> const coefficients = numerique::detail::approxime_tchebychev(kink.f, -1, 1).coefficients;
    svg += marks(right, kink, coefficients);
    svg += legend(660, 530, kink, coefficients.size());
    svg += svg::text(660, 562, "start", "The bars mark where the plateau rule chopped. A slow algebraic", 12);
    svg += svg::text(660, 578, "start", "decay counts as a plateau: |x|³ stops near 1e-12, not ε.", 12);
    svg += "</svg>\n";
    return svg;
}

}  // namespace

int main(int argc, char** argv) {
    return svg::write(plot(), argc, argv);
}
