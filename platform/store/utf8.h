// UTF-16 text of the device to and from the UTF-8 of host file names and of
// text files written by the wide stream functions.
#pragma once

#include <string>
#include <string_view>

namespace device {

// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Malformed sequences become U+FFFD.
std::u16string FromUtf8(std::string_view text);

// Bytes in the UTF-8 sequence that starts with `lead` (1 for a stray byte).
int Utf8SequenceLength(unsigned char lead);

}  // namespace device
