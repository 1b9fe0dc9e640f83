/*
 * Drives capture, enrolment and verification over a SampleSet: RecordPoint writes pen events into
 * slot `current`, and AcceptSample moves `current` from 0 up to the probe slot 3. Reaching slot 3
 * runs EnrolmentStats, which measures the enrolled pairs and rebuilds the elastic references;
 * AdoptTemplate reaches the same state from a loaded set. Verify compares slot 3 with slots 0..2
 * by the greedy walk or, under kComparisonDtw, by the elastic score. It then fills verdict, reason
 * and the measures DiagnosticText prints, and empties the probe. All drawing and notices go out
 * through the CaptureSink.
 */
#include "engine/SignatureEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/Direction.h"
#include "engine/Warp.h"

SignatureEngine::SignatureEngine(CaptureSink& sink)
    : sink_(sink),
      samples_(std::make_unique<SampleSet>()),
      references_(std::make_unique<DtwReferences>()),
      probeFeatures_(std::make_unique<DtwSample>()) {}

// The previous set is freed here. Template points carry no directions, so EnrolmentStats runs the
// direction pass before measuring.
void SignatureEngine::AdoptTemplate(std::unique_ptr<SampleSet> loaded) {
    samples_ = std::move(loaded);
    (*samples_)[SampleSet::kProbe].pointCount = 0;
    current = SampleSet::kProbe;
    loginMode = true;
    EnrolmentStats(true);
}

void SignatureEngine::RecordPoint(int32_t x, int32_t y, PenKind kind) {
    const int32_t t = static_cast<int32_t>(sink_.TickCount());
    SignatureSample& sample = (*samples_)[current];

    // This is checked before anything is written, so points is never written at index
    // kSampleCapacity.
    if (sample.pointCount >= kSampleCapacity) {
        // The whole sample is void; this event is dropped and the next one
        // starts afresh in the same slot.
        overflow = true;
        sample.pointCount = 0;
        sink_.Repaint();
        return;
    }

    // The first point becomes the origin (0, 0, 0) with direction 0. lastX and lastY are reset so
    // that DrawInk receives (0, 0) as the previous position.
    if (sample.pointCount == 0) {
        sample.points[0] = PenPoint{};
        sample.x0 = x;
        sample.y0 = y;
        sample.t0 = t;
        sample.strokeCount = 0;
        lastX = 0;
        lastY = 0;
        sink_.SignBegin(current);
    } else {
        // Later points hold position and time relative to the origin, plus the direction of the
        // move from the previous client position; from (50, 50) to (53, 46) the move is (3, -4),
        // giving -acos(0.6).
        sample.points[sample.pointCount] =
            PenPoint{MoveDirection(Diff32(x, lastX), Diff32(y, lastY)), Diff32(x, sample.x0),
                     Diff32(y, sample.y0), Diff32(t, sample.t0)};
        sample.tLast = t;
    }

    sink_.DrawInk(kind, lastX, lastY, x, y);
    // Only pen lifts count as strokes, so a tap (Down then Up) gives one.
    if (kind == PenKind::Up) {
        ++sample.strokeCount;
    }
    ++sample.pointCount;
    lastX = x;
    lastY = y;
}

void SignatureEngine::ClearCurrentSample() {
    (*samples_)[current].pointCount = 0;
    sink_.Repaint();
}

// Only point counts are zeroed: headers stay until the next first point overwrites them, and
// loginMode is not touched.
void SignatureEngine::ResetAll() {
    for (int slot = 0; slot < SampleSet::kSlots; ++slot) {
        (*samples_)[slot].pointCount = 0;
    }
    current = 0;
    testMode = false;
    sink_.Repaint();
}

bool SignatureEngine::AcceptSample() {
    if (current < 0 || current >= SampleSet::kEnrolled) {
        return false;
    }
    if ((*samples_)[current].pointCount < kMinSamplePoints) {
        notEnough = true;
        ClearCurrentSample();
        return false;
    }
    // The new slot is emptied after the move on. When `current` reaches 3, the enrolment
    // statistics go to the sink without a direction pass, since captured points already carry
    // directions.
    ++current;
    sink_.Repaint();
    (*samples_)[current].pointCount = 0;
    if (current == SampleSet::kEnrolled) {
        sink_.EnrolmentComplete(EnrolmentStats(false));
    }
    return true;
}

void SignatureEngine::ComputeDirections() {
    for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
        ComputeSampleDirections((*samples_)[slot]);
    }
}

// Each pair is measured once, as both measures are symmetric, and maxD and maxA are the worst
// pair. Pair distances of 0.8, 1.2 and 1.9 give maxD 1.9, and 190 <= 200 makes the enrolment
// consistent.
bool SignatureEngine::EnrolmentStats(bool withDirections) {
    if (withDirections) {
        ComputeDirections();
    }
    const auto s0 = (*samples_)[0].Points();
    const auto s1 = (*samples_)[1].Points();
    const auto s2 = (*samples_)[2].Points();
    D01 = WarpDistance(s0, s1);
    A01 = WarpDirection(s0, s1);
    D02 = WarpDistance(s0, s2);
    A02 = WarpDirection(s0, s2);
    D12 = WarpDistance(s1, s2);
    A12 = WarpDirection(s1, s2);
    maxD = std::max({D01, D02, D12});
    maxA = std::max({A01, A02, A12});
    PrepareDtwReferences(*samples_, *references_);
    return IsConsistentSpread(maxD);
}

