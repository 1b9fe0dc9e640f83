/*
 * Tests RectRegion by building regions out of RECTs and checking their area, which points they
 * contain and their bounds. Right and bottom edges are exclusive throughout, so RECT{3, 3, 6, 6}
 * covers 3 x 3 pixels. Add, Subtract and Intersect must each count overlapping pixels only once.
 */
#include "gwes/rect_region.h"

#include <gtest/gtest.h>

namespace device {
namespace {

TEST(RectRegion, SubtractingAHoleLeavesTheFrameAroundIt) {
    RectRegion region(RECT{0, 0, 10, 10});
    // The hole covers x and y from 3 through 5, which is 9 pixels; (6, 6) lies outside it because
    // the edges are exclusive.
    region.Subtract(RECT{3, 3, 6, 6});
    EXPECT_EQ(region.Area(), 100 - 9);
    EXPECT_FALSE(region.Contains(3, 3));
    EXPECT_FALSE(region.Contains(5, 5));
    EXPECT_TRUE(region.Contains(6, 6));
    EXPECT_TRUE(region.Contains(2, 5));
    EXPECT_EQ(region.Bounds().right, 10);
}

TEST(RectRegion, AddingOverlapsCountsEveryPixelOnce) {
    RectRegion region(RECT{0, 0, 10, 10});
    region.Add(RECT{5, 5, 15, 15});
    // The 5 x 5 overlap is counted once, and adding the first square again adds nothing.
    region.Add(RECT{0, 0, 10, 10});
    EXPECT_EQ(region.Area(), 100 + 100 - 25);
    const RECT bounds = region.Bounds();
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.bottom, 15);
}

TEST(RectRegion, IntersectKeepsOnlyCommonPixelsAndOffsetMoves) {
    RectRegion region(RECT{0, 0, 10, 10});
    region.Add(RECT{20, 0, 30, 10});
    // What survives is {5,5,10,10} and {20,5,25,10}, 25 pixels each. After the -5 offset they
    // become {0,0,5,5} and {15,0,20,5}, leaving (5, 0) in the gap.
    region.Intersect(RECT{5, 5, 25, 25});
    EXPECT_EQ(region.Area(), 25 + 25);
    region.Offset(-5, -5);
    EXPECT_TRUE(region.Contains(0, 0));
    EXPECT_FALSE(region.Contains(5, 0));
    region.Intersect(RectRegion(RECT{100, 100, 110, 110}));
    EXPECT_TRUE(region.Empty());
}

TEST(RectRegion, EmptyRectanglesAddNothing) {
    RectRegion region;
    // A zero-width rectangle and an inverted one add nothing, and an empty region's bounds are all
    // zero.
    region.Add(RECT{5, 5, 5, 10});
    region.Add(RECT{5, 5, 2, 2});
    EXPECT_TRUE(region.Empty());
    EXPECT_EQ(region.Bounds().right, 0);
}

}  // namespace
}  // namespace device
