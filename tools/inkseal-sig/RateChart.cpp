/*
 * Builds the accuracy chart as one SVG string by plain concatenation. Fixed canvas constants set a
 * plot area with margins for the axis labels and the legend, Y turns a rate share into a vertical
 * pixel, and Bar emits one filled rectangle with its percentage above it. RateChartSvg writes the
 * title and counts, the grid, two bars per accuracy level, the axis caption and the legend in
 * document order, so the bars are painted over the grid lines.
 */
#include "tools/inkseal-sig/RateChart.h"

#include <cstdio>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 340;
constexpr int kLeft = 60;    // room for the axis labels
constexpr int kRight = 170;  // room for the legend
constexpr int kTop = 50;
constexpr int kBottom = 60;
// With the values above the plot is 600 - 60 - 170 = 370 px wide and 340 - 50 - 60 = 230 px high.
constexpr int kPlotWidth = kWidth - kLeft - kRight;
constexpr int kPlotHeight = kHeight - kTop - kBottom;
constexpr const char* kRejectionColour = "#c0392b";
constexpr const char* kAcceptanceColour = "#2c6fbb";
constexpr const char* kLevelNames[3] = {"0 high", "1 middle", "2 low"};

// `value` with `decimals` digits after the point.
std::string Fixed(double value, int decimals = 0) {
    char text[64];
    // The text is rounded by printf, e.g. Fixed(12.345, 1) gives "12.3"; 64 bytes hold any double
    // in this notation at the decimals used here.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

double Y(double share) {
    return kTop + kPlotHeight * (1.0 - share);
}

// The rectangle starts at Y(share) and is kPlotHeight * share tall, so its bottom always sits on
// the baseline; the label is centred 5 px above its top and shows the share as a percentage with
// one decimal.
std::string Bar(double x, double width, double share, const char* colour) {
    std::string svg = "<rect x=\"" + Fixed(x, 1) + "\" y=\"" + Fixed(Y(share), 1) + "\" width=\"" +
                      Fixed(width, 1) + "\" height=\"" + Fixed(kPlotHeight * share, 1) +
                      "\" fill=\"" + colour + "\"/>\n";
    svg += "<text x=\"" + Fixed(x + width / 2, 1) + "\" y=\"" + Fixed(Y(share) - 5, 1) +
           "\" text-anchor=\"middle\" font-size=\"12\">" + Fixed(share * 100, 1) + " %" +
           "</text>\n";
    return svg;
}

}  // namespace

std::string RateChartSvg(const RateChartData& data) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(kWidth) +
                      "\" height=\"" + Fixed(kHeight) +
                      "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + Fixed(kLeft) +
           "\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Errors per accuracy level</text>\n";
    svg += "<text x=\"" + Fixed(kLeft) + "\" y=\"41\" font-size=\"12\" fill=\"#555\">" +
           Fixed(data.users) + " users, " + Fixed(data.genuineProbes) + " genuine probes, " +
           Fixed(data.forgeryProbes) + " skilled forgeries" + "</text>\n";
    // Grid lines and their percentages every 20 %.
    for (int percent = 0; percent <= 100; percent += 20) {
        const double y = Y(percent / 100.0);
        svg += "<line x1=\"" + Fixed(kLeft) + "\" x2=\"" + Fixed(kLeft + kPlotWidth) + "\" y1=\"" +
               Fixed(y, 1) + "\" y2=\"" + Fixed(y, 1) + "\" stroke=\"" +
               (percent == 0 ? "#000" : "#ddd") + "\"/>\n";
        svg += "<text x=\"" + Fixed(kLeft - 8) + "\" y=\"" + Fixed(y + 4, 1) +
               "\" text-anchor=\"end\" font-size=\"12\">" + Fixed(percent) + " %" + "</text>\n";
    }
    // Each level gets a third of the plot, about 123.3 px, and each bar 34 % of that, about 41.9
    // px; the two bars sit 3 px either side of the group's middle.
    const double group = kPlotWidth / 3.0;
    const double bar = group * 0.34;
    for (int level = 0; level < 3; ++level) {
        // Level 0's middle is 60 + 123.3 * 0.5 = about 121.7 px; the rejection bar lies left of
        // it, the acceptance bar right.
        const double middle = kLeft + group * (level + 0.5);
        svg += Bar(middle - bar - 3, bar, data.levels[level].falseRejection, kRejectionColour);
        svg += Bar(middle + 3, bar, data.levels[level].falseAcceptance, kAcceptanceColour);
        svg += "<text x=\"" + Fixed(middle, 1) + "\" y=\"" + Fixed(kTop + kPlotHeight + 20) +
               "\" text-anchor=\"middle\" font-size=\"13\">" + kLevelNames[level] + "</text>\n";
    }
    svg += "<text x=\"" + Fixed(kLeft + kPlotWidth / 2.0, 1) + "\" y=\"" + Fixed(kHeight - 12) +
           "\" text-anchor=\"middle\" font-size=\"13\" fill=\"#555\">accuracy level</text>\n";
    // The legend, right of the plot.
    const int legend = kLeft + kPlotWidth + 20;
    const char* names[2] = {"false rejections", "false acceptances"};
    const char* colours[2] = {kRejectionColour, kAcceptanceColour};
    // The legend starts at x = 60 + 370 + 20 = 450, inside the right margin; entries are 24 px
    // apart, each a 14 px swatch with its name 20 px to the right.
    for (int i = 0; i < 2; ++i) {
        const int y = kTop + 10 + i * 24;
        svg += "<rect x=\"" + Fixed(legend) + "\" y=\"" + Fixed(y) +
               "\" width=\"14\" height=\"14\" fill=\"" + colours[i] + "\"/>\n";
        svg += "<text x=\"" + Fixed(legend + 20) + "\" y=\"" + Fixed(y + 12) +
               "\" font-size=\"13\">" + names[i] + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}
