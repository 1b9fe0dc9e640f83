// The elastic comparison, the second of the engine's two: dynamic time
// warping of z-normalised feature sequences (DtwFeatures) against the three
// enrolled samples, scored relative to how much those samples differ among
// themselves. It shares no state and no code path with the warping walk, so
// choosing it changes nothing the walk computes.
//
// The warping runs in 32-bit integers within a band around the diagonal, on
// two rows of at most kDtwMaxPoints cells: no allocation, and memory bounded
// whatever the lengths. Only the score's last few operations (three
// divisions and a logarithm per verification) are in floating point.
#pragma once

#include <cstdint>

#include "engine/DtwFeatures.h"
#include "engine/SampleSet.h"

// The comparisons the owner can choose (the product-key value `Comparison`).
inline constexpr int32_t kComparisonWalk = 0;
inline constexpr int32_t kComparisonDtw = 1;

// What the measured choices are; the defaults are the chosen design.
struct DtwOptions {
    DtwFeatureOptions features;
    int32_t bandPercent = 10;    // half-width of the band, in % of the longer sequence
    bool divideBySpread = true;  // score relative to the references' mutual distance
    double spreadConstant = 1.0;
    double durationWeight = 0.2;  // weight of |ln(probe duration / references' mean)|
};

// The cost of the cheapest warping path, summed L1 feature differences, or
// -1 when either sample is empty. `cells`, when given, grows by the number of
// cells computed.
int64_t DtwCost(const DtwSample& a, const DtwSample& b, int32_t bandPercent,
                int64_t* cells = nullptr);
// DtwCost per point of both sequences, in standard deviations; -1 when empty.
double DtwDistance(const DtwSample& a, const DtwSample& b, int32_t bandPercent,
                   int64_t* cells = nullptr);

// The enrolled samples as the comparison needs them, prepared once per
// template or enrolment.
struct DtwReferences {
    DtwSample samples[SampleSet::kEnrolled];
    double spread = 0;     // mean pairwise distance of the three
    double duration = 0;   // mean duration, ms
    int32_t shortest = 0;  // fewest points of the three, as captured
    bool ready = false;    // every sample long enough to compare
};

void PrepareDtwReferences(const SampleSet& samples, DtwReferences& references,
                          const DtwOptions& options = {});

// The fewest points a probe needs: half the shortest enrolled sample, and
// never fewer than kDtwMinPoints.
int32_t DtwMinProbePoints(const DtwReferences& references);

// The probe's score; lower is closer, accepted at or below the level's
// threshold. `probe` must come from the same feature options.
double DtwScore(const DtwReferences& references, const DtwSample& probe,
                const DtwOptions& options = {}, int64_t* cells = nullptr);

// The score a probe may reach at each accuracy level (high, middle, low);
// any other level has the high level's.
double DtwThreshold(int32_t level);
