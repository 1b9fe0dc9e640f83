// A detection-error trade-off chart as SVG: false acceptances against false
// rejections on probit axes (normal deviates, so that two normal score
// distributions draw a straight line), one curve per comparison and kind of
// forgery.
#pragma once

#include <string>
#include <vector>

#include "tools/inkseal-sig/ErrorRates.h"

struct DetCurve {
    std::string name;    // the legend's text
    std::string colour;  // an SVG colour
    bool dashed = false;
    std::vector<TradeOffPoint> points;
};

// The standard normal deviate below which `share` of the mass lies, for a
// share in (0, 1).
double Probit(double share);

std::string DetChartSvg(const std::vector<DetCurve>& curves, const std::string& title);
