// Where the lines of a DrawTextW call go: the text split into lines (at line
// breaks, and between words when asked to fit a width) and each line's place.
#pragma once

#include <string>
#include <vector>

#include "gdi/raster_font.h"
#include "windef.h"

namespace device {

struct TextLine {
    std::u32string text;
    int x = 0;
    int top = 0;
    int width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;   // of the widest line
    int height = 0;  // of all lines
};

// Lays out `text` in `rect` by the DT_ format flags.
TextLayout LayOutText(RasterFont& font, std::u32string_view text, const RECT& rect, UINT format);

}  // namespace device
