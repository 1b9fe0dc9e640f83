/*
 * Runs scanf conversions over any ScanInput. ScanWide walks the format with the input wrapped in a
 * CountingInput, so %n can report units consumed. Whitespace in the format skips any input
 * whitespace, literals must match, and each conversion is parsed by ScanInteger or copied for %c
 * and %s, then stored through pointers taken from a va_copy of the arguments. The result counts
 * stored values, or is EOF when the input ran out before any conversion matched.
 */
#include "store/wide_scan.h"

#include <stdio.h>

#include <cstdint>

#include "wcrt.h"

namespace device {

namespace {

// There is no long size: %l stores an int.
enum class Size { kShort, kDefault, kLongLong };

// Counts what the scanner consumed, for %n.
class CountingInput {
  public:
    explicit CountingInput(ScanInput& input) : input_(input) {}
    int Peek() { return input_.Peek(); }
    void Advance() {
        input_.Advance();
        ++consumed_;
    }
    void SkipSpace() {
        while (Peek() >= 0 && iswspace(static_cast<WCHAR>(Peek()))) {
            Advance();
        }
    }
    int consumed() const { return consumed_; }

  private:
    ScanInput& input_;
    int consumed_ = 0;
};

// Only hex digits count; 99 fails every base check.
int ScannedDigit(int c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 99;
}

// Reads an integer of at most `width` characters; false when no digit came.
bool ScanInteger(CountingInput& in, WCHAR conversion, int width, uint64_t& value) {
    int used = 0;
    const auto room = [&] { return used < width; };
    bool negative = false;
    // The width counts the sign and any "0x" as well as the digits.
    if (room() && (in.Peek() == '-' || in.Peek() == '+')) {
        negative = in.Peek() == '-';
        in.Advance();
        ++used;
    }
    int base = conversion == u'x' ? 16 : conversion == u'o' ? 8 : 10;
    bool digits = false;
    // A leading 0 already counts as a digit for %i and %x. When an x follows, that is cleared so
    // "0x" alone fails. For %i a lone leading 0 selects octal, so "017" reads 15.
    if ((conversion == u'i' || conversion == u'x') && room() && in.Peek() == '0') {
        in.Advance();
        ++used;
        digits = true;
        if (room() && (in.Peek() == 'x' || in.Peek() == 'X')) {
            in.Advance();
            ++used;
            base = 16;
            digits = false;
        } else if (conversion == u'i') {
            base = 8;
        }
    }
    value = 0;
    while (room() && ScannedDigit(in.Peek()) < base) {
        value =
            value * static_cast<unsigned>(base) + static_cast<unsigned>(ScannedDigit(in.Peek()));
        in.Advance();
        ++used;
        digits = true;
    }
    // Negating the unsigned value and then narrowing it in StoreInteger yields the negative
    // number, so "-2" stores -2.
    if (negative) {
        value = 0 - value;
    }
    return digits;
}

// The value is cut down to the size of the pointed-to type.
void StoreInteger(va_list& args, Size size, uint64_t value) {
    switch (size) {
        case Size::kShort:
            *va_arg(args, short*) = static_cast<short>(value);
            break;
        case Size::kLongLong:
            *va_arg(args, long long*) = static_cast<long long>(value);
            break;
        default:
            *va_arg(args, int*) = static_cast<int>(value);
            break;
    }
}

}  // namespace

int ScanWide(ScanInput& input, const WCHAR* format, va_list args) {
    va_list ap;
    va_copy(ap, args);
    CountingInput in(input);
    int stored = 0;
    int matched = 0;
    bool inputEnded = false;
    for (const WCHAR* p = format; *p != 0 && !inputEnded; ++p) {
        if (iswspace(*p)) {
            in.SkipSpace();
            continue;
        }
        // "%%" skips input whitespace and then must match a '%', like any other literal.
        if (*p != u'%' || p[1] == u'%') {
            if (*p == u'%') {
                ++p;
                in.SkipSpace();
            }
            // A mismatch stops the scan. It counts as the end of input only if the input is
            // exhausted, which turns the result into EOF when nothing has matched yet.
            if (in.Peek() != *p) {
                inputEnded = in.Peek() < 0;
                break;
            }
            in.Advance();
            continue;
        }
        ++p;
        const bool skip = *p == u'*';
        if (skip) {
            ++p;
        }
        int width = 0;
        while (iswdigit(*p)) {
            width = width * 10 + (*p++ - u'0');
        }
        Size size = Size::kDefault;
        if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
            size = Size::kLongLong;
            p += 3;
        } else if (p[0] == u'l' && p[1] == u'l') {
            size = Size::kLongLong;
            p += 2;
        } else if (*p == u'l') {
            ++p;
        } else if (*p == u'h') {
            size = Size::kShort;
            ++p;
        }
        const WCHAR conversion = *p;
        // %n reads no input and does not count as a match.
        if (conversion == u'n') {
            if (!skip) {
                *va_arg(ap, int*) = in.consumed();
            }
            continue;
        }
        if (conversion != u'c') {
            in.SkipSpace();
        }
        // Running out here means EOF if this is the first conversion.
        if (in.Peek() < 0) {
            inputEnded = true;
            break;
        }
        if (conversion == u'd' || conversion == u'i' || conversion == u'u' || conversion == u'x' ||
            conversion == u'X' || conversion == u'o') {
            uint64_t value = 0;
            // A width of 0 means no limit.
            if (!ScanInteger(in, conversion == u'X' ? u'x' : conversion,
                             width > 0 ? width : INT32_MAX, value)) {
                break;
            }
            if (!skip) {
                StoreInteger(ap, size, value);
                ++stored;
            }
        } else if (conversion == u'c') {
            // %c defaults to one unit and adds no terminator.
            WCHAR* out = skip ? nullptr : va_arg(ap, WCHAR*);
            for (int i = 0; i < (width > 0 ? width : 1) && in.Peek() >= 0; ++i) {
                if (out != nullptr) {
                    out[i] = static_cast<WCHAR>(in.Peek());
                }
                in.Advance();
            }
            stored += skip ? 0 : 1;
        } else if (conversion == u's') {
            WCHAR* out = skip ? nullptr : va_arg(ap, WCHAR*);
            int count = 0;
            while (in.Peek() >= 0 && !iswspace(static_cast<WCHAR>(in.Peek())) &&
                   (width == 0 || count < width)) {
                if (out != nullptr) {
                    out[count] = static_cast<WCHAR>(in.Peek());
                }
                ++count;
                in.Advance();
            }
            if (out != nullptr) {
                out[count] = 0;
                ++stored;
            }
        } else {
            // An unknown conversion ends the scan.
            break;
        }
        ++matched;
    }
    va_end(ap);
    return inputEnded && matched == 0 ? EOF : stored;
}

}  // namespace device
