/*
 * Turns a wide printf format and its arguments into UTF-16 text. FormatWide copies plain
 * characters and, at each %, lets ParseSpec fill a Spec, taking any * width or precision from the
 * same va_list. The conversion then takes its own argument and builds the digits or text, and Emit
 * places sign or prefix and body in the field. Arguments are read through a va_copy that is ended
 * before the result is returned.
 */
#include "store/wide_format.h"

#include <cstdio>
#include <cstring>

#include "wcrt.h"

namespace device {

namespace {

// Precision -1 means none was given. kLong reads integers like kDefault, since long is 32 bits
// here; it only switches %S to wide text.
struct Spec {
    bool left = false;
    bool zero = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
    enum class Size { kDefault, kShort, kLong, kLongLong } size = Size::kDefault;
};

void Pad(std::u16string& out, size_t count, char16_t c) {
    out.append(count, c);
}

// Lays out `body` (digits or text) with its `prefix` (sign, "0x") in the field.
void Emit(std::u16string& out, const Spec& spec, std::u16string_view prefix,
          std::u16string_view body, bool zeroPadAllowed) {
    // Fill is zero when the width is not above the text's length. For "%05d" with -42, prefix "-"
    // and body "42" make 3, so the fill is 2, giving "-0042".
    const size_t length = prefix.size() + body.size();
    const size_t fill = spec.width > 0 && static_cast<size_t>(spec.width) > length
                            ? static_cast<size_t>(spec.width) - length
                            : 0;
    if (spec.left) {
        out += prefix;
        out += body;
        Pad(out, fill, u' ');
    } else if (spec.zero && zeroPadAllowed) {
        out += prefix;
        Pad(out, fill, u'0');
        out += body;
    } else {
        Pad(out, fill, u' ');
        out += prefix;
        out += body;
    }
}

// Remainders are prepended, so the most significant digit comes first. A zero value gives no
// digits and is then padded to the minimum, so it prints "0", or nothing with precision 0. "%.3d"
// with 7 gives "007".
std::u16string Digits(uint64_t value, unsigned base, bool upper, int precision) {
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::u16string digits;
    while (value != 0) {
        digits.insert(digits.begin(), static_cast<char16_t>(symbols[value % base]));
        value /= base;
    }
    const size_t minimum = precision < 0 ? 1 : static_cast<size_t>(precision);
    if (digits.size() < minimum) {
        digits.insert(0, minimum - digits.size(), u'0');
    }
    return digits;
}

// Short arguments arrive promoted to int and are cut back here, so "%hd" with 70000 prints 4464,
// which is 70000 minus 65536.
int64_t SignedArgument(const Spec& spec, va_list& args) {
    switch (spec.size) {
        case Spec::Size::kLongLong:
            return va_arg(args, long long);
        case Spec::Size::kShort:
            return static_cast<short>(va_arg(args, int));
        default:
            return va_arg(args, int);
    }
}

uint64_t UnsignedArgument(const Spec& spec, va_list& args) {
    switch (spec.size) {
        case Spec::Size::kLongLong:
            return va_arg(args, unsigned long long);
        case Spec::Size::kShort:
            return static_cast<unsigned short>(va_arg(args, unsigned int));
        default:
            return va_arg(args, unsigned int);
    }
}

// The host snprintf does the digits, with precision 6 by default, and its output is then laid out
// like the integer conversions.
void FormatFloating(std::u16string& out, const Spec& spec, char conversion, double value) {
    const int precision = spec.precision < 0 ? 6 : spec.precision;
    char buffer[512];
    int length = 0;
    switch (conversion) {
        case 'e':
            length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
            break;
        case 'E':
            length = std::snprintf(buffer, sizeof buffer, "%.*E", precision, value);
            break;
        case 'g':
            length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
            break;
        case 'G':
            length = std::snprintf(buffer, sizeof buffer, "%.*G", precision, value);
            break;
        default:
            length = std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
            break;
    }
    if (length < 0) {
        return;
    }
    // snprintf returns the untruncated length, so this keeps the view inside the buffer.
    std::string_view text(buffer, std::min<size_t>(static_cast<size_t>(length), sizeof buffer - 1));
    std::u16string prefix;
    // A '-' moves from the digits into the prefix, so zero padding lands after the sign, as in
    // "%08.3f".
    if (!text.empty() && text[0] == '-') {
        prefix = u"-";
        text.remove_prefix(1);
    } else if (spec.plus) {
        prefix = u"+";
    } else if (spec.space) {
        prefix = u" ";
    }
    // Zero fill only applies when the text starts with a digit, so non-numeric output such as inf
    // or nan is padded with spaces.
    const bool finite = !text.empty() && text[0] >= '0' && text[0] <= '9';
    Emit(out, spec, prefix, std::u16string(text.begin(), text.end()), finite);
}

// Narrow strings are widened one byte per unit, with no UTF-8 decoding. The precision caps how
// many units are taken, and string fields never get zero fill.
void FormatText(std::u16string& out, const Spec& spec, bool narrow, va_list& args) {
    std::u16string text;
    const size_t limit =
        spec.precision < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(spec.precision);
    if (narrow) {
        const char* s = va_arg(args, const char*);
        s = s == nullptr ? "(null)" : s;
        for (size_t i = 0; i < limit && s[i] != 0; ++i) {
            text += static_cast<char16_t>(static_cast<unsigned char>(s[i]));
        }
    } else {
        const WCHAR* s = va_arg(args, const WCHAR*);
        s = s == nullptr ? u"(null)" : s;
        for (size_t i = 0; i < limit && s[i] != 0; ++i) {
            text += s[i];
        }
    }
    Emit(out, spec, u"", text, false);
}

// Reads flags, width, precision and size at `p`; returns the conversion
// character's position.
const WCHAR* ParseSpec(const WCHAR* p, Spec& spec, va_list& args) {
    // Flags may come in any order and may repeat.
    for (;; ++p) {
        if (*p == u'-') {
            spec.left = true;
        } else if (*p == u'0') {
            spec.zero = true;
        } else if (*p == u'+') {
            spec.plus = true;
        } else if (*p == u' ') {
            spec.space = true;
        } else if (*p == u'#') {
            spec.alternate = true;
        } else {
            break;
        }
    }
    // A negative * width means left-justified, as if '-' had been given.
    if (*p == u'*') {
        spec.width = va_arg(args, int);
        if (spec.width < 0) {
            spec.left = true;
            spec.width = -spec.width;
        }
        ++p;
    } else {
        while (iswdigit(*p)) {
            spec.width = spec.width * 10 + (*p++ - u'0');
        }
    }
    if (*p == u'.') {
        ++p;
        spec.precision = 0;
        if (*p == u'*') {
            // A negative * precision stays negative, so later code treats it as no precision at
            // all.
            spec.precision = va_arg(args, int);
            ++p;
        } else {
            while (iswdigit(*p)) {
                spec.precision = spec.precision * 10 + (*p++ - u'0');
            }
        }
    }
    // I64 and ll both select 64-bit arguments; w is taken the same as l.
    if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
        spec.size = Spec::Size::kLongLong;
        p += 3;
    } else if (p[0] == u'l' && p[1] == u'l') {
        spec.size = Spec::Size::kLongLong;
        p += 2;
    } else if (*p == u'l' || *p == u'w') {
        spec.size = Spec::Size::kLong;
        ++p;
    } else if (*p == u'h') {
        spec.size = Spec::Size::kShort;
        ++p;
    }
    return p;
}

}  // namespace

