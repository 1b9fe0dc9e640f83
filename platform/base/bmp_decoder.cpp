/*
 * Decodes a BMP file held in memory into rows of 0x00RRGGBB pixels, top row first. DecodeBmp reads
 * the file header and info header at fixed little-endian offsets and refuses unsupported or
 * damaged input through Refused, which gives a short reason. It then chooses the channel masks
 * (the defaults or the file's bit fields) and a palette, and unpacks each row. BitFieldChannel
 * turns a mask into a shift and a maximum, so each channel of a 16- or 32-bit pixel scales to 8
 * bits. The size checks before the row loop are what keep that loop's unchecked indexing inside
 * the file.
 */
#include "base/bmp_decoder.h"

#include <array>
#include <bit>

namespace device {

namespace {

constexpr size_t kBmpFileHeaderSize = 14;
constexpr uint32_t kBmpPlainRgb = 0;
constexpr uint32_t kBmpBitFields = 3;

// There is no bounds check here, so callers must already know that `at` and `at + 1` lie inside
// `bytes`.
uint32_t ReadLittle16(std::span<const unsigned char> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8;
}

uint32_t ReadLittle32(std::span<const unsigned char> bytes, size_t at) {
    return ReadLittle16(bytes, at) | ReadLittle16(bytes, at + 2) << 16;
}

// Extracts the field under `mask` from a pixel and scales it to 8 bits.
class BitFieldChannel {
  public:
    // shift_ is the position of the mask's lowest set bit, and max_ is the mask moved down to bit
    // 0. For example, 0x07E0 gives shift 5 and max 0x3F. A zero mask leaves max_ at 0, and Valid
    // rejects it before Read could divide by it.
    explicit BitFieldChannel(uint32_t mask)
        : mask_(mask),
          shift_(mask == 0 ? 0 : std::countr_zero(mask)),
          max_(mask == 0 ? 0 : mask >> shift_) {}
    // Valid accepts only a single run of set bits, because max_ + 1 is a power of two only when
    // max_ is all ones. 0xF801 gives max 0xF801, and 0xF802 is not a power of two. 0xFFFFFFFF
    // wraps max_ + 1 to 0, which is also refused.
    bool Valid() const { return mask_ != 0 && std::has_single_bit(max_ + 1); }
    uint32_t Read(uint32_t pixel) const {
        // Scales the field to 0..255. For a 5-bit field, 31 gives 255 and 16 gives 4080 / 31 =
        // 131.
        return static_cast<uint32_t>(((pixel & mask_) >> shift_) * 255 / max_);
    }

