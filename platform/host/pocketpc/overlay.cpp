#include "overlay.h"

#include <algorithm>
#include <memory>

#include "base/utf.h"
#include "gdi/canvas.h"
#include "gdi/font_library.h"
#include "gdi/surface.h"
#include "gdi/text_painter.h"

namespace pocketpc {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kHeading = 0xFFD84A;
constexpr int kMargin = 8;

// The device's typeface, read once for the life of the program.
device::RasterFont* Font(bool bold) {
    static device::FontLibrary library("/usr/share/wine/fonts");
    static std::shared_ptr<device::RasterFont> fonts[2];
    std::shared_ptr<device::RasterFont>& font = fonts[bold ? 1 : 0];
    if (!font) {
        LOGFONTW wanted{};
        wanted.lfHeight = -device::FontLibrary::kDefaultEmPixels;
        wanted.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        font = library.Find(wanted);
    }
    return font.get();
}

// Darkens the pixels of rows [top, bottom) to an eighth: the body still
// shows through, the white text reads over the lightest screen.
void Dim(std::vector<uint32_t>& frame, int width, int top, int bottom) {
    for (int y = std::max(top, 0); y < bottom; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t& pixel =
                frame[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            pixel = (pixel >> 3) & 0x1F1F1F;
        }
    }
}

// `text` cut at its start until it fits `room` pixels.
std::u32string Fitted(device::RasterFont& font, std::u32string text, int room) {
    if (device::TextWidth(font, text) <= room) {
        return text;
    }
    const std::u32string ellipsis = U"...";
    while (!text.empty() && device::TextWidth(font, ellipsis + text) > room) {
        text.erase(0, 1);
    }
    return ellipsis + text;
}

}  // namespace

void PaintOverlay(std::vector<uint32_t>& frame, int width, int height,
                  const std::vector<std::string>& lines, OverlayPlace place) {
    if (frame.size() != static_cast<size_t>(width) * static_cast<size_t>(height) || lines.empty()) {
        return;
    }
    device::RasterFont* regular = Font(false);
    device::RasterFont* bold = Font(true);
    const int lineHeight = regular ? regular->CellHeight() + 2 : 15;
    const int textHeight = static_cast<int>(lines.size()) * lineHeight;
    const int top = place == OverlayPlace::Whole ? kMargin : height - textHeight - 2 * kMargin;
    Dim(frame, width, place == OverlayPlace::Whole ? 0 : top - kMargin, height);
    if (!regular || !bold) {
        return;  // no typeface: the dimmed frame says something is up
    }
    // The frame becomes a surface for the device's text painter, and back.
    device::Surface surface(width, height);
    for (int y = 0; y < height; ++y) {
        std::copy_n(frame.begin() + static_cast<ptrdiff_t>(y) * width, width, surface.Row(y));
    }
    const std::vector<RECT> clip{RECT{0, 0, width, height}};
    device::Canvas canvas(surface, POINT{0, 0}, clip);
    int y = top;
    for (const std::string& line : lines) {
        const bool heading = line.starts_with("# ");
        device::RasterFont& font = heading ? *bold : *regular;
        const std::u32string text = Fitted(
            font, device::CodePointsFromUtf16(device::FromUtf8(heading ? line.substr(2) : line)),
            width - 2 * kMargin);
        device::PaintText(canvas, font, kMargin, y, text, heading ? kHeading : kWhite);
        y += lineHeight;
    }
    for (int row = 0; row < height; ++row) {
        std::copy_n(surface.Row(row), width, frame.begin() + static_cast<ptrdiff_t>(row) * width);
    }
}

}  // namespace pocketpc
