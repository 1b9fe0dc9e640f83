/*
 * Tests the elastic comparison: IntegerSqrt, per-point feature extraction by ExtractDtwFeatures,
 * banded DtwCost, and the DTW score and thresholds that SignatureEngine::Verify uses when
 * comparison is kComparisonDtw. Sequence builds a DtwSample directly, bypassing extraction, while
 * FillLoop draws a parametric loop into a SignatureSample for ExtractDtwFeatures to read. The
 * engine fixture fills three enrolled slots, runs EnrolmentStats and only then switches comparison
 * to DTW, with the probe in slot 3. The last test checks that an elastic verify leaves nothing
 * behind that a later walk verify would see.
 */
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include <gtest/gtest.h>

#include "engine/DtwComparison.h"
#include "engine/SignatureEngine.h"
#include "engine/tests/FakeSink.h"
#include "engine/tests/SampleBuilder.h"

namespace {

// A feature sequence whose every feature follows `values`.
DtwSample Sequence(std::initializer_list<int16_t> values) {
    // Each value appends one row at s.count and is written to every feature, so a difference of
    // one in a single row adds one per feature, which makes the cost of kDtwFeatures expected in
    // the warp test.
    DtwSample s;
    for (const int16_t v : values) {
        for (int32_t f = 0; f < kDtwFeatures; ++f) {
            s.values[s.count][f] = v;
        }
        ++s.count;
    }
    return s;
}

// A loop of `count` points; `scale` and `shift` move it on the pad, `pace`
// stretches its time.
void FillLoop(SignatureSample& sample, int32_t count, int32_t scale = 1, int32_t shift = 0,
              int32_t pace = 10) {
    sample.pointCount = count;
    sample.strokeCount = 1;
    for (int32_t i = 0; i < count; ++i) {
        // With a = i/9, x follows a cosine plus a drift of i and y a sine at twice the rate; with
        // scale 3 and shift 500, point 0 lands at x = 500 + 3*40 = 620 and y = 500.
        const double a = i / 9.0;
        // Direction is left at 0.0 and t advances by pace per point, so the default pace puts
        // points 10 apart in time.
        sample.points[i] = PenPoint{
            0.0, shift + scale * static_cast<int32_t>(std::lround(40 * std::cos(a) + i)),
            shift + scale * static_cast<int32_t>(std::lround(25 * std::sin(2 * a))), i * pace};
    }
}

TEST(IntegerSqrtTest, IsTheExactFloor) {
    // big * big still fits in int64_t while (big + 1) squared would not, so the last three cases
    // test the top of the range without overflow.
    const int64_t big = int64_t{3037000499};  // floor(sqrt(2^63 - 1))
    const std::pair<int64_t, int64_t> cases[] = {
        {-5, 0},          {0, 0},
        {1, 1},           {3, 1},
        {4, 2},           {99, 9},
        {100, 10},        {big * big - 1, big - 1},
        {big * big, big}, {std::numeric_limits<int64_t>::max(), big}};
    // A negative input gives 0, and each perfect square and the value just below it land on either
    // side of the floor.
    for (const auto& [value, root] : cases) {
        EXPECT_EQ(IntegerSqrt(value), root) << value;
    }
}

TEST(DtwFeaturesTest, AreTheSameWhereverAndHoweverLargeTheSignatureIs) {
    SampleSet set;
    FillLoop(set[0], 200);
    // Tripling the size and moving it by 500 must change no feature by more than one, since each
    // feature is normalised.
    FillLoop(set[1], 200, 3, 500);
    DtwSample a;
    DtwSample b;
    ExtractDtwFeatures(set[0], a);
    ExtractDtwFeatures(set[1], b);
    ASSERT_EQ(a.count, 200);
    ASSERT_EQ(b.count, 200);
    for (int32_t i = 0; i < a.count; ++i) {
        for (int32_t f = 0; f < kDtwFeatures; ++f) {
            EXPECT_NEAR(a.values[i][f], b.values[i][f], 1) << i << " " << f;
        }
    }
}

// Per feature, the mean must be within one of zero and the root mean square within one of
// kDtwUnit, allowing for rounding to integers.
TEST(DtwFeaturesTest, AreNormalisedPerFeature) {
    SampleSet set;
    FillLoop(set[0], 300);
    DtwSample s;
    ExtractDtwFeatures(set[0], s);
    for (int32_t f = 0; f < kDtwFeatures; ++f) {
        double sum = 0;
        double squares = 0;
        for (int32_t i = 0; i < s.count; ++i) {
            sum += s.values[i][f];
            squares += static_cast<double>(s.values[i][f]) * s.values[i][f];
        }
        EXPECT_NEAR(sum / s.count, 0.0, 1.0) << f;
        EXPECT_NEAR(std::sqrt(squares / s.count), kDtwUnit, 1.0) << f;
    }
}

TEST(DtwFeaturesTest, KeepEveryKthPointOfALongSample) {
    SampleSet set;
    // Below kDtwMinPoints nothing is kept; up to 256 every point is kept; 257 keeps every second
    // point, giving 129; 1024 keeps every fourth, giving 256.
    const std::pair<int32_t, int32_t> cases[] = {{kDtwMinPoints - 1, 0},
                                                 {kDtwMinPoints, kDtwMinPoints},
                                                 {256, 256},
                                                 {257, 129},
                                                 {1024, 256}};
    for (const auto& [points, kept] : cases) {
        FillLoop(set[0], points);
        DtwSample s;
        ExtractDtwFeatures(set[0], s);
        EXPECT_EQ(s.count, kept) << points;
        // The duration spans the whole sample, (points - 1) * 10 at the default pace, however many
        // points were dropped, and is 0 when the sample is refused.
        EXPECT_EQ(s.duration, kept == 0 ? 0 : (points - 1) * 10) << points;
    }
}

TEST(DtwFeaturesTest, StillPenAndWrappedCoordinatesStayInRange) {
    SampleSet set;
    SignatureSample& s = set[0];
    FillLoop(s, 100);
    for (int32_t i = 0; i < 100; ++i) {
        // With y constant, y and vy have zero spread, and the test expects them to come out 0
        // rather than to be divided by that spread.
        s.points[i].y = 7;  // no vertical movement: no spread to divide by
    }
    s.points[50].x = 65535;  // a pen beyond the edge, as the pad's 16 bits carry it
    s.points[51].x = std::numeric_limits<int32_t>::min();
    DtwSample f;
    ExtractDtwFeatures(s, f);
    // The extreme x values at points 50 and 51 must not shorten the output: all 100 rows still
    // come out.
    ASSERT_EQ(f.count, 100);
    for (int32_t i = 0; i < f.count; ++i) {
        EXPECT_EQ(f.values[i][1], 0) << i;  // y
        EXPECT_EQ(f.values[i][3], 0) << i;  // vy
    }
}

TEST(DtwCostTest, FollowsATimeWarpAtNoCost) {
    // slow repeats some values of a; warping pairs each repeat with its match, so the cost is zero
    // in both argument orders.
    const DtwSample a = Sequence({0, 10, 20, 30, 40, 30});
    const DtwSample slow = Sequence({0, 0, 10, 20, 20, 20, 30, 40, 40, 30});
    // A band of 100 is a percentage of a.count, as the bound in the band test shows, so here the
    // whole matrix is open.
    EXPECT_EQ(DtwCost(a, slow, 100), 0);
    EXPECT_EQ(DtwCost(slow, a, 100), 0);
    EXPECT_EQ(DtwCost(a, Sequence({0, 10, 20, 30, 40, 31}), 100), kDtwFeatures);
}

TEST(DtwCostTest, EmptySequencesHaveNoCost) {
    const DtwSample a = Sequence({1, 2, 3});
    // An empty side returns -1, not 0, so a caller can tell missing input from a perfect match.
    EXPECT_EQ(DtwCost(a, DtwSample{}, 10), -1);
    EXPECT_EQ(DtwCost(DtwSample{}, a, 10), -1);
    EXPECT_EQ(DtwDistance(DtwSample{}, a, 10), -1.0);
}

TEST(DtwCostTest, TheBandBoundsTheCellsAndOnlyEverRaisesTheCost) {
    SampleSet set;
    FillLoop(set[0], 1024);
    FillLoop(set[1], 700, 1, 3, 12);
    FillLoop(set[2], kDtwMinPoints);
    DtwSample a;
    DtwSample b;
    DtwSample tiny;
    ExtractDtwFeatures(set[0], a);
    ExtractDtwFeatures(set[1], b);
    ExtractDtwFeatures(set[2], tiny);
    int64_t previous = -1;
    // Narrowing the band removes paths and never adds any, so the cost can only stay level or rise
    // as the band shrinks.
    for (const int32_t band : {100, 20, 10, 5, 1}) {
        int64_t cells = 0;
        const int64_t cost = DtwCost(a, b, band, &cells);
        ASSERT_GE(cost, 0) << band;
        EXPECT_GE(cost, previous) << band;
        // With a.count = 256, band 5 gives half = 12 and at most 256 * 25 = 6400 cells; band 1
        // gives 256 / 100 = 2, which the floor of 2 keeps, so each row has 5 cells.
        const int32_t half = std::max(a.count * band / 100, 2);
        EXPECT_LE(cells, int64_t{a.count} * std::min(2 * half + 1, b.count)) << band;
        previous = cost;
    }
    // However unequal the lengths, a path exists both ways.
    EXPECT_GE(DtwCost(a, tiny, 1), 0);
    EXPECT_GE(DtwCost(tiny, a, 1), 0);
}

// Three enrolled loops and probes against them, through the engine.
class ElasticVerifyTest : public ::testing::Test {
  protected:
    // Three loops of different length, position and pace, with stroke counts 2, 3 and 3; current =
    // 3 points Verify at the probe slot.
    void SetUp() override {
        FillLoop(Slot(0), 150);
        FillLoop(Slot(1), 160, 1, 1, 9);
        FillLoop(Slot(2), 140, 1, 2, 11);
        Slot(0).strokeCount = 2;
        Slot(1).strokeCount = 3;
        Slot(2).strokeCount = 3;
        engine_.current = 3;
        // The statistics are built before comparison switches to DTW, the same order the enrolment
        // flow runs in.
        engine_.EnrolmentStats(true);
        engine_.comparison = kComparisonDtw;
    }
    SignatureSample& Slot(int slot) { return engine_.Samples()[slot]; }

