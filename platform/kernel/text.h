// Conversions between the device's UTF-16 text and the host's UTF-8, and the
// case-insensitive comparison the device uses for names and paths.
#pragma once

#include <string>
#include <string_view>

namespace device {

std::string NarrowText(std::u16string_view text);
std::u16string WidenText(std::string_view text);
// Compares ignoring the case of ASCII letters, as device names do.
bool SameName(std::u16string_view a, std::u16string_view b);
// The last component of a device path ("\Windows\x.dll" gives "x.dll").
std::u16string_view FileNameOf(std::u16string_view path);

}  // namespace device
