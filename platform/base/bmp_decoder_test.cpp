// Bitmap files: every supported layout, and malformed files refused with
// the reason.
#include "base/bmp_decoder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/bmp_file_builder.h"

namespace device::testing {
namespace {

// The picture every layout encodes: red, green / blue, white.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
// This is the order the decoder returns pixels in, top row first: red and green above blue and
// white.
const std::vector<uint32_t> kPicture = {kRed, kGreen, kBlue, kWhite};

// A 24-bit pixel is stored blue first, so the low byte of 0x00RRGGBB is emitted first.
BmpBytes Bgr(uint32_t pixel) {
    return {static_cast<unsigned char>(pixel), static_cast<unsigned char>(pixel >> 8),
            static_cast<unsigned char>(pixel >> 16)};
}
BmpBytes Join(const BmpBytes& a, const BmpBytes& b) {
    BmpBytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}
// Adds the zero fourth byte that a plain 32-bit pixel carries.
BmpBytes Bgrx(uint32_t pixel) {
    return Join(Bgr(pixel), {0});
}
BmpBytes Word(uint32_t value) {
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
}

// Every entry encodes the same 2x2 picture. Bottom-up files list the blue and white row first, and
// top-down files (height -2) list the red and green row first.
std::map<std::string, BmpBytes> Layouts() {
    const std::vector<uint32_t> palette = {kRed, kGreen, kBlue, kWhite};
    std::map<std::string, BmpBytes> files;
    files["24 bottom-up"] =
        BuildBmp({}, {Join(Bgr(kBlue), Bgr(kWhite)), Join(Bgr(kRed), Bgr(kGreen))});
    files["24 top-down"] =
        BuildBmp({.height = -2}, {Join(Bgr(kRed), Bgr(kGreen)), Join(Bgr(kBlue), Bgr(kWhite))});
    files["32"] =
        BuildBmp({.bits = 32}, {Join(Bgrx(kBlue), Bgrx(kWhite)), Join(Bgrx(kRed), Bgrx(kGreen))});
    files["32 fields after header"] =
        BuildBmp({.bits = 32, .compression = 3, .masks = {0xFF0000, 0xFF00, 0xFF}},
                 {Join(Bgrx(kBlue), Bgrx(kWhite)), Join(Bgrx(kRed), Bgrx(kGreen))});
    files["32 fields in v4 header"] =
        BuildBmp({.height = -2,
                  .bits = 32,
                  .compression = 3,
                  .headerSize = 108,
                  .masks = {0xFF0000, 0xFF00, 0xFF}},
                 {Join(Bgrx(kRed), Bgrx(kGreen)), Join(Bgrx(kBlue), Bgrx(kWhite))});
    // With 5-5-5 fields, 0x7C00 is full red, 0x03E0 full green, 0x001F full blue and 0x7FFF white.
    // Each field scales 31 to 255.
    files["16 555"] = BuildBmp(
        {.bits = 16}, {Join(Word(0x001F), Word(0x7FFF)), Join(Word(0x7C00), Word(0x03E0))});
    // With 5-6-5 masks, green has 6 bits (0x07E0), and 0xFFFF sets every field, giving white.
    files["16 565"] =
        BuildBmp({.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}},
                 {Join(Word(0x001F), Word(0xFFFF)), Join(Word(0xF800), Word(0x07E0))});
    // These are palette indexes: 2 and 3 (blue, white) in the bottom row stored first, then 0 and
    // 1.
    files["8"] = BuildBmp({.bits = 8, .palette = palette}, {{2, 3}, {0, 1}});
    // Each byte holds two indexes, high nibble first, so 0x23 is index 2 and then index 3.
    files["4"] = BuildBmp({.bits = 4, .palette = palette}, {{0x23}, {0x01}});
    // 0x40 has its first two bits as 0 then 1, giving red then white on both rows. That is why "1"
    // expects a different picture below.
    files["1"] = BuildBmp({.bits = 1, .palette = {kRed, kWhite}}, {{0x40}, {0x40}});
    return files;
}

TEST(BmpDecoderTest, EveryLayoutGivesThePicture) {
    for (const auto& [name, file] : Layouts()) {
        const DecodedBmp decoded = DecodeBmp(file);
        ASSERT_TRUE(decoded.picture) << name << ": " << decoded.error;
        ASSERT_EQ(decoded.picture->width, 2) << name;
        ASSERT_EQ(decoded.picture->height, 2) << name;
        const std::vector<uint32_t> expected =
            name == "1" ? std::vector<uint32_t>{kRed, kWhite, kRed, kWhite} : kPicture;
        EXPECT_EQ(decoded.picture->pixels, expected) << name;
    }
}

TEST(BmpDecoderTest, MalformedFilesAreRefusedWithTheReason) {
    // This 8-bit file is 78 bytes: a 14-byte file header, a 40-byte info header, 16 palette bytes
    // from offset 54, and two 4-byte rows from offset 70. Each case below changes one field of it.
    const BmpBytes good =
        BuildBmp({.bits = 8, .palette = {kRed, kGreen, kBlue, kWhite}}, {{2, 3}, {0, 1}});
    ASSERT_TRUE(DecodeBmp(good).picture);
    // Returns a copy of `good` with a 32-bit little-endian field overwritten at byte `at`.
    const auto with32 = [&](size_t at, uint32_t value) {
        BmpBytes file = good;
        for (int i = 0; i < 4; ++i)
            file[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
        return file;
    };
    const auto with16 = [&](size_t at, uint32_t value) {
        BmpBytes file = good;
        file[at] = static_cast<unsigned char>(value);
        file[at + 1] = static_cast<unsigned char>(value >> 8);
        return file;
    };
    const std::string notBmp = "not a BMP file";
    const std::string unsupported = "unsupported BMP format";
    const std::string truncated = "BMP file is truncated";
    const std::string size = "BMP size out of range";
    const std::string palette = "BMP palette is damaged";
    const std::string fields = "BMP bit fields are not three runs of bits";
    // The sizes behind the cases: a 30-byte prefix is under 54 bytes. A header size of 5000
    // exceeds the 64 bytes after the file header. 0x80000000 is the lowest int32 height. A count
    // of 200 fits 256 entries, but 70 + 800 passes the end. Cutting one byte leaves (77 - 70) / 8
    // = 0 rows. A height of 3 needs 3 rows where 1 fits. A full mask wraps its maximum.
    const struct {
        std::string name;
        BmpBytes file;
        std::string error;  // what the reason starts with
    } cases[] = {
        {"empty", {}, notBmp},
        {"wrong magic",
         [&] {
             BmpBytes f = good;
             f[1] = 'A';
             return f;
         }(),
         notBmp},
        {"header cut", BmpBytes(good.begin(), good.begin() + 30), truncated},
        {"data offset past the end", with32(10, 100000), truncated},
        {"core header", with32(14, 12), unsupported},
        {"header larger than the file", with32(14, 5000), truncated},
        {"width 0", with32(18, 0), size},
        {"negative width", with32(18, static_cast<uint32_t>(-2)), size},
        {"huge width", with32(18, 100000), size},
        {"height 0", with32(22, 0), size},
        {"huge top-down height", with32(22, static_cast<uint32_t>(-100000)), size},
        {"lowest height", with32(22, 0x80000000), size},
        {"two planes", with16(26, 2), unsupported},
        {"7 bits", with16(28, 7), unsupported},
        {"0 bits", with16(28, 0), unsupported},
        {"run-length", with32(30, 1), unsupported},
        {"fields on 8 bits", with32(30, 3), unsupported},
        {"unknown compression", with32(30, 0xFFFFFFFF), unsupported},
        {"palette past 256", with32(46, 300), palette},
        {"palette past the end", with32(46, 200), palette},
        {"rows cut", BmpBytes(good.begin(), good.end() - 1), truncated},
        {"tall with few rows", with32(22, 3), truncated},
        {"zero mask",
         BuildBmp({.bits = 16, .compression = 3, .masks = {0, 0x07E0, 0x001F}},
                  {{0, 0, 0, 0}, {0, 0, 0, 0}}),
         fields},
        {"split mask",
         BuildBmp({.bits = 16, .compression = 3, .masks = {0xF801, 0x07E0, 0x001E}},
                  {{0, 0, 0, 0}, {0, 0, 0, 0}}),
         fields},
        {"full mask",
         BuildBmp({.bits = 32, .compression = 3, .masks = {0xFFFFFFFF, 0xFF00, 0xFF}},
                  {BmpBytes(8), BmpBytes(8)}),
         fields},
        {"masks cut",
         [] {
             // With no rows, this file is 66 bytes, with the masks at 54..65. Cutting to 60 keeps
             // the whole info header but only half the masks.
             const BmpBytes f =
                 BuildBmp({.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}}, {});
             return BmpBytes(f.begin(), f.begin() + 60);
         }(),
         truncated},
    };
    for (const auto& c : cases) {
        const DecodedBmp decoded = DecodeBmp(c.file);
        EXPECT_FALSE(decoded.picture) << c.name;
        // Only the start of the reason is compared, because the "unsupported" reason goes on to
        // list the formats.
        EXPECT_TRUE(decoded.error.starts_with(c.error)) << c.name << ": " << decoded.error;
    }
}

// Every proper prefix of every layout must be refused, from 0 bytes up to one byte short of the
// last row.
TEST(BmpDecoderTest, EveryTruncationIsRefused) {
    for (const auto& [name, file] : Layouts())
        for (size_t length = 0; length < file.size(); ++length)
            EXPECT_FALSE(DecodeBmp(std::span(file.data(), length)).picture)
                << name << " cut at " << length;
}

TEST(BmpDecoderTest, IndexesPastThePaletteReadBlack) {
    // The palette has only 2 entries, so indexes 7 and 255 read as black. The row {7, 255} is
    // stored first in a bottom-up file, so it lands at the bottom of the output.
    const BmpBytes file = BuildBmp({.bits = 8, .palette = {kRed, kGreen}}, {{0, 1}, {7, 255}});
    const DecodedBmp decoded = DecodeBmp(file);
    ASSERT_TRUE(decoded.picture);
    EXPECT_EQ(decoded.picture->pixels, (std::vector<uint32_t>{0, 0, kRed, kGreen}));
}

}  // namespace
}  // namespace device::testing