    FakeSink sink_;
    SignatureEngine engine_{sink_};
};

// The probe is the first loop moved by 5; DTW ignores stroke count, so 9 strokes are still
// accepted.
TEST_F(ElasticVerifyTest, AcceptsTheOwnersShapeWhateverItsStrokeCount) {
    FillLoop(Slot(3), 150, 1, 5);
    Slot(3).strokeCount = 9;  // outside 2..3: the walk would refuse it
    EXPECT_TRUE(engine_.Verify(kLevelHigh));
    EXPECT_EQ(engine_.reason, kReasonAccepted);
    EXPECT_EQ(engine_.verdict, kVerdictAccepted);
    EXPECT_EQ(Slot(3).pointCount, 0);  // the probe is emptied
    EXPECT_LE(engine_.score, engine_.scoreThreshold);
    EXPECT_EQ(engine_.DiagnosticText().substr(0, 8), "DTW.S = ");
}

TEST_F(ElasticVerifyTest, RefusesAnotherShape) {
    // A wave is a different shape from the loops, so its score exceeds even the loosest threshold
    // and the reason is distance.
    FillWave(Slot(3), 150, 0.0, 2);
    EXPECT_FALSE(engine_.Verify(kLevelLow));
    EXPECT_EQ(engine_.reason, kReasonDistance);
    EXPECT_EQ(engine_.verdict, kVerdictRejected);
    EXPECT_GT(engine_.score, DtwThreshold(kLevelLow));
}

TEST_F(ElasticVerifyTest, AProbeNeedsHalfTheShortestEnrolledSample) {
    // The verdict is set to none first so that a refused probe shows it was left untouched.
    engine_.verdict = kVerdictNone;
    FillLoop(Slot(3), 69);  // the shortest enrolled sample has 140 points
    EXPECT_FALSE(engine_.Verify(kLevelLow));
    EXPECT_TRUE(engine_.notEnough);
    EXPECT_EQ(engine_.verdict, kVerdictNone);
    FillLoop(Slot(3), 70);
    engine_.Verify(kLevelLow);
    EXPECT_FALSE(engine_.notEnough);
    EXPECT_NE(engine_.verdict, kVerdictNone);
}

// Thresholds strictly loosen from high to low, and any unknown level falls back to the strictest
// one.
TEST_F(ElasticVerifyTest, ThresholdsLoosenFromHighToLowAndDecideAsTheScoreSays) {
    EXPECT_LT(DtwThreshold(kLevelHigh), DtwThreshold(kLevelMiddle));
    EXPECT_LT(DtwThreshold(kLevelMiddle), DtwThreshold(kLevelLow));
    for (const int32_t unknown : {-1, 3, 444}) {
        EXPECT_EQ(DtwThreshold(unknown), DtwThreshold(kLevelHigh)) << unknown;
    }
    for (const double phase : {0.0, 0.3, 0.6}) {
        for (const int32_t level : {kLevelHigh, kLevelMiddle, kLevelLow}) {
            // The probe is refilled each time because Verify empties slot 3.
            FillWave(Slot(3), 150, phase);
            DtwReferences references;
            // The score is recomputed by hand from references and probe features, so Verify must
            // accept exactly when score <= threshold, equality included.
            PrepareDtwReferences(engine_.Samples(), references);
            DtwSample probe;
            ExtractDtwFeatures(Slot(3), probe);
            const double score = DtwScore(references, probe);
            EXPECT_EQ(engine_.Verify(level), score <= DtwThreshold(level));
            EXPECT_EQ(engine_.score, score);
        }
    }
}

TEST_F(ElasticVerifyTest, ASlowerCopyScoresWorseByItsPace) {
    DtwReferences references;
    PrepareDtwReferences(engine_.Samples(), references);
    SampleSet set;
    DtwSample probe;
    FillLoop(set[0], 150);
    // The shape features match at either pace because they are normalised, so only the time term
    // changes.
    ExtractDtwFeatures(set[0], probe);
    const double atPace = DtwScore(references, probe);
    FillLoop(set[0], 150, 1, 0, 20);
    ExtractDtwFeatures(set[0], probe);
    // Doubling the pace from 10 to 20 doubles the duration and raises the score by exactly 0.2 *
    // ln 2, about 0.139.
    EXPECT_NEAR(DtwScore(references, probe) - atPace, 0.2 * std::log(2.0), 1e-9);
}

TEST(ComparisonChoiceTest, TheWalkDecidesAsIfTheElasticComparisonNeverRan) {
    // Two engines with the same samples: one only ever walks, the other
    // verifies elastically first and is then switched back.
    FakeSink sinks[2];
    SignatureEngine walkOnly(sinks[0]);
    SignatureEngine switched(sinks[1]);
    for (SignatureEngine* engine : {&walkOnly, &switched}) {
        EXPECT_EQ(engine->comparison, kComparisonWalk);  // the default
        for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
            // Slot k has 140 + 10k points, shift k, pace 10 + k and 2 + k strokes, so the enrolled
            // samples differ.
            FillLoop(engine->Samples()[slot], 140 + 10 * slot, 1, slot, 10 + slot);
            engine->Samples()[slot].strokeCount = 2 + slot;
        }
        engine->EnrolmentStats(true);
        engine->current = SampleSet::kProbe;
    }
    switched.comparison = kComparisonDtw;
    // The switched engine verifies one wave elastically before going back to the walk, which would
    // leave any state the elastic path writes in place.
    FillWave(switched.Samples()[3], 150, 0.2, 3);
    switched.Verify(kLevelLow);
    switched.comparison = kComparisonWalk;

