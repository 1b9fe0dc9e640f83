// The accuracy of an evaluation as an SVG chart: per accuracy level, the
// false-rejection and false-acceptance rates side by side as bars.
#pragma once

#include <string>

struct LevelRates {
    double falseRejection = 0;  // shares, 0 to 1
    double falseAcceptance = 0;
};

struct RateChartData {
    LevelRates levels[3];
    long genuineProbes = 0;
    long forgeryProbes = 0;
    long users = 0;
};

std::string RateChartSvg(const RateChartData& data);
