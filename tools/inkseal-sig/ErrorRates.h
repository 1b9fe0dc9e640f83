// Error rates from scores: lower scores are closer, a probe is accepted at a
// threshold when its score is at or below it, and an infinite score is
// refused at every threshold.
#pragma once

#include <vector>

struct ScoreLists {
    std::vector<double> genuine;
    std::vector<double> skilled;  // skilled forgeries
    std::vector<double> random;   // other users' genuine signatures
};

// Share of `scores` at or below `threshold` (0 for an empty list).
double AcceptedShare(const std::vector<double>& scores, double threshold);

// One point of a detection-error trade-off: the rates at one threshold.
struct TradeOffPoint {
    double threshold = 0;
    double falseRejection = 0;
    double falseAcceptance = 0;
};

// The rates at every distinct finite score of either list, by rising
// threshold.
std::vector<TradeOffPoint> TradeOff(const std::vector<double>& genuine,
                                    const std::vector<double>& impostor);

// The equal error rate: the mean of the two rates where they are closest,
// or a negative value when the impostors' rate never reaches the genuine
// refusals (a floor of refusals no threshold lifts).
double EqualErrorRate(const std::vector<double>& genuine, const std::vector<double>& impostor);
