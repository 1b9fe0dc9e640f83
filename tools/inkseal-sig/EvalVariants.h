// What an evaluation compares: the walk, the elastic comparison or both, and
// for the measurement of each design choice, a variant of either, named by
// `--variant` as a comma-separated list of changes ("design": none).
//
// walk:  no-strokes (no stroke-count refusal), no-minimum (neither the
//        stroke-count refusal nor the 100-point minimum; 2 points)
// dtw:   band-P (half-width P % of the longer sequence; full-band is 100),
//        points-N (keep at most N points), position (x and y only),
//        position-velocity (no direction), raw-scale (no z-normalisation),
//        no-spread (no division by the references' mutual distance),
//        constant-C (the constant added to it), duration-W (the weight of the
//        duration term; no-duration is 0)
#pragma once

#include <optional>
#include <string>

#include "engine/DtwComparison.h"
#include "tools/inkseal-sig/Arguments.h"

enum class WalkVariant { Design, NoStrokes, NoStrokesNoMinimum };

struct EvalPlan {
    std::optional<WalkVariant> walk;
    std::optional<DtwOptions> dtw;
};

// The operating points of the accuracy levels, on the users the thresholds
// are chosen on: high where at most this share of skilled forgeries passes,
// low where at most this share of the owner's signatures is refused; middle
// at the equal error rate.
inline constexpr double kHighLevelForgeries = 0.05;
inline constexpr double kLowLevelRefusals = 0.05;

// The plan for `arguments`; false with `error` set for an unknown variant or
// a variant given for both comparisons at once.
bool PlanEvaluation(const Arguments& arguments, EvalPlan& plan, std::string& error);
