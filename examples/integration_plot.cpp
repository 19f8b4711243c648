// The true error of integre against its number of evaluations of f as the tolerance tightens,
// for five integrals (smooth, x^(−1/2), log x, a peak, a Gaussian tail), beside
// scipy.integrate.quad's from the committed table docs/data/scipy_integration.txt (made by
// docs/scripts/scipy_integration.py, which also gives the true values).
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "examples/svg.hpp"
#include "numerique/quadrature/integre.hpp"

namespace {

// Describes one integral and its pair of curves. nom is the key that plot compares with the first
// word of each table row, so the two must match exactly. f is a plain function pointer, so only
// lambdas without captures fit, and b may be infinite.
struct integrale_dessinee {
    char const* nom;
    char const* titre;
    char const* couleur;
    double (*f)(double);
    double a, b;
};

// Splits each kept line into words at white space; empty lines and those starting with '#' are
// dropped. A file that cannot be opened yields no rows, and plot then draws the axes and the
// legend without curves.
std::vector<std::vector<std::string>> lignes(std::string const& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(std::string(NUMERIQUE_DOCS_DATA) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        rows.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    }
    return rows;
}

// Errors below the picture's floor (an exact 0 among them) are drawn on it.
constexpr double plancher = 1e-17;

std::string plot() {
    double const inf = std::numeric_limits<double>::infinity();
    integrale_dessinee const cas[] = {
        {"exp", "e^x on [0, 1]", "#1f77b4", [](double x) { return std::exp(x); }, 0, 1},
        {"racine_inverse", "x^(−1/2) on [0, 1]", "#d62728", [](double x) { return 1 / std::sqrt(x); }, 0, 1},
        {"log", "log x on [0, 1]", "#2ca02c", [](double x) { return std::log(x); }, 0, 1},
        {"pic", "1/(x² + 10⁻⁴) on [−1, 1]", "#9467bd", [](double x) { return 1 / (x * x + 1e-4); }, -1, 1},
        {"gauss_infini", "e^(−x²) on [0, ∞)", "#ff7f0e", [](double x) { return std::exp(-x * x); }, 0, inf},
    };
    auto const scipy = lignes("scipy_integration.txt");
    // Only y is logarithmic here. x runs linearly from 1 to 4, so the points must carry log10 of
    // the evaluation count (1000 evaluations become 3) but the raw error, whose logarithm py takes
    // itself.
    svg::panel const p{110, 640, 70, 520, 1.0, 4.0, plancher, 1e-2, true};
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"600\" "
        "font-family=\"sans-serif\">\n"
        "<rect width=\"1000\" height=\"600\" fill=\"white\"/>\n";
    out += svg::text(
        500, 40, "middle",
        "True error against evaluations of f, tolerance 10⁻² … 1.2·10⁻¹⁴ (solid: integre, dashed: quad)", 16);
    svg::ticks x, y;
    for (int k = 1; k <= 4; ++k) {
        x.values.push_back(k);
        x.labels.push_back("10<tspan dy=\"-6\" font-size=\"10\">" + std::to_string(k) + "</tspan>");
    }
    // The ticks stand at 10^-17, 10^-14, … 10^-2, the first and last on the frame's edges, so this
    // range has to follow the panel's y limits.
    for (int k = -17; k <= -2; k += 3) {
        y.values.push_back(std::pow(10.0, k));
        y.labels.push_back("10<tspan dy=\"-6\" font-size=\"10\">" + std::to_string(k) + "</tspan>");
    }
    out += svg::axes(p, x, y, "evaluations of f", "|value − integral|");
    double legende = 90;
    for (auto const& c : cas) {
        for (auto const& ligne : scipy) {
            // The table is searched by name, so its row order is free; a case without a row still
            // gets its legend entry.
            if (ligne.at(0) != c.nom) {
                continue;
            }
            // Kept in long double so that, where that type is wider than double, the reference
            // value is not rounded before the subtraction below.
            long double const exact = std::strtold(ligne.at(1).c_str(), nullptr);
            std::vector<double> xs, ys, qx, qy;
            // From word 2 on, the row holds triples: tolerance, quad's error, quad's evaluations.
            // The bound drops an incomplete last triple: with 8 words k takes 2 and 5, with 7
            // words only 2.
            for (std::size_t k = 2; k + 2 < ligne.size(); k += 3) {
                numerique::options_integration o;
                o.tolerance_relative = std::stod(ligne.at(k));
                numerique::integrale const r = numerique::integre(c.f, c.a, c.b, o);
                xs.push_back(std::log10(static_cast<double>(r.evaluations)));
                // The floor must be applied before plotting, because an error of 0 would have a
                // logarithm of minus infinity and no place on the page.
                ys.push_back(std::max(plancher, static_cast<double>(std::fabs(r.valeur - exact))));
                qx.push_back(std::log10(std::stod(ligne.at(k + 2))));
                qy.push_back(std::max(plancher, std::stod(ligne.at(k + 1))));
            }
            std::string const style = "stroke=\"" + std::string(c.couleur) + "\" stroke-width=\"2\"";
            out += svg::polyline(p, xs, ys, style);
            out += svg::polyline(p, qx, qy, style + " stroke-dasharray=\"6,4\"");
            for (std::size_t i = 0; i < xs.size(); ++i) {
                out += "<circle cx=\"" + svg::number(p.px(xs[i])) + "\" cy=\"" + svg::number(p.py(ys[i])) +
                       "\" r=\"3\" fill=\"" + c.couleur + "\"/>\n";
            }
        }
        legende += 24;
        out += svg::line(670, legende - 4, 700, legende - 4,
                         "stroke=\"" + std::string(c.couleur) + "\" stroke-width=\"2\"");
        out += svg::text(708, legende, "start", c.titre, 13);
    }
    out += svg::text(670, legende + 34, "start", "Errors below 10⁻¹⁷ (0 among them) on the floor.", 12);
    out += svg::text(670, legende + 52, "start", "quad: SciPy 1.10, epsabs = 0, its default limit", 12);
    out += svg::text(670, legende + 70, "start", "of 50 pieces; it refuses epsrel below 1.1e-14.", 12);
    out += "</svg>\n";
    return out;
}

}  // namespace

// The picture is complete before svg::write opens the file, so an exception from reading the table
// leaves an existing file untouched.
int main(int argc, char** argv) {
    return svg::write(plot(), argc, argv);
}
