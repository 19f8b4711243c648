// The time per node of each family's Gauss rule against the number of points, log-log, beside
// SciPy's roots_* on the same machine, with the worst error of each family marked: drawn from
// the committed tables under docs/data (the bench's figures, the one-off SciPy script's, and the
// worst errors the tests measure).
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "examples/svg.hpp"

namespace {

using svg::panel;

// The words of each line of a committed table; lines starting with # are comments.
std::vector<std::vector<std::string>> lignes(std::string const& file) {
    // A file that cannot be opened gives no rows rather than an error: the first getline fails and
    // the callers receive an empty table.
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(std::string(NUMERIQUE_DOCS_DATA) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        // A blank line would otherwise become an empty row, on which the at(0) of temps() and
        // erreurs() throws. The # counts as a comment mark in the first column alone.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        // The default-constructed iterator marks the end of the stream, so the inner vector is
        // built in place from the words between runs of whitespace, and columns may be padded
        // freely.
        rows.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    }
    return rows;
}

// family -> (np, seconds) in the order of the file.
std::map<std::string, std::vector<std::pair<double, double>>> temps(std::string const& file) {
    std::map<std::string, std::vector<std::pair<double, double>>> t;
    for (auto const& row : lignes(file)) {
        // at() throws on a missing column and stod on a word that is not a number, so a malformed
        // table stops the program instead of bending a curve. The seconds are kept as read; plot()
        // divides them by np.
        t[row.at(0)].emplace_back(std::stod(row.at(1)), std::stod(row.at(2)));
    }
    return t;
}

// Both errors stay text because they are copied into the legend as the table writes them, without
// being parsed or rounded.
struct erreur {
    std::string noeuds, poids;
};

// Assignment replaces, so if a family appears twice its last row wins, whereas temps() appends
// each row it meets.
std::map<std::string, erreur> erreurs() {
    std::map<std::string, erreur> e;
    for (auto const& row : lignes("gauss_erreurs.txt")) {
        e[row.at(0)] = {row.at(1), row.at(2)};
    }
    return e;
}

std::string plot() {
    // A vector rather than a map, to keep this order in the legend. The names are lookup keys and
    // must match the first column of the three tables exactly.
    std::vector<std::pair<std::string, std::string>> const familles{
        {"legendre", "#1f77b4"},   {"tchebychev", "#7f7f7f"}, {"tchebychev_2", "#bcbd22"}, {"gegenbauer", "#17becf"},
        {"jacobi", "#9467bd"},     {"hermite", "#d62728"},    {"hermite_e", "#e377c2"},    {"laguerre", "#2ca02c"}};
    auto const nous = temps("gauss_timing.txt");
    auto const scipy = temps("scipy_gauss_timing.txt");
    auto const e = erreurs();
    // The horizontal range 1 to 6 is in log10(np), taken by hand, while the vertical range is in
    // seconds and the final true makes the panel take the logarithm.
    panel const p{110, 640, 70, 520, 1.0, 6.0, 1e-9, 1e-3, true};
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"600\" font-family=\"sans-serif\">\n"
        "<rect width=\"1000\" height=\"600\" fill=\"white\"/>\n";
    out += svg::text(500, 40, "middle",
                     "Gauss rules: time per node against the number of points (solid: numerique, dashed: SciPy)", 16);
    out += "<rect x=\"" + svg::number(p.left) + "\" y=\"" + svg::number(p.top) + "\" width=\"" +
           svg::number(p.right - p.left) + "\" height=\"" + svg::number(p.bottom - p.top) +
           "\" fill=\"none\" stroke=\"#333\"/>\n";
    for (int k = 1; k <= 6; ++k) {
        double const x = p.px(k);
        out += svg::line(x, p.top, x, p.bottom, "stroke=\"#ddd\" stroke-dasharray=\"2,3\"");
        out += svg::text(x, p.bottom + 20, "middle", "10<tspan dy=\"-6\" font-size=\"10\">" + std::to_string(k) + "</tspan>");
    }
    for (int k = -9; k <= -3; ++k) {
        // py() needs the value 10^k, while px() above takes the exponent k itself, since that axis
        // is linear in log10(np).
        double const y = p.py(std::pow(10.0, k));
        out += svg::line(p.left, y, p.right, y, "stroke=\"#ddd\" stroke-dasharray=\"2,3\"");
        out += svg::text(p.left - 9, y + 4, "end", "10<tspan dy=\"-6\" font-size=\"10\">" + std::to_string(k) + "</tspan>");
    }
    out += svg::text((p.left + p.right) / 2, p.bottom + 45, "middle", "number of points np");
    out += "<text x=\"45\" y=\"" + svg::number((p.top + p.bottom) / 2) +
           "\" text-anchor=\"middle\" font-size=\"13\" transform=\"rotate(-90 45 " +
           svg::number((p.top + p.bottom) / 2) + ")\">seconds per node</text>\n";
    double legende = 90;
    out += svg::text(670, legende, "start", "worst error at any size (nodes, weights)", 13);
    for (auto const& [nom, couleur] : familles) {
        for (int source = 0; source < 2; ++source) {
            auto const& t = source == 0 ? nous : scipy;
            auto const it = t.find(nom);
            // A family missing from one table loses that curve but keeps its legend entry and its
            // other curve.
            if (it == t.end()) {
                continue;
            }
            std::vector<double> xs, ys;
            for (auto const& [np, s] : it->second) {
                xs.push_back(std::log10(np));
                // The table times the whole rule. With np = 1000 and s = 0.001 the point is x = 3,
                // y = 1e-6. A method linear in np therefore draws a level line, a quadratic one a
                // rising line.
                ys.push_back(s / np);
            }
            std::string const style = "stroke=\"" + couleur + "\" stroke-width=\"2\"" +
                                      (source == 0 ? std::string() : std::string(" stroke-dasharray=\"6,4\""));
            out += svg::polyline(p, xs, ys, style);
        }
        // Each family moves the baseline down by 24, from 114 for the first to 282 for the eighth,
        // so the notes after the loop start at 316 and follow the list if it grows.
        legende += 24;
        out += svg::line(670, legende - 4, 700, legende - 4, "stroke=\"" + couleur + "\" stroke-width=\"2\"");
        auto const err = e.find(nom);
        // Without a row of errors the family is listed by its name alone.
        std::string const texte = err == e.end() ? nom : nom + ": " + err->second.noeuds + ", " + err->second.poids + " ulp";
        out += svg::text(708, legende, "start", texte, 13);
    }
    out += svg::text(670, legende + 34, "start", "np ≤ 200: Newton on the recurrence, O(np²);", 12);
    out += svg::text(670, legende + 52, "start", "above: Bogaert (Legendre), Glaser–Liu–Rokhlin", 12);
    out += svg::text(670, legende + 70, "start", "(the others), O(np); Chebyshev closed forms.", 12);
    out += svg::text(670, legende + 88, "start", "SciPy 1.10 roots_*, same machine, one run.", 12);
    out += "</svg>\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    return svg::write(plot(), argc, argv);
}
