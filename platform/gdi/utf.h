// Conversions between the device's UTF-16 text and host strings.
#pragma once

#include <string>
#include <string_view>

namespace device {

// Unpaired surrogates become U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
std::u32string CodePointsFromUtf16(std::u16string_view text);

}  // namespace device
