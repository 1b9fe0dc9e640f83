// Text to number.
#include <limits>

#include "wcrt.h"

namespace {

// Letters in either case stand for 10 to 35; 99 is above every base, so it ends any digit run.
int DigitValue(WCHAR c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    const WCHAR lower = towlower(c);
    if (lower >= u'a' && lower <= u'z') {
        return lower - u'a' + 10;
    }
    return 99;
}

}  // namespace

LONG wcstol(const WCHAR* s, WCHAR** end, int base) {
    const WCHAR* p = s;
    while (iswspace(*p)) {
        ++p;
    }
    const bool negative = *p == u'-';
    if (*p == u'-' || *p == u'+') {
        ++p;
    }
    // "0x" counts as a prefix only when a hex digit follows. So "0xg" with base 0 reads the octal
    // 0 and stops at the x.
    const bool hexPrefix = p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && DigitValue(p[2]) < 16;
    if ((base == 0 || base == 16) && hexPrefix) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = p[0] == u'0' ? 8 : 10;
    }
    if (base < 2 || base > 36) {
        if (end != nullptr) {
            *end = const_cast<WCHAR*>(s);
        }
        return 0;
    }
    // Clamping at LONG max plus one keeps the sum from overflowing and still lets a negative
    // result reach LONG min; positive values above LONG max come out as LONG max.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<LONG>::max()} + 1;
    int64_t magnitude = 0;
    const WCHAR* digits = p;
    for (; DigitValue(*p) < base; ++p) {
        magnitude = magnitude * base + DigitValue(*p);
        if (magnitude > kLimit) {
            magnitude = kLimit;
        }
    }
    // With no digits, end points back at the start of s, before any spaces or sign.
    if (end != nullptr) {
        *end = const_cast<WCHAR*>(p == digits ? s : p);
    }
    if (negative) {
        return static_cast<LONG>(-magnitude);
    }
    return static_cast<LONG>(magnitude >= kLimit ? kLimit - 1 : magnitude);
}

int _wtoi(const WCHAR* s) {
    return wcstol(s, nullptr, 10);
}
