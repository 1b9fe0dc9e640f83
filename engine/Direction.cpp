#include "engine/Direction.h"

#include <cmath>

double MoveDirection(int32_t dx, int32_t dy) {
    if (dx == 0 && dy == 0) {
        return 0.0;
    }
    // Squares in double: wrapped coordinates give |dx| up to 65535, whose
    // square does not fit in 32 bits.
    const double ddx = dx;
    const double ddy = dy;
    const double direction = std::acos(ddx / std::sqrt(ddx * ddx + ddy * ddy));
    return dy < 0 ? -direction : direction;
}

void ComputeSampleDirections(SignatureSample& sample) {
    auto points = sample.Points();
    if (points.empty()) {
        return;
    }
    points[0].direction = 0.0;
    for (size_t i = 1; i < points.size(); ++i) {
        points[i].direction = MoveDirection(Diff32(points[i].x, points[i - 1].x),
                                            Diff32(points[i].y, points[i - 1].y));
    }
}