  private:
    uint32_t mask_;
    int shift_;
    uint32_t max_;
};

DecodedBmp Refused(std::string_view why) {
    return {std::nullopt, why};
}

}  // namespace

DecodedBmp DecodeBmp(std::span<const unsigned char> file) {
    // Needs the 14-byte file header plus a 40-byte info header before any fixed field is read. A
    // short file that still starts with "BM" is reported as truncated, not as foreign.
    if (file.size() < kBmpFileHeaderSize + 40 || file[0] != 'B' || file[1] != 'M') {
        return Refused(file.size() >= 2 && file[0] == 'B' && file[1] == 'M'
                           ? "BMP file is truncated"
                           : "not a BMP file");
    }
    // These are the standard offsets: pixel data at 10, info header size at 14, width at 18,
    // height at 22, planes at 26, bits at 28, compression at 30, and palette count at 46.
    const uint32_t dataOffset = ReadLittle32(file, 10);
    const uint32_t headerSize = ReadLittle32(file, kBmpFileHeaderSize);
    const auto width = static_cast<int32_t>(ReadLittle32(file, 18));
    const auto rawHeight = static_cast<int32_t>(ReadLittle32(file, 22));
    const uint32_t planes = ReadLittle16(file, 26);
    const int bits = static_cast<int>(ReadLittle16(file, 28));
    const uint32_t compression = ReadLittle32(file, 30);
    const uint32_t colorsUsed = ReadLittle32(file, 46);
    // A 12-byte core header fails the first test. Bit fields pass only on 16 and 32 bits, so
    // run-length and paletted bit-field files are refused.
    if (headerSize < 40 || planes != 1 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
        (compression != kBmpPlainRgb &&
         !(compression == kBmpBitFields && (bits == 16 || bits == 32)))) {
        return Refused(
            "unsupported BMP format (use 1, 4, 8, 16, 24 or 32 bits, uncompressed or, on 16 and "
            "32 bits, with bit fields)");
    }
    // The file is at least 54 bytes here, so the subtraction cannot wrap.
    if (headerSize > file.size() - kBmpFileHeaderSize) {
        return Refused("BMP file is truncated");
    }
    // Refusing heights below -kMaxBmpSide also refuses 0x80000000, whose negation in the next step
    // would overflow.
    if (width <= 0 || width > kMaxBmpSide || rawHeight == 0 || rawHeight < -kMaxBmpSide ||
        rawHeight > kMaxBmpSide) {
        return Refused("BMP size out of range");
    }
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const bool topDown = rawHeight < 0;
    // Each row is padded to a multiple of 4 bytes. A width of 2 at 24 bits gives (48 + 31) / 32 *
    // 4 = 8 bytes, and a width of 3 at 1 bit gives 4 bytes.
    const size_t stride = (static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32 * 4;

    // Masks: in the header for 52 bytes and more, else right after it.
    size_t cursor = kBmpFileHeaderSize + headerSize;
    std::array<uint32_t, 3> masks{0x00FF0000, 0x0000FF00, 0x000000FF};
    if (bits == 16) {
        masks = {0x7C00, 0x03E0, 0x001F};
    }
    if (compression == kBmpBitFields) {
        // Info headers of 52 bytes or more hold the masks at offset 54. Smaller headers have them
        // in the 12 bytes that follow.
        const bool inHeader = headerSize >= 52;
        const size_t at = inHeader ? kBmpFileHeaderSize + 40 : cursor;
        if (at + 12 > file.size()) {
            return Refused("BMP file is truncated");
        }
        masks = {ReadLittle32(file, at), ReadLittle32(file, at + 4), ReadLittle32(file, at + 8)};
        if (!inHeader) {
            cursor += 12;
        }
    }
    const BitFieldChannel red(masks[0]), green(masks[1]), blue(masks[2]);
    // The masks are checked at every depth, including defaults that paletted and 24-bit pixels
    // never use. The defaults always pass.
    if (!red.Valid() || !green.Valid() || !blue.Valid()) {
        return Refused("BMP bit fields are not three runs of bits");
    }

    std::vector<uint32_t> palette;
    if (bits <= 8) {
        const uint32_t maxColors = 1u << bits;
        // A count of 0 means a full palette of 2^bits entries. A smaller count is allowed, and
        // indexes past it read as black in the row loop. A count of 300 on 8 bits is refused.
        const uint32_t count = colorsUsed == 0 ? maxColors : colorsUsed;
        if (count > maxColors || cursor + static_cast<size_t>(count) * 4 > file.size()) {
            return Refused("BMP palette is damaged");
        }
        for (uint32_t i = 0; i < count; ++i) {
            // Palette entries are stored blue, green, red, unused, so the low 24 bits read
            // little-endian are already 0x00RRGGBB.
            palette.push_back(ReadLittle32(file, cursor + i * 4) & 0xFFFFFF);
        }
    }

    // Dividing instead of multiplying stride by height avoids overflow. stride is never 0, because
    // width and bits are both positive.
    if (dataOffset > file.size() ||
        (file.size() - dataOffset) / stride < static_cast<size_t>(height)) {
        return Refused("BMP file is truncated");
    }

    BmpPicture picture{width, height, {}};
    picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        const size_t rowStart =
            dataOffset + stride * static_cast<size_t>(topDown ? row : height - 1 - row);
        const std::span<const unsigned char> bytes = file.subspan(rowStart, stride);
        uint32_t* out =
            picture.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
        for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
            uint32_t pixel = 0;
            if (bits <= 8) {
                const size_t bit = x * static_cast<size_t>(bits);
                // Indexes are packed high bits first. With 4 bits, x = 0 shifts by 4 (high nibble)
                // and x = 1 shifts by 0. With 1 bit, x = 1 shifts by 6.
                const uint32_t index =
                    (bytes[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                pixel = index < palette.size() ? palette[index] : 0;
            } else if (bits == 24) {
                // Bytes are stored blue, green, red, which this assembles straight into
                // 0x00RRGGBB.
                pixel = bytes[x * 3] | bytes[x * 3 + 1] << 8 |
                        static_cast<uint32_t>(bytes[x * 3 + 2]) << 16;
            } else {
                const uint32_t raw =
                    bits == 16 ? ReadLittle16(bytes, x * 2) : ReadLittle32(bytes, x * 4);
                // Each channel is scaled separately, then packed as red in bits 16-23, green in
                // 8-15 and blue in 0-7.
                pixel = red.Read(raw) << 16 | green.Read(raw) << 8 | blue.Read(raw);
            }
            out[x] = pixel;
        }
    }
    return {std::move(picture), {}};
}

}  // namespace device
