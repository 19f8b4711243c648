// Draws sin(x) and its three-point interpolant on [-0.15, 0.15], and below them the absolute
// error on a log scale, as an SVG on standard output or in the file named by the argument.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "examples/svg.hpp"
#include "numerique/interpolation/lagrange.hpp"

namespace {

using svg::panel;
using svg::polyline;

// plot() constructs the interpolant, evaluates it and the sine at the same abscissas, and stacks
// two panels in one string: the curves above, their clamped difference below. Both panels take the
// same x range and the same left and right edges, so a given x falls at the same horizontal
// position in each, and axes() frames both. SVG paints in document order, so the order of the
// appends decides what covers what. main() passes the finished text to svg::write.
constexpr double x_min = -0.15;
constexpr double x_max = 0.15;
constexpr double error_floor = 1e-18;  // the error vanishes at the nodes; log scales cannot
// The largest error in the range, at x = ±0.15, is about 3.1e-4, so this bound sets the top of the
// panel without cutting the curve.
constexpr double error_ceiling = 1e-3;
// The step is 0.3 / 600 = 0.0005, which puts the nodes -0.1, 0 and 0.1 at samples 100, 300 and
// 500, up to rounding. The dips of the error curve are therefore sampled.
constexpr int samples = 601;

constexpr double width = 760;
// axes() uses these two edges directly for its grid lines and frame width, so a panel given to it
// must be built with the same left and right.
constexpr double left = 90;
constexpr double right = 730;

// The frame, the x ticks, and the y ticks with their labels and grid lines.
std::string axes(panel const& p, std::vector<double> const& y_ticks, std::vector<std::string> const& labels,
                 std::string const& y_title) {
    std::string out = "<rect x=\"" + svg::number(p.left) + "\" y=\"" + svg::number(p.top) + "\" width=\"" +
                      svg::number(right - left) + "\" height=\"" + svg::number(p.bottom - p.top) +
                      "\" fill=\"none\" stroke=\"#333\"/>\n";
    for (int i = 0; i <= 6; ++i) {
        double const x = x_min + i * 0.05;
        double const px = p.px(x);
        out += svg::line(px, p.bottom, px, p.bottom + 5, "stroke=\"#333\"");
        out += svg::line(px, p.top, px, p.bottom, "stroke=\"#ddd\" stroke-dasharray=\"2,3\"");
        // In doubles 3 * 0.05 is slightly more than 0.15, so the middle tick comes out near 3e-17
        // instead of 0. The threshold makes its label a plain zero.
        out += svg::text(px, p.bottom + 20, "middle", svg::number(std::abs(x) < 1e-12 ? 0.0 : x));
    }
    for (std::size_t i = 0; i < y_ticks.size(); ++i) {
        // Ticks are given in data units and the panel applies its own scale, so the same loop
        // serves the linear and the logarithmic axis. labels must have an entry for each tick.
        double const py = p.py(y_ticks[i]);
        out += svg::line(left - 5, py, left, py, "stroke=\"#333\"");
        out += svg::line(left, py, right, py, "stroke=\"#ddd\" stroke-dasharray=\"2,3\"");
        out += svg::text(left - 9, py + 4, "end", labels[i]);
    }
    double const middle = (p.top + p.bottom) / 2;
    out += "<text x=\"22\" y=\"" + svg::number(middle) +
           "\" text-anchor=\"middle\" font-size=\"13\" transform=\"rotate(-90 22 " + svg::number(middle) +
           ")\">" + y_title + "</text>\n";
    out += svg::text((left + right) / 2, p.bottom + 40, "middle", "x");
    return out;
}

std::string plot() {
    double const nodes[3] = {-0.1, 0.0, 0.1};
    double const values[3] = {std::sin(-0.1), std::sin(0.0), std::sin(0.1)};
    numerique::lagrange<double> interpolant(3);
    interpolant.add_points(nodes, 3);
    interpolant.add_fpoints(values, 3);
    interpolant.construct();

    std::vector<double> xs, sine;
    for (int i = 0; i < samples; ++i) {
        double const x = x_min + (x_max - x_min) * i / (samples - 1);
        xs.push_back(x);
        sine.push_back(std::sin(x));
    }
    std::vector<double> const interpolated = interpolant.evalue(xs);
    std::vector<double> error;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // At a node the difference can be exactly 0, which has no logarithm. Raised to 1e-18, it
        // is drawn on the bottom edge of the panel.
        error.push_back(std::clamp(std::abs(sine[i] - interpolated[i]), error_floor, error_ceiling));
    }

