// The floor a verification is measured against: the six walks of Verify as
// plain loops, each cost written out in the loop body, nothing around them.
// Kept apart from the engine on purpose: it is the yardstick, not a copy to
// keep in step (the benchmark checks that both give the same figures).
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

#include "engine/Direction.h"
#include "engine/PenPoint.h"

inline double FloorDistanceWalk(std::span<const PenPoint> a, std::span<const PenPoint> b) {
    size_t i = 0;
    size_t j = 0;
    double sum = 0.0;
    int iterations = 0;
    for (;;) {
        ++iterations;
        if (i + 1 >= a.size() || j + 1 >= b.size()) {
            break;
        }
        const PenPoint& a0 = a[i];
        const PenPoint& a1 = a[i + 1];
        const PenPoint& b0 = b[j];
        const PenPoint& b1 = b[j + 1];
        double dx = Diff32(b0.x, a1.x);
        double dy = Diff32(b0.y, a1.y);
        double dt = Diff32(b0.t, a1.t);
        const double alongA = dx * dx + dy * dy + dt * dt / 100.0;
        dx = Diff32(b1.x, a1.x);
        dy = Diff32(b1.y, a1.y);
        dt = Diff32(b1.t, a1.t);
        const double diagonal = dx * dx + dy * dy + dt * dt / 100.0;
        dx = Diff32(b1.x, a0.x);
        dy = Diff32(b1.y, a0.y);
        dt = Diff32(b1.t, a0.t);
        const double alongB = dx * dx + dy * dy + dt * dt / 100.0;
        if (alongA < diagonal && alongA < alongB) {
            sum += alongA;
            ++i;
        } else if (alongB < alongA && alongB < diagonal) {
            sum += alongB;
            ++j;
        } else {
            sum += diagonal;
            ++i;
            ++j;
        }
    }
    return std::sqrt(sum) / iterations;
}

inline double FloorDirectionWalk(std::span<const PenPoint> a, std::span<const PenPoint> b) {
    size_t i = 0;
    size_t j = 0;
    double sum = 0.0;
    int iterations = 0;
    for (;;) {
        ++iterations;
        if (i + 1 >= a.size() || j + 1 >= b.size()) {
            break;
        }
        double d = b[j].direction - a[i + 1].direction;
        const double alongA = d * d;
        d = b[j + 1].direction - a[i + 1].direction;
        const double diagonal = d * d;
        d = b[j + 1].direction - a[i].direction;
        const double alongB = d * d;
        if (alongA < diagonal && alongA < alongB) {
            sum += alongA;
            ++i;
        } else if (alongB < alongA && alongB < diagonal) {
            sum += alongB;
            ++j;
        } else {
            sum += diagonal;
            ++i;
            ++j;
        }
    }
    return std::sqrt(sum) / iterations;
}
