// One signature: its header and a view of the points its slot holds.
#pragma once

#include <cstdint>
#include <span>

#include "engine/PenPoint.h"

// A sample's buffer always has room for this many points.
inline constexpr int32_t kSampleCapacity = 1024;
// Samples shorter than this are never enrolled or compared.
inline constexpr int32_t kMinSamplePoints = 100;

struct SignatureSample {
    int32_t x0 = 0;  // client position of the first point
    int32_t y0 = 0;
    int32_t t0 = 0;     // tick count at the first point
    int32_t tLast = 0;  // tick count at the most recent point
    int32_t pointCount = 0;
    int32_t strokeCount = 0;     // pen lifts
    PenPoint* points = nullptr;  // kSampleCapacity points, owned by the SampleSet

    std::span<PenPoint> Points() { return {points, static_cast<size_t>(pointCount)}; }
    std::span<const PenPoint> Points() const { return {points, static_cast<size_t>(pointCount)}; }
    bool IsEmpty() const { return pointCount == 0; }
};