    panel const values_panel{left, right, 60, 330, x_min, x_max, -0.16, 0.16, false};
    panel const error_panel{left, right, 420, 640, x_min, x_max, error_floor, error_ceiling, true};

    // This local does not hide the namespace svg: a name in front of :: is looked up among
    // namespaces, types and templates, so svg::number still resolves, even inside this
    // initialiser.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + svg::number(width) +
                      "\" height=\"720\" viewBox=\"0 0 760 720\" font-family=\"sans-serif\">\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += svg::text(width / 2, 30, "middle", "sin(x) and its Lagrange interpolant through -0.1, 0, 0.1", 16);
    svg += axes(values_panel, {-0.15, -0.1, -0.05, 0.0, 0.05, 0.1, 0.15},
                {"-0.15", "-0.1", "-0.05", "0", "0.05", "0.1", "0.15"}, "y");
    svg += polyline(values_panel, xs, sine, "stroke=\"#1f77b4\" stroke-width=\"4\" stroke-opacity=\"0.45\"");
    svg += polyline(values_panel, xs, interpolated,
                    "stroke=\"#d62728\" stroke-width=\"1.5\" stroke-dasharray=\"6,4\"");
    // The nodes are drawn after both curves so that the dots stay on top.
    for (int i = 0; i < 3; ++i) {
        svg += "<circle cx=\"" + svg::number(values_panel.px(nodes[i])) + "\" cy=\"" +
               svg::number(values_panel.py(values[i])) + "\" r=\"5\" fill=\"#111\"/>\n";
    }
    svg += svg::line(110, 80, 140, 80, "stroke=\"#1f77b4\" stroke-width=\"4\" stroke-opacity=\"0.45\"");
    svg += svg::text(148, 84, "start", "sin(x)");
    svg += svg::line(110, 102, 140, 102, "stroke=\"#d62728\" stroke-width=\"1.5\" stroke-dasharray=\"6,4\"");
    // The formula is fixed text and goes with the nodes above. The sine is odd and the nodes are
    // symmetric about 0, so the quadratic term vanishes and the slope is sin(0.1) / 0.1 =
    // 0.998334.
    svg += svg::text(148, 106, "start", "P(x) = 0.998334 x");
    svg += "<circle cx=\"125\" cy=\"124\" r=\"5\" fill=\"#111\"/>\n";
    svg += svg::text(148, 128, "start", "interpolation points");

    svg += svg::text(width / 2, 395, "middle", "Absolute error |sin(x) - P(x)|, log scale (clipped at 1e-18)",
                     16);
    std::vector<double> decades;
    std::vector<std::string> decade_labels;
    // Six ticks from 1e-18 to 1e-3, the first and last on the floor and ceiling of the panel.
    for (int e = -18; e <= -3; e += 3) {
        decades.push_back(std::pow(10.0, e));
        decade_labels.push_back("1e" + std::to_string(e));
    }
    svg += axes(error_panel, decades, decade_labels, "error");
    svg += polyline(error_panel, xs, error, "stroke=\"#2ca02c\" stroke-width=\"1.5\"");
    // About 4.2e-5, well inside the range of the panel, so it needs no clamping before py().
    double const demo_error = std::abs(std::sin(-0.027) - interpolant(-0.027));
    double const dx = error_panel.px(-0.027);
    double const dy = error_panel.py(demo_error);
    svg += "<circle cx=\"" + svg::number(dx) + "\" cy=\"" + svg::number(dy) + "\" r=\"4\" fill=\"#111\"/>\n";
    svg += svg::text(dx + 8, dy + 22, "start",
                     "x = -0.027: " + svg::number(demo_error) + ", the demonstration's error", 12);
    svg += "</svg>\n";
    return svg;
}

}  // namespace

int main(int argc, char** argv) {
    return svg::write(plot(), argc, argv);
}