    for (const double phase : {0.0, 0.5}) {
        for (SignatureEngine* engine : {&walkOnly, &switched}) {
            FillLoop(engine->Samples()[3], 150, 1, 0, 10);
            // Phase 0.5 lifts point 70 by 20, so the two rounds compare different probes.
            engine->Samples()[3].points[70].y += static_cast<int32_t>(phase * 40);
            engine->Samples()[3].strokeCount = 3;
            engine->Verify(kLevelMiddle);
        }
        EXPECT_EQ(walkOnly.verdict, switched.verdict);
        EXPECT_EQ(walkOnly.reason, switched.reason);
        // Every walk measure and the diagnostic text must match bit for bit between the two
        // engines.
        const double SignatureEngine::*measures[] = {
            &SignatureEngine::T0D,  &SignatureEngine::T1A,  &SignatureEngine::T2D,
            &SignatureEngine::minD, &SignatureEngine::minA, &SignatureEngine::thrD,
            &SignatureEngine::thrA, &SignatureEngine::maxD, &SignatureEngine::maxA};
        for (const auto measure : measures) {
            EXPECT_EQ(walkOnly.*measure, switched.*measure);
        }
        EXPECT_EQ(walkOnly.DiagnosticText(), switched.DiagnosticText());
    }
}

}  // namespace
