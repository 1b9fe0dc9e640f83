/*
 * Tests ReplayPad against the pad's behaviour; Line builds one stroke of count events 10 ms apart
 * from tick 7000, with x cycling below 200.
 */
#include "tools/sigio/ReplayPad.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<PenEvent> Line(int count) {
    std::vector<PenEvent> events;
    for (int i = 0; i < count; ++i) {
        const PenKind kind = i == 0 ? PenKind::Down : i == count - 1 ? PenKind::Up : PenKind::Move;
        events.push_back({kind, i % 200, 50, 7000u + static_cast<uint32_t>(i) * 10});
    }
    return events;
}

TEST(ReplayPadTest, HoldsWhatThePadHoldsAfterTheLastEvent) {
    struct Case {
        int events;
        int32_t points;
        bool overflow;
    };
    // The expected values show 1024 events fit, 1025 set overflow with an empty sample, and 1030
    // keep only the last 5 points, so t0 = 7000 + (1030 - 5) * 10 = 17250.
    const Case cases[] = {{99, 99, false}, {1024, 1024, false}, {1025, 0, true}, {1030, 5, true}};
    for (const Case& c : cases) {
        ReplayPad pad;
        pad.Sign(Line(c.events));
        const SignatureSample& s = pad.Engine().Samples()[0];
        EXPECT_EQ(s.pointCount, c.points) << c.events;
        EXPECT_EQ(pad.Engine().overflow, c.overflow) << c.events;
        if (c.points > 0) {
            EXPECT_EQ(s.t0, 7000 + (c.events - c.points) * 10);
        }
    }
}

TEST(ReplayPadTest, CoordinatesWrapAsThePadsMessagesCarryThem) {
    ReplayPad pad;
    // -1 masks to 65535 and 70000 to 70000 - 65536 = 4464.
    const std::vector<PenEvent> events = {{PenKind::Down, 0, 0, 0}, {PenKind::Move, -1, 70000, 10}};
    pad.Sign(events);
    const PenPoint& p = pad.Engine().Samples()[0].points[1];
    EXPECT_EQ(p.x, 65535);
    EXPECT_EQ(p.y, 70000 - 65536);
}

// The second Sign replaces the 300-point sample instead of appending, leaving 120 points in one
// stroke.
TEST(ReplayPadTest, SigningAgainStartsAFreshSample) {
    ReplayPad pad;
    pad.Sign(Line(300));
    pad.Sign(Line(120));
    EXPECT_EQ(pad.Engine().Samples()[0].pointCount, 120);
    EXPECT_EQ(pad.Engine().Samples()[0].strokeCount, 1);
}

}  // namespace
