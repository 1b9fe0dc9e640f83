// Builds samples directly in a slot, bypassing capture.
#pragma once

#include <cmath>

#include "engine/Direction.h"
#include "engine/SignatureSample.h"

// A wavy stroke of `count` points, 10 ms apart; `phase` changes its shape.
inline void FillWave(SignatureSample& sample, int32_t count, double phase, int32_t strokes = 1) {
    sample.pointCount = count;
    sample.strokeCount = strokes;
    sample.x0 = 20;
    sample.y0 = 60;
    for (int32_t i = 0; i < count; ++i) {
        PenPoint& p = sample.points[i];
        p.x = i * 2;
        p.y = static_cast<int32_t>(std::lround(20.0 * std::sin(i / 8.0 + phase)));
        p.t = i * 10;
    }
    sample.points[0] = PenPoint{};
    ComputeSampleDirections(sample);
}
