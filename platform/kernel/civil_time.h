// Local time as a count of milliseconds since 1970-01-01 00:00:00.000 of the
// device's own calendar (the device has no time zones), and its conversion
// to and from SYSTEMTIME.
#pragma once

#include <cstdint>
#include <optional>

#include "winbase.h"

namespace device {

using LocalMillis = int64_t;

SYSTEMTIME ToSystemTime(LocalMillis millis);
// Empty when a field is out of range (month 13, 31 April, hour 24...);
// wDayOfWeek is ignored.
std::optional<LocalMillis> FromSystemTime(const SYSTEMTIME& time);
// The host's local time now.
LocalMillis HostLocalNow();

}  // namespace device
