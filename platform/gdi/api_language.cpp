// The languages the device is set to.
#include "gdi/gdi_call.h"
#include "winnls.h"

using device::Gdi;
using device::GdiCall;

namespace {

constexpr LANGID kEnglish = 0x0409;

}  // namespace

extern "C" {

LANGID WINAPI GetSystemDefaultLangID(void) {
    return GdiCall(kEnglish, [](Gdi& gdi) { return gdi.SystemLanguage(); });
}

LANGID WINAPI GetUserDefaultUILanguage(void) {
    return GdiCall(kEnglish, [](Gdi& gdi) { return gdi.UserInterfaceLanguage(); });
}

}  // extern "C"
