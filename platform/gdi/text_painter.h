// One line of text in a rendered font: its width, and its ink drawn with the
// top of its line cell at a given row.
#pragma once

#include <string_view>

#include "gdi/canvas.h"
#include "gdi/raster_font.h"

namespace device {

// `spacing`, when given, holds one advance per character in place of the
// font's own.
int TextWidth(RasterFont& font, std::u32string_view text, const int* spacing = nullptr);

// Draws only the glyphs' ink (the background is the caller's).
void PaintText(Canvas& canvas, RasterFont& font, int x, int top, std::u32string_view text,
               uint32_t pixel, const int* spacing = nullptr);

}  // namespace device
