/*
 * Checks and takes apart device paths. SplitDevicePath walks the backslash-separated names,
 * refusing overlong paths, dot names and characters Forbidden rejects. FileNameOf, HasExtension
 * and MatchesWildcard each look at a single name.
 */
#include "store/device_path.h"

#include "base/letter_case.h"
#include "winerror.h"

namespace device {

namespace {

// Control characters below 0x20 (NUL among them), separators and quote or redirect marks are
// always refused, while * and ? are refused only when wildcards are off. Backslash never reaches
// here, since the splitter cuts on it.
bool Forbidden(char16_t c, bool allowWildcards) {
    if (c < 0x20) {
        return true;
    }
    switch (c) {
        case u'*':
        case u'?':
            return !allowWildcards;
        case u'/':
        case u':':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return true;
        default:
            return false;
    }
}

}  // namespace

DWORD SplitDevicePath(std::u16string_view path, bool allowWildcardsInLast,
                      std::vector<std::u16string>& names) {
    names.clear();
    // The length is counted in UTF-16 units, so with MAX_PATH at 260 the longest path accepted is
    // 259.
    if (path.size() >= MAX_PATH) {
        return ERROR_FILENAME_EXCED_RANGE;
    }
    size_t start = 0;
    // The <= makes sure the piece after the last backslash is visited; for "" the loop runs once,
    // sees an empty name and stores nothing.
    while (start <= path.size()) {
        size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) {
            end = path.size();
        }
        const std::u16string_view name = path.substr(start, end - start);
        // Only the final piece may hold wildcards. After a trailing backslash that piece is empty,
        // so "\skin\*.bmp\" is refused even with wildcards allowed.
        const bool last = end == path.size();
        if (!name.empty()) {
            if (name == u"." || name == u"..") {
                return ERROR_INVALID_NAME;
            }
            for (const char16_t c : name) {
                if (Forbidden(c, last && allowWildcardsInLast)) {
                    return ERROR_INVALID_NAME;
                }
            }
            names.emplace_back(name);
        }
        start = end + 1;
    }
    return ERROR_SUCCESS;
}

std::u16string_view FileNameOf(std::u16string_view path) {
    // Forward slash ends a name here, although SplitDevicePath refuses it.
    const size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

bool HasExtension(std::u16string_view path, std::u16string_view extension) {
    // A path shorter than the extension gives false before substr is reached, and SameName lets
    // ".CAB" match ".cab".
    return path.size() >= extension.size() &&
           SameName(path.substr(path.size() - extension.size()), extension);
}

bool MatchesWildcard(std::u16string_view pattern, std::u16string_view name) {
    // Handled up front because the general loop would require a literal dot in the name.
    if (pattern == u"*.*") {
        return true;
    }
    // Greedy match with backtracking to the last star: linear in practice.
    size_t p = 0;
    size_t n = 0;
    size_t star = std::u16string_view::npos;
    size_t resume = 0;
    // After a mismatch, the loop returns to just past the last star and lets that star swallow one
    // more character. For "*.bmp" against "x.b.bmp", the star grows over "x", then "x.", then
    // "x.b" until ".bmp" lines up.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || ToLowerCase(pattern[p]) == ToLowerCase(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match nothing, so "abc*" matches "abc".
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace device
