/*
 * Decodes a BMP file held in memory into a Surface of 0x00RRGGBB pixels, or returns nullopt for
 * anything it does not accept. DecodeBmp checks the file and info headers and works out the row
 * Layout. It then gathers the channel masks, used for 16 and 32 bits, and the palette, used for 1
 * to 8 bits, from after the header. Finally it converts each stored row into the surface. Read16
 * and Read32 read little-endian values, and Channel turns one masked field into an 8-bit level.
 */
#include "gdi/bmp_decoder.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace device {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kPlainRgb = 0;
constexpr uint32_t kBitFields = 3;

uint32_t Read16(std::span<const unsigned char> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8;
}

uint32_t Read32(std::span<const unsigned char> bytes, size_t at) {
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

// Extracts the field under `mask` from a pixel and scales it to 8 bits.
class Channel {
  public:
    // shift_ is the position of the lowest set bit and max_ the field's top value; e.g. mask
    // 0x7C00 gives shift 10 and max 31.
    explicit Channel(uint32_t mask)
        : mask_(mask),
          shift_(mask == 0 ? 0 : std::countr_zero(mask)),
          max_(mask == 0 ? 0 : mask >> shift_) {}
    // The mask must be one unbroken run of bits, which makes max_ + 1 a power of two (31 + 1 =
    // 32). Zero masks fail, masks with gaps such as 0x0F0F fail, and a mask covering all 32 bits
    // wraps max_ + 1 to zero and fails.
    bool Valid() const { return mask_ != 0 && std::has_single_bit(max_ + 1); }
    uint32_t Read(uint32_t pixel) const {
        // Scales the field to 0..255: with max 31, a field of 31 gives 255 and 16 gives 131.
        return static_cast<uint32_t>(((pixel & mask_) >> shift_) * 255 / max_);
    }

  private:
    uint32_t mask_;
    int shift_;
    uint32_t max_;
};

struct Layout {
    int width;
    int height;
    bool topDown;
    int bits;
    size_t stride;
};

}  // namespace

std::optional<Surface> DecodeBmp(std::span<const unsigned char> file) {
    // Needs the 14-byte file header, an info header of at least 40 bytes and the 'BM' signature.
    if (file.size() < kFileHeaderSize + 40 || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    const uint32_t dataOffset = Read32(file, 10);
    const uint32_t headerSize = Read32(file, kFileHeaderSize);
    // The stated header size must fit inside the file; the file already holds at least 54 bytes,
    // so the subtraction cannot wrap.
    if (headerSize < 40 || headerSize > file.size() - kFileHeaderSize)
        return std::nullopt;
    const auto width = static_cast<int32_t>(Read32(file, 18));
    const auto rawHeight = static_cast<int32_t>(Read32(file, 22));
    const uint32_t planes = Read16(file, 26);
    const int bits = static_cast<int>(Read16(file, 28));
    const uint32_t compression = Read32(file, 30);
    const uint32_t colorsUsed = Read32(file, 46);
    // A negative height marks rows stored top-down; zero or oversized sides are refused.
    if (planes != 1 || width <= 0 || width > kMaxBmpSide || rawHeight == 0 ||
        rawHeight < -kMaxBmpSide || rawHeight > kMaxBmpSide)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::nullopt;
    // Only uncompressed data, or bit-field masks at 16 or 32 bits, is accepted.
    if (compression != kPlainRgb && !(compression == kBitFields && (bits == 16 || bits == 32)))
        return std::nullopt;
    // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes, and
    // width 10 at 1 bit gives 4.
    const Layout layout{width, rawHeight < 0 ? -rawHeight : rawHeight, rawHeight < 0, bits,
                        ((static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32) * 4};

    // Masks: in the header for 52 bytes and more, else right after it.
    size_t cursor = kFileHeaderSize + headerSize;
    // Defaults when no masks are given: 8-8-8 for 32 bits and 5-5-5 for 16 bits. Palette and
    // 24-bit formats do not read through the masks, but the masks must still be valid.
    std::array<uint32_t, 3> masks{0x00FF0000, 0x0000FF00, 0x000000FF};
    if (bits == 16)
        masks = {0x7C00, 0x03E0, 0x001F};
    if (compression == kBitFields) {
        const bool inHeader = headerSize >= 52;
        // With headers of 52 bytes or more, the masks sit 40 bytes into the header. Otherwise they
        // follow the header, and the palette cursor moves past them.
        const size_t at = inHeader ? kFileHeaderSize + 40 : cursor;
        if (at + 12 > file.size())
            return std::nullopt;
        masks = {Read32(file, at), Read32(file, at + 4), Read32(file, at + 8)};
        if (!inHeader)
            cursor += 12;
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    if (!red.Valid() || !green.Valid() || !blue.Valid())
        return std::nullopt;

    std::vector<uint32_t> palette;
    if (bits <= 8) {
        const uint32_t maxColors = 1u << bits;
        // A colorsUsed of 0 means the full 2^bits entries; a larger count, or a table running past
        // the file, is refused. Each entry holds blue, green, red and an unused byte, so masking
        // to 24 bits leaves 0x00RRGGBB.
        const uint32_t count = colorsUsed == 0 ? maxColors : colorsUsed;
        if (count > maxColors || cursor + static_cast<size_t>(count) * 4 > file.size())
            return std::nullopt;
        for (uint32_t i = 0; i < count; ++i)
            palette.push_back(Read32(file, cursor + i * 4) & 0xFFFFFF);
    }

    // Dividing the remaining bytes by stride, instead of multiplying stride by height, keeps this
    // check free of overflow; every row must lie wholly inside the file.
    if (dataOffset > file.size() ||
        (file.size() - dataOffset) / layout.stride < static_cast<size_t>(layout.height))
        return std::nullopt;

    Surface surface(layout.width, layout.height);
    for (int row = 0; row < layout.height; ++row) {
        // Bottom-up files store the last image row first, so surface row 0 reads the final stored
        // row.
        const size_t rowStart =
            dataOffset +
            layout.stride * static_cast<size_t>(layout.topDown ? row : layout.height - 1 - row);
        const std::span<const unsigned char> bytes = file.subspan(rowStart, layout.stride);
        uint32_t* out = surface.Row(row);
        for (int x = 0; x < layout.width; ++x) {
            uint32_t pixel = 0;
            const auto ux = static_cast<size_t>(x);
            if (bits <= 8) {
                const size_t bit = ux * static_cast<size_t>(bits);
                // Packed pixels start at the high bits of each byte: at 4 bits, x = 0 shifts by 4
                // and x = 1 by 0. An index past the palette's end gives black.
                const uint32_t index =
                    (bytes[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                pixel = index < palette.size() ? palette[index] : 0;
            } else if (bits == 24) {
                // Bytes are stored blue, green, red, which gives 0x00RRGGBB.
                pixel = bytes[ux * 3] | bytes[ux * 3 + 1] << 8 |
                        static_cast<uint32_t>(bytes[ux * 3 + 2]) << 16;
            } else {
                const uint32_t raw = bits == 16 ? Read16(bytes, ux * 2) : Read32(bytes, ux * 4);
                // Each channel is scaled to 8 bits and packed as 0x00RRGGBB; bits outside the
                // three masks are dropped.
                pixel = red.Read(raw) << 16 | green.Read(raw) << 8 | blue.Read(raw);
            }
            out[x] = pixel;
        }
    }
    return surface;
}

}  // namespace device
