/*
 * Turns the --variant text into an EvalPlan. The text is split on commas, and each change is
 * applied in order either to a walk variant or to a default-constructed DtwOptions, depending on
 * the chosen comparison. A later change to the same field overrides an earlier one. Any unknown
 * change fails the whole plan.
 */
#include "tools/inkseal-sig/EvalVariants.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace {

// The whole text must parse, and values must be zero or above.
bool Number(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= 0;
}

// The whole text must parse, and values must be positive, so band-0 and points-0 fail.
bool Integer(std::string_view text, int32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value > 0;
}

bool ApplyDtwChange(std::string_view change, DtwOptions& options) {
    double value = 0;
    if (change == "full-band") {
        options.bandPercent = 100;
    } else if (change.starts_with("band-")) {
        // The band must be 1 to 100, so band-101 fails the plan even though the field was already
        // written.
        return Integer(change.substr(5), options.bandPercent) && options.bandPercent <= 100;
    } else if (change.starts_with("points-")) {
        // Valid only from kDtwMinPoints to kDtwMaxPoints inclusive.
        return Integer(change.substr(7), options.features.maxPoints) &&
               options.features.maxPoints >= kDtwMinPoints &&
               options.features.maxPoints <= kDtwMaxPoints;
    } else if (change == "position") {
        options.features.features = DtwFeatureSet::Position;
    } else if (change == "position-velocity") {
        options.features.features = DtwFeatureSet::PositionVelocity;
    } else if (change == "raw-scale") {
        options.features.zNormalise = false;
    } else if (change == "no-spread") {
        options.divideBySpread = false;
    } else if (change == "no-duration") {
        options.durationWeight = 0;
    } else if (change.starts_with("constant-")) {
        if (!Number(change.substr(9), value)) {
            return false;
        }
        options.spreadConstant = value;
    } else if (change.starts_with("duration-")) {
        if (!Number(change.substr(9), value)) {
            return false;
        }
        options.durationWeight = value;
    } else {
        return false;
    }
    return true;
}

bool ApplyWalkChange(std::string_view change, WalkVariant& variant) {
    // Order matters: no-strokes then no-minimum leaves NoStrokesNoMinimum, while the reverse order
    // leaves NoStrokes.
    if (change == "no-strokes") {
        variant = WalkVariant::NoStrokes;
    } else if (change == "no-minimum") {
        variant = WalkVariant::NoStrokesNoMinimum;
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool PlanEvaluation(const Arguments& arguments, EvalPlan& plan, std::string& error) {
    const ComparisonChoice choice = arguments.comparison;
    WalkVariant walk = WalkVariant::Design;
    DtwOptions dtw;
    // Only the exact text "design" skips parsing. "design,band-50" is parsed whole, and its
    // "design" change is unknown.
    if (arguments.variant != "design") {
        if (choice == ComparisonChoice::Both) {
            error = "--variant is for one comparison at a time";
            return false;
        }
        std::string_view rest = arguments.variant;
        // A trailing comma ends the loop cleanly, but a doubled comma, as in band-50,,position,
        // yields an empty change that fails.
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const std::string_view change = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            const bool known = choice == ComparisonChoice::Walk ? ApplyWalkChange(change, walk)
                                                                : ApplyDtwChange(change, dtw);
            if (!known) {
                error = "unknown variant " + std::string(change) + " (see EvalVariants.h)";
                return false;
            }
        }
    }
    // The walk is planned unless DTW alone was chosen and DTW unless the walk alone was, so Both
    // sets both, always with design settings.
    if (choice != ComparisonChoice::Dtw) {
        plan.walk = walk;
    }
    if (choice != ComparisonChoice::Walk) {
        plan.dtw = dtw;
    }
    return true;
}
