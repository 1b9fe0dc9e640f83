// Device contexts and their state.
#include "gdi/gdi_call.h"
#include "gdi/process_objects.h"
#include "wingdi.h"

using device::DcCall;
using device::DeviceContext;
using device::Gdi;
using device::GdiCall;

extern "C" {

// A non-null hdc must name an existing DC but is otherwise unused, and null is accepted. The new
// handle goes through OwnedByCaller, matched by DeletedByCaller in DeleteDC.
HDC WINAPI CreateCompatibleDC(HDC hdc) {
    return device::OwnedByCaller(GdiCall(static_cast<HDC>(nullptr), [&](Gdi& gdi) -> HDC {
        if (hdc != nullptr && gdi.Objects().Find<DeviceContext>(hdc) == nullptr)
            return nullptr;
        return static_cast<HDC>(gdi.CreateMemoryDc());
    }));
}

// Only handles that are DCs are removed. DeletedByCaller runs after GdiCall returns, and only when
// a removal happened.
BOOL WINAPI DeleteDC(HDC hdc) {
    const BOOL deleted = GdiCall(FALSE, [&](Gdi& gdi) -> BOOL {
        if (gdi.Objects().Find<DeviceContext>(hdc) == nullptr)
            return FALSE;
        gdi.Objects().Remove(hdc);
        return TRUE;
    });
    if (deleted)
        device::DeletedByCaller(hdc);
    return deleted;
}

// Reports fixed values for any DC: a 32-bit, single-plane screen, -1 for NUMCOLORS, and 0 for
// indexes not listed.
int WINAPI GetDeviceCaps(HDC hdc, int index) {
    return DcCall(hdc, 0, [&](Gdi&, DeviceContext&) {
        switch (index) {
            case HORZRES:
                return Gdi::kScreenWidth;
            case VERTRES:
                return Gdi::kScreenHeight;
            case BITSPIXEL:
                return 32;
            case PLANES:
                return 1;
            case NUMCOLORS:
                return -1;
            case LOGPIXELSX:
            case LOGPIXELSY:
                return Gdi::kPixelsPerInch;
            default:
                return 0;
        }
    });
}

// Stores only the low 24 bits, so 0x01123456 is kept as 0x123456. Returns the previous colour, and
// CLR_INVALID is DcCall's fallback result.
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    return DcCall(hdc, static_cast<COLORREF>(CLR_INVALID), [&](Gdi&, DeviceContext& dc) {
        const COLORREF previous = dc.textColor;
        dc.textColor = color & 0xFFFFFF;
        return previous;
    });
}

COLORREF WINAPI GetTextColor(HDC hdc) {
    return DcCall(hdc, static_cast<COLORREF>(CLR_INVALID),
                  [&](Gdi&, DeviceContext& dc) { return dc.textColor; });
}

// Masked the same way as the text colour; this is the colour for ETO_OPAQUE fills and for the
// OPAQUE-mode background behind text.
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    return DcCall(hdc, static_cast<COLORREF>(CLR_INVALID), [&](Gdi&, DeviceContext& dc) {
        const COLORREF previous = dc.backgroundColor;
        dc.backgroundColor = color & 0xFFFFFF;
        return previous;
    });
}

COLORREF WINAPI GetBkColor(HDC hdc) {
    return DcCall(hdc, static_cast<COLORREF>(CLR_INVALID),
                  [&](Gdi&, DeviceContext& dc) { return dc.backgroundColor; });
}

// Any mode other than TRANSPARENT or OPAQUE returns 0 without touching the DC. PaintBackground
// fills behind text only in OPAQUE mode.
int WINAPI SetBkMode(HDC hdc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return DcCall(hdc, 0, [&](Gdi&, DeviceContext& dc) {
        const int previous = dc.backgroundMode;
        dc.backgroundMode = mode;
        return previous;
    });
}

int WINAPI GetBkMode(HDC hdc) {
    return DcCall(hdc, 0, [&](Gdi&, DeviceContext& dc) { return dc.backgroundMode; });
}

}  // extern "C"
