/*
 * Folds letter case one code unit at a time: ASCII and Latin-1 capitals sit 0x20 below their small
 * letters, and the Y with diaeresis, whose capital lies outside Latin-1, is mapped as a pair of
 * its own. FoldCase and SameName both go through ToLowerCase, so equal folds and SameName always
 * agree.
 */
#include "base/letter_case.h"

#include <algorithm>

namespace device {

namespace {

constexpr char16_t kMultiplicationSign = 0x00D7;
constexpr char16_t kDivisionSign = 0x00F7;
constexpr char16_t kSmallYDiaeresis = 0x00FF;
constexpr char16_t kCapitalYDiaeresis = 0x0178;
// Between a Latin-1 capital and its small letter.
constexpr char16_t kCaseDistance = 0x20;

}  // namespace

char16_t ToLowerCase(char16_t c) {
    // Example: U+00C4 becomes U+00E4, while U+00D7 inside the range stays.
    if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != kMultiplicationSign)) {
        return static_cast<char16_t>(c + kCaseDistance);
    }
    return c == kCapitalYDiaeresis ? kSmallYDiaeresis : c;
}

char16_t ToUpperCase(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= 0x00E0 && c <= 0x00FE && c != kDivisionSign)) {
        return static_cast<char16_t>(c - kCaseDistance);
    }
    return c == kSmallYDiaeresis ? kCapitalYDiaeresis : c;
}

std::u16string FoldCase(std::u16string_view name) {
    std::u16string folded(name);
    std::ranges::transform(folded, folded.begin(), ToLowerCase);
    return folded;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(
        a, b, [](char16_t x, char16_t y) { return ToLowerCase(x) == ToLowerCase(y); });
}

}  // namespace device
