/*
 * Decodes an uncompressed Windows bitmap held in memory into an Image of 32-bit pixels, each
 * opaque, with red, green and blue in the low three bytes. DecodeBmp checks the file and info
 * headers and rejects other formats and sizes. It confirms that the pixel rows and any palette lie
 * inside the data, then copies rows top to bottom, flipping bottom-up files.
 */
#include "bmp_reader.h"

#include <cstdlib>

namespace devrc {
namespace {

// Fields are little-endian: bytes 0x34, 0x12 give 0x1234.
uint32_t Read16(std::span<const uint8_t> data, size_t at) {
    return data[at] | static_cast<uint32_t>(data[at + 1]) << 8;
}

uint32_t Read32(std::span<const uint8_t> data, size_t at) {
    return Read16(data, at) | Read16(data, at + 2) << 16;
}

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kOpaque = 0xFF000000;

}  // namespace

Result<Image> DecodeBmp(std::span<const uint8_t> data) {
    // 54 bytes covers the 14-byte file header and the smallest (40-byte) info header, so every
    // fixed field read below lies inside `data`.
    if (data.size() < kFileHeaderSize + 40 || data[0] != 'B' || data[1] != 'M') {
        return Error{"not a BMP file"};
    }
    size_t pixelOffset = Read32(data, 10);
    size_t headerSize = Read32(data, kFileHeaderSize);
    auto width = static_cast<int32_t>(Read32(data, kFileHeaderSize + 4));
    auto height = static_cast<int32_t>(Read32(data, kFileHeaderSize + 8));
    uint32_t bits = Read16(data, kFileHeaderSize + 14);
    uint32_t compression = Read32(data, kFileHeaderSize + 16);
    uint32_t paletteSize = Read32(data, kFileHeaderSize + 32);
    constexpr uint32_t kUncompressed = 0;
    if (headerSize < 40 || compression != kUncompressed ||
        (bits != 8 && bits != 24 && bits != 32)) {
        return Error{"unsupported BMP format (use uncompressed 8, 24 or 32 bits)"};
    }
    constexpr int32_t kLargest = 4096;
    bool bottomUp = height > 0;
    // Widening to 64 bits before abs keeps the most negative height from overflowing; a negative
    // height marks a top-down file.
    uint32_t rows = static_cast<uint32_t>(std::abs(static_cast<int64_t>(height)));
    if (width <= 0 || width > kLargest || rows == 0 || rows > kLargest) {
        return Error{"BMP size out of range"};
    }
    // Rows are padded to 4 bytes: 3 pixels at 24 bits is 72 bits, and (72+31)/32*4 = 12 bytes.
    size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    if (pixelOffset > data.size() || data.size() - pixelOffset < stride * rows) {
        return Error{"BMP file is truncated"};
    }
    std::span<const uint8_t> palette;
    if (bits == 8) {
        size_t entries = paletteSize == 0 ? 256 : paletteSize;
        size_t paletteAt = kFileHeaderSize + headerSize;
        if (entries > 256 || paletteAt + entries * 4 > pixelOffset) {
            return Error{"BMP palette is damaged"};
        }
        palette = data.subspan(paletteAt, entries * 4);
    }
    Image image{static_cast<uint32_t>(width), rows, {}};
    image.pixels.resize(static_cast<size_t>(image.width) * rows);
    for (uint32_t y = 0; y < rows; ++y) {
        // Bottom-up files store the last image row first, so y = 0 reads the final stored row.
        size_t rowAt = pixelOffset + stride * (bottomUp ? rows - 1 - y : y);
        for (uint32_t x = 0; x < image.width; ++x) {
            size_t at = rowAt + x * (bits / 8);
            if (bits == 8) {
                // The byte indexes 4-byte palette entries; an index past the entry count fails
                // just below.
                at = static_cast<size_t>(data[at]) * 4;
                if (at >= palette.size()) {
                    return Error{"BMP pixel outside its palette"};
                }
                image.pixels[y * image.width + x] = kOpaque | Read32(palette, at);
            } else {
                image.pixels[y * image.width + x] = kOpaque | data[at] |
                                                    static_cast<uint32_t>(data[at + 1]) << 8 |
                                                    static_cast<uint32_t>(data[at + 2]) << 16;
            }
        }
    }
    return image;
}

}  // namespace devrc
