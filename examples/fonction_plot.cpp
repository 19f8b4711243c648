// Three functions that one Chebyshev series cannot resolve, as fonction holds them on [-1, 1]:
// |x| (a kink at 0), max(0, x - 0.3) + sin x (a kink at 0.3) and √|x| (a singular point at 0).
// Above, each function with its breakpoints marked; below, the magnitudes |c_k| of each piece's
// coefficients on a log scale, one line per piece. An SVG on standard output or in the file named
// by the argument.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "examples/svg.hpp"
#include "numerique/series/fonction.hpp"

namespace {

using svg::panel;

constexpr double low = 1e-18;  // zero coefficients (exact parity) have no place on a log scale
constexpr double high = 10;

struct curve {
    std::string name;
    std::function<double(double)> f;
};

std::string const colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};

svg::ticks every(double first, double step, int count, int decimals) {
    svg::ticks t{{}, {}};
    for (int i = 0; i < count; ++i) {
        double const v = first + i * step;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
        t.values.push_back(v);
        t.labels.push_back(buffer);
    }
    return t;
}

svg::ticks decades() {
    svg::ticks t{{}, {}};
    for (int e = -18; e <= 0; e += 3) {
        t.values.push_back(std::pow(10.0, e));
        t.labels.push_back("1e" + std::to_string(e));
    }
    return t;
}

// The function from 601 values, the breakpoints as dots at their stored values.
std::string function_panel(panel const& p, numerique::fonction const& f) {
    std::vector<double> xs, ys;
    for (int i = 0; i <= 600; ++i) {
        double const x = -1 + i / 300.0;
        xs.push_back(x);
        ys.push_back(f(x));
    }
    std::string out = svg::polyline(p, xs, ys, "stroke=\"#333\" stroke-width=\"1.6\"");
    auto const r = f.ruptures();
    auto const v = f.valeurs_aux_ruptures();
    for (std::size_t k = 1; k + 1 < r.size(); ++k) {
        out +=
            svg::line(p.px(r[k]), p.top, p.px(r[k]), p.bottom, "stroke=\"#d62728\" stroke-dasharray=\"3,3\"");
        out += "<circle cx=\"" + svg::number(p.px(r[k])) + "\" cy=\"" + svg::number(p.py(v[k])) +
               "\" r=\"3.5\" fill=\"#d62728\"/>\n";
    }
    return out;
}

// Each piece's |c_k| against k, in turn through the colours.
std::string coefficient_panel(panel const& p, numerique::fonction const& f) {
    std::string out;
    std::size_t n = 0;
    for (numerique::serie const& s : f.morceaux()) {
        std::vector<double> ks, magnitudes;
        auto const c = s.coefficients();
        for (std::size_t k = 0; k < c.size(); ++k) {
            if (c[k] != 0) {
                ks.push_back(static_cast<double>(k));
                magnitudes.push_back(std::clamp(std::abs(c[k]), low, high));
            }
        }
        std::string const& colour = colours[n++ % std::size(colours)];
        out += svg::polyline(p, ks, magnitudes, "stroke=\"" + colour + "\" stroke-width=\"1.1\"");
        for (std::size_t i = 0; i < ks.size(); ++i) {
            out += "<circle cx=\"" + svg::number(p.px(ks[i])) + "\" cy=\"" +
                   svg::number(p.py(magnitudes[i])) + "\" r=\"1.6\" fill=\"" + colour + "\"/>\n";
        }
    }
    return out;
}

std::string plot() {
    std::vector<curve> const curves{
        {"|x|", [](double x) { return std::abs(x); }},
        {"max(0, x − 0.3) + sin x", [](double x) { return std::max(0.0, x - 0.3) + std::sin(x); }},
        {"√|x|", [](double x) { return std::sqrt(std::abs(x)); }},
    };
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"760\" viewBox=\"0 0 1200 760\" "
        "font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (std::size_t i = 0; i < curves.size(); ++i) {
        double const left = 90 + 380.0 * static_cast<double>(i);
        double const right = left + 290;
        numerique::fonction const f = numerique::fonction::approxime(curves[i].f, -1.0, 1.0);
        int degree = 0;
        for (numerique::serie const& s : f.morceaux()) {
            degree = std::max(degree, s.degre());
        }
        panel const top{left, right, 70, 330, -1, 1, -1, 1.6, false};
        // k up to 4, 20 or 125, with 5 or 6 ticks.
        double const last = degree < 4 ? 4.0 : (degree < 20 ? 20.0 : 125.0);
        double const step = degree < 4 ? 1.0 : (degree < 20 ? 5.0 : 25.0);
        panel const bottom{left, right, 420, 680, 0, last, low, high, true};
        svg += svg::text((left + right) / 2, 40, "middle", curves[i].name, 16);
        svg += svg::axes(top, every(-1, 0.5, 5, 1), every(-1, 0.5, 6, 1), "x", "f(x)");
        svg += function_panel(top, f);
        svg += svg::axes(bottom, every(0, step, static_cast<int>(last / step) + 1, 0), decades(), "k",
                         "|c_k| of each piece");
        svg += coefficient_panel(bottom, f);
        svg += svg::text(
            (left + right) / 2, 735, "middle",
            std::to_string(f.morceaux().size()) + " pieces, largest degree " + std::to_string(degree), 13);
        // The breakpoints nearest 0 but 0, which the scale above cannot part.
        double nearest = 1;
        for (double const r : f.ruptures()) {
            if (r > 0) {
                nearest = std::min(nearest, r);
            }
        }
        if (f.ruptures().size() > 3) {
            svg += svg::text((left + right) / 2, 753, "middle",
                             "breakpoints at 0 and down to ±" + svg::number(nearest) + " toward it", 12);
        }
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace

int main(int argc, char** argv) {
    return svg::write(plot(), argc, argv);
}
