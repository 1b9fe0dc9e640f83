// One character rendered at one size: a 1-bit coverage map placed relative
// to the pen position on the baseline.
#pragma once

#include <cstdint>
#include <vector>

namespace device {

struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;                   // from the pen position to the map's left column
    int top = 0;                    // from the baseline up to the map's top row
    int advance = 0;                // pixels the pen moves after the character
    std::vector<uint8_t> coverage;  // width * height, 1 where ink is

    bool Ink(int x, int y) const { return coverage[static_cast<size_t>(y * width + x)] != 0; }
};

}  // namespace device
