// The end of a timed lock as the lock panel shows it: the moment the lock
// began plus its duration in minutes, as a calendar date and time.
#pragma once

#include "windef.h"

// A local date and time, each field as the lock state stores it.
struct LockEnd {
    WORD year;
    WORD month;  // 1 to 12; 0 when the lock state could not be read
    WORD day;
    WORD hour;
    WORD minute;
    WORD second;
};

// Days in `month` (1 to 12) of `year`: February has 29 in the leap years of
// the Gregorian calendar. A month outside 1 to 12 has 31, so that a lock
// state that could not be read is never normalised into a loop.
int DaysInMonth(int year, int month);

// `start` moved forward by `minutes` and normalised into a valid date and
// time; the second is carried over unchanged. Fields that were already out of
// range (a month of 0) are left as they are.
LockEnd AddLockMinutes(const LockEnd& start, DWORD minutes);
