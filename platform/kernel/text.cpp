/*
 * Compares names with ASCII letters folded to lower case, and takes the part of a path after its
 * last slash or backslash.
 */
#include "kernel/text.h"

#include <algorithm>

namespace device {

namespace {

char16_t FoldCase(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

}  // namespace

bool SameName(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

// For example, "\Windows\coredll.dll" gives "coredll.dll", and a trailing slash gives an empty
// name.
std::u16string_view FileNameOf(std::u16string_view path) {
    size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace device
