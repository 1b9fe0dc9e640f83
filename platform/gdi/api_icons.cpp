// Drawing and destroying icons.
#include "gdi/gdi_call.h"
#include "gdi/icon_painter.h"
#include "gdi/process_objects.h"
#include "wingdi.h"

using device::DcCall;
using device::DeviceContext;
using device::Gdi;
using device::GdiCall;
using device::Icon;

namespace {

// The platform's default icon size, for icons drawn with DI_DEFAULTSIZE.
constexpr int kDefaultIconSize = 32;

}  // namespace

extern "C" {

// DI_NORMAL is DI_IMAGE | DI_MASK, so the first test refuses flags with neither bit. Both bits
// give a blended draw, DI_IMAGE alone the image, and DI_MASK alone the mask. A zero width or
// height takes the icon's own size, or 32 with DI_DEFAULTSIZE; e.g. width 0 on a 48-pixel icon
// without DI_DEFAULTSIZE draws 48 wide.
BOOL WINAPI DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH,
                       UINT flags) {
    if ((flags & DI_NORMAL) == 0)
        return FALSE;
    return DcCall(hdc, FALSE, [&](Gdi& gdi, DeviceContext& dc) -> BOOL {
        const auto found = gdi.Objects().Find<Icon>(icon);
        if (found == nullptr)
            return FALSE;
        const bool systemSize = (flags & DI_DEFAULTSIZE) != 0;
        if (width == 0)
            width = systemSize ? kDefaultIconSize : found->width;
        if (height == 0)
            height = systemSize ? kDefaultIconSize : found->height;
        const device::IconLayer layer = (flags & DI_NORMAL) == DI_NORMAL
                                            ? device::IconLayer::Blended
                                        : (flags & DI_IMAGE) != 0 ? device::IconLayer::ImageOnly
                                                                  : device::IconLayer::MaskOnly;
        device::Canvas canvas = dc.Paint();
        device::PaintIcon(canvas, *found, x, y, width, height, layer);
        return TRUE;
    });
}

// DeleteObject refuses icons, so icons are released through this call; other handle kinds fail
// here.
BOOL WINAPI DestroyIcon(HICON icon) {
    const BOOL destroyed = GdiCall(FALSE, [&](Gdi& gdi) -> BOOL {
        if (gdi.Objects().Find<Icon>(icon) == nullptr)
            return FALSE;
        gdi.Objects().Remove(icon);
        return TRUE;
    });
    if (destroyed)
        device::DeletedByCaller(icon);
    return destroyed;
}

}  // extern "C"
