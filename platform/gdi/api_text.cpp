// Text: ExtTextOutW, DrawTextW, GetTextExtentPoint32W.
#include <algorithm>
#include <climits>
#include <string>

#include "base/utf.h"
#include "gdi/gdi_call.h"
#include "gdi/text_layout.h"
#include "gdi/text_painter.h"
#include "wingdi.h"

using device::Canvas;
using device::DcCall;
using device::DeviceContext;
using device::Gdi;
using device::PixelFromColor;
using device::RasterFont;

namespace {

// The rendered size serving the DC's font, made when first needed; nullptr
// when the typeface cannot be read.
RasterFont* FontOf(Gdi& gdi, DeviceContext& dc) {
    // The rendered font is cached on the Font object, so every DC selecting that font shares it. A
    // failed lookup stays null and is tried again on the next call.
    device::Font& font = *dc.FontSelection();
    if (font.raster == nullptr)
        font.raster = gdi.Fonts().Find(font.description);
    return font.raster.get();
}

// count is in UTF-16 units; a surrogate pair becomes one code point, so the result can be shorter
// than count.
std::u32string TextOf(LPCWSTR text, long count) {
    if (text == nullptr || count <= 0)
        return {};
    return device::CodePointsFromUtf16(std::u16string_view(text, static_cast<size_t>(count)));
}

// A negative count means the text is null-terminated, and its length is measured.
long LengthOf(LPCWSTR text, int count) {
    if (text == nullptr)
        return 0;
    if (count >= 0)
        return count;
    return static_cast<long>(std::char_traits<char16_t>::length(text));
}

// Fills the line cell at (x, top), width pixels wide, in OPAQUE mode.
void PaintBackground(Canvas& canvas, const DeviceContext& dc, RasterFont& font, int x, int top,
                     int width) {
    if (dc.backgroundMode != OPAQUE)
        return;
    // Position plus size is formed in long and clamped to the int range, so a box near the
    // coordinate limits cannot wrap around.
    const auto clamp = [](long value) {
        return static_cast<LONG>(std::clamp<long>(value, INT_MIN, INT_MAX));
    };
    const RECT box{x, top, clamp(static_cast<long>(x) + width),
                   clamp(static_cast<long>(top) + font.CellHeight())};
    canvas.FillRect(box, PixelFromColor(dc.backgroundColor));
}

}  // namespace

extern "C" {

BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                        UINT count, const int* spacing) {
    // Null text with a zero count is allowed, which lets ETO_OPAQUE fill the rect without drawing
    // text.
    if (text == nullptr && count > 0)
        return FALSE;
    return DcCall(hdc, FALSE, [&](Gdi& gdi, DeviceContext& dc) -> BOOL {
        RasterFont* font = FontOf(gdi, dc);
        if (font == nullptr)
            return FALSE;
        Canvas canvas = dc.Paint();
        // The opaque fill happens before ETO_CLIPPED restricts the canvas, and both use the rect
        // as given.
        if (rect != nullptr && (options & ETO_OPAQUE) != 0)
            canvas.FillRect(*rect, PixelFromColor(dc.backgroundColor));
        if (rect != nullptr && (options & ETO_CLIPPED) != 0)
            canvas = canvas.Restricted(*rect);
        const std::u32string characters = TextOf(text, count);
        if (characters.empty())
            return TRUE;
        // Spacing holds one entry per UTF-16 unit; with surrogate pairs the
        // font's own advances are used.
        const int* advances = characters.size() == count ? spacing : nullptr;
        // The run's width sizes the OPAQUE-mode background, which is one cell high starting at y.
        const int width = device::TextWidth(*font, characters, advances);
        PaintBackground(canvas, dc, *font, x, y, width);
        device::PaintText(canvas, *font, x, y, characters, PixelFromColor(dc.textColor), advances);
        return TRUE;
    });
}

// With DT_CALCRECT nothing is drawn: bottom becomes top plus the layout height. right becomes left
// plus the layout width unless DT_WORDBREAK is set and the layout fits; e.g. a 150-pixel layout in
// a 200-wide rect keeps right under DT_WORDBREAK, and without it right becomes left + 150.
int WINAPI DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    if (rect == nullptr)
        return 0;
    return DcCall(hdc, 0, [&](Gdi& gdi, DeviceContext& dc) -> int {
        RasterFont* font = FontOf(gdi, dc);
        if (font == nullptr)
            return 0;
        const device::TextLayout layout =
            device::LayOutText(*font, TextOf(text, LengthOf(text, count)), *rect, format);
        if ((format & DT_CALCRECT) != 0) {
            if ((format & DT_WORDBREAK) == 0 || layout.width > rect->right - rect->left)
                rect->right = rect->left + layout.width;
            rect->bottom = rect->top + layout.height;
            return layout.height;
        }
        Canvas canvas = dc.Paint();
        // Unless DT_NOCLIP is set, drawing stays inside the rect. Each laid-out line gets its own
        // background and uses the font's own advances.
        if ((format & DT_NOCLIP) == 0)
            canvas = canvas.Restricted(*rect);
        for (const device::TextLine& line : layout.lines) {
            PaintBackground(canvas, dc, *font, line.x, line.top, line.width);
            device::PaintText(canvas, *font, line.x, line.top, line.text,
                              PixelFromColor(dc.textColor));
        }
        return layout.height;
    });
}

// count must be given exactly; a negative count is refused here, unlike DrawTextW. The height is
// always the font's cell height, even for empty text.
BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size) {
    if (size == nullptr || count < 0 || (text == nullptr && count > 0))
        return FALSE;
    return DcCall(hdc, FALSE, [&](Gdi& gdi, DeviceContext& dc) -> BOOL {
        RasterFont* font = FontOf(gdi, dc);
        if (font == nullptr)
            return FALSE;
        size->cx = device::TextWidth(*font, TextOf(text, count));
        size->cy = font->CellHeight();
        return TRUE;
    });
}

}  // extern "C"
