// The greedy warping walk that compares two sequences of pen points.
//
// The walk starts at the pair of first points (its cost not counted), takes at
// each iteration the cheapest of a step along a, a diagonal step and a step
// along b (ties go diagonal; comparisons are strict), and stops as soon as
// either sequence reaches its last point. The result is sqrt(sum of step
// costs) / iterations, where iterations counts the final, stopping one.
// Linear in the lengths; allocates nothing. Both measures are symmetric.
#pragma once

#include <span>

#include "engine/PenPoint.h"

// Measure D: cost dx^2 + dy^2 + dt^2 / 100 on relative position and time,
// with the differences taken in 32-bit integers and the rest in double.
double WarpDistance(std::span<const PenPoint> a, std::span<const PenPoint> b);

// Measure A: cost (direction difference)^2, with no wrap-around at +-pi.
double WarpDirection(std::span<const PenPoint> a, std::span<const PenPoint> b);
