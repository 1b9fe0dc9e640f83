// Ternary raster operations: the low byte of a ROP code's high word is a
// truth table over pattern (brush), source and destination bits, applied to
// every bit of the 24-bit colour.
#pragma once

#include <cstdint>

namespace device {

class RasterOp {
  public:
    explicit RasterOp(uint32_t rop) : table_(static_cast<uint8_t>(rop >> 16)) {}

    bool UsesSource() const { return ((table_ >> 2) ^ table_) & 0x33; }
    bool UsesPattern() const { return ((table_ >> 4) ^ table_) & 0x0F; }
    bool UsesDestination() const { return ((table_ >> 1) ^ table_) & 0x55; }
    bool IsSourceCopy() const { return table_ == 0xCC; }

    uint32_t Apply(uint32_t pattern, uint32_t source, uint32_t destination) const {
        uint32_t result = 0;
        for (int row = 0; row < 8; ++row) {
            if ((table_ & (1u << row)) == 0)
                continue;
            result |= ((row & 4) ? pattern : ~pattern) & ((row & 2) ? source : ~source) &
                      ((row & 1) ? destination : ~destination);
        }
        return result & 0x00FFFFFF;
    }

  private:
    uint8_t table_;
};

}  // namespace device
