#include "overlay.h"

#include <algorithm>

#include "host/host_typeface.h"

namespace pocketpc {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kHeading = 0xFFD84A;
constexpr int kMargin = 8;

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
std::u32string Fitted(const device::HostTypeface& typeface, std::u32string text, bool bold,
                      int room) {
    if (typeface.Width(text, bold) <= room) {
        return text;
    }
    const std::u32string ellipsis = U"...";
    while (!text.empty() && typeface.Width(ellipsis + text, bold) > room) {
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
    const device::HostTypeface& typeface = device::HostTypeface::Get();
    const int lineHeight = typeface.LineHeight();
    const int textHeight = static_cast<int>(lines.size()) * lineHeight;
    const int top = place == OverlayPlace::Whole ? kMargin : height - textHeight - 2 * kMargin;
    Dim(frame, width, place == OverlayPlace::Whole ? 0 : top - kMargin, height);
    if (!typeface.Ready()) {
        return;  // no typeface: the dimmed frame says something is up
    }
    std::vector<device::TextRun> runs;
    int y = top;
    for (const std::string& line : lines) {
        const bool heading = line.starts_with("# ");
        std::u32string text =
            Fitted(typeface, device::CodePointsOf(heading ? line.substr(2) : line), heading,
                   width - 2 * kMargin);
        runs.push_back({kMargin, y, std::move(text), heading, heading ? kHeading : kWhite});
        y += lineHeight;
    }
    typeface.Paint(frame, width, height, runs);
}

}  // namespace pocketpc
