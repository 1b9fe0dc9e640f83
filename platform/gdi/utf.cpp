/*
 * Turns UTF-16 text into code points one unit at a time. A high surrogate followed by a low one
 * becomes one code point, and every other surrogate becomes U+FFFD. The output is never longer
 * than the input, so reserving `text.size()` covers it.
 */
#include "gdi/utf.h"

namespace device {

std::u32string CodePointsFromUtf16(std::u16string_view text) {
    std::u32string points;
    points.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A pair is a unit in D800 to DBFF followed by one in DC00 to DFFF. For example, D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            points.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                             (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            // Skips the low half that was just used.
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            points.push_back(0xFFFD);
        } else {
            points.push_back(unit);
        }
    }
    return points;
}

}  // namespace device
