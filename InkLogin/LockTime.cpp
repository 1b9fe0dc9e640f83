#include "InkLogin/LockTime.h"

int DaysInMonth(int year, int month) {
    switch (month) {
        case 2:
            return (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)) ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

LockEnd AddLockMinutes(const LockEnd& start, DWORD minutes) {
    // Carried in 64 bits: a duration read back from the key may be any 32-bit
    // number, and the fields are only narrowed once they are in range.
    uint64_t minute = uint64_t{start.minute} + minutes;
    uint64_t hour = start.hour + minute / 60;
    minute %= 60;
    uint64_t day = start.day + hour / 24;
    hour %= 24;
    uint64_t month = start.month;
    uint64_t year = start.year;
    if (month >= 1 && month <= 12) {
        while (day > static_cast<uint64_t>(
                         DaysInMonth(static_cast<int>(year % 400), static_cast<int>(month)))) {
            day -= static_cast<uint64_t>(
                DaysInMonth(static_cast<int>(year % 400), static_cast<int>(month)));
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    return LockEnd{static_cast<WORD>(year), static_cast<WORD>(month),  static_cast<WORD>(day),
                   static_cast<WORD>(hour), static_cast<WORD>(minute), start.second};
}
