// Direction of pen movement, as capture and the direction pass both compute it.
#pragma once

#include <cstdint>

#include "engine/SignatureSample.h"

// a - b with 32-bit wrap-around, as the device's 32-bit arithmetic gives it.
inline int32_t Diff32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// 0 for no movement, else acos(dx / |d|), negated when moving up (dy < 0).
// The result lies in (-pi, pi].
double MoveDirection(int32_t dx, int32_t dy);

// Sets every point's direction from its predecessor; point 0 gets 0. Gives a
// sample read from a template the directions it had when it was captured.
void ComputeSampleDirections(SignatureSample& sample);
