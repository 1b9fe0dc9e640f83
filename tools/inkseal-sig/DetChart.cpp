/*
 * Builds the DET chart as one SVG string. Both axes map a rate through Probit onto a 400-pixel
 * square. The chart has grid lines and percent labels at kTicks, a dashed equal-rate diagonal, one
 * path per curve and a legend to the right. AcceptanceX and RejectionY share the Along mapping, so
 * equal rates land on the diagonal.
 */
#include "tools/inkseal-sig/DetChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kDetWidth = 600;
constexpr int kDetHeight = 520;
constexpr int kDetLeft = 70;
constexpr int kDetTop = 50;
// The square spans x 70 to 470 and y 50 to 450, which leaves room to its right for the legend.
constexpr int kPlot = 400;          // the plot is square
constexpr double kLowest = 0.0005;  // rates outside these are drawn on the edge
constexpr double kHighest = 0.8;
constexpr double kTicks[] = {0.001, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.4, 0.6, 0.8};

std::string Decimal(double value, int decimals = 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Percent(double share) {
    char text[32];
    // %g drops trailing zeros, so 0.005 prints as 0.5% and 0.2 as 20%.
    std::snprintf(text, sizeof text, "%g%%", share * 100.0);
    return text;
}

// 0 at the lowest rate, 1 at the highest.
double Along(double share) {
    const double low = Probit(kLowest);
    const double high = Probit(kHighest);
    // Rates are clamped first, so 0 or 1 still lands on an edge. kLowest gives 0 and kHighest
    // gives 1. With probits of about -3.29 and 0.84 at the ends, 0.5 gives about 3.29 / 4.13 =
    // 0.80.
    return (Probit(std::clamp(share, kLowest, kHighest)) - low) / (high - low);
}

double AcceptanceX(double share) {
    return kDetLeft + kPlot * Along(share);
}

double RejectionY(double share) {
    // The axis is inverted so that larger rejection rates sit higher: kLowest maps to y 450 and
    // kHighest to y 50.
    return kDetTop + kPlot * (1.0 - Along(share));
}

}  // namespace

double Probit(double share) {
    // Bisection on the normal distribution's tail: slow, exact to the last
    // pixel, and free of any approximation's constants.
    double low = -9.0;
    double high = 9.0;
    // 0.5 * erfc(-m / sqrt 2) is the standard normal CDF, and 60 halvings of the width-18 interval
    // narrow it below double precision. A share at or below 0 converges to -9, and one at or above
    // 1 converges to 9.
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2.0;
        if (0.5 * std::erfc(-middle / std::sqrt(2.0)) < share) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) / 2.0;
}

std::string DetChartSvg(const std::vector<DetCurve>& curves, const std::string& title) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(kDetWidth) + "\" height=\"" + std::to_string(kDetHeight) +
                      "\" font-family=\"sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + Decimal(kDetLeft + kPlot / 2.0) + "\" y=\"28\" text-anchor=\"middle\" " +
           "font-size=\"15\">" + title + "</text>\n";
    // Each tick gives a vertical and a horizontal grid line across the square. It also gives a
    // label 16 pixels below the bottom edge and one right-aligned 6 pixels left of the left edge.
    for (const double tick : kTicks) {
        svg += "<line x1=\"" + Decimal(AcceptanceX(tick)) + "\" y1=\"" +
               Decimal(RejectionY(kLowest)) + "\" x2=\"" + Decimal(AcceptanceX(tick)) + "\" y2=\"" +
               Decimal(RejectionY(kHighest)) + "\" stroke=\"#ddd\"/>\n";
        svg += "<line x1=\"" + Decimal(AcceptanceX(kLowest)) + "\" y1=\"" +
               Decimal(RejectionY(tick)) + "\" x2=\"" + Decimal(AcceptanceX(kHighest)) +
               "\" y2=\"" + Decimal(RejectionY(tick)) + "\" stroke=\"#ddd\"/>\n";
        svg += "<text x=\"" + Decimal(AcceptanceX(tick)) + "\" y=\"" +
               Decimal(RejectionY(kLowest) + 16) + "\" text-anchor=\"middle\" font-size=\"10\">" +
               Percent(tick) + "</text>\n";
        svg += "<text x=\"" + Decimal(AcceptanceX(kLowest) - 6) + "\" y=\"" +
               Decimal(RejectionY(tick) + 4) + "\" text-anchor=\"end\" font-size=\"10\">" +
               Percent(tick) + "</text>\n";
    }
    svg += "<rect x=\"" + Decimal(kDetLeft) + "\" y=\"" + Decimal(kDetTop) + "\" width=\"" +
           Decimal(kPlot) + "\" height=\"" + Decimal(kPlot) +
           "\" fill=\"none\" stroke=\"#333\"/>\n";
    // Equal rates: where a curve crosses this line is its equal error rate.
    svg += "<line x1=\"" + Decimal(AcceptanceX(kLowest)) + "\" y1=\"" +
           Decimal(RejectionY(kLowest)) + "\" x2=\"" + Decimal(AcceptanceX(kHighest)) + "\" y2=\"" +
           Decimal(RejectionY(kHighest)) + "\" stroke=\"#999\" stroke-dasharray=\"2,3\"/>\n";
    svg +=
        "<text x=\"" + Decimal(kDetLeft + kPlot / 2.0) + "\" y=\"" + Decimal(kDetTop + kPlot + 38) +
        "\" text-anchor=\"middle\" font-size=\"12\">forgeries let in (false acceptance)</text>\n";
    svg += "<text transform=\"translate(18," + Decimal(kDetTop + kPlot / 2.0) +
           ") rotate(-90)\" text-anchor=\"middle\" font-size=\"12\">owner refused (false "
           "rejection)</text>\n";

    for (size_t c = 0; c < curves.size(); ++c) {
        const DetCurve& curve = curves[c];
        std::string path;
        for (const TradeOffPoint& p : curve.points) {
            // The first point starts the path with M, and each later point adds an L segment.
            path += (path.empty() ? "M" : " L") + Decimal(AcceptanceX(p.falseAcceptance)) + "," +
                    Decimal(RejectionY(p.falseRejection));
        }
        // A curve without points draws no path but still gets its legend entry.
        if (!path.empty()) {
            svg += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + curve.colour +
                   "\" stroke-width=\"2\"" +
                   (curve.dashed ? " stroke-dasharray=\"6,4\"" : std::string{}) + "/>\n";
        }
        // Legend entries stack 18 pixels apart from y 64 at x 482. Each is a 22-pixel sample of
        // the curve's stroke, with its name starting 5 pixels after it.
        const double y = kDetTop + 14 + 18.0 * static_cast<double>(c);
        const double x = kDetLeft + kPlot + 12;
        svg += "<line x1=\"" + Decimal(x) + "\" y1=\"" + Decimal(y) + "\" x2=\"" + Decimal(x + 22) +
               "\" y2=\"" + Decimal(y) + "\" stroke=\"" + curve.colour + "\" stroke-width=\"2\"" +
               (curve.dashed ? " stroke-dasharray=\"6,4\"" : std::string{}) + "/>\n";
        svg += "<text x=\"" + Decimal(x + 27) + "\" y=\"" + Decimal(y + 4) +
               "\" font-size=\"11\">" + curve.name + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}
