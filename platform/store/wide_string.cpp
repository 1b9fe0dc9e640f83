// Length, copy, comparison and search of NUL-terminated wide strings.
#include "wcrt.h"

size_t wcslen(const WCHAR* s) {
    size_t n = 0;
    // Counts UTF-16 units, so a character outside the Basic Multilingual Plane adds 2.
    while (s[n] != 0) {
        ++n;
    }
    return n;
}

WCHAR* wcscpy(WCHAR* dest, const WCHAR* src) {
    WCHAR* out = dest;
    // The test runs after the assignment, so the NUL is copied too; dest needs room for
    // wcslen(src) + 1 units.
    while ((*out++ = *src++) != 0) {
    }
    return dest;
}

WCHAR* wcsncpy(WCHAR* dest, const WCHAR* src, size_t count) {
    size_t i = 0;
    for (; i < count && src[i] != 0; ++i) {
        dest[i] = src[i];
    }
    // Pads with NULs up to count. When src has count or more units, nothing is terminated.
    for (; i < count; ++i) {
        dest[i] = 0;
    }
    return dest;
}

WCHAR* wcscat(WCHAR* dest, const WCHAR* src) {
    wcscpy(dest + wcslen(dest), src);
    return dest;
}

WCHAR* wcsncat(WCHAR* dest, const WCHAR* src, size_t count) {
    // Appends at most count units and then always a NUL, so dest needs room for count + 1 more.
    WCHAR* out = dest + wcslen(dest);
    for (size_t i = 0; i < count && src[i] != 0; ++i) {
        *out++ = src[i];
    }
    *out = 0;
    return dest;
}

namespace {

// Returns -1 or 1 at the first folded difference, and 0 once both strings end together or count
// units match. Units compare as unsigned numbers; for example, "ab" against "abc" reaches 0
// against 'c' and gives -1.
template <typename Fold>
int Compare(const WCHAR* a, const WCHAR* b, size_t count, Fold fold) {
    for (size_t i = 0; i < count; ++i) {
        const int ca = fold(a[i]);
        const int cb = fold(b[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        if (ca == 0) {
            return 0;
        }
    }
    return 0;
}

WCHAR Same(WCHAR c) {
    return c;
}

WCHAR Lower(WCHAR c) {
    return towlower(c);
}

}  // namespace

int wcscmp(const WCHAR* a, const WCHAR* b) {
    // The largest size_t leaves only the NUL to end the walk.
    return Compare(a, b, static_cast<size_t>(-1), Same);
}

int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count) {
    return Compare(a, b, count, Same);
}

int _wcsicmp(const WCHAR* a, const WCHAR* b) {
    // Folding lowers both sides, so "b" against "A" compares 'b' with 'a' and gives 1.
    return Compare(a, b, static_cast<size_t>(-1), Lower);
}

int _wcsnicmp(const WCHAR* a, const WCHAR* b, size_t count) {
    return Compare(a, b, count, Lower);
}

const WCHAR* wcschr(const WCHAR* s, WCHAR c) {
    for (;; ++s) {
        // Matching comes before the NUL test, so searching for 0 returns the terminator.
        if (*s == c) {
            return s;
        }
        if (*s == 0) {
            return nullptr;
        }
    }
}

WCHAR* wcschr(WCHAR* s, WCHAR c) {
    return const_cast<WCHAR*>(wcschr(static_cast<const WCHAR*>(s), c));
}

const WCHAR* wcsrchr(const WCHAR* s, WCHAR c) {
    const WCHAR* found = nullptr;
    for (;; ++s) {
        // Keeps overwriting found, so the last match wins; searching for 0 also returns the
        // terminator.
        if (*s == c) {
            found = s;
        }
        if (*s == 0) {
            return found;
        }
    }
}

WCHAR* wcsrchr(WCHAR* s, WCHAR c) {
    return const_cast<WCHAR*>(wcsrchr(static_cast<const WCHAR*>(s), c));
}

const WCHAR* wcsstr(const WCHAR* haystack, const WCHAR* needle) {
    const size_t n = wcslen(needle);
    // With an empty needle the loop would not stop at the end, but the count-0 comparison succeeds
    // at once, so haystack itself is returned.
    for (; *haystack != 0 || n == 0; ++haystack) {
        if (wcsncmp(haystack, needle, n) == 0) {
            return haystack;
        }
    }
    return nullptr;
}

WCHAR* wcsstr(WCHAR* haystack, const WCHAR* needle) {
    return const_cast<WCHAR*>(wcsstr(static_cast<const WCHAR*>(haystack), needle));
}
