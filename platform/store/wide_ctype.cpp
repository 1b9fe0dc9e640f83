// Character classes and letter case for ASCII and Latin-1.
#include "wcrt.h"

namespace {

constexpr WCHAR kMultiply = 0x00D7;
constexpr WCHAR kDivide = 0x00F7;
constexpr WCHAR kSmallYDiaeresis = 0x00FF;
constexpr WCHAR kCapitalYDiaeresis = 0x0178;

}  // namespace

WCHAR towlower(WCHAR c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != kMultiply)) {
        return static_cast<WCHAR>(c + 0x20);
    }
    return c == kCapitalYDiaeresis ? kSmallYDiaeresis : c;
}

WCHAR towupper(WCHAR c) {
    if ((c >= u'a' && c <= u'z') || (c >= 0x00E0 && c <= 0x00FE && c != kDivide)) {
        return static_cast<WCHAR>(c - 0x20);
    }
    return c == kSmallYDiaeresis ? kCapitalYDiaeresis : c;
}

int iswspace(WCHAR c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x00A0;
}

int iswdigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}
