/*
 * Checks AddLockMinutes, which adds minutes to a lock start and carries them through hours, days,
 * months and years, honouring month lengths and leap years. Each case's `what` text names the test
 * and labels its failures.
 */
#include "InkLogin/LockTime.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A start, the minutes to add and the end expected.
struct LockCase {
    const char* what;
    LockEnd start;
    DWORD minutes;
    LockEnd end;
};

// Readable, stable test names (the default prints the struct's raw bytes).
void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.what;
}

class LockEndTest : public testing::TestWithParam<LockCase> {};

TEST_P(LockEndTest, NormalisesIntoAValidDate) {
    const LockCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const LockEnd end = AddLockMinutes(c.start, c.minutes);
    EXPECT_EQ(end.year, c.end.year);
    EXPECT_EQ(end.month, c.end.month);
    EXPECT_EQ(end.day, c.end.day);
    EXPECT_EQ(end.hour, c.end.hour);
    EXPECT_EQ(end.minute, c.end.minute);
    EXPECT_EQ(end.second, c.end.second);
}

// In 2003, 23:30 on 28 February plus 120 minutes gives 01:30 on 1 March, while in 2004 it gives 29
// February. A week is 10080 minutes, so 25 February plus 7 days lands on 4 March in 2003. An
// all-zero start with 0 minutes stays all zero.
INSTANTIATE_TEST_SUITE_P(
    Dates, LockEndTest,
    testing::Values(
        LockCase{"same hour rolls", {2003, 2, 28, 10, 58, 30}, 5, {2003, 2, 28, 11, 3, 30}},
        LockCase{"into March 2003", {2003, 2, 28, 23, 30, 0}, 120, {2003, 3, 1, 1, 30, 0}},
        LockCase{"leap day 2004", {2004, 2, 28, 23, 30, 0}, 120, {2004, 2, 29, 1, 30, 0}},
        LockCase{"year end, same day", {2003, 12, 31, 22, 59, 59}, 60, {2003, 12, 31, 23, 59, 59}},
        LockCase{"into next year", {2003, 12, 31, 22, 59, 59}, 120, {2004, 1, 1, 0, 59, 59}},
        LockCase{"2100 is no leap year", {2100, 2, 28, 23, 0, 0}, 120, {2100, 3, 1, 1, 0, 0}},
        LockCase{"2000 is a leap year", {2000, 2, 28, 23, 0, 0}, 120, {2000, 2, 29, 1, 0, 0}},
        LockCase{"30-day month", {2003, 4, 30, 23, 0, 0}, 60, {2003, 5, 1, 0, 0, 0}},
        LockCase{"unread state stays zero", {0, 0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 0}},
        LockCase{
            "a week of minutes", {2003, 2, 25, 12, 0, 0}, 7 * 24 * 60, {2003, 3, 4, 12, 0, 0}}));

}  // namespace