std::u16string FormatWide(const WCHAR* format, va_list args) {
    va_list ap;
    va_copy(ap, args);
    std::u16string out;
    for (const WCHAR* p = format; *p != 0; ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        const WCHAR* start = p;
        Spec spec;
        p = ParseSpec(p + 1, spec, ap);
        switch (*p) {
            case u'%':
                out += u'%';
                break;
            case u'd':
            case u'i': {
                const int64_t value = SignedArgument(spec, ap);
                // The negation is done in unsigned arithmetic, so -2147483648 gives the magnitude
                // 2147483648 without signed overflow.
                const uint64_t magnitude =
                    value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
                const char16_t* sign = value < 0    ? u"-"
                                       : spec.plus  ? u"+"
                                       : spec.space ? u" "
                                                    : u"";
                Emit(out, spec, sign, Digits(magnitude, 10, false, spec.precision),
                     spec.precision < 0);
                break;
            }
            case u'u':
            case u'x':
            case u'X':
            case u'o': {
                const uint64_t value = UnsignedArgument(spec, ap);
                const unsigned base = *p == u'u' ? 10 : *p == u'o' ? 8 : 16;
                const char16_t* prefix = u"";
                // "0x" is added only for a non-zero value, while octal gets a leading "0" even for
                // zero.
                if (spec.alternate && value != 0 && base == 16) {
                    prefix = *p == u'X' ? u"0X" : u"0x";
                } else if (spec.alternate && base == 8) {
                    prefix = u"0";
                }
                Emit(out, spec, prefix, Digits(value, base, *p == u'X', spec.precision),
                     spec.precision < 0);
                break;
            }
            case u'p': {
                const auto value = reinterpret_cast<uintptr_t>(va_arg(ap, void*));
                // Always upper-case hex, padded to two digits per byte of a pointer.
                Emit(out, spec, u"", Digits(value, 16, true, sizeof(void*) * 2), false);
                break;
            }
            case u'c':
            case u'C': {
                const auto c = static_cast<char16_t>(va_arg(ap, int));
                Emit(out, spec, u"", std::u16string_view(&c, 1), false);
                break;
            }
            // %s is wide unless h is given, and %S is narrow unless l or w is given.
            case u's':
                FormatText(out, spec, spec.size == Spec::Size::kShort, ap);
                break;
            case u'S':
                FormatText(out, spec, spec.size != Spec::Size::kLong, ap);
                break;
            case u'f':
            case u'F':
            case u'e':
            case u'E':
            case u'g':
            case u'G':
                FormatFloating(out, spec, static_cast<char>(*p == u'F' ? u'f' : *p),
                               va_arg(ap, double));
                break;
            // The pointer is taken from the list so that later arguments stay aligned, but nothing
            // is stored through it.
            case u'n':
                va_arg(ap, int*);
                break;
            // An unknown conversion is copied from the % through that character. If the format
            // ended right after the spec, stepping back keeps the loop's ++p on the terminator, so
            // "%y %" comes out as "%y %".
            default:
                if (*p == 0) {
                    --p;
                }
                out.append(start, p + 1);
                break;
        }
    }
    va_end(ap);
    return out;
}

}  // namespace device
