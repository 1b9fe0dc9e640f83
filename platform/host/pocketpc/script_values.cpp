/*
 * Parses the typed argument forms of scripts, each returning nullopt for any text it does not take
 * in full. The numeric readers share ReadDigits, which wraps std::from_chars; dates and times read
 * fixed-width fields through FixedDigits and then check calendar ranges.
 */
#include "script_values.h"

#include <charconv>
#include <cstdint>

namespace pocketpc {

namespace {

template <typename T>
std::optional<T> ReadDigits(std::string_view text, int base) {
    // A plus sign is never accepted, and a minus only in base 10; for unsigned types from_chars
    // refuses it anyway.
    if (text.empty() || text.front() == '+' || (text.front() == '-' && base != 10)) {
        return std::nullopt;
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Trailing text fails, so "12x" is not read as 12; an out-of-range value fails with an error
    // code.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads `count` decimal digits at `at`, exactly.
std::optional<int> FixedDigits(std::string_view text, size_t at, size_t count) {
    if (at + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<int32_t> ReadInteger(std::string_view text) {
    return ReadDigits<int32_t>(text, 10);
}

bool IsCoordinate(int64_t value) {
    return value >= INT16_MIN && value <= INT16_MAX;
}

std::optional<int32_t> ReadCoordinate(std::string_view text) {
    const std::optional<int32_t> value = ReadInteger(text);
    if (!value || !IsCoordinate(*value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<uint32_t> ReadDword(std::string_view text) {
    // "0x" alone is too short for the prefix and then fails as decimal.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return ReadDigits<uint32_t>(text.substr(2), 16);
    }
    return ReadDigits<uint32_t>(text, 10);
}

std::optional<uint32_t> ReadColor(std::string_view text) {
    if (text.size() != 6) {
        return std::nullopt;
    }
    // from_chars takes no 0x prefix in base 16, so only the six bare digits pass.
    return ReadDigits<uint32_t>(text, 16);
}

std::optional<std::vector<uint8_t>> ReadHexBytes(std::string_view text) {
    // Far more than any registry value holds, so a typo cannot fill memory.
    constexpr size_t kMostBytes = size_t{1} << 20;
    std::vector<uint8_t> bytes;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        // A lone digit at the end, as in "ab c", fails.
        if (at + 1 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexDigit(text[at]);
        const int low = HexDigit(text[at + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        at += 2;
        size_t count = 1;
        if (at < text.size() && text[at] == '*') {
            // Reads the run of decimal digits after '*'; "ab*" with none fails because an empty
            // number is refused.
            const size_t digits = text.find_first_not_of("0123456789", at + 1);
            const std::string_view number = text.substr(
                at + 1, (digits == std::string_view::npos ? text.size() : digits) - at - 1);
            const std::optional<uint32_t> repeat =
                number.size() <= 7 ? ReadDigits<uint32_t>(number, 10) : std::nullopt;
            if (!repeat || *repeat == 0) {
                return std::nullopt;
            }
            count = *repeat;
            at += 1 + number.size();
        }
        // Checked before inserting, so "ff*3 0a" gives ff ff ff 0a, but any total above 2^20 fails
        // without allocating.
        if (bytes.size() + count > kMostBytes) {
            return std::nullopt;
        }
        bytes.insert(bytes.end(), count, static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::optional<int64_t> ReadDuration(std::string_view text) {
    struct Unit {
        std::string_view suffix;
        int64_t milliseconds;
    };
    // "ms" before "s" and "m": the longest suffix that matches wins.
    static constexpr Unit kUnits[] = {{"ms", 1}, {"s", 1000}, {"m", 60000}};
    // Any span the device's millisecond clock can hold.
    constexpr int64_t kLimit = INT64_MAX;
    for (const Unit& unit : kUnits) {
        // Text that is only a suffix, such as "ms", has no count and is skipped.
        if (text.size() <= unit.suffix.size() || !text.ends_with(unit.suffix)) {
            continue;
        }
        const auto count =
            ReadDigits<int64_t>(text.substr(0, text.size() - unit.suffix.size()), 10);
        // The division bound stops the product from overflowing: "10m" passes and gives 600000.
        if (!count || *count < 0 || *count > kLimit / unit.milliseconds) {
            return std::nullopt;
        }
        return *count * unit.milliseconds;
    }
    return std::nullopt;
}

std::optional<ScriptDate> ReadDate(std::string_view text) {
    // Separators are checked before the digits, so any other shape fails early.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = FixedDigits(text, 0, 4);
    const auto month = FixedDigits(text, 5, 2);
    const auto day = FixedDigits(text, 8, 2);
    // Days are checked against the month, with February at 29 only in leap years, where a century
    // year must divide by 400.
    if (!year || !month || !day || *year < 1601 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysInMonth(*year, *month)) {
        return std::nullopt;
    }
    return ScriptDate{*year, *month, *day};
}

std::optional<ScriptTime> ReadTime(std::string_view text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') {
        return std::nullopt;
    }
    const auto hour = FixedDigits(text, 0, 2);
    const auto minute = FixedDigits(text, 3, 2);
    const auto second = FixedDigits(text, 6, 2);
    if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return ScriptTime{*hour, *minute, *second};
}

}  // namespace pocketpc
