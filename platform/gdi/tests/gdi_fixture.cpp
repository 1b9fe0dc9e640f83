/*
 * Builds memory DCs over filled bitmaps for tests and records each DC with its bitmap and the
 * object it displaced. TearDown puts that object back before deleting the bitmap and DC, because a
 * selected bitmap refuses deletion.
 */
#include "gdi_fixture.h"

namespace device::testing {

HDC GdiTest::MakeCanvas(int width, int height, COLORREF background) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    made_.push_back(Made{dc, bitmap, previous});
    return dc;
}

const Surface& GdiTest::PixelsOf(HDC dc) {
    std::lock_guard lock(gdi_.Mutex());
    return gdi_.Objects().Find<DeviceContext>(dc)->Target();
}

void GdiTest::TearDown() {
    for (const Made& made : made_) {
        SelectObject(made.dc, made.previous);
        DeleteObject(made.bitmap);
        DeleteDC(made.dc);
    }
}

}  // namespace device::testing
