// The device's C runtime for wide text (WCHAR, UTF-16). These functions have
// C++ linkage so that they overload the host library's wchar_t functions of
// the same names instead of clashing with them.
//
// Contracts shared by the whole header:
// - Strings are NUL-terminated; counts are in characters, not bytes.
// - Letter case is folded for ASCII and Latin-1 (U+0000 to U+00FF, plus
//   U+00FF/U+0178); other characters compare by code unit.
#pragma once

#include <stddef.h>

#include "windef.h"

size_t wcslen(const WCHAR* s);
WCHAR* wcscpy(WCHAR* dest, const WCHAR* src);
// Copies at most `count` characters and pads with NULs up to `count`; like the
// platform's, it does not terminate a source of `count` characters or more.
WCHAR* wcsncpy(WCHAR* dest, const WCHAR* src, size_t count);
WCHAR* wcscat(WCHAR* dest, const WCHAR* src);
// Appends at most `count` characters of `src`, then always a NUL.
WCHAR* wcsncat(WCHAR* dest, const WCHAR* src, size_t count);

int wcscmp(const WCHAR* a, const WCHAR* b);
int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count);
int _wcsicmp(const WCHAR* a, const WCHAR* b);
int _wcsnicmp(const WCHAR* a, const WCHAR* b, size_t count);

const WCHAR* wcschr(const WCHAR* s, WCHAR c);
WCHAR* wcschr(WCHAR* s, WCHAR c);
const WCHAR* wcsrchr(const WCHAR* s, WCHAR c);
WCHAR* wcsrchr(WCHAR* s, WCHAR c);
const WCHAR* wcsstr(const WCHAR* haystack, const WCHAR* needle);
WCHAR* wcsstr(WCHAR* haystack, const WCHAR* needle);

WCHAR towlower(WCHAR c);
WCHAR towupper(WCHAR c);
int iswspace(WCHAR c);
int iswdigit(WCHAR c);

// Decimal, with optional leading white space and sign; stops at the first
// character that is not a digit. Out of range saturates (LONG is 32 bits on
// the device, as is its `long`).
int _wtoi(const WCHAR* s);
LONG wcstol(const WCHAR* s, WCHAR** end, int base);
