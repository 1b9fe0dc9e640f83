// One typeface at one pixel size, rendered through FreeType as crisp 1-bit
// glyphs (hinted for monochrome output, like the handheld's own screen fonts).
// Rendered glyphs are cached for the life of the object.
#pragma once

#include <memory>
#include <span>
#include <unordered_map>

#include "gdi/glyph.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace device {

class RasterFont {
  public:
    // Opens the font file held in `file` (which must outlive the object) at an
    // em size of `emPixels`; nullptr when FreeType cannot read it.
    static std::unique_ptr<RasterFont> Open(FT_LibraryRec_* library,
                                            std::span<const unsigned char> file, int emPixels);
    ~RasterFont();
    RasterFont(const RasterFont&) = delete;
    RasterFont& operator=(const RasterFont&) = delete;

    // Pixels above and below the baseline of a line cell; their sum is the
    // cell height (the platform's text metrics, from the font's Windows
    // ascent and descent).
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int CellHeight() const { return ascent_ + descent_; }

    const Glyph& GlyphFor(char32_t character);

    // The em size giving a cell of `cellPixels` in this font file.
    static int EmForCell(FT_LibraryRec_* library, std::span<const unsigned char> file,
                         int cellPixels);

  private:
    RasterFont(FT_FaceRec_* face, int emPixels);

    FT_FaceRec_* face_;
    int ascent_ = 0;
    int descent_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace device
