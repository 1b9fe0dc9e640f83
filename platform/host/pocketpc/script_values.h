// Readers for the typed arguments of device scripts. Each accepts exactly the
// written form documented in README.md and gives nothing for anything else.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pocketpc {

// Decimal, optionally negative, within 32 bits.
std::optional<int32_t> ReadInteger(std::string_view text);
// A screen coordinate: decimal, within the 16 bits a pointer message carries
// (-32768 to 32767).
std::optional<int32_t> ReadCoordinate(std::string_view text);
// Whether `value` is such a coordinate.
bool IsCoordinate(int64_t value);
// Decimal or 0x-prefixed hexadecimal, 0 to 0xFFFFFFFF.
std::optional<uint32_t> ReadDword(std::string_view text);
// Six hexadecimal digits RRGGBB, as 0xRRGGBB.
std::optional<uint32_t> ReadColor(std::string_view text);
// Hexadecimal bytes, two digits each, spaces allowed between bytes; a byte
// followed by *N stands for N of it ("00*50": fifty zero bytes).
std::optional<std::vector<uint8_t>> ReadHexBytes(std::string_view text);
// A count followed by ms, s or m, in milliseconds (below 2^31).
std::optional<int64_t> ReadDuration(std::string_view text);

struct ScriptDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
struct ScriptTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};
// YYYY-MM-DD, a real day of the Gregorian calendar from 1601 on.
std::optional<ScriptDate> ReadDate(std::string_view text);
// HH:MM:SS on a 24-hour clock.
std::optional<ScriptTime> ReadTime(std::string_view text);

}  // namespace pocketpc
