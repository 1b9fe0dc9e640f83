/*
 * Tests walk verification: Verify compares each enrolled slot, passed as the first sequence, with
 * the probe in slot 3 through WarpDistance and WarpDirection, keeps the minima, and accepts when
 * minD <= thrD, minA <= thrA and the probe's stroke count lies within the enrolled range. The
 * thresholds are maxD and maxA scaled by the level. The fixture enrols three waves of 2, 3 and 5
 * strokes, and each test refills the probe because Verify empties it.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/tests/FakeSink.h"
#include "engine/tests/SampleBuilder.h"
#include "engine/SignatureEngine.h"
#include "engine/Warp.h"

namespace {

// Three enrolled waves of strokes 2, 3 and 5, and a probe like sample 0.
class VerifyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FillWave(Slot(0), 150, 0.0, 2);
        FillWave(Slot(1), 160, 0.2, 3);
        FillWave(Slot(2), 140, 0.4, 5);
        engine_.current = 3;
        engine_.EnrolmentStats(false);
    }
    SignatureSample& Slot(int slot) { return engine_.Samples()[slot]; }
    void Probe(int32_t count, double phase, int32_t strokes) {
        FillWave(Slot(3), count, phase, strokes);
    }

    FakeSink sink_;
    SignatureEngine engine_{sink_};
};

TEST_F(VerifyTest, ComparesEachEnrolledSampleAsSequenceAWithTheProbe) {
    Probe(155, 0.1, 3);
    SignatureSample& p = Slot(3);
    // Computed with the enrolled sample first, matching the argument order Verify uses.
    const double t0d = WarpDistance(Slot(0).Points(), p.Points());
    const double t2a = WarpDirection(Slot(2).Points(), p.Points());
    engine_.Verify(kLevelLow);
    EXPECT_EQ(engine_.T0D, t0d);
    EXPECT_EQ(engine_.T2A, t2a);
    EXPECT_EQ(engine_.minD, std::min({engine_.T0D, engine_.T1D, engine_.T2D}));
    EXPECT_EQ(engine_.minA, std::min({engine_.T0A, engine_.T1A, engine_.T2A}));
    EXPECT_EQ(Slot(3).pointCount, 0);  // the probe is emptied
    EXPECT_EQ(engine_.current, 3);
    EXPECT_TRUE(engine_.showDiagnostic);
}

TEST_F(VerifyTest, AValueEqualToItsThresholdPasses) {
    Probe(150, 0.1, 2);
    const auto probe = Slot(3).Points();
    const double minD =
        std::min({WarpDistance(Slot(0).Points(), probe), WarpDistance(Slot(1).Points(), probe),
                  WarpDistance(Slot(2).Points(), probe)});
    const double minA =
        std::min({WarpDirection(Slot(0).Points(), probe), WarpDirection(Slot(1).Points(), probe),
                  WarpDirection(Slot(2).Points(), probe)});
    // Both minima must be positive, or nextafter toward zero would not give a smaller value.
    ASSERT_GT(minD, 0.0);
    ASSERT_GT(minA, 0.0);
    struct Case {
        double maxD, maxA;
        bool accepted;
        int32_t reason;
    };
    // The high level keeps the factor 1.0, so a threshold equal to the minimum passes and one step
    // below fails; when both fail, distance is reported, so distance is checked first.
    const Case cases[] = {
        {minD, minA, true, kReasonAccepted},
        {std::nextafter(minD, 0.0), minA, false, kReasonDistance},
        {minD, std::nextafter(minA, 0.0), false, kReasonDirection},
        {std::nextafter(minD, 0.0), std::nextafter(minA, 0.0), false, kReasonDistance},
    };
    for (const Case& c : cases) {
        Probe(150, 0.1, 2);
        engine_.maxD = c.maxD;
        engine_.maxA = c.maxA;
        EXPECT_EQ(engine_.Verify(kLevelHigh), c.accepted) << c.maxD << " " << c.maxA;
        EXPECT_EQ(engine_.reason, c.reason);
        EXPECT_EQ(engine_.verdict, c.accepted ? kVerdictAccepted : kVerdictRejected);
    }
}

TEST_F(VerifyTest, StrokeCountMustLieInTheEnrolledRange) {
    struct Case {
        int32_t strokes;
        bool accepted;
    };
    const Case cases[] = {{1, false}, {2, true}, {3, true}, {5, true}, {6, false}};
    for (const Case& c : cases) {
        // A 150-point wave at phase 0 equals sample 0, so only the stroke count decides; 1 and 6
        // fall outside 2..5.
        FillWave(Slot(3), 150, 0.0, c.strokes);  // measures pass: equal to sample 0
        EXPECT_EQ(engine_.Verify(kLevelHigh), c.accepted) << c.strokes;
        EXPECT_EQ(engine_.reason, c.accepted ? kReasonAccepted : kReasonStrokes);
        EXPECT_EQ(engine_.DiagnosticText().substr(0, 9), c.accepted ? "DTWC.D = " : "Segment E");
    }
}

TEST_F(VerifyTest, ProbeNeedsOneHundredPoints) {
    // These values are planted to show that a refused probe leaves the earlier verdict and reason
    // in place.
    engine_.verdict = kVerdictAccepted;
    engine_.reason = kReasonDirection;
    Probe(99, 0.0, 2);
    EXPECT_FALSE(engine_.Verify(kLevelLow));
    EXPECT_TRUE(engine_.notEnough);
    EXPECT_TRUE(engine_.showDiagnostic);
    EXPECT_EQ(engine_.verdict, kVerdictAccepted);
    EXPECT_EQ(engine_.reason, kReasonDirection);
    EXPECT_EQ(Slot(3).pointCount, 0);

    engine_.verdict = kVerdictNone;
    Probe(100, 0.0, 2);
    engine_.Verify(kLevelLow);
    EXPECT_FALSE(engine_.notEnough);
    EXPECT_NE(engine_.verdict, kVerdictNone);
}

TEST_F(VerifyTest, LevelsScaleTheThresholdsAndOtherLevelsKeepThem) {
    struct Case {
        int32_t level;
        double factor;  // of maxD and maxA, relative to the previous row when 0
    };
    // Middle scales by 1.3, low by 1.7 and high by 1.0; each unknown level (7, -1, 3) follows a
    // known one and expects that level's factor to remain in force.
    const Case cases[] = {{kLevelMiddle, 1.3}, {7, 1.3},         {kLevelHigh, 1.0},
                          {-1, 1.0},           {kLevelLow, 1.7}, {3, 1.7}};
    for (const Case& c : cases) {
        Probe(150, 0.3, 3);
        engine_.Verify(c.level);
        EXPECT_EQ(engine_.level, c.level);
        EXPECT_EQ(engine_.thrD, engine_.maxD * c.factor) << c.level;
        EXPECT_EQ(engine_.thrA, engine_.maxA * c.factor) << c.level;
    }
}

TEST_F(VerifyTest, DiagnosticTextFollowsTheReason) {
    engine_.maxD = 1.23456;
    engine_.thrD = 1.6049;
    engine_.minD = 0.5;
    engine_.maxA = 0.25;
    engine_.thrA = 0.325;
    engine_.minA = 0.4;
    // Values print with three decimals as max/threshold (min), so 1.23456 shows as 1.235; accepted
    // shares the distance line, and a stroke failure prints no numbers.
    const std::pair<int32_t, std::string> cases[] = {
        {kReasonAccepted, "DTWC.D = 1.235/1.605 (0.500)"},
        {kReasonDistance, "DTWC.D = 1.235/1.605 (0.500)"},
        {kReasonDirection, "DTWC.A = 0.250/0.325 (0.400)"},
        {kReasonStrokes, "Segment Error"},
    };
    for (const auto& [reason, text] : cases) {
        engine_.reason = reason;
        EXPECT_EQ(engine_.DiagnosticText(), text);
    }
}

}  // namespace
