// A sample as the elastic comparison sees it: at most kDtwMaxPoints points
// (every k-th of the capture), six features per point, each z-normalised
// within the sample and held as 16-bit fixed point (kDtwUnit per standard
// deviation). Everything here is integer arithmetic: the handheld has no
// floating-point unit, and this runs on every probe.
#pragma once

#include <cstdint>

#include "engine/SignatureSample.h"

inline constexpr int32_t kDtwMaxPoints = 256;
inline constexpr int32_t kDtwFeatures = 6;
// One standard deviation of a z-normalised feature.
inline constexpr int32_t kDtwUnit = 64;
// Fewer points than this give no velocity over +-2 points and no spread to
// normalise by; such a sample is never compared.
inline constexpr int32_t kDtwMinPoints = 8;

// Which features a sample keeps; the chosen design uses all six, the others
// exist to measure what each group of features is worth.
enum class DtwFeatureSet : int32_t {
    PositionVelocityDirection,  // x, y, vx, vy, cos, sin
    PositionVelocity,           // x, y, vx, vy (cos and sin zero)
    Position,                   // x, y (the rest zero)
};

struct DtwFeatureOptions {
    int32_t maxPoints = kDtwMaxPoints;  // 1..kDtwMaxPoints
    DtwFeatureSet features = DtwFeatureSet::PositionVelocityDirection;
    bool zNormalise = true;  // false: pixels and 1/64 of a unit vector, unscaled
};

struct DtwSample {
    int16_t values[kDtwMaxPoints][kDtwFeatures] = {};
    int32_t count = 0;     // points kept
    int32_t duration = 0;  // ms from the first point to the last
};

// Fills `out` from the first `sample.pointCount` points. A sample under
// kDtwMinPoints gives count 0.
void ExtractDtwFeatures(const SignatureSample& sample, DtwSample& out,
                        const DtwFeatureOptions& options = {});

// floor(sqrt(value)) for value >= 0, exact.
int64_t IntegerSqrt(int64_t value);
