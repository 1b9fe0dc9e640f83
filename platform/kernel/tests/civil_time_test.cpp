/*
 * Checks that FromSystemTime and ToSystemTime round-trip valid dates to the millisecond with a
 * derived weekday, and that any out-of-range field gives no value.
 */
#include "kernel/civil_time.h"

#include <gtest/gtest.h>

namespace device {
namespace {

TEST(CivilTimeTest, DatesRoundTripWithTheirWeekday) {
    struct Case {
        SYSTEMTIME time;
        WORD weekday;
    };
    // Weekdays count from Sunday as 0; the cases include 1601, a leap day in 2000 and the last
    // millisecond of 2100.
    const Case cases[] = {
        {{1970, 1, 0, 1, 0, 0, 0, 0}, 4},        {{1601, 1, 0, 1, 0, 0, 0, 0}, 1},
        {{2000, 2, 0, 29, 12, 30, 45, 500}, 2},  {{2004, 3, 0, 7, 14, 5, 9, 0}, 0},
        {{2100, 12, 0, 31, 23, 59, 59, 999}, 5},
    };
    for (const Case& c : cases) {
        std::optional<LocalMillis> millis = FromSystemTime(c.time);
        ASSERT_TRUE(millis.has_value());
        SYSTEMTIME back = ToSystemTime(*millis);
        EXPECT_EQ(back.wYear, c.time.wYear);
        EXPECT_EQ(back.wMonth, c.time.wMonth);
        EXPECT_EQ(back.wDay, c.time.wDay);
        EXPECT_EQ(back.wHour, c.time.wHour);
        EXPECT_EQ(back.wMinute, c.time.wMinute);
        EXPECT_EQ(back.wSecond, c.time.wSecond);
        EXPECT_EQ(back.wMilliseconds, c.time.wMilliseconds);
        EXPECT_EQ(back.wDayOfWeek, c.weekday) << c.time.wYear;
    }
}

TEST(CivilTimeTest, InvalidTimesAreRefused) {
    // Refused: 29 February in 2001 and in 1900 (a century not divisible by 400), month 13, 31
    // April, hour 24, day 0, minute 60 and millisecond 1000.
    const SYSTEMTIME invalid[] = {
        {2001, 2, 0, 29, 0, 0, 0, 0}, {1900, 2, 0, 29, 0, 0, 0, 0},   {2004, 13, 0, 1, 0, 0, 0, 0},
        {2004, 4, 0, 31, 0, 0, 0, 0}, {2004, 1, 0, 1, 24, 0, 0, 0},   {2004, 1, 0, 0, 0, 0, 0, 0},
        {2004, 1, 0, 1, 0, 60, 0, 0}, {2004, 1, 0, 1, 0, 0, 0, 1000},
    };
    for (const SYSTEMTIME& time : invalid) {
        EXPECT_FALSE(FromSystemTime(time).has_value()) << time.wMonth << "/" << time.wDay;
    }
}

}  // namespace
}  // namespace device
