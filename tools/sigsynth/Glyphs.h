// Skeletons of cursive lower-case letters, in x-height units (y up, baseline
// 0): the joined path of the letter, its advance, and the marks made after the
// word (i dots, t bars).
#pragma once

#include <vector>

struct GlyphPoint {
    double x, y;
};

struct Glyph {
    std::vector<GlyphPoint> path;
    double advance = 0.0;
    std::vector<std::vector<GlyphPoint>> marks;
};

// The skeleton of `letter`, or null for a letter without one.
const Glyph* FindGlyph(char letter);
