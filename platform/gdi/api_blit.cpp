// Block transfers: BitBlt, StretchBlt, PatBlt.
#include "gdi/gdi_call.h"
#include "gdi/blitter.h"
#include "wingdi.h"

using device::BlitSource;
using device::DcCall;
using device::DeviceContext;
using device::Gdi;
using device::RasterOp;

namespace {

// The pattern pixel for raster ops that use the brush: 0 for a hollow brush, otherwise the brush
// colour converted by PixelFromColor.
uint32_t PatternOf(DeviceContext& dc) {
    return dc.BrushSelection()->hollow ? 0 : device::PixelFromColor(dc.BrushSelection()->color);
}

// An empty or inverted destination fails before any DC lookup. The source DC is resolved only when
// the raster op reads a source, so its handle is ignored otherwise.
BOOL Transfer(HDC dest, RECT destRect, HDC source, RECT sourceRect, DWORD rop) {
    const RasterOp op(rop);
    if (destRect.right <= destRect.left || destRect.bottom <= destRect.top)
        return FALSE;
    return DcCall(dest, FALSE, [&](Gdi& gdi, DeviceContext& dc) -> BOOL {
        BlitSource from;
        if (op.UsesSource()) {
            const auto sourceDc = gdi.Objects().Find<DeviceContext>(source);
            if (sourceDc == nullptr)
                return FALSE;
            if (sourceRect.right <= sourceRect.left || sourceRect.bottom <= sourceRect.top)
                return FALSE;
            // The source keeps its own DC origin so Blit can turn its logical rectangle into
            // pixels on the source surface.
            from = BlitSource{&sourceDc->Target(), sourceDc->Origin(), sourceRect};
        }
        device::Canvas canvas = dc.Paint();
        device::Blit(canvas, destRect, from, op, PatternOf(dc));
        return TRUE;
    });
}

// Builds right and bottom from position plus size, e.g. (10, 5, 20, 8) gives {10, 5, 30, 13}. A
// zero or negative size makes a box that Transfer refuses.
RECT Box(int x, int y, int width, int height) {
    return RECT{x, y, static_cast<LONG>(static_cast<long>(x) + width),
                static_cast<LONG>(static_cast<long>(y) + height)};
}

}  // namespace

extern "C" {

// Both rectangles have the same size, so SourceOffset maps each pixel one to one.
BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rop) {
    return Transfer(dest, Box(x, y, width, height), source, Box(sourceX, sourceY, width, height),
                    rop);
}

// The sizes may differ, and Blit stretches or shrinks by nearest pixel.
BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                       int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    return Transfer(dest, Box(x, y, width, height), source,
                    Box(sourceX, sourceY, sourceWidth, sourceHeight), rop);
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    // A raster op that reads a source is refused, so Transfer is never asked for a source DC here.
    if (RasterOp(rop).UsesSource())
        return FALSE;
    return Transfer(hdc, Box(x, y, width, height), nullptr, RECT{}, rop);
}

}  // extern "C"
