// Text the window shows over the device's picture: the help with every key,
// a question before a reset, and a line saying what a key or a drop did.
// Drawn into the window's frame in body pixels, with the device's own
// typeface; no SDL here, so it can be tested.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pocketpc {

enum class OverlayPlace {
    Whole,   // the frame dimmed, the lines from the top (help, questions)
    Bottom,  // a band across the foot of the frame (a passing notice)
};

// Draws `lines` (UTF-8) in white over `frame` (width x height pixels,
// 0x00RRGGBB, rows top to bottom). A line too wide goes on over more lines,
// broken after a space or a '/'; a piece without a break is cut at its
// start, which keeps the end of a long path. A line starting with "# " is a
// heading.
void PaintOverlay(std::vector<uint32_t>& frame, int width, int height,
                  const std::vector<std::string>& lines, OverlayPlace place);

}  // namespace pocketpc
