// Character classes, and letter case as the device's names fold it
// (base/letter_case.h).
#include "base/letter_case.h"
#include "wcrt.h"

WCHAR towlower(WCHAR c) {
    return device::ToLowerCase(c);
}

WCHAR towupper(WCHAR c) {
    return device::ToUpperCase(c);
}

int iswspace(WCHAR c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x00A0;
}

int iswdigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}
