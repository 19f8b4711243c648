// The few SVG pieces that the picture programs share, and their one way of writing the result.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace svg {

// Six significant digits: enough for a picture, and the same text on every machine.
inline std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

inline std::string text(double x, double y, std::string const& anchor, std::string const& content,
                        int size = 13) {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor +
           "\" font-size=\"" + std::to_string(size) + "\">" + content + "</text>\n";
}

// A plotting area: where it stands on the page and which values it shows.
struct panel {
    double left, right, top, bottom;
    double x_low, x_high, y_low, y_high;
    bool logarithmic;

    double px(double x) const { return left + (x - x_low) / (x_high - x_low) * (right - left); }
    double py(double y) const {
        double const t = logarithmic
                             ? (std::log10(y) - std::log10(y_low)) / (std::log10(y_high) - std::log10(y_low))
                             : (y - y_low) / (y_high - y_low);
        return bottom - t * (bottom - top);
    }
};

inline std::string polyline(panel const& p, std::vector<double> const& xs, std::vector<double> const& ys,
                            std::string const& style) {
    std::ostringstream out;
    out << "<polyline fill=\"none\" " << style << " points=\"";
    for (std::size_t i = 0; i < xs.size(); ++i) {
        out << number(p.px(xs[i])) << ',' << number(p.py(ys[i])) << ' ';
    }
    out << "\"/>\n";
    return out.str();
}

inline std::string line(double x1, double y1, double x2, double y2, std::string const& style) {
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" +
           number(y2) + "\" " + style + "/>\n";
}

struct ticks {
    std::vector<double> values;
    std::vector<std::string> labels;
};

// The frame, the ticks with their labels and grid lines, and the axis titles.
inline std::string axes(panel const& p, ticks const& x, ticks const& y, std::string const& x_title,
                 std::string const& y_title) {
    std::string out = "<rect x=\"" + number(p.left) + "\" y=\"" + number(p.top) + "\" width=\"" +
                      number(p.right - p.left) + "\" height=\"" + number(p.bottom - p.top) +
                      "\" fill=\"none\" stroke=\"#333\"/>\n";
    for (std::size_t i = 0; i < x.values.size(); ++i) {
        double const px = p.px(x.values[i]);
        out += line(px, p.bottom, px, p.bottom + 5, "stroke=\"#333\"");
        out += line(px, p.top, px, p.bottom, "stroke=\"#ddd\" stroke-dasharray=\"2,3\"");
        out += text(px, p.bottom + 20, "middle", x.labels[i]);
    }
    for (std::size_t i = 0; i < y.values.size(); ++i) {
        double const py = p.py(y.values[i]);
        out += line(p.left - 5, py, p.left, py, "stroke=\"#333\"");
        out += line(p.left, py, p.right, py, "stroke=\"#ddd\" stroke-dasharray=\"2,3\"");
        out += text(p.left - 9, py + 4, "end", y.labels[i]);
    }
    double const middle = (p.top + p.bottom) / 2;
    double const title_x = p.left - 55;
    out += "<text x=\"" + number(title_x) + "\" y=\"" + number(middle) +
           "\" text-anchor=\"middle\" font-size=\"13\" transform=\"rotate(-90 " + number(title_x) + " " +
           number(middle) + ")\">" + y_title + "</text>\n";
    out += text((p.left + p.right) / 2, p.bottom + 42, "middle", x_title);
    return out;
}

// The picture on standard output, or in the file named by the program's argument; a file that
// cannot be written gives exit status 1.
inline int write(std::string const& picture, int argc, char** argv) {
    if (argc < 2) {
        std::cout << picture;
        return 0;
    }
    std::ofstream file(argv[1]);
    file << picture;
    if (!file) {
        std::cerr << "cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}

}  // namespace svg
