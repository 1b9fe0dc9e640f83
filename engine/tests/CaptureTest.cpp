/*
 * Tests RecordPoint's capture rules through a FakeSink. The fixture's Event sets the sink's tick
 * before each call, so the test controls the time RecordPoint reads. The cases cover the first
 * point as origin, relative positions with move directions, stroke counting, overflow and restart,
 * and wrap-around of both coordinates and the tick count.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/tests/FakeSink.h"
#include "engine/SignatureEngine.h"

namespace {

class CaptureTest : public ::testing::Test {
  protected:
    void Event(int32_t x, int32_t y, PenKind kind, uint32_t tick) {
        sink_.tick = tick;
        engine_.RecordPoint(x, y, kind);
    }
    const SignatureSample& Sample() { return engine_.Samples()[engine_.current]; }

    FakeSink sink_;
    SignatureEngine engine_{sink_};
};

TEST_F(CaptureTest, FirstPointIsTheOriginAndPostsSignBegin) {
    // Slot 2 shows that capture follows `current`. After the clear, the next event, whatever its
    // kind, becomes a new first point with a second SignBegin for the same slot.
    engine_.current = 2;
    Event(30, 40, PenKind::Down, 5000);
    Event(35, 42, PenKind::Move, 5020);
    engine_.ClearCurrentSample();

    Event(100, 90, PenKind::Move, 9000);
    const SignatureSample& s = Sample();
    EXPECT_EQ(s.pointCount, 1);
    EXPECT_EQ(s.x0, 100);
    EXPECT_EQ(s.y0, 90);
    EXPECT_EQ(s.t0, 9000);
    EXPECT_EQ(s.points[0].direction, 0.0);
    EXPECT_EQ(s.points[0].x, 0);
    EXPECT_EQ(s.points[0].y, 0);
    EXPECT_EQ(s.points[0].t, 0);
    EXPECT_EQ(sink_.signBegins, (std::vector<int32_t>{2, 2}));
    // A sample's first move draws from the origin of the previous position.
    EXPECT_EQ(sink_.ink.back().fromX, 0);
    EXPECT_EQ(sink_.ink.back().fromY, 0);
}

TEST_F(CaptureTest, LaterPointsAreRelativeWithTheirDirection) {
    struct Case {
        int32_t x, y;
        double direction;
    };
    const double pi = std::numbers::pi;
    // Each case moves from (50, 50): right, left, up, down, no move, and two 3-4-5 moves. Since y
    // grows downwards, (53, 46) is up and to the right.
    const Case cases[] = {
        {60, 50, 0.0},
        {40, 50, pi},
        {50, 40, -pi / 2},
        {50, 60, pi / 2},
        {50, 50, 0.0},
        {53, 46, -std::acos(0.6)},
        {47, 54, pi - std::acos(0.6)},
    };
    for (const Case& c : cases) {
        engine_.ClearCurrentSample();
        Event(50, 50, PenKind::Down, 1000);
        Event(c.x, c.y, PenKind::Move, 1016);
        const PenPoint& p = Sample().points[1];
        EXPECT_DOUBLE_EQ(p.direction, c.direction) << c.x << "," << c.y;
        EXPECT_EQ(p.x, c.x - 50);
        EXPECT_EQ(p.y, c.y - 50);
        EXPECT_EQ(p.t, 16);
        EXPECT_EQ(Sample().tLast, 1016);
    }
}

TEST_F(CaptureTest, TapGivesTwoPointsAndOneStrokeWithInk) {
    Event(10, 20, PenKind::Down, 100);
    Event(10, 20, PenKind::Up, 150);
    EXPECT_EQ(Sample().pointCount, 2);
    EXPECT_EQ(Sample().strokeCount, 1);
    ASSERT_EQ(sink_.ink.size(), 2u);
    EXPECT_EQ(sink_.ink[0].kind, PenKind::Down);
    EXPECT_EQ(sink_.ink[1].kind, PenKind::Up);
    EXPECT_EQ(sink_.ink[1].x, 10);
    EXPECT_EQ(sink_.ink[1].y, 20);
}

TEST_F(CaptureTest, StrokesCountPenLiftsOnly) {
    // Two Up events among seven points give two strokes; Down and Move events never count.
    const PenKind kinds[] = {PenKind::Down, PenKind::Move, PenKind::Up, PenKind::Down,
                             PenKind::Move, PenKind::Move, PenKind::Up};
    int32_t i = 0;
    for (PenKind kind : kinds) {
        ++i;
        Event(5, i, kind, static_cast<uint32_t>(i) * 10);
    }
    EXPECT_EQ(Sample().pointCount, 7);
    EXPECT_EQ(Sample().strokeCount, 2);
}

TEST_F(CaptureTest, OverflowDiscardsTheSampleAndTheNextEventRestarts) {
    for (int32_t i = 0; i < kSampleCapacity; ++i) {
        Event(i % 200, i % 100, i == 0 ? PenKind::Down : PenKind::Move, 1000 + i);
    }
    EXPECT_EQ(Sample().pointCount, kSampleCapacity);
    EXPECT_FALSE(engine_.overflow);
    const size_t inkBefore = sink_.ink.size();
    const int repaintsBefore = sink_.repaints;

    // The 1025th event finds the slot full, so there is no ink, one repaint, overflow is set and
    // the sample is emptied.
    Event(7, 8, PenKind::Up, 5000);
    EXPECT_TRUE(engine_.overflow);
    EXPECT_EQ(Sample().pointCount, 0);
    EXPECT_EQ(sink_.ink.size(), inkBefore);
    EXPECT_EQ(sink_.repaints, repaintsBefore + 1);

    // The next event starts a new sample with its own origin and a second SignBegin.
    Event(9, 11, PenKind::Move, 6000);
    EXPECT_EQ(Sample().pointCount, 1);
    EXPECT_EQ(Sample().x0, 9);
    EXPECT_EQ(Sample().t0, 6000);
    EXPECT_EQ(sink_.signBegins.size(), 2u);
}

TEST_F(CaptureTest, WrappedCoordinatesLeftOfTheControlAreLargeValues) {
    // Client positions are taken exactly as they arrive, with no clamping at capture.
    Event(0, 30, PenKind::Down, 0);
    Event(65535, 30, PenKind::Move, 10);  // one pixel left of the control
    const PenPoint& p = Sample().points[1];
    EXPECT_EQ(p.x, 65535);
    EXPECT_EQ(p.direction, 0.0);  // seen as a long move to the right
}

TEST_F(CaptureTest, TimeIsRelativeAcrossTheTickCountWrap) {
    // From 0xFFFFFFF0 to 0x10 is 16 ticks up to the wrap plus 16 after it, giving 32 ms.
    Event(0, 0, PenKind::Down, 0xFFFFFFF0u);
    Event(1, 0, PenKind::Move, 0x10u);
    EXPECT_EQ(Sample().points[1].t, 32);
}

}  // namespace
