// The code points of the device's UTF-16 text, as the fonts draw them (the
// conversions to and from UTF-8 are in store/utf8.h).
#pragma once

#include <string>
#include <string_view>

namespace device {

// Unpaired surrogates become U+FFFD.
std::u32string CodePointsFromUtf16(std::u16string_view text);

}  // namespace device
