/*
 * Converts registry values between script text and the raw little-endian bytes the device stores.
 * EncodeRegistryValue builds bytes from a type word and text, DescribeRegistryValue prints them
 * back, and RegistryValueHolds compares them, using the same dword and hex readers as the script.
 */
#include "registry_text.h"

#include <cstdio>

#include "base/utf.h"
#include "script_values.h"
#include "winreg.h"

namespace pocketpc {

namespace {

std::string HexBytes(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (const uint8_t byte : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

// The text of a REG_SZ value, up to its terminating zero.
std::string StoredText(const std::vector<uint8_t>& data) {
    std::u16string text;
    // Bytes are read as UTF-16LE pairs, so an odd trailing byte is ignored.
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) {
            break;
        }
        text += unit;
    }
    return device::ToUtf8(text);
}

std::optional<uint32_t> StoredDword(const std::vector<uint8_t>& data) {
    if (data.size() != 4) {
        return std::nullopt;
    }
    // Little-endian: the bytes 3c 00 00 00 give 60.
    return static_cast<uint32_t>(data[0] | (data[1] << 8) | (data[2] << 16)) |
           (static_cast<uint32_t>(data[3]) << 24);
}

}  // namespace

std::optional<RegistryValue> EncodeRegistryValue(std::string_view name, std::string_view type,
                                                 std::string_view data) {
    if (type == "dword") {
        const auto number = ReadDword(data);
        if (!number) {
            return std::nullopt;
        }
        return RegistryValue{
            device::FromUtf8(name),
            REG_DWORD,
            {static_cast<uint8_t>(*number), static_cast<uint8_t>(*number >> 8),
             static_cast<uint8_t>(*number >> 16), static_cast<uint8_t>(*number >> 24)}};
    }
    if (type == "sz") {
        RegistryValue value{device::FromUtf8(name), REG_SZ, {}};
        // The terminating zero is stored as well, so "ab" becomes 61 00 62 00 00 00.
        for (const char16_t unit : device::FromUtf8(data) + u'\0') {
            value.data.push_back(static_cast<uint8_t>(unit));
            value.data.push_back(static_cast<uint8_t>(unit >> 8));
        }
        return value;
    }
    if (type == "binary") {
        auto bytes = ReadHexBytes(data);
        if (!bytes) {
            return std::nullopt;
        }
        return RegistryValue{device::FromUtf8(name), REG_BINARY, std::move(*bytes)};
    }
    return std::nullopt;
}

std::string DescribeRegistryValue(const RegistryValue& value) {
    if (value.type == REG_DWORD) {
        // A dword whose data is not exactly 4 bytes falls through to the last line and is shown as
        // its type number and hex.
        if (const auto number = StoredDword(value.data)) {
            char text[40];
            std::snprintf(text, sizeof text, "dword %u (0x%x)", *number, *number);
            return text;
        }
    }
    if (value.type == REG_SZ) {
        return "sz " + StoredText(value.data);
    }
    if (value.type == REG_BINARY) {
        return "binary " + HexBytes(value.data);
    }
    return "type " + std::to_string(value.type) + " " + HexBytes(value.data);
}

bool RegistryValueHolds(const RegistryValue& value, std::string_view data) {
    // A dword of the wrong size is compared below as hex bytes.
    if (value.type == REG_DWORD && value.data.size() == 4) {
        return ReadDword(data) == StoredDword(value.data);
    }
    if (value.type == REG_SZ) {
        // Only the text before the first zero unit is compared.
        return StoredText(value.data) == data;
    }
    // Binary and all other types compare byte for byte. Text that is not valid hex never matches.
    return ReadHexBytes(data) == value.data;
}

}  // namespace pocketpc
