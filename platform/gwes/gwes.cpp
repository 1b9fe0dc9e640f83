/*
 * Builds one machine's window system on its kernel host, with a desktop painter that fills dirty
 * areas white.
 */
#include "gwes/gwes.h"

#include <mutex>

#include "gdi/current_gdi.h"
#include "wingdi.h"

namespace device {

Gwes::Gwes(MachineCore& machine) : host_(machine), windows_(host_) {
    host_.Attach(windows_);
    windows_.SetDesktopPainter(&PaintPlainDesktop);
}

bool PaintPlainDesktop(const RectRegion& dirty) {
    Gdi* gdi = CurrentGdi();
    if (gdi == nullptr) {
        return false;
    }
    HDC hdc = nullptr;
    {
        std::lock_guard lock(gdi->Mutex());
        // Only creating the DC holds the GDI mutex; filling and deleting happen after.
        hdc = static_cast<HDC>(gdi->CreateScreenDc(POINT{0, 0}, dirty.Rects()));
    }
    const RECT bounds = dirty.Bounds();
    FillRect(hdc, &bounds, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DeleteDC(hdc);
    return true;
}

}  // namespace device
