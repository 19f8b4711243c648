// Runge's example: f(x) = 1/(1 + 25x²) on [-1, 1] with its interpolants through 11 equispaced
// and 11 Chebyshev points, and beside it the largest error against the number of points, on a
// log scale: equispaced points diverge, Chebyshev points converge. An SVG on standard output or
// in the file named by the argument.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "examples/svg.hpp"
#include "numerique/interpolation/lagrange.hpp"
#include "numerique/interpolation/noeuds.hpp"

namespace {

using svg::axes;
using svg::panel;
using svg::polyline;
using svg::ticks;

// plot() fills two panels from one helper, interpolant(), which samples runge() at given nodes and
// leaves the polynomial unconstructed. For the left panel the two interpolants are then
// constructed and evaluated from their coefficients. For the right one largest_error() uses
// interpole() instead, for every number of points up to most_points. The curves come first and
// dots() marks the points over them; the legend closes the picture.
constexpr int shown_points = 11;
constexpr int most_points = 60;
// Both panels sample [-1, 1] with this count, in steps of 2 / 800 = 0.0025. Being odd, it puts a
// sample at 0, where f peaks.
constexpr int samples = 801;
// These two bounds serve as the vertical range of the right panel and as the clamp on its errors,
// so a point beyond them lies on the edge of the frame.
constexpr double error_low = 1e-6;
constexpr double error_high = 1e10;

constexpr char equispaced_colour[] = "#d62728";
constexpr char chebyshev_colour[] = "#2ca02c";
constexpr char function_colour[] = "#1f77b4";

// Falls from 1 at the centre to 1/26, about 0.038, at either end.
double runge(double x) {
    return 1.0 / (1.0 + 25.0 * x * x);
}

// ys is read at the indices of xs and must be at least as long. Positions go through the panel, so
// the same function marks linear and logarithmic plots.
std::string dots(panel const& p, std::vector<double> const& xs, std::vector<double> const& ys,
                 std::string const& colour) {
    std::string out;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        out += "<circle cx=\"" + svg::number(p.px(xs[i])) + "\" cy=\"" + svg::number(p.py(ys[i])) +
               "\" r=\"3.5\" fill=\"" + colour + "\"/>\n";
    }
    return out;
}

// Returned without construct(), because interpole() is used without it in largest_error(). A
// caller that wants evalue() constructs its own copy first, as plot() does, and so must hold it
// non-const.
numerique::lagrange<double> interpolant(std::vector<double> const& x) {
    std::vector<double> f;
    for (double xk : x) {
        f.push_back(runge(xk));
    }
    numerique::lagrange<double> l(static_cast<int>(x.size()));
    l.add_points(x);
    l.add_fpoints(f);
    return l;
}

// The largest |p(t) − f(t)| over the samples, p evaluated by the barycentric form: the monomial
// coefficients of 60 points would show their own rounding instead of the interpolant.
double largest_error(std::vector<double> const& x) {
    numerique::lagrange<double> const l = interpolant(x);
    double worst = 0.0;
    for (int i = 0; i < samples; ++i) {
        double const t = -1.0 + 2.0 * i / (samples - 1);
        // This is the maximum over the samples, so a peak between two of them can be slightly
        // higher than the value returned.
        worst = std::max(worst, std::abs(l.interpole(t) - runge(t)));
    }
    return worst;
}

