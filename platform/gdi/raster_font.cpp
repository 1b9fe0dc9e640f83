/*
 * Opens a FreeType face from an in-memory font file, sizes it to an em in pixels and scales the
 * font-unit cell metrics to that size; EmForCell runs the same ratio backwards to pick an em for a
 * wanted cell height. GlyphFor renders each character once as a monochrome bitmap, turns it into a
 * 0/1 coverage array and caches it by character. The object owns the face and closes it in its
 * destructor. Cached glyphs are never erased, so returned references stay valid while the font
 * lives.
 */
#include "gdi/raster_font.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace device {
namespace {

// Face index 0 of the file; FreeType reads from the caller's bytes, which is why they must outlive
// the font.
FT_Face OpenFace(FT_Library library, std::span<const unsigned char> file) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), 0, &face) != 0)
        return nullptr;
    return face;
}

// The Windows ascent and descent in font units: the metrics the platform
// builds its line cells from. Fonts without the table fall back to hhea.
std::pair<long, long> CellMetrics(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0)
        return {os2->usWinAscent, os2->usWinDescent};
    // hhea stores the descender as a negative number, so it is negated to match the positive
    // Windows descent.
    return {face->ascender, -face->descender};
}

}  // namespace

std::unique_ptr<RasterFont> RasterFont::Open(FT_LibraryRec_* library,
                                             std::span<const unsigned char> file, int emPixels) {
    // A zero or negative em is refused before any face is opened.
    if (emPixels <= 0)
        return nullptr;
    FT_Face face = OpenFace(library, file);
    if (face == nullptr)
        return nullptr;
    // On a size failure the face is closed here, since no RasterFont exists yet to own it.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(emPixels)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<RasterFont>(new RasterFont(face, emPixels));
}

int RasterFont::EmForCell(FT_LibraryRec_* library, std::span<const unsigned char> file,
                          int cellPixels) {
    FT_Face face = OpenFace(library, file);
    if (face == nullptr)
        return 0;
    const auto [ascent, descent] = CellMetrics(face);
    // E.g. a 16-pixel cell in a font of 2048 units per em with ascent plus descent of 2400 gives
    // 16 * 2048 / 2400 = 13.65, rounded to 14.
    const double em = static_cast<double>(cellPixels) * face->units_per_EM / (ascent + descent);
    FT_Done_Face(face);
    return static_cast<int>(std::lround(em));
}

RasterFont::RasterFont(FT_FaceRec_* face, int emPixels) : face_(face) {
    const auto [ascent, descent] = CellMetrics(face);
    const double scale = static_cast<double>(emPixels) / face->units_per_EM;
    // With em 14 and 2048 units, an ascent of 1900 gives 12.99, so 13, and a descent of 500 gives
    // 3.42, so 3: a 16-pixel cell.
    ascent_ = static_cast<int>(std::lround(ascent * scale));
    descent_ = static_cast<int>(std::lround(descent * scale));
}

RasterFont::~RasterFont() {
    FT_Done_Face(face_);
}

const Glyph& RasterFont::GlyphFor(char32_t character) {
    if (auto found = glyphs_.find(character); found != glyphs_.end())
        return found->second;
    // When loading fails the empty default glyph is cached, so later lookups of that character
    // return it without retrying.
    Glyph glyph;
    if (FT_Load_Char(face_, character, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) ==
        0) {
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& map = slot->bitmap;
        glyph.width = static_cast<int>(map.width);
        glyph.height = static_cast<int>(map.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        // The advance is 26.6 fixed point; adding 32 before the shift rounds to the nearest pixel,
        // e.g. 470 gives 502 >> 6 = 7.
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.coverage.resize(static_cast<size_t>(glyph.width * glyph.height));
        for (int y = 0; y < glyph.height; ++y) {
            const unsigned char* row = map.buffer + static_cast<ptrdiff_t>(y) * map.pitch;
            for (int x = 0; x < glyph.width; ++x) {
                // Mono bitmaps pack 8 pixels per byte, leftmost in the high bit; any other mode is
                // read as one byte per pixel, inked from 128 up.
                const bool ink = map.pixel_mode == FT_PIXEL_MODE_MONO
                                     ? (row[x >> 3] & (0x80 >> (x & 7))) != 0
                                     : row[x] >= 128;
                glyph.coverage[static_cast<size_t>(y * glyph.width + x)] = ink ? 1 : 0;
            }
        }
    }
    return glyphs_.emplace(character, std::move(glyph)).first->second;
}

}  // namespace device
