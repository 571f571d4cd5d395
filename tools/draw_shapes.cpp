// Draws docs/shapes.svg: the four membership shapes and the hedges,
// computed by the library itself.  Every coordinate is an exact binary fraction written with
// std::to_chars, so the file is the same byte for byte on every target.
// Usage: nlogic-draw-shapes OUTPUT.svg

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "nlogic/logics.hpp"
#include "nlogic/membership.hpp"

namespace {

// A number with at most two decimals, correctly rounded.
std::string number(double value) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    std::string result(text, written.ptr);
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
    return result == "-0" ? "0" : result;
}

struct Curve {
    std::string label;
    std::string colour;
    std::function<nlogic::NLogic(double)> degree;
};

// One plot: the curves over [0, x_end], at samples x_end / 128 apart
// (exact binary fractions for the ends used here).
struct Plot {
    std::string title;
    double x_end;
    std::vector<Curve> curves;
};

constexpr int plot_width = 160;
constexpr int plot_height = 100;
constexpr int samples = 128;

void draw(std::string& svg, const Plot& plot, int left, int top) {
    const std::string l = std::to_string(left), t = std::to_string(top);
    const std::string r = std::to_string(left + plot_width), b = std::to_string(top + plot_height);
    svg += "  <g>\n";
    svg += "    <text x=\"" + l + "\" y=\"" + std::to_string(top - 10) + "\" class=\"title\">" + plot.title + "</text>\n";
    svg += "    <path d=\"M" + l + " " + t + "V" + b + "H" + r + "\" class=\"axis\"/>\n";
    svg += "    <text x=\"" + std::to_string(left - 6) + "\" y=\"" + std::to_string(top + 4) + "\" class=\"tick end\">1</text>\n";
    svg += "    <text x=\"" + std::to_string(left - 6) + "\" y=\"" + std::to_string(top + plot_height + 4) + "\" class=\"tick end\">0</text>\n";
    svg += "    <text x=\"" + r + "\" y=\"" + std::to_string(top + plot_height + 16) + "\" class=\"tick end\">" + number(plot.x_end) + "</text>\n";
    for (const Curve& curve : plot.curves) {
        svg += "    <polyline class=\"curve\" stroke=\"" + curve.colour + "\" points=\"";
        for (int i = 0; i <= samples; ++i) {
            const double x = plot.x_end * i / samples;
            const double degree = curve.degree(x).Float();
            if (i > 0) svg += ' ';
            svg += number(left + plot_width * i / double{samples}) + "," + number(top + plot_height * (1 - degree));
        }
        svg += "\"/>\n";
    }
    svg += "  </g>\n";
}

nlogic::Membership made(const nlogic::MembershipResult& result) {
    if (result.err) {
        std::fprintf(stderr, "%s\n", result.err->message().c_str());
        std::exit(1);
    }
    return result.value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.svg\n", argv[0]);
        return 2;
    }
    const nlogic::Membership rising = made(nlogic::Rising(2, 6));
    const nlogic::Membership falling = made(nlogic::Falling(2, 6));
    const nlogic::Membership triangle = made(nlogic::Triangle(1, 4, 7));
    const nlogic::Membership trapezoid = made(nlogic::Trapezoid(1, 3, 5, 7));
    const std::string blue = "#1f5fa8";
    const std::vector<Plot> shapes = {
        {"Rising(2, 6)", 8, {{"", blue, rising}}},
        {"Falling(2, 6)", 8, {{"", blue, falling}}},
        {"Triangle(1, 4, 7)", 8, {{"", blue, triangle}}},
        {"Trapezoid(1, 3, 5, 7)", 8, {{"", blue, trapezoid}}},
    };

    // The hedges over the degrees [0, 1], beside the degree itself.
    const auto hedge = [](nlogic::NLogic (*h)(nlogic::NLogic)) {
        return [h](double x) { return h(nlogic::NLogic(x)); };
    };
    const Plot hedges = {"Hedges", 1, {
        {"x", "#888888", [](double x) { return nlogic::NLogic(x); }},
        {"Very", "#1f5fa8", hedge(nlogic::Very)},
        {"Extremely", "#0b2e59", hedge(nlogic::Extremely)},
        {"Somewhat", "#c0392b", hedge(nlogic::Somewhat)},
        {"Intensify", "#27823b", hedge(nlogic::Intensify)},
        {"Seldom", "#d4881c", hedge(nlogic::Seldom)},
    }};

    const int width = 4 * (plot_width + 40) + 20;
    const int height = 340;
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\">\n";
    svg += "  <style>\n"
           "    text { font-family: sans-serif; font-size: 12px; fill: #222; }\n"
           "    .title { font-size: 13px; }\n"
           "    .end { text-anchor: end; }\n"
           "    .axis { fill: none; stroke: #888; stroke-width: 1; }\n"
           "    .curve { fill: none; stroke-width: 2; stroke-linejoin: round; }\n"
           "  </style>\n";
    svg += "  <rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    for (std::size_t i = 0; i < shapes.size(); ++i) draw(svg, shapes[i], 40 + static_cast<int>(i) * (plot_width + 40), 40);
    draw(svg, hedges, 40, 210);
    for (std::size_t i = 0; i < hedges.curves.size(); ++i) {
        const Curve& curve = hedges.curves[i];
        const std::string y = std::to_string(224 + 16 * static_cast<int>(i));
        svg += "  <path d=\"M240 " + y + "h24\" class=\"curve\" stroke=\"" + curve.colour + "\"/>\n";
        svg += "  <text x=\"272\" y=\"" + std::to_string(228 + 16 * static_cast<int>(i)) + "\">" + curve.label + "</text>\n";
    }
    svg += "</svg>\n";

    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr || std::fwrite(svg.data(), 1, svg.size(), out) != svg.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
}
