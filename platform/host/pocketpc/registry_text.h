// Registry data written as script text, and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/device_terms.h"

namespace pocketpc {

using device::RegistryValue;

// The value `name` holding `data` of `type`: "dword" (decimal or 0x hex),
// "sz" or "binary" (hex bytes).
std::optional<RegistryValue> EncodeRegistryValue(std::string_view name, std::string_view type,
                                                 std::string_view data);

// "dword 60 (0x3c)", "sz some text", "binary 0a1b" or "type 7 0a1b".
std::string DescribeRegistryValue(const RegistryValue& value);

// Whether `value` holds `data`, read in the way the value's own type is
// written: a number for a dword, text for a string, hex bytes otherwise.
bool RegistryValueHolds(const RegistryValue& value, std::string_view data);

}  // namespace pocketpc
