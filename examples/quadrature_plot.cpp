// Draws the error of the np-point Gauss–Legendre rule against np for three integrals over
// [-1, 1], beside the trapezoid rule with as many points, on a log scale, as an SVG on standard
// output or in the file named by the argument.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "examples/svg.hpp"
#include "numerique/familles/orthogonaux.hpp"

namespace {

// Sets both the largest rule computed in plot and the right edge of the panel, so the curves
// always span the full width.
constexpr int most_points = 40;
constexpr double error_floor = 1e-17;  // an exact result has no place on a log scale
constexpr double error_ceiling = 10;

// Page coordinates of the frame. SVG's y grows downwards, hence top is smaller than bottom.
constexpr double left = 90;
constexpr double right = 600;
constexpr double top = 70;
constexpr double bottom = 520;

// exact is the closed-form integral over [-1, 1] and must be changed together with f, since each
// plotted error is measured against it.
struct integrand {
    std::string name;
    std::string colour;
    std::function<double(double)> f;
    double exact;
};

// Errors on a log scale against the number of points; errors out of range are drawn at its ends.
svg::panel const area{left, right, top, bottom, 1, most_points, error_floor, error_ceiling, true};

double px(double np) {
    return area.px(np);
}

// Brings an error into the panel's range: 0 becomes 1e-17 and 50 becomes 10. Without the lower
// bound, an exact result would reach log10(0).
double drawn(double error) {
    return std::clamp(error, error_floor, error_ceiling);
}

// Eighteen decades share 450 pixels, 25 for each: 1e-17 lies at 520, 1e-8 at 520 - 9 · 25 = 295,
// and 10 at 70.
double py(double error) {
    return area.py(drawn(error));
}

// np equally spaced points from -1 to 1, the two ends weighted by half.
double trapezoid(std::function<double(double)> const& f, int np) {
    // np must be at least 2, as one point would divide by zero. With np = 3, h is 1 and |x|³ gives
    // 1 · (0.5 · 2 + 0) = 1, an error of 0.5.
    double const h = 2.0 / (np - 1);
    double sum = 0.5 * (f(-1.0) + f(1.0));
    for (int i = 1; i < np - 1; ++i) {
        // Each abscissa is computed from its index instead of by repeated addition of h, so
        // rounding errors do not build up along the interval.
        sum += f(-1.0 + i * h);
    }
    return h * sum;
}

// Has to be added to the picture before the curves, because SVG paints in document order and the
// grid lines would otherwise cover them.
std::string axes() {
    std::string out = "<rect x=\"" + svg::number(left) + "\" y=\"" + svg::number(top) + "\" width=\"" +
                      svg::number(right - left) + "\" height=\"" + svg::number(bottom - top) +
                      "\" fill=\"none\" stroke=\"#333\"/>\n";
    for (int np = 5; np <= most_points; np += 5) {
        double const x = px(np);
        out += svg::line(x, bottom, x, bottom + 5, "stroke=\"#333\"");
        out += svg::line(x, top, x, bottom, "stroke=\"#ddd\" stroke-dasharray=\"2,3\"");
        out += svg::text(x, bottom + 20, "middle", std::to_string(np));
    }
    // The axis starts at 1, which the loop over multiples of 5 misses, so its label is added
    // separately, without a grid line.
    out += svg::text(px(1), bottom + 20, "middle", "1");
    for (int e = -17; e <= 1; e += 2) {
        double const y = py(std::pow(10.0, e));
        out += svg::line(left - 5, y, left, y, "stroke=\"#333\"");
        out += svg::line(left, y, right, y, "stroke=\"#ddd\" stroke-dasharray=\"2,3\"");
        out += svg::text(left - 9, y + 4, "end", "1e" + std::to_string(e));
    }
    // The title is rotated about its own anchor point, so it turns in place; the two uses of
    // middle must stay equal.
    double const middle = (top + bottom) / 2;
    out += "<text x=\"22\" y=\"" + svg::number(middle) +
           "\" text-anchor=\"middle\" font-size=\"13\" transform=\"rotate(-90 22 " + svg::number(middle) +
           ")\">absolute error</text>\n";
    out += svg::text((left + right) / 2, bottom + 42, "middle", "number of points np");
    return out;
}

std::string plot() {
    // The exact values follow from the antiderivatives: e - 1/e, then (2/5)·atan 5, then twice the
    // integral of x³ over [0, 1], which is 2 · 1/4.
    std::vector<integrand> const integrands{
        {"eˣ", "#1f77b4", [](double x) { return std::exp(x); }, std::exp(1.0) - std::exp(-1.0)},
        {"1/(1 + 25x²)", "#d62728", [](double x) { return 1.0 / (1.0 + 25.0 * x * x); },
         0.4 * std::atan(5.0)},
        {"|x|³", "#2ca02c", [](double x) { return std::abs(x) * x * x; }, 0.5},
    };
    // This variable shares its name with the namespace, yet svg::text still compiles: a name
    // before :: is looked up only among namespaces, types and templates.
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"820\" height=\"590\" viewBox=\"0 0 820 590\" "
        "font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg +=
        svg::text(410, 32, "middle", "Integrals over [-1, 1]: Gauss–Legendre against the trapezoid rule", 16);
    svg += axes();
    double legend = top + 10;
    for (integrand const& g : integrands) {
        std::vector<double> gauss_np, gauss_error, trapezoid_np, trapezoid_error;
        for (int np = 1; np <= most_points; ++np) {
            numerique::orthogonaux<double> const rule(numerique::famille::legendre, np, 0);
            gauss_np.push_back(np);
            // Clamped here because svg::polyline maps values through area directly and bypasses
            // this file's py.
            gauss_error.push_back(drawn(std::abs(rule.quadrature(g.f) - g.exact)));
            // The trapezoid needs both ends, so its curve starts at 2 and has 39 points against
            // 40; hence the separate np vectors.
            if (np >= 2) {
                trapezoid_np.push_back(np);
                trapezoid_error.push_back(drawn(std::abs(trapezoid(g.f, np) - g.exact)));
            }
        }
        std::string const colour = "stroke=\"" + g.colour + "\" stroke-width=\"2\"";
        svg += svg::polyline(area, gauss_np, gauss_error, colour);
        svg += svg::polyline(area, trapezoid_np, trapezoid_error, colour + " stroke-dasharray=\"6,4\"");
        svg += svg::text(620, legend + 14, "start", g.name, 14);
        svg += svg::line(620, legend + 30, 655, legend + 30, colour);
        svg += svg::text(662, legend + 34, "start", "Gauss–Legendre", 12);
        svg += svg::line(620, legend + 50, 655, legend + 50, colour + " stroke-dasharray=\"6,4\"");
        svg += svg::text(662, legend + 54, "start", "trapezoid", 12);
        legend += 80;
    }
    svg += svg::text(620, legend + 14, "start", "Errors below 1e-17", 12);
    svg += svg::text(620, legend + 30, "start", "are drawn at 1e-17.", 12);
    svg += "</svg>\n";
    return svg;
}

}  // namespace

int main(int argc, char** argv) {
    return svg::write(plot(), argc, argv);
}
