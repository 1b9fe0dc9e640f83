// Pens, brushes, fonts and bitmaps: creating, selecting, describing, deleting.
#include <algorithm>
#include <cstring>
#include <memory>
#include <variant>

#include "gdi/gdi_call.h"
#include "gdi/process_objects.h"
#include "wingdi.h"

using device::Bitmap;
using device::Brush;
using device::DcCall;
using device::DeviceContext;
using device::Font;
using device::Gdi;
using device::GdiCall;
using device::GdiObject;
using device::OwnedByCaller;
using device::Pen;
using device::Selection;

namespace {

// Bitmaps larger than this many pixels are refused (64 MB of pixels).
constexpr long kMaxBitmapPixels = 16L * 1024 * 1024;

// Refuses non-positive sides and anything over the pixel limit. 4096 x 4096 = 16,777,216 is
// exactly the limit and passes.
bool BitmapSizeOk(int width, int height) {
    return width > 0 && height > 0 && static_cast<long>(width) * height <= kMaxBitmapPixels;
}

// Replaces a DC's pen, brush or font selection and returns the handle selected before, so a caller
// can put it back.
template <typename Object>
HGDIOBJ Swap(Selection<Object>& slot, HGDIOBJ handle, std::shared_ptr<Object> object) {
    HGDIOBJ previous = slot.Handle();
    slot = Selection<Object>(handle, std::move(object));
    return previous;
}

// Returns the selections count of whichever object kind has that member, and 0 for kinds without
// it, decided at compile time.
int SelectionCount(const GdiObject& object) {
    return std::visit(
        [](const auto& shared) -> int {
            if constexpr (requires { shared->selections; }) {
                return shared->selections;
            } else {
                return 0;
            }
        },
        object);
}

}  // namespace

extern "C" {

// Returns whatever Gdi::Stock gives for the index. DeleteObject never removes stock objects.
HGDIOBJ WINAPI GetStockObject(int object) {
    return GdiCall(static_cast<HGDIOBJ>(nullptr), [&](Gdi& gdi) { return gdi.Stock(object); });
}

// Tries the handle as a pen, brush, font, then bitmap, and returns the previous handle of the
// matching kind. An unknown handle, or one of another kind, gives null and changes nothing.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object) {
    return DcCall(hdc, static_cast<HGDIOBJ>(nullptr), [&](Gdi& gdi, DeviceContext& dc) -> HGDIOBJ {
        auto& objects = gdi.Objects();
        if (auto pen = objects.Find<Pen>(object))
            return Swap(dc.PenSelection(), object, pen);
        if (auto brush = objects.Find<Brush>(object))
            return Swap(dc.BrushSelection(), object, brush);
        if (auto font = objects.Find<Font>(object))
            return Swap(dc.FontSelection(), object, font);
        if (auto bitmap = objects.Find<Bitmap>(object)) {
            // Bitmaps go only into memory DCs.
            if (!dc.IsMemory())
                return nullptr;
            HGDIOBJ previous = dc.BitmapSelection().Handle();
            // Reselecting the current bitmap returns it without counting a second selection.
            if (previous == object)
                return previous;
            // A non-stock bitmap already selected elsewhere is refused, which keeps the one-DC
            // rule of Bitmap::selections; stock bitmaps may be shared.
            const bool shareable = objects.IsStock(object);
            if (bitmap->selections > 0 && !shareable)
                return nullptr;
            dc.SelectBitmap(Selection<Bitmap>(object, bitmap));
            return previous;
        }
        return nullptr;
    });
}

// DCs and icons have their own release calls and are refused. Stock objects report success without
// being removed, and objects still selected into a DC fail. removed is set only on a real removal,
// so DeletedByCaller runs just then.
BOOL WINAPI DeleteObject(HGDIOBJ object) {
    bool removed = false;
    const BOOL result = GdiCall(FALSE, [&](Gdi& gdi) -> BOOL {
        auto& objects = gdi.Objects();
        const GdiObject* found = objects.FindAny(object);
        if (found == nullptr || std::holds_alternative<std::shared_ptr<DeviceContext>>(*found) ||
            std::holds_alternative<std::shared_ptr<device::Icon>>(*found))
            return FALSE;
        if (objects.IsStock(object))
            return TRUE;
        if (SelectionCount(*found) > 0)
            return FALSE;
        objects.Remove(object);
        removed = true;
        return TRUE;
    });
    if (removed)
        device::DeletedByCaller(object);
    return result;
}

