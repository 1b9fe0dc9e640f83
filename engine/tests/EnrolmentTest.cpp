/*
 * Tests enrolment through SignatureEngine: points captured by RecordPoint against a FakeSink
 * clock, AcceptSample's point minimum and slot advance, the single consistency report after the
 * third sample, ResetAll, and AdoptTemplate loading a saved set. Each accepted sample moves
 * current from 0 up to 3, and the third fills the pairwise warp measures and maxD.
 */
#include <gtest/gtest.h>

#include "engine/tests/FakeSink.h"
#include "engine/tests/SampleBuilder.h"
#include "engine/SignatureEngine.h"
#include "engine/Warp.h"

namespace {

class EnrolmentTest : public ::testing::Test {
  protected:
    // Signs `count` points into the current slot through capture.
    void Sign(int32_t count, int32_t shift = 0) {
        for (int32_t i = 0; i < count; ++i) {
            // Ticks start at 1000 and rise by 10; the first point is a pen down and the last a pen
            // up.
            sink.tick = 1000 + static_cast<uint32_t>(i) * 10;
            const PenKind kind = i == 0           ? PenKind::Down
                                 : i == count - 1 ? PenKind::Up
                                                  : PenKind::Move;
            // shift moves x and scales a y ripple of period 7, so shift 0 gives identical samples.
            engine.RecordPoint(10 + i + shift, 40 + (i % 7) * shift, kind);
        }
    }

    FakeSink sink;
    SignatureEngine engine{sink};
};

TEST_F(EnrolmentTest, AcceptSampleNeedsOneHundredPoints) {
    // 99 points are refused: notEnough is set, current stays 0 and the slot is emptied; 100 points
    // are accepted.
    Sign(99);
    EXPECT_FALSE(engine.AcceptSample());
    EXPECT_TRUE(engine.notEnough);
    EXPECT_EQ(engine.current, 0);
    EXPECT_EQ(engine.Samples()[0].pointCount, 0);

    engine.notEnough = false;
    Sign(100);
    EXPECT_TRUE(engine.AcceptSample());
    EXPECT_FALSE(engine.notEnough);
    EXPECT_EQ(engine.current, 1);
    EXPECT_EQ(engine.Samples()[0].pointCount, 100);
}

TEST_F(EnrolmentTest, ThirdSampleReportsConsistency) {
    struct Case {
        int32_t shift;  // how far samples 1 and 2 wander from sample 0
        bool consistent;
    };
    // Identical samples are consistent; drifting by 9 per sample is not.
    for (const Case c : {Case{0, true}, Case{9, false}}) {
        engine.ResetAll();
        sink.enrolments.clear();
        for (int k = 0; k < 3; ++k) {
            Sign(120, k * c.shift);
            engine.AcceptSample();
        }
        EXPECT_EQ(engine.current, 3);
        // The sink is cleared each round, and exactly one report arrives after the third sample.
        EXPECT_EQ(sink.enrolments, std::vector<bool>{c.consistent}) << c.shift;
        EXPECT_EQ(engine.maxD, std::max({engine.D01, engine.D02, engine.D12}));
        EXPECT_EQ(engine.D12,
                  WarpDistance(engine.Samples()[1].Points(), engine.Samples()[2].Points()));
        EXPECT_EQ(engine.A02,
                  WarpDirection(engine.Samples()[0].Points(), engine.Samples()[2].Points()));
        // With all three enrolled slots filled, a further sample is refused.
        EXPECT_FALSE(engine.AcceptSample());  // nothing left to enrol
    }
}

TEST(ConsistencyTest, TruncatedMaxDTimesHundredAtMost200) {
    // maxD * 100 is truncated and must be at most 200: 2.0099 gives 200.99, truncated to 200, and
    // passes, while 2.02 gives 202 and fails.
    const std::pair<double, bool> cases[] = {
        {0.0, true},   {2.0, true},  {2.005, true},  {2.0099, true},
        {2.02, false}, {2.5, false}, {1e300, false},
    };
    for (const auto& [maxD, consistent] : cases) {
        EXPECT_EQ(IsConsistentSpread(maxD), consistent) << maxD;
    }
}

TEST_F(EnrolmentTest, ResetAllEmptiesEverySlotAndLeavesTestMode) {
    Sign(120);
    engine.AcceptSample();
    Sign(50);
    engine.testMode = true;
    engine.loginMode = true;
    // Every slot, including the partial one, is emptied and testMode cleared, while loginMode
    // survives.
    engine.ResetAll();
    for (int slot = 0; slot < SampleSet::kSlots; ++slot) {
        EXPECT_EQ(engine.Samples()[slot].pointCount, 0);
    }
    EXPECT_EQ(engine.current, 0);
    EXPECT_FALSE(engine.testMode);
    EXPECT_TRUE(engine.loginMode);
}

TEST(AdoptTemplateTest, RecomputesDirectionsAndStatistics) {
    FakeSink sink;
    SignatureEngine engine{sink};
    auto loaded = std::make_unique<SampleSet>();
    FillWave((*loaded)[0], 150, 0.0);
    FillWave((*loaded)[1], 150, 0.3);
    FillWave((*loaded)[2], 150, 0.6);
    // Taken before the directions are zeroed, so it holds the value ComputeSampleDirections gave.
    const double direction = (*loaded)[1].points[5].direction;
    for (int slot = 0; slot < 3; ++slot) {
        for (PenPoint& p : (*loaded)[slot].Points()) {
            p.direction = 0.0;  // as read from the file
        }
    }
    (*loaded)[3].pointCount = 7;

    // The stale 7-point probe must be cleared, directions recomputed to their earlier values, and
    // the statistics rebuilt.
    engine.AdoptTemplate(std::move(loaded));
    EXPECT_EQ(engine.current, 3);
    EXPECT_TRUE(engine.loginMode);
    EXPECT_EQ(engine.Samples()[3].pointCount, 0);
    EXPECT_EQ(engine.Samples()[1].points[5].direction, direction);
    EXPECT_GT(engine.maxA, 0.0);
    EXPECT_EQ(engine.maxD, std::max({engine.D01, engine.D02, engine.D12}));
}

}  // namespace
