/*
 * Loads the device's system font, regular and bold, from the device's font folder once per
 * program. It then uses the device's own text painter to measure text and to draw it onto a host's
 * pixel buffer. Paint copies the host frame into a device Surface row by row and paints each run
 * through a Canvas clipped to the whole frame. It then copies the rows back into the frame.
 */
#include "host/host_typeface.h"

#include <algorithm>

#include "base/utf.h"
#include "gdi/canvas.h"
#include "gdi/font_library.h"
#include "gdi/surface.h"
#include "gdi/text_painter.h"
#include "host/device.h"

namespace device {

namespace {

std::shared_ptr<RasterFont> SystemFont(FontLibrary& library, bool bold) {
    LOGFONTW wanted{};
    // A negative height asks for the em size in pixels rather than the cell height, as LOGFONT
    // reads it.
    wanted.lfHeight = -FontLibrary::kDefaultEmPixels;
    wanted.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    return library.Find(wanted);
}

}  // namespace

HostTypeface::HostTypeface()
    : library_(std::make_unique<FontLibrary>(Device::FontFolder().string())),
      regular_(SystemFont(*library_, false)),
      bold_(SystemFont(*library_, true)) {}

const HostTypeface& HostTypeface::Get() {
    static const HostTypeface typeface;
    return typeface;
}

int HostTypeface::LineHeight() const {
    // Adds two pixels of room to the regular font's cell, or uses 15 when that font did not load.
    return regular_ ? regular_->CellHeight() + 2 : 15;
}

int HostTypeface::Width(std::u32string_view text, bool bold) const {
    RasterFont* font = bold ? bold_.get() : regular_.get();
    // Without the chosen font, any text measures zero.
    return font ? TextWidth(*font, text) : 0;
}

void HostTypeface::Paint(std::vector<uint32_t>& frame, int width, int height,
                         const std::vector<TextRun>& runs) const {
    // The frame is left untouched when its size is not width times height, and also when either
    // font is missing.
    if (!Ready() || frame.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return;
    }
    // The frame becomes a surface for the device's text painter, and back.
    Surface surface(width, height);
    for (int y = 0; y < height; ++y) {
        std::copy_n(frame.begin() + static_cast<ptrdiff_t>(y) * width, width, surface.Row(y));
    }
    const std::vector<RECT> clip{RECT{0, 0, width, height}};
    Canvas canvas(surface, POINT{0, 0}, clip);
    for (const TextRun& run : runs) {
        PaintText(canvas, run.bold ? *bold_ : *regular_, run.x, run.y, run.text, run.colour);
    }
    for (int y = 0; y < height; ++y) {
        std::copy_n(surface.Row(y), width, frame.begin() + static_cast<ptrdiff_t>(y) * width);
    }
}

std::u32string CodePointsOf(std::string_view utf8) {
    return CodePointsFromUtf16(FromUtf8(utf8));
}

}  // namespace device
