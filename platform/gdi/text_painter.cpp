/*
 * Measures and draws one line of a raster font. TextWidth adds up per-character advances, and
 * PaintText moves its pen by exactly the same amounts while plotting each glyph's ink against a
 * baseline at `top` plus the font's ascent. Because both use the same advances, a measured width
 * matches the drawn extent. Only ink pixels are plotted, so the background is left as it was.
 */
#include "gdi/text_painter.h"

namespace device {

// When `spacing` is given it must hold at least `text.size()` entries; it replaces the glyph
// advances entirely.
int TextWidth(RasterFont& font, std::u32string_view text, const int* spacing) {
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i)
        width += spacing != nullptr ? spacing[i] : font.GlyphFor(text[i]).advance;
    return width;
}

void PaintText(Canvas& canvas, RasterFont& font, int x, int top, std::u32string_view text,
               uint32_t pixel, const int* spacing) {
    // In long, and glyphs far off any surface skipped: text may start at the
    // ends of the coordinate range.
    constexpr long kFar = 1L << 24;
    const long baseline = static_cast<long>(top) + font.Ascent();
    long pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = font.GlyphFor(text[i]);
        const long left = pen + glyph.left;
        // `glyph.top` counts rows above the baseline, so it is subtracted to get the glyph's first
        // row.
        const long rowTop = baseline - glyph.top;
        if (left > -kFar && left < kFar && rowTop > -kFar && rowTop < kFar) {
            for (int gy = 0; gy < glyph.height; ++gy)
                for (int gx = 0; gx < glyph.width; ++gx)
                    if (glyph.Ink(gx, gy))
                        canvas.Plot(static_cast<int>(left) + gx, static_cast<int>(rowTop) + gy,
                                    pixel);
        }
        // The pen moves even for a skipped glyph, so the glyphs after it still land in the right
        // place.
        pen += spacing != nullptr ? spacing[i] : glyph.advance;
    }
}

}  // namespace device
