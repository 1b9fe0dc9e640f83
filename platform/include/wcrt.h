// The device's C runtime for wide text (WCHAR, UTF-16). These functions have
// C++ linkage so that they overload the host library's wchar_t functions of
// the same names instead of clashing with them.
//
// Contracts shared by the whole header:
// - Strings are NUL-terminated; counts are in characters, not bytes.
// - Letter case is folded for ASCII and Latin-1 (U+0000 to U+00FF, plus
//   U+00FF/U+0178); other characters compare by code unit.
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
// Before the overloads below: the C++ library takes the address of the
// host's wcstol through <cwchar>, which must see that one alone.
#include <cwchar>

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

// Bounded formatting (conversions: see below). Each writes at most `count`
// characters including the terminating NUL and, when `count` > 0, always
// terminates. The result is the length of the text, or -1 when it did not fit;
// the buffer then holds as much of it as fits. (_snwprintf of the platform
// leaves a text of exactly `count` characters unterminated; this one never
// does.) The forms without a count take the size of the array they write to.
//
// Conversions: %d %i %u %x %X %o %c %s %p %f %e %g %% with the flags - 0 + space
// and #, a width and a precision (either may be *), and the sizes h, l, ll and
// I64. %s and %c take wide text; %S and %hs a narrow string. long is 32 bits
// on the device: %ld takes a 32-bit argument, %lld and %I64d 64-bit ones.
int vswprintf(WCHAR* buffer, size_t count, const WCHAR* format, va_list args);
int swprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...);
int _snwprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...);

template <size_t N>
int swprintf(WCHAR (&buffer)[N], const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    const int result = vswprintf(buffer, N, format, args);
    va_end(args);
    return result;
}

template <size_t N>
int wsprintfW(WCHAR (&buffer)[N], const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    const int result = vswprintf(buffer, N, format, args);
    va_end(args);
    return result;
}

// Scanning: %d %i %u %x %o %c %s %n %% with a width, * to skip, and the sizes
// h, l, ll and I64 (l stores 32 bits, as above); %c and %s store WCHARs, %s
// terminates. White space in the format skips any white space of the input;
// another character must match the input. The result is the number of fields
// stored, or EOF when the input ended before the first one.
int swscanf(const WCHAR* input, const WCHAR* format, ...);

// Files of the object store. _wfopen takes a device path and a mode of "r",
// "w" or "a", optionally followed by "+" and then "t" (text, the default) or
// "b" (binary); it returns NULL and sets errno when the file cannot be opened:
// a read-only file opens only with "r". The stream is a host FILE, so fclose,
// fread, fwrite, fseek, ftell and feof of <stdio.h> work on it.
//
// Text on disk: the wide stream functions store UTF-8 (ASCII text is one byte
// a character). In text mode "\n" is stored as "\r\n", and both "\r\n" and
// "\n" read back as "\n".
FILE* _wfopen(const WCHAR* path, const WCHAR* mode);
int fwprintf(FILE* stream, const WCHAR* format, ...);
int vfwprintf(FILE* stream, const WCHAR* format, va_list args);
int fwscanf(FILE* stream, const WCHAR* format, ...);
// Reads up to `count` - 1 characters, stopping after a line end; NULL at the
// end of the file with nothing read.
WCHAR* fgetws(WCHAR* buffer, int count, FILE* stream);
int fputws(const WCHAR* text, FILE* stream);
