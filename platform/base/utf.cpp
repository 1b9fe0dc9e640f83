/*
 * Converts between UTF-16 and UTF-8 by way of code points. ForEachCodePoint walks UTF-16, joining
 * surrogate pairs, and feeds AppendUtf8 or a code point string. DecodeUtf8 sizes each UTF-8
 * sequence by Utf8SequenceLength, checks it and writes UTF-16 through AppendUtf16. FromUtf8 keeps
 * its U+FFFD repairs; FromWellFormedUtf8 refuses any input that needed one.
 */
#include "base/utf.h"

namespace device {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Calls `visit` with each code point of `text`, U+FFFD for a lone surrogate.
template <typename Visit>
void ForEachCodePoint(std::u16string_view text, Visit visit) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            visit(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
            ++i;
        } else {
            visit(IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacementCharacter
                                                                : char32_t{unit});
        }
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        // The inverse of that join: 0x1F600 - 0x10000 = 0xF600 splits into D800 + 0x3D and DC00 +
        // 0x200.
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        out += static_cast<char16_t>(c);
    }
}

// The UTF-16 of `text`, U+FFFD for each byte that starts no well-formed
// sequence; `wellFormed` says whether there was none such.
std::u16string DecodeUtf8(std::string_view text, bool& wellFormed) {
    wellFormed = true;
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = Utf8SequenceLength(lead);
        // The lead keeps only its payload bits: 0x7F >> 2 = 0x1F, >> 3 = 0x0F, >> 4 = 0x07.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // A length-1 byte at or above 0x80 is invalid, as is a sequence running past the end.
        bool valid = (lead < 0x80 || length > 1) && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's last.
        const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        // Example: E0 80 AF decodes to 0x2F, below 0x800, so it is overlong.
        if (valid && length > 1 &&
            (c < shortest || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c))) {
            valid = false;
        }
        if (!valid) {
            wellFormed = false;
            out += static_cast<char16_t>(kReplacementCharacter);
            // Only the lead is skipped, so each following byte is judged again as a lead: E2 82 x
            // gives two U+FFFD, then x.
            ++i;
            continue;
        }
        AppendUtf16(out, c);
        i += static_cast<size_t>(length);
    }
    return out;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t codePoint) {
    const char32_t c = codePoint;
    // Example: U+20AC gives E0|2 = E2, 80|0x02 = 82, 80|0x2C = AC.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int Utf8SequenceLength(unsigned char lead) {
    // C0, C1 and F5 to FF start no valid sequence, so they count as a stray byte.
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    return lead >= 0xC2 ? 2 : 1;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&out](char32_t c) { AppendUtf8(out, c); });
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    bool wellFormed = true;
    return DecodeUtf8(text, wellFormed);
}

std::optional<std::u16string> FromWellFormedUtf8(std::string_view text) {
    bool wellFormed = true;
    std::u16string decoded = DecodeUtf8(text, wellFormed);
    if (!wellFormed) {
        return std::nullopt;
    }
    return decoded;
}

std::u32string CodePointsFromUtf16(std::u16string_view text) {
    std::u32string points;
    points.reserve(text.size());
    ForEachCodePoint(text, [&points](char32_t c) { points.push_back(c); });
    return points;
}

}  // namespace device
