/*
 * Converts between SYSTEMTIME fields and LocalMillis, a signed millisecond count from 1970-01-01,
 * using proleptic Gregorian day arithmetic. ToSystemTime splits a count into whole days and time
 * of day, then rebuilds the date and weekday. FromSystemTime checks every field before counting
 * days. HostLocalNow turns the host's local calendar fields into the same kind of count.
 */
#include "kernel/civil_time.h"

#include <chrono>
#include <ctime>

namespace device {

namespace {

constexpr int64_t kMillisPerDay = 86'400'000;

bool IsLeap(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, counting in 400-year
// eras that start on 1 March so that the leap day ends an era's year.
int64_t DaysFromDate(int64_t year, int month, int day) {
    // Example: 1970-01-01 becomes year 1969 of era 4 and day 306 of a March-based year. That makes
    // dayOfEra 135080, and the result is 4 × 146097 + 135080 − 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void DateFromDays(int64_t days, int64_t& year, int& month, int& day) {
    // 719468 shifts the origin from 1970-01-01 to 0000-03-01, the start of era 0. The era division
    // rounds down for negative days.
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

SYSTEMTIME ToSystemTime(LocalMillis millis) {
    // Rounding down keeps inDay in 0..86399999 for negative counts: −1 gives day −1 and
    // 23:59:59.999 on 1969-12-31.
    int64_t days =
        millis >= 0 ? millis / kMillisPerDay : (millis - kMillisPerDay + 1) / kMillisPerDay;
    int64_t inDay = millis - days * kMillisPerDay;
    int64_t year = 0;
    int month = 0;
    int day = 0;
    DateFromDays(days, year, month, day);
    SYSTEMTIME time{};
    time.wYear = WORD(year);
    time.wMonth = WORD(month);
    time.wDay = WORD(day);
    // Adding 7 keeps negative remainders in range: day −1 gives 3, a Wednesday.
    time.wDayOfWeek = WORD(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    time.wHour = WORD(inDay / 3'600'000);
    time.wMinute = WORD(inDay / 60'000 % 60);
    time.wSecond = WORD(inDay / 1000 % 60);
    time.wMilliseconds = WORD(inDay % 1000);
    return time;
}

std::optional<LocalMillis> FromSystemTime(const SYSTEMTIME& time) {
    // The year range and DaysInMonth reject impossible dates; for example, 1900-02-29 fails
    // because 1900 is not a leap year.
    if (time.wYear < 1601 || time.wYear > 30827 || time.wMonth < 1 || time.wMonth > 12 ||
        time.wDay < 1 || time.wDay > DaysInMonth(time.wYear, time.wMonth) || time.wHour > 23 ||
        time.wMinute > 59 || time.wSecond > 59 || time.wMilliseconds > 999) {
        return std::nullopt;
    }
    int64_t days = DaysFromDate(time.wYear, time.wMonth, time.wDay);
    return days * kMillisPerDay + time.wHour * 3'600'000LL + time.wMinute * 60'000LL +
           time.wSecond * 1000LL + time.wMilliseconds;
}

LocalMillis HostLocalNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    // Counts days from the host's local calendar fields and adds the time of day, with the
    // sub-second part taken from the system clock.
    return (DaysFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400LL +
            local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec) *
               1000LL +
           millis;
}

}  // namespace device