// A null buffer returns the size needed; a buffer that is too small returns 0 and nothing is
// written. Fonts copy back the stored LOGFONTW. Bitmaps report 32 bits, one plane, 4 bytes per
// pixel with no row padding, and a null bits pointer. Other kinds return 0.
int WINAPI GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    return GdiCall(0, [&](Gdi& gdi) -> int {
        auto& objects = gdi.Objects();
        if (auto font = objects.Find<Font>(object)) {
            if (buffer == nullptr)
                return sizeof(LOGFONTW);
            if (size < static_cast<int>(sizeof(LOGFONTW)))
                return 0;
            std::memcpy(buffer, &font->description, sizeof(LOGFONTW));
            return sizeof(LOGFONTW);
        }
        if (auto bitmap = objects.Find<Bitmap>(object)) {
            if (buffer == nullptr)
                return sizeof(BITMAP);
            if (size < static_cast<int>(sizeof(BITMAP)))
                return 0;
            BITMAP description{};
            description.bmWidth = bitmap->surface.Width();
            description.bmHeight = bitmap->surface.Height();
            description.bmWidthBytes = bitmap->surface.Width() * 4;
            description.bmPlanes = 1;
            description.bmBitsPixel = 32;
            std::memcpy(buffer, &description, sizeof(BITMAP));
            return sizeof(BITMAP);
        }
        return 0;
    });
}

// Only solid, dashed and null pens are accepted. The width is clamped to 1..64, so 0 becomes 1 and
// 100 becomes 64, and the colour keeps its low 24 bits.
HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID && style != PS_DASH && style != PS_NULL)
        return nullptr;
    return OwnedByCaller(GdiCall(static_cast<HPEN>(nullptr), [&](Gdi& gdi) {
        auto pen = std::make_shared<Pen>(Pen{style, std::clamp(width, 1, 64), color & 0xFFFFFF, 0});
        return static_cast<HPEN>(gdi.Objects().Add(std::move(pen)));
    }));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    return OwnedByCaller(GdiCall(static_cast<HBRUSH>(nullptr), [&](Gdi& gdi) {
        auto brush = std::make_shared<Brush>(Brush{false, color & 0xFFFFFF, 0});
        return static_cast<HBRUSH>(gdi.Objects().Add(std::move(brush)));
    }));
}

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* description) {
    if (description == nullptr)
        return nullptr;
    return OwnedByCaller(GdiCall(static_cast<HFONT>(nullptr), [&](Gdi& gdi) {
        // The rendered font starts null; FontOf in the text calls fills it on first use.
        auto font = std::make_shared<Font>(Font{*description, nullptr, 0});
        // Forces the last face-name element to 0, so the stored name is terminated even if the
        // caller's was not.
        font->description.lfFaceName[LF_FACESIZE - 1] = 0;
        return static_cast<HFONT>(gdi.Objects().Add(std::move(font)));
    }));
}

// hdc must be a valid DC, but its format is not used: the bitmap is always a 32-bit Surface.
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int width, int height) {
    if (!BitmapSizeOk(width, height))
        return nullptr;
    return OwnedByCaller(DcCall(hdc, static_cast<HBITMAP>(nullptr), [&](Gdi& gdi, DeviceContext&) {
        auto bitmap = std::make_shared<Bitmap>(Bitmap{device::Surface(width, height), 0});
        return static_cast<HBITMAP>(gdi.Objects().Add(std::move(bitmap)));
    }));
}

// 1 bit per pixel (rows padded to 16 bits, set bits white) or 32 bits per
// pixel (0x00RRGGBB); without bits the bitmap is black.
HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                            const void* bits) {
    // Accepts one plane at 1 or 32 bits per pixel within the size limit.
    if (!BitmapSizeOk(width, height) || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32))
        return nullptr;
    return OwnedByCaller(GdiCall(static_cast<HBITMAP>(nullptr), [&](Gdi& gdi) {
        auto bitmap = std::make_shared<Bitmap>(Bitmap{device::Surface(width, height), 0});
        if (bits != nullptr) {
            const auto* bytes = static_cast<const unsigned char*>(bits);
            // Rows of 1-bit input are padded to whole 16-bit words: width 20 takes (20 + 15) / 16
            // * 2 = 4 bytes per row.
            const size_t monoStride = ((static_cast<size_t>(width) + 15) / 16) * 2;
            for (int y = 0; y < height; ++y) {
                uint32_t* row = bitmap->surface.Row(y);
                for (int x = 0; x < width; ++x) {
                    if (bitsPerPixel == 32) {
                        // 32-bit input is read as packed rows with no padding, and the top byte of
                        // each pixel is cleared.
                        std::memcpy(&row[x], bytes + (static_cast<size_t>(y) * width + x) * 4, 4);
                        row[x] &= 0xFFFFFF;
                    } else {
                        const unsigned char byte =
                            bytes[y * monoStride + static_cast<size_t>(x) / 8];
                        // The high bit of each byte is the leftmost pixel: x = 9 reads byte 1
                        // under mask 0x80 >> 1 = 0x40.
                        row[x] = (byte & (0x80 >> (x % 8))) ? 0xFFFFFF : 0;
                    }
                }
            }
        }
        return static_cast<HBITMAP>(gdi.Objects().Add(std::move(bitmap)));
    }));
}

}  // extern "C"
