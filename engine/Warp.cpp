#include "engine/Warp.h"

#include <cmath>
#include <cstddef>

#include "engine/Direction.h"

namespace {

// The cost comes in as a type, so each measure gets its own walk with the
// cost inlined into the loop (a function pointer would make every step three
// indirect calls).
template <typename Cost>
double Walk(std::span<const PenPoint> a, std::span<const PenPoint> b, Cost cost) {
    size_t i = 0;
    size_t j = 0;
    double sum = 0.0;
    int iterations = 0;
    for (;;) {
        ++iterations;
        if (i + 1 >= a.size() || j + 1 >= b.size()) {
            break;
        }
        const double alongA = cost(a[i + 1], b[j]);
        const double diagonal = cost(a[i + 1], b[j + 1]);
        const double alongB = cost(a[i], b[j + 1]);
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

struct DistanceCost {
    double operator()(const PenPoint& p, const PenPoint& q) const {
        const double dx = Diff32(q.x, p.x);
        const double dy = Diff32(q.y, p.y);
        const double dt = Diff32(q.t, p.t);
        return dx * dx + dy * dy + dt * dt / 100.0;
    }
};

struct DirectionCost {
    double operator()(const PenPoint& p, const PenPoint& q) const {
        const double d = q.direction - p.direction;
        return d * d;
    }
};

}  // namespace

double WarpDistance(std::span<const PenPoint> a, std::span<const PenPoint> b) {
    return Walk(a, b, DistanceCost{});
}

double WarpDirection(std::span<const PenPoint> a, std::span<const PenPoint> b) {
    return Walk(a, b, DirectionCost{});
}
