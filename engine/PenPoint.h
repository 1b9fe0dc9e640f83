// One recorded pen event of a signature.
#pragma once

#include <cstdint>

struct PenPoint {
    double direction = 0.0;  // radians in (-pi, pi]: 0 right, pi/2 down, -pi/2 up
    int32_t x = 0;           // pixels, relative to the sample's first point
    int32_t y = 0;           // pixels, downwards positive
    int32_t t = 0;           // milliseconds since the sample's first point
};
