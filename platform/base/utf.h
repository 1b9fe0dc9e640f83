// The device's text is UTF-16; the host's (file names, text files, logs,
// scripts, resource scripts) is UTF-8. These are the one pair of
// conversions between them, and the walk over UTF-16 code points the fonts
// draw by.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace device {

// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Malformed sequences become U+FFFD, one for each byte that starts none.
std::u16string FromUtf8(std::string_view text);
// Nothing when `text` is not well-formed UTF-8 (an input that is refused
// rather than repaired).
std::optional<std::u16string> FromWellFormedUtf8(std::string_view text);

// Appends the UTF-8 of `codePoint`, which is no surrogate and at most
// U+10FFFF.
void AppendUtf8(std::string& out, char32_t codePoint);

// Bytes in the UTF-8 sequence that starts with `lead` (1 for a stray byte).
int Utf8SequenceLength(unsigned char lead);

// Unpaired surrogates become U+FFFD.
std::u32string CodePointsFromUtf16(std::u16string_view text);

}  // namespace device