std::string plot() {
    // The vertical range leaves room for the equispaced interpolant, which climbs close to 2 near
    // the ends of the interval, where f itself is about 0.04.
    panel const values{80, 500, 70, 470, -1.0, 1.0, -0.5, 2.0, false};
    panel const errors{640, 1060, 70, 470, 0.0, most_points, error_low, error_high, true};

    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1100\" height=\"600\" viewBox=\"0 0 1100 600\" "
        "font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += svg::text(290, 40, "middle", "1/(1 + 25x²) and its interpolants through 11 points", 16);
    svg += svg::text(850, 40, "middle", "Largest error on [-1, 1] against the number of points", 16);

    ticks const x_ticks{{-1.0, -0.5, 0.0, 0.5, 1.0}, {"-1", "-0.5", "0", "0.5", "1"}};
    ticks const y_ticks{{-0.5, 0.0, 0.5, 1.0, 1.5, 2.0}, {"-0.5", "0", "0.5", "1", "1.5", "2"}};
    svg += axes(values, x_ticks, y_ticks, "x", "y");

    std::vector<double> const equispaced = numerique::noeuds_equidistants(shown_points, -1.0, 1.0);
    std::vector<double> const chebyshev = numerique::noeuds_tchebychev(shown_points, -1.0, 1.0);
    numerique::lagrange<double> through_equispaced = interpolant(equispaced);
    numerique::lagrange<double> through_chebyshev = interpolant(chebyshev);
    // The coefficients have to exist before evalue() is called below. With 11 points the monomial
    // form is still accurate enough to draw.
    through_equispaced.construct();
    through_chebyshev.construct();
    std::vector<double> ts, f;
    for (int i = 0; i < samples; ++i) {
        double const t = -1.0 + 2.0 * i / (samples - 1);
        ts.push_back(t);
        f.push_back(runge(t));
    }
    std::vector<double> const p_equispaced = through_equispaced.evalue(ts);
    std::vector<double> const p_chebyshev = through_chebyshev.evalue(ts);
    // The function goes first, wide and translucent, so that the thinner interpolants painted over
    // it stay visible where they coincide with it.
    svg += polyline(
        values, ts, f,
        "stroke=\"" + std::string(function_colour) + "\" stroke-width=\"4\" stroke-opacity=\"0.45\"");
    svg += polyline(values, ts, p_equispaced,
                    "stroke=\"" + std::string(equispaced_colour) + "\" stroke-width=\"1.5\"");
    svg += polyline(
        values, ts, p_chebyshev,
        "stroke=\"" + std::string(chebyshev_colour) + "\" stroke-width=\"1.5\" stroke-dasharray=\"6,3\"");
    std::vector<double> f_equispaced, f_chebyshev;
    // One index serves both sets because both were made with shown_points nodes. The values are
    // taken from runge(), not from the interpolants, so the dots lie on f.
    for (std::size_t k = 0; k < equispaced.size(); ++k) {
        f_equispaced.push_back(runge(equispaced[k]));
        f_chebyshev.push_back(runge(chebyshev[k]));
    }
    svg += dots(values, equispaced, f_equispaced, equispaced_colour);
    svg += dots(values, chebyshev, f_chebyshev, chebyshev_colour);

    ticks error_x{{}, {}};
    for (int n = 0; n <= most_points; n += 10) {
        error_x.values.push_back(n);
        error_x.labels.push_back(std::to_string(n));
    }
    ticks error_y{{}, {}};
    // Steps of 4 give -6, -2, 2, 6 and 10, whose ends match error_low and error_high; a change to
    // either bound needs a change here.
    for (int e = -6; e <= 10; e += 4) {
        error_y.values.push_back(std::pow(10.0, e));
        error_y.labels.push_back("1e" + std::to_string(e));
    }
    svg += axes(errors, error_x, error_y, "number of points np", "largest error");
    std::vector<double> counts, e_equispaced, e_chebyshev;
    // Each size makes new nodes and a new interpolant for both families, then scans all the
    // samples, so the work grows with both counts. The axis starts at 0 while the curves start at
    // 2.
    for (int np = 2; np <= most_points; ++np) {
        counts.push_back(np);
        e_equispaced.push_back(
            std::clamp(largest_error(numerique::noeuds_equidistants(np, -1.0, 1.0)), error_low, error_high));
        e_chebyshev.push_back(
            std::clamp(largest_error(numerique::noeuds_tchebychev(np, -1.0, 1.0)), error_low, error_high));
    }
    svg += polyline(errors, counts, e_equispaced,
                    "stroke=\"" + std::string(equispaced_colour) + "\" stroke-width=\"1.5\"");
    svg += polyline(
        errors, counts, e_chebyshev,
        "stroke=\"" + std::string(chebyshev_colour) + "\" stroke-width=\"1.5\" stroke-dasharray=\"6,3\"");
    // The vectors drawn as lines are reused here, so each dot sits exactly on a vertex of its
    // curve.
    svg += dots(errors, counts, e_equispaced, equispaced_colour);
    svg += dots(errors, counts, e_chebyshev, chebyshev_colour);

    double const legend_y = 545;
    svg += svg::line(
        100, legend_y, 130, legend_y,
        "stroke=\"" + std::string(function_colour) + "\" stroke-width=\"4\" stroke-opacity=\"0.45\"");
    svg += svg::text(138, legend_y + 4, "start", "f(x) = 1/(1 + 25x²)");
    svg += svg::line(330, legend_y, 360, legend_y,
                     "stroke=\"" + std::string(equispaced_colour) + "\" stroke-width=\"1.5\"");
    svg += svg::text(368, legend_y + 4, "start", "equispaced points (noeuds_equidistants)");
    svg += svg::line(
        660, legend_y, 690, legend_y,
        "stroke=\"" + std::string(chebyshev_colour) + "\" stroke-width=\"1.5\" stroke-dasharray=\"6,3\"");
    svg += svg::text(698, legend_y + 4, "start", "Chebyshev points (noeuds_tchebychev)");
    svg += svg::text(
        550, legend_y + 32, "middle",
        "Left: the constructed polynomials. Right: barycentric evaluation (interpole) at 801 points.", 12);
    svg += "</svg>\n";
    return svg;
}

}  // namespace

int main(int argc, char** argv) {
    return svg::write(plot(), argc, argv);
}
