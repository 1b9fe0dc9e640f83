// The case-insensitive comparison the device uses for names and paths. (Text
// between UTF-16 and UTF-8: store/utf8.h.)
#pragma once

#include <string>
#include <string_view>

namespace device {

// Compares ignoring the case of ASCII letters, as device names do.
bool SameName(std::u16string_view a, std::u16string_view b);
// The last component of a device path ("\Windows\x.dll" gives "x.dll").
std::u16string_view FileNameOf(std::u16string_view path);

}  // namespace device