double LevelFactor(int32_t level) {
    switch (level) {
        case kLevelHigh:
            return 1.0;
        case kLevelMiddle:
            return 1.3;
        case kLevelLow:
            return 1.7;
        default:
            return 0.0;
    }
}

void SignatureEngine::ComputeThresholds() {
    const double factor = LevelFactor(level);
    if (factor == 0.0) {
        return;
    }
    // For example, maxD 1.5 at kLevelMiddle gives thrD 1.95.
    thrD = maxD * factor;
    thrA = maxA * factor;
}

bool SignatureEngine::Verify(int32_t accuracyLevel) {
    if (comparison == kComparisonDtw) {
        return VerifyElastic(accuracyLevel);
    }
    showDiagnostic = true;
    current = SampleSet::kProbe;
    notEnough = false;

    const SignatureSample& probe = (*samples_)[SampleSet::kProbe];
    // A short probe is discarded with notEnough set; verdict and reason keep their last values.
    if (probe.pointCount < kMinSamplePoints) {
        notEnough = true;
        ClearCurrentSample();
        return false;
    }

    level = accuracyLevel;
    ComputeThresholds();

    const auto p = probe.Points();
    const SignatureSample& s0 = (*samples_)[0];
    const SignatureSample& s1 = (*samples_)[1];
    const SignatureSample& s2 = (*samples_)[2];
    T0D = WarpDistance(s0.Points(), p);
    T0A = WarpDirection(s0.Points(), p);
    T1D = WarpDistance(s1.Points(), p);
    T1A = WarpDirection(s1.Points(), p);
    T2D = WarpDistance(s2.Points(), p);
    T2A = WarpDirection(s2.Points(), p);
    // The probe is judged against its best-matching enrolled sample on each measure.
    minD = std::min({T0D, T1D, T2D});
    minA = std::min({T0A, T1A, T2A});

    // The checks run in order, so the first failure names the reason. Enrolled stroke counts of 2,
    // 3 and 3 reject a probe of 1 or 4 strokes.
    const auto [lo, hi] = std::minmax({s0.strokeCount, s1.strokeCount, s2.strokeCount});
    if (minD > thrD) {
        reason = kReasonDistance;
    } else if (minA > thrA) {
        reason = kReasonDirection;
    } else if (probe.strokeCount < lo || probe.strokeCount > hi) {
        reason = kReasonStrokes;
    } else {
        reason = kReasonAccepted;
    }
    const bool accepted = reason == kReasonAccepted;
    verdict = accepted ? kVerdictAccepted : kVerdictRejected;

    ClearCurrentSample();
    return accepted;
}

bool SignatureEngine::VerifyElastic(int32_t accuracyLevel) {
    showDiagnostic = true;
    current = SampleSet::kProbe;
    notEnough = false;

    const SignatureSample& probe = (*samples_)[SampleSet::kProbe];
    // The minimum comes from the references, not from kMinSamplePoints.
    if (probe.pointCount < DtwMinProbePoints(*references_)) {
        notEnough = true;
        ClearCurrentSample();
        return false;
    }

    level = accuracyLevel;
    // Default options are used: all six features, z-normalised. Any rejection is reported as
    // kReasonDistance.
    ExtractDtwFeatures(probe, *probeFeatures_);
    score = DtwScore(*references_, *probeFeatures_);
    scoreThreshold = DtwThreshold(level);
    reason = score <= scoreThreshold ? kReasonAccepted : kReasonDistance;
    const bool accepted = reason == kReasonAccepted;
    verdict = accepted ? kVerdictAccepted : kVerdictRejected;

    ClearCurrentSample();
    return accepted;
}

// In walk mode, kReasonAccepted falls through to the distance line. snprintf cuts the text at 95
// characters.
std::string SignatureEngine::DiagnosticText() const {
    char text[96];
    if (comparison == kComparisonDtw) {
        std::snprintf(text, sizeof text, "DTW.S = %.3f/%.3f", score, scoreThreshold);
        return text;
    }
    switch (reason) {
        case kReasonDirection:
            std::snprintf(text, sizeof text, "DTWC.A = %.3f/%.3f (%.3f)", maxA, thrA, minA);
            return text;
        case kReasonStrokes:
            return "Segment Error";
        default:
            std::snprintf(text, sizeof text, "DTWC.D = %.3f/%.3f (%.3f)", maxD, thrD, minD);
            return text;
    }
}

bool IsConsistentSpread(double maxD) {
    // Truncation in double: the same as converting to int, without the
    // undefined conversion of values beyond the int range.
    return std::trunc(maxD * 100.0) <= 200.0;
}
