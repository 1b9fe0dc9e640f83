// The bounded wide printf family over the formatting engine.
#include <algorithm>

#include "store/wide_format.h"
#include "wcrt.h"

// The whole text is formatted first. At most count-1 units and a NUL are written, and -1 means the
// text did not fit. For "abc-42", count 6 writes "abc-4".
int vswprintf(WCHAR* buffer, size_t count, const WCHAR* format, va_list args) {
    const std::u16string text = device::FormatWide(format, args);
    if (count == 0) {
        return -1;
    }
    const size_t kept = std::min(text.size(), count - 1);
    std::copy_n(text.begin(), kept, buffer);
    buffer[kept] = 0;
    return kept == text.size() ? static_cast<int>(kept) : -1;
}

int swprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    const int result = vswprintf(buffer, count, format, args);
    va_end(args);
    return result;
}

// Behaves exactly like swprintf.
int _snwprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    const int result = vswprintf(buffer, count, format, args);
    va_end(args);
    return result;
}
