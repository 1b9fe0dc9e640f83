#include "overlay.h"

#include <algorithm>
#include <string>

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

// `text` in lines that fit `room` pixels, broken after a space or a '/' (a
// path's folders), so that a notice keeps its first words and its file
// name; a piece with no break that fits is cut at its start.
std::vector<std::u32string> Wrapped(const device::HostTypeface& typeface, std::u32string text,
                                    bool bold, int room) {
    std::vector<std::u32string> lines;
    while (typeface.Width(text, bold) > room) {
        size_t cut = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if ((text[i] == U' ' || text[i] == U'/') &&
                typeface.Width(text.substr(0, i + 1), bold) <= room) {
                cut = i + 1;
            }
        }
        if (cut == 0) {
            break;
        }
        std::u32string line = text.substr(0, cut);
        while (!line.empty() && line.back() == U' ') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        text.erase(0, cut);
    }
    lines.push_back(Fitted(typeface, std::move(text), bold, room));
    return lines;
}

}  // namespace

void PaintOverlay(std::vector<uint32_t>& frame, int width, int height,
                  const std::vector<std::string>& lines, OverlayPlace place) {
    if (frame.size() != static_cast<size_t>(width) * static_cast<size_t>(height) || lines.empty()) {
        return;
    }
    const device::HostTypeface& typeface = device::HostTypeface::Get();
    std::vector<device::TextRun> runs;
    for (const std::string& line : lines) {
        const bool heading = line.starts_with("# ");
        for (std::u32string& piece :
             Wrapped(typeface, device::CodePointsOf(heading ? line.substr(2) : line), heading,
                     width - 2 * kMargin)) {
            runs.push_back({kMargin, 0, std::move(piece), heading, heading ? kHeading : kWhite});
        }
    }
    const int lineHeight = typeface.LineHeight();
    const int textHeight = static_cast<int>(runs.size()) * lineHeight;
    const int top = place == OverlayPlace::Whole ? kMargin : height - textHeight - 2 * kMargin;
    Dim(frame, width, place == OverlayPlace::Whole ? 0 : top - kMargin, height);
    if (!typeface.Ready()) {
        return;  // no typeface: the dimmed frame says something is up
    }
    int y = top;
    for (device::TextRun& run : runs) {
        run.y = y;
        y += lineHeight;
    }
    typeface.Paint(frame, width, height, runs);
}

}  // namespace pocketpc
