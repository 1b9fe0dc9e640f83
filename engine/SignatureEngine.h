// The signature-capture control's state and operations, free of any window:
// pen capture into four slots, enrolment, comparison and verification. The
// window control owns one and forwards pen events, buttons and paints to it;
// the command line drives it with replayed pen files.
//
// All operations run on one thread. The engine allocates only its SampleSet
// (once, at construction) and never during capture or comparison.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/CaptureSink.h"
#include "engine/DtwComparison.h"
#include "engine/SampleSet.h"

// `verdict` values.
inline constexpr int32_t kVerdictNone = -1;
inline constexpr int32_t kVerdictAccepted = 0;
inline constexpr int32_t kVerdictRejected = 2;
// `reason` values.
inline constexpr int32_t kReasonAccepted = 0;
inline constexpr int32_t kReasonDistance = 1;
inline constexpr int32_t kReasonDirection = 2;
inline constexpr int32_t kReasonStrokes = 4;

// Accuracy levels; they scale the thresholds by 1.0, 1.3 and 1.7.
inline constexpr int32_t kLevelHigh = 0;
inline constexpr int32_t kLevelMiddle = 1;
inline constexpr int32_t kLevelLow = 2;

// The walk's threshold factor at `level` (1.0, 1.3 or 1.7), or 0 for a level
// that has none.
double LevelFactor(int32_t level);

class SignatureEngine {
  public:
    // `sink` must outlive the engine. Starts enrolling slot 0 with a fresh set.
    explicit SignatureEngine(CaptureSink& sink);

    SampleSet& Samples() { return *samples_; }
    const SampleSet& Samples() const { return *samples_; }

    // Takes over a set loaded from the template (slots 0..2 filled, slot 3
    // empty): goes to the probe slot in login mode and computes the enrolment
    // statistics with a fresh direction pass.
    void AdoptTemplate(std::unique_ptr<SampleSet> loaded);

    // One pen event at client position (x, y) for the sample in slot `current`.
    // The host checks `captureEnabled` before calling.
    void RecordPoint(int32_t x, int32_t y, PenKind kind);

    // Empties slot `current` and repaints.
    void ClearCurrentSample();
    // Empties all slots, goes back to enrolling slot 0, leaves test mode.
    void ResetAll();
    // The register button: moves on to the next slot if the current sample
    // has enough points, else refuses it. Only meaningful while enrolling
    // (`current` 0..2); returns whether the sample was accepted.
    bool AcceptSample();

    // Sets every direction of the enrolled samples from their positions.
    void ComputeDirections();
    // Pairwise measures of the enrolled samples, maxD and maxA. Returns
    // whether the enrolment is consistent (maxD * 100 truncated is <= 200).
    // Also prepares the enrolled samples for the elastic comparison, which
    // verifies against what the last call saw.
    bool EnrolmentStats(bool withDirections);
    // thrD and thrA from maxD, maxA and `level`; other levels keep them.
    void ComputeThresholds();
    // Compares the probe with the enrolled samples at accuracy `accuracyLevel`
    // by the chosen `comparison`; true if accepted. Empties the probe.
    bool Verify(int32_t accuracyLevel);

    // The diagnostic line for the current `reason`, as the pad draws it.
    std::string DiagnosticText() const;

    // State read and reset by the control's paint.
    int32_t current = 0;
    int32_t level = 0;
    bool showDiagnostic = false;
    bool captureEnabled = true;
    bool testMode = false;
    bool loginMode = false;
    bool notEnough = false;
    bool overflow = false;
    int32_t verdict = kVerdictNone;
    int32_t reason = kReasonAccepted;
    // kComparisonWalk (the warping walk) or kComparisonDtw (the elastic one).
    int32_t comparison = kComparisonWalk;
    // The elastic comparison's last score and the threshold it was held to.
    double score = 0, scoreThreshold = 0;

    double D01 = 0, D02 = 0, D12 = 0, maxD = 0, thrD = 0, T0D = 0, T1D = 0, T2D = 0, minD = 0;
    double A01 = 0, A02 = 0, A12 = 0, maxA = 0, thrA = 0, T0A = 0, T1A = 0, T2A = 0, minA = 0;

    // Client position of the previous point of the sample being captured.
    int32_t lastX = 0;
    int32_t lastY = 0;

  private:
    bool VerifyElastic(int32_t accuracyLevel);

    CaptureSink& sink_;
    std::unique_ptr<SampleSet> samples_;
    // Allocated with the samples, so that verifying allocates nothing.
    std::unique_ptr<DtwReferences> references_;
    std::unique_ptr<DtwSample> probeFeatures_;
};

// The enrolment consistency rule: maxD * 100, truncated to an integer, is at
// most 200.
bool IsConsistentSpread(double maxD);
