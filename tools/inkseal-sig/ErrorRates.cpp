/*
 * Turns score lists into acceptance shares, detection-error trade-off points and an equal error
 * rate. A lower score is closer, and a score at or below a threshold is accepted. TradeOff sorts
 * copies of both lists and evaluates every distinct finite score as a threshold. EqualErrorRate
 * scans those points for the smallest gap between refusals and acceptances.
 */
#include "tools/inkseal-sig/ErrorRates.h"

#include <algorithm>
#include <cmath>

double AcceptedShare(const std::vector<double>& scores, double threshold) {
    if (scores.empty()) {
        return 0.0;
    }
    // A score equal to the threshold counts as accepted, and an infinite score is never accepted
    // at a finite threshold.
    const auto accepted = std::count_if(scores.begin(), scores.end(),
                                        [threshold](double s) { return s <= threshold; });
    return static_cast<double>(accepted) / static_cast<double>(scores.size());
}

std::vector<TradeOffPoint> TradeOff(const std::vector<double>& genuine,
                                    const std::vector<double>& impostor) {
    std::vector<double> g = genuine;
    std::vector<double> f = impostor;
    std::sort(g.begin(), g.end());
    std::sort(f.begin(), f.end());
    std::vector<double> thresholds;
    for (const double s : g) {
        if (std::isfinite(s)) {
            thresholds.push_back(s);
        }
    }
    for (const double s : f) {
        if (std::isfinite(s)) {
            thresholds.push_back(s);
        }
    }
    // Merging, sorting and unique leave each threshold once: genuine {1,2} and impostor {2,inf}
    // give thresholds {1,2}.
    std::sort(thresholds.begin(), thresholds.end());
    thresholds.erase(std::unique(thresholds.begin(), thresholds.end()), thresholds.end());

    std::vector<TradeOffPoint> points;
    points.reserve(thresholds.size());
    const auto share = [](const std::vector<double>& sorted, double t) {
        // upper_bound counts the scores at or below t: sorted {1,2,2,5} at t=2 gives 3, a share of
        // 0.75.
        const auto at = std::upper_bound(sorted.begin(), sorted.end(), t) - sorted.begin();
        return sorted.empty() ? 0.0 : static_cast<double>(at) / static_cast<double>(sorted.size());
    };
    for (const double t : thresholds) {
        points.push_back({t, 1.0 - share(g, t), share(f, t)});
    }
    return points;
}

double EqualErrorRate(const std::vector<double>& genuine, const std::vector<double>& impostor) {
    const auto points = TradeOff(genuine, impostor);
    // The last point has the highest threshold and so the highest acceptance. If it is still below
    // the refusals there, the rates never cross and -1 marks it.
    if (points.empty() || points.back().falseAcceptance < points.back().falseRejection) {
        return -1.0;
    }
    // No gap between two shares in [0,1] can exceed 1, so 2.0 is replaced by the first point. On
    // ties the earlier, lower threshold stays.
    double best = 2.0;
    double rate = 0.0;
    for (const TradeOffPoint& p : points) {
        const double gap = std::abs(p.falseRejection - p.falseAcceptance);
        if (gap < best) {
            best = gap;
            rate = (p.falseRejection + p.falseAcceptance) / 2.0;
        }
    }
    return rate;
}
