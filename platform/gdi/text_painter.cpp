#include "gdi/text_painter.h"

namespace device {

int TextWidth(RasterFont& font, std::u32string_view text, const int* spacing) {
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i)
        width += spacing != nullptr ? spacing[i] : font.GlyphFor(text[i]).advance;
    return width;
}

void PaintText(Canvas& canvas, RasterFont& font, int x, int top, std::u32string_view text,
               uint32_t pixel, const int* spacing) {
    const int baseline = top + font.Ascent();
    int pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = font.GlyphFor(text[i]);
        const int left = pen + glyph.left;
        const int rowTop = baseline - glyph.top;
        for (int gy = 0; gy < glyph.height; ++gy)
            for (int gx = 0; gx < glyph.width; ++gx)
                if (glyph.Ink(gx, gy))
                    canvas.Plot(left + gx, rowTop + gy, pixel);
        pen += spacing != nullptr ? spacing[i] : glyph.advance;
    }
}

}  // namespace device
