// Conversions between the host's UTF-8 and the device's UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace pocketpc {

// Malformed input becomes U+FFFD, never an error: scripts and logs are text
// for people, and a replacement character says plainly what went wrong.
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);

}  // namespace pocketpc
