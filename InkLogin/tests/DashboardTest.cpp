/*
 * Checks the layout and colour functions behind the dashboard. These cover the calendar grid of a
 * month, the colour of each day style, the end points of the clock hands, the clock face chosen by
 * the hour and the full-hour tick, and the width and colour of the battery, memory and storage
 * bars. Calendar and clock cases are parameterised, and PrintTo names each case. Gauge cases run
 * in a plain loop with a label on each failure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "InkLogin/CalendarLayout.h"
#include "InkLogin/ClockGeometry.h"
#include "InkLogin/GaugeFigures.h"

namespace {

// dayOfWeek is the column of `today` (0 for Sunday), and firstColumn is the column the 1st must
// land in. For March 2003, the 10th in column 1 puts the 1st at (1 - 9) mod 7 = 6.
struct MonthCase {
    int year, month, dayOfWeek, today;
    int days, rows;
    int firstColumn;
};

// Readable, stable test names (the default prints the struct's raw bytes).
void PrintTo(const MonthCase& c, std::ostream* out) {
    // "YYYY-MM today DD" fits easily within 32 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d today %d", c.year, c.month, c.today);
    *out << text;
}

class CalendarTest : public testing::TestWithParam<MonthCase> {};

TEST_P(CalendarTest, LaysOutTheMonth) {
    const MonthCase& c = GetParam();
    const CalendarMonth m = LayOutMonth(c.year, c.month, c.dayOfWeek, c.today);
    EXPECT_EQ(m.days, c.days);
    EXPECT_EQ(m.rows, c.rows);
    // Day 1 sits in the first row, in its own column.
    EXPECT_EQ(m.day[0].cell.left, CALENDAR_LEFT + CALENDAR_CELL * c.firstColumn);
    EXPECT_EQ(m.day[0].cell.top, CALENDAR_TOP);
    // Today's cell must sit in the column given by dayOfWeek.
    const CalendarDay& today = m.day[c.today - 1];
    EXPECT_EQ(today.style, DAY_TODAY);
    EXPECT_EQ(today.cell.left, CALENDAR_LEFT + CALENDAR_CELL * c.dayOfWeek);
    const CalendarDay& last = m.day[c.days - 1];
    // The last day sits in the last row. For 31 days from column 6 the slots run from 6 to 36, and
    // slot 36 is in row 36 / 7 = 5, the sixth row.
    EXPECT_EQ(last.cell.top, CALENDAR_TOP + CALENDAR_CELL * (c.rows - 1));
    for (int d = 0; d < m.days; ++d) {
        // The column is taken back from the cell's left edge; each next day moves one column and
        // wraps after Saturday.
        const int column = (m.day[d].cell.left - CALENDAR_LEFT) / CALENDAR_CELL;
        EXPECT_EQ(column, (c.firstColumn + d) % 7);
        EXPECT_EQ(m.day[d].cell.right - m.day[d].cell.left, CALENDAR_CELL);
        // Today's style replaces the weekend and weekday styles, so its cell is skipped here.
        if (d + 1 != c.today) {
            EXPECT_EQ(m.day[d].style, column == 0   ? DAY_SUNDAY
                                      : column == 6 ? DAY_SATURDAY
                                                    : DAY_WEEKDAY);
        }
    }
}

// For February 2100, the 10th in column 3 puts the 1st in column 1. Its 28 days fill slots 1 to
// 28, and slot 28 is in row 4, giving 5 rows.
INSTANTIATE_TEST_SUITE_P(Months, CalendarTest,
                         testing::Values(
                             // June 2003 begins on a Sunday.
                             MonthCase{2003, 6, 0, 15, 30, 5, 0},
                             // March 2003: 31 days from a Saturday need six rows.
                             MonthCase{2003, 3, 1, 10, 31, 6, 6},
                             // 29 February 2004, a Sunday, is today.
                             MonthCase{2004, 2, 0, 29, 29, 5, 0},
                             // February 2100 is no leap month.
                             MonthCase{2100, 2, 3, 10, 28, 5, 1},
                             // Today on the 7th, a Saturday: the 1st is a Sunday.
                             MonthCase{2003, 6, 6, 7, 30, 5, 0}));

TEST(CalendarColourTest, TodaySundaySaturdayAndTheRest) {
    // Today is white, Sunday red and Saturday blue; a weekday takes whatever colour is passed in.
    EXPECT_EQ(DayColour(DAY_TODAY, 0), RGB(255, 255, 255));
    EXPECT_EQ(DayColour(DAY_SUNDAY, 0), RGB(255, 0, 0));
    EXPECT_EQ(DayColour(DAY_SATURDAY, 0), RGB(0, 0, 255));
    EXPECT_EQ(DayColour(DAY_WEEKDAY, RGB(1, 2, 3)), RGB(1, 2, 3));
}

// Expected hand ends in screen pixels. The straight cases put the centre at (185, 64) with hand
// lengths 36, 32 and 20 for the second, minute and hour hands.
struct HandsCase {
    int hour, minute, second;
    POINT secondEnd, minuteEnd, hourEnd;
};

void PrintTo(const HandsCase& c, std::ostream* out) {
    char text[16];
    // "HH:MM:SS" plus the terminator fits within 16 bytes.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", c.hour, c.minute, c.second);
    *out << text;
}

class ClockTest : public testing::TestWithParam<HandsCase> {};

TEST_P(ClockTest, HandsEndWhereTheAnglesSay) {
    const HandsCase& c = GetParam();
    const ClockHands h = ClockHandEnds(c.hour, c.minute, c.second);
    EXPECT_EQ(h.second.x, c.secondEnd.x);
    EXPECT_EQ(h.second.y, c.secondEnd.y);
    EXPECT_EQ(h.minute.x, c.minuteEnd.x);
    EXPECT_EQ(h.minute.y, c.minuteEnd.y);
    EXPECT_EQ(h.hour.x, c.hourEnd.x);
    EXPECT_EQ(h.hour.y, c.hourEnd.y);
}

INSTANTIATE_TEST_SUITE_P(Times, ClockTest,
                         testing::Values(
                             // 3:00:00: hour hand straight right, the others straight up.
                             HandsCase{3, 0, 0, {185, 28}, {185, 32}, {205, 64}},
                             // 15:00:00 reads as 3:00.
                             HandsCase{15, 0, 0, {185, 28}, {185, 32}, {205, 64}},
                             // 6:30:45: second hand left, minute hand down, hour hand between 6
                             // and 7. With pi taken as 3.141592 the minute hand ends just above
                             // y 96, which truncation makes 95.
                             HandsCase{6, 30, 45, {149, 64}, {185, 95}, {179, 83}},
                             // 9:15:15: second and minute hands right, hour hand just above left.
                             HandsCase{9, 15, 15, {221, 64}, {217, 64}, {165, 61}}));

TEST(ClockTest, FaceByHourAndHourlyRedraw) {
    // The day face is used from hour 6 through hour 17, the night face otherwise.
    EXPECT_EQ(ClockFaceIcon(5), IDI_CLOCK_NIGHT);
    EXPECT_EQ(ClockFaceIcon(6), IDI_CLOCK_DAY);
    EXPECT_EQ(ClockFaceIcon(17), IDI_CLOCK_DAY);
    EXPECT_EQ(ClockFaceIcon(18), IDI_CLOCK_NIGHT);
    EXPECT_EQ(ClockFaceIcon(0), IDI_CLOCK_NIGHT);
    // Of these cases, only the one with both arguments 0 counts as a full-hour tick.
    EXPECT_TRUE(IsFullHourTick(0, 0));
    EXPECT_FALSE(IsFullHourTick(0, 1));
    EXPECT_FALSE(IsFullHourTick(1, 0));
}

struct GaugeCase {
    const char* what;
    int percent;
    int top;
    COLORREF colour;
    int barRight;
};

TEST(GaugeTest, BarsAndColours) {
    // The cases imply a 30-pixel bar from x 146 with its width truncated. 50% gives 15 and ends at
    // 161, while 49% gives 14.7 and ends at 160. Storage (4000, 1000) is 75% and ends at 168, and
    // (3, 2) is 33% and ends at 155. Memory above 100 fills the whole bar.
    const GaugeCase cases[] = {
        {"battery without reading", BatteryPercent(255), GAUGE_BATTERY_Y,
         BatteryColour(BatteryPercent(255)), 176},
        {"battery at 50", BatteryPercent(50), GAUGE_BATTERY_Y, RGB(0, 153, 0), 161},
        {"battery at 49", BatteryPercent(49), GAUGE_BATTERY_Y, RGB(255, 0, 0), 160},
        {"memory at 70", MemoryPercent(70), GAUGE_MEMORY_Y, RGB(0, 0, 255), 167},
        {"memory at 71", MemoryPercent(71), GAUGE_MEMORY_Y, RGB(255, 0, 0), 167},
        {"memory above 100", MemoryPercent(250), GAUGE_MEMORY_Y, RGB(255, 0, 0), 176},
        {"storage three quarters", StoragePercent(4000, 1000), GAUGE_STORAGE_Y, RGB(255, 0, 0),
         168},
        {"storage empty size", StoragePercent(0, 0), GAUGE_STORAGE_Y, RGB(0, 0, 255), 146},
        {"storage truncates", StoragePercent(3, 2), GAUGE_STORAGE_Y, RGB(0, 0, 255), 155},
    };
    for (const GaugeCase& c : cases) {
        const RECT bar = GaugeBar(c.top, c.percent);
        EXPECT_EQ(bar.left, GAUGE_LEFT) << c.what;
        EXPECT_EQ(bar.right, c.barRight) << c.what;
        EXPECT_EQ(bar.bottom - bar.top, GAUGE_HEIGHT) << c.what;
        const COLORREF colour =
            c.top == GAUGE_BATTERY_Y ? BatteryColour(c.percent) : LoadColour(c.percent);
        EXPECT_EQ(colour, c.colour) << c.what;
    }
    // A battery with no reading shows as full and green.
    EXPECT_EQ(BatteryPercent(255), 100);
    EXPECT_EQ(BatteryColour(100), RGB(0, 153, 0));
}

}  // namespace
