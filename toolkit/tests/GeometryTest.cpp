/*
 * Pure arithmetic tests of the popup list's hit area and row lookup, and of the scroll bar's thumb
 * height, its top's range and the mapping between scroll position and thumb top.
 */
#include <gtest/gtest.h>

#include "toolkit/PopupGeometry.h"
#include "toolkit/ScrollGeometry.h"

namespace {

TEST(PopupGeometryTest, EveryPointOfTheHitAreaOfSevenRowsLiesOnARow) {
    const int width = 100;
    const int height = 130;  // 7 rows of 18 and 4 pixels of frame
    // Scans 10 pixels beyond the width and height, so points outside the hit area are visited too
    // and skipped.
    for (int y = 0; y < height + 10; ++y) {
        for (int x = 0; x < width + 10; ++x) {
            if (!InPopupHitArea(x, y, width, height)) {
                continue;
            }
            const int row = PopupRowAt(y, 18);
            ASSERT_GE(row, 0) << x << "," << y;
            ASSERT_LE(row, 6) << x << "," << y;
        }
    }
    EXPECT_TRUE(InPopupHitArea(5, 5, width, height));
    EXPECT_TRUE(InPopupHitArea(95, 124, width, height));
    // The borders: x 4 is outside and 5 inside, x 96 outside and 95 inside, y 125 outside and 124
    // inside.
    EXPECT_FALSE(InPopupHitArea(4, 50, width, height));
    EXPECT_FALSE(InPopupHitArea(96, 50, width, height));
    EXPECT_FALSE(InPopupHitArea(50, 125, width, height));
    // Above or left of the list while captured: unsigned halves, far outside.
    EXPECT_FALSE(InPopupHitArea(50, 65535, width, height));
    // y 5 is in row 0, y 20 in row 1 and y 124, the last row of the hit area, in row 6.
    EXPECT_EQ(PopupRowAt(5, 18), 0);
    EXPECT_EQ(PopupRowAt(20, 18), 1);
    EXPECT_EQ(PopupRowAt(124, 18), 6);
}

TEST(ScrollGeometryTest, TheProgramsBarOf88Pixels) {
    // 10 rows, 5 visible: T = 46 * 5 / 10 = 23, M = 14 + 88 - 23 - 42 = 37.
    const int t = ThumbHeight(88, 5, 10);
    EXPECT_EQ(t, 23);
    const int m = ThumbTopMaximum(88, t);
    EXPECT_EQ(m, 37);
    // Position 0 puts the top at 14 and the last position, 10 - 5 = 5, at 37. Position 2 lies
    // between them: 14 + 23 * 2 / 5 = 14 + 9 = 23.
    EXPECT_EQ(ThumbTopFor(0, 10, 5, m), 14);
    EXPECT_EQ(ThumbTopFor(2, 10, 5, m), 14 + (37 - 14) * 2 / 5);
    EXPECT_EQ(ThumbTopFor(5, 10, 5, m), 37);
    // PositionFor maps the two ends of the thumb's range back to positions 0 and 5.
    EXPECT_EQ(PositionFor(14, 10, 5, m), 0);
    EXPECT_EQ(PositionFor(37, 10, 5, m), 5);
}

TEST(ScrollGeometryTest, PositionAndThumbStayInRangeOverEveryThumbTop) {
    struct Case {
        int height, page, total;
    };
    // A list one row longer than the page, longer lists of 40 and 400 rows, and a taller bar. A
    // thumb of at least 8 pixels is expected in every case.
    for (const Case c : {Case{88, 5, 6}, Case{88, 5, 40}, Case{88, 5, 400}, Case{200, 9, 13}}) {
        const int t = ThumbHeight(c.height, c.page, c.total);
        EXPECT_GE(t, 8);
        const int m = ThumbTopMaximum(c.height, t);
        // Every thumb top maps to a position in 0 to total - page, and every such position maps
        // back to a top within 14 to m.
        for (int top = kThumbTopMinimum; top <= m; ++top) {
            const int position = PositionFor(top, c.total, c.page, m);
            ASSERT_GE(position, 0);
            ASSERT_LE(position, c.total - c.page);
        }
        for (int position = 0; position <= c.total - c.page; ++position) {
            const int top = ThumbTopFor(position, c.total, c.page, m);
            ASSERT_GE(top, kThumbTopMinimum);
            ASSERT_LE(top, m);
        }
    }
}

}  // namespace
