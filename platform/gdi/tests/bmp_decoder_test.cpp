// Bitmap files: every supported layout, and malformed files refused.
#include <map>
#include <string>
#include <vector>

#include "aygshell.h"
#include "gdi/bmp_decoder.h"
#include "gdi_fixture.h"

namespace device::testing {
namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian: low byte first.
void Put16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}
// Low 16 bits first, so the 32-bit value is little-endian too.
void Put32(Bytes& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Defaults describe a 2x2, 24-bit, uncompressed file with a 40-byte info header.
struct BmpLayout {
    int32_t width = 2;
    int32_t height = 2;  // negative: top-down
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t headerSize = 40;
    std::vector<uint32_t> masks = {};  // after a 40-byte header, or inside a larger one
    std::vector<uint32_t> palette = {};
};

// A file with `rows` (in file order, each padded to 4 bytes here).
Bytes BuildBmp(const BmpLayout& layout, const std::vector<Bytes>& rows) {
    // The fields written here (size, width, height, planes, bits, compression, three zeros,
    // palette count, 0) take exactly 40 bytes.
    Bytes header;
    Put32(header, layout.headerSize);
    Put32(header, static_cast<uint32_t>(layout.width));
    Put32(header, static_cast<uint32_t>(layout.height));
    Put16(header, 1);
    Put16(header, layout.bits);
    Put32(header, layout.compression);
    for (int i = 0; i < 3; ++i) Put32(header, 0);
    Put32(header, static_cast<uint32_t>(layout.palette.size()));
    Put32(header, 0);
    // Headers of 52 bytes or more hold the masks at offset 40; padding to headerSize then fills
    // the rest, e.g. up to 108 for a v4 header.
    const bool masksInHeader = layout.headerSize >= 52;
    if (masksInHeader)
        for (const uint32_t mask : layout.masks) Put32(header, mask);
    header.resize(layout.headerSize, 0);
    if (!masksInHeader)
        for (const uint32_t mask : layout.masks) Put32(header, mask);
    for (const uint32_t color : layout.palette) Put32(header, color);
    Bytes data;
    for (Bytes row : rows) {
        // Rows are padded to 4 bytes: a 6-byte 24-bit row becomes 8, a 2-byte 8-bit row becomes 4.
        row.resize((row.size() + 3) / 4 * 4, 0);
        data.insert(data.end(), row.begin(), row.end());
    }
    // The 14-byte file header: magic, total size, zero, then the pixel offset. A 24-bit 2x2 gives
    // 14 + 40 + 16 = 70 bytes with pixels at 54.
    Bytes file{'B', 'M'};
    Put32(file, static_cast<uint32_t>(14 + header.size() + data.size()));
    Put32(file, 0);
    Put32(file, static_cast<uint32_t>(14 + header.size()));
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// The picture every layout encodes: red, green / blue, white.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
// Top row first: red, green, then blue, white.
const std::vector<uint32_t> kPicture = {kRed, kGreen, kBlue, kWhite};

// Pixel bytes are stored blue, green, red.
Bytes Bgr(uint32_t pixel) {
    return {static_cast<unsigned char>(pixel), static_cast<unsigned char>(pixel >> 8),
            static_cast<unsigned char>(pixel >> 16)};
}
Bytes Join(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}
// The 32-bit layouts add a zero fourth byte.
Bytes Bgrx(uint32_t pixel) {
    return Join(Bgr(pixel), {0});
}
Bytes Word(uint32_t value) {
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
}

std::map<std::string, Bytes> Layouts() {
    const std::vector<uint32_t> palette = {kRed, kGreen, kBlue, kWhite};
    std::map<std::string, Bytes> files;
    // Bottom-up files store the bottom row (blue, white) first.
    files["24 bottom-up"] =
        BuildBmp({}, {Join(Bgr(kBlue), Bgr(kWhite)), Join(Bgr(kRed), Bgr(kGreen))});
    // A negative height makes the file top-down, so red, green comes first.
    files["24 top-down"] =
        BuildBmp({.height = -2}, {Join(Bgr(kRed), Bgr(kGreen)), Join(Bgr(kBlue), Bgr(kWhite))});
    files["32"] =
        BuildBmp({.bits = 32}, {Join(Bgrx(kBlue), Bgrx(kWhite)), Join(Bgrx(kRed), Bgrx(kGreen))});
    // Compression 3 reads each channel through a mask, here placed after the 40-byte header.
    files["32 fields after header"] =
        BuildBmp({.bits = 32, .compression = 3, .masks = {0xFF0000, 0xFF00, 0xFF}},
                 {Join(Bgrx(kBlue), Bgrx(kWhite)), Join(Bgrx(kRed), Bgrx(kGreen))});
    // The same masks held inside a 108-byte header.
    files["32 fields in v4 header"] =
        BuildBmp({.height = -2,
                  .bits = 32,
                  .compression = 3,
                  .headerSize = 108,
                  .masks = {0xFF0000, 0xFF00, 0xFF}},
                 {Join(Bgrx(kRed), Bgrx(kGreen)), Join(Bgrx(kBlue), Bgrx(kWhite))});
    // Without masks 16 bits split 5-5-5 with blue lowest: 0x001F is full blue, 0x7C00 full red,
    // and a full 5-bit channel must read as 255.
    files["16 555"] = BuildBmp(
        {.bits = 16}, {Join(Word(0x001F), Word(0x7FFF)), Join(Word(0x7C00), Word(0x03E0))});
    // The 5-6-5 masks give red 0xF800, green 0x07E0 and blue 0x001F.
    files["16 565"] =
        BuildBmp({.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}},
                 {Join(Word(0x001F), Word(0xFFFF)), Join(Word(0xF800), Word(0x07E0))});
    // Palette indices, bottom row first: 2, 3 is blue, white.
    files["8"] = BuildBmp({.bits = 8, .palette = palette}, {{2, 3}, {0, 1}});
    // The high nibble is the left pixel: 0x23 is indices 2 then 3.
    files["4"] = BuildBmp({.bits = 4, .palette = palette}, {{0x23}, {0x01}});
    // 0x40 sets the second bit from the top, so each row is red then white; hence the different
    // expected picture for "1".
    files["1"] = BuildBmp({.bits = 1, .palette = {kRed, kWhite}}, {{0x40}, {0x40}});
    return files;
}

TEST(BmpDecoderTest, EveryLayoutGivesThePicture) {
    for (const auto& [name, file] : Layouts()) {
        const std::optional<Surface> surface = DecodeBmp(file);
        ASSERT_TRUE(surface) << name;
        ASSERT_EQ(surface->Width(), 2) << name;
        ASSERT_EQ(surface->Height(), 2) << name;
        const std::vector<uint32_t> expected =
            name == "1" ? std::vector<uint32_t>{kRed, kWhite, kRed, kWhite} : kPicture;
        EXPECT_EQ(surface->Pixels(), expected) << name;
    }
}

TEST(BmpDecoderTest, MalformedFilesGiveNothing) {
    // An 8-bit file of 78 bytes: 14 + 40 header bytes, a 16-byte palette at 54, and two 4-byte
    // rows from 70.
    const Bytes good =
        BuildBmp({.bits = 8, .palette = {kRed, kGreen, kBlue, kWhite}}, {{2, 3}, {0, 1}});
    ASSERT_TRUE(DecodeBmp(good));
    // Each case patches a copy of the good file in place, little-endian.
    const auto with32 = [&](size_t at, uint32_t value) {
        Bytes file = good;
        for (int i = 0; i < 4; ++i)
            file[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
        return file;
    };
    const auto with16 = [&](size_t at, uint32_t value) {
        Bytes file = good;
        file[at] = static_cast<unsigned char>(value);
        file[at + 1] = static_cast<unsigned char>(value >> 8);
        return file;
    };
    // Offsets follow the layout BuildBmp writes: 10 pixel offset, 14 header size, 18 width, 22
    // height, 26 planes, 28 bits, 30 compression, 46 palette count. 200 palette entries need 800
    // bytes the file lacks; height 3 needs 12 row bytes where 8 exist; 0x80000000 is the lowest
    // 32-bit height; a cut at 54 ends right after the info header. Masks that are zero, not
    // contiguous or cover all 32 bits are refused too.
    const std::map<std::string, Bytes> cases = {
        {"empty", {}},
        {"wrong magic",
         [&] {
             Bytes f = good;
             f[1] = 'A';
             return f;
         }()},
        {"header cut", Bytes(good.begin(), good.begin() + 30)},
        {"data offset past the end", with32(10, 100000)},
        {"core header", with32(14, 12)},
        {"header larger than the file", with32(14, 5000)},
        {"width 0", with32(18, 0)},
        {"negative width", with32(18, static_cast<uint32_t>(-2))},
        {"huge width", with32(18, 100000)},
        {"height 0", with32(22, 0)},
        {"huge top-down height", with32(22, static_cast<uint32_t>(-100000))},
        {"lowest height", with32(22, 0x80000000)},
        {"two planes", with16(26, 2)},
        {"7 bits", with16(28, 7)},
        {"0 bits", with16(28, 0)},
        {"run-length", with32(30, 1)},
        {"fields on 8 bits", with32(30, 3)},
        {"unknown compression", with32(30, 0xFFFFFFFF)},
        {"palette past 256", with32(46, 300)},
        {"palette past the end", with32(46, 200)},
        {"rows cut", Bytes(good.begin(), good.end() - 1)},
        {"tall with few rows", with32(22, 3)},
        {"zero mask", BuildBmp({.bits = 16, .compression = 3, .masks = {0, 0x07E0, 0x001F}},
                               {{0, 0, 0, 0}, {0, 0, 0, 0}})},
        {"split mask", BuildBmp({.bits = 16, .compression = 3, .masks = {0xF801, 0x07E0, 0x001E}},
                                {{0, 0, 0, 0}, {0, 0, 0, 0}})},
        {"full mask", BuildBmp({.bits = 32, .compression = 3, .masks = {0xFFFFFFFF, 0xFF00, 0xFF}},
                               {Bytes(8), Bytes(8)})},
        {"masks cut", Bytes(good.begin(), good.begin() + 54)},
    };
    // Each case must give no surface.
    for (const auto& [name, file] : cases) EXPECT_FALSE(DecodeBmp(file)) << name;
}

TEST(BmpDecoderTest, EveryTruncationIsRefused) {
    // Every prefix shorter than the whole file, from empty up, must fail.
    for (const auto& [name, file] : Layouts())
        for (size_t length = 0; length < file.size(); ++length)
            EXPECT_FALSE(DecodeBmp(std::span(file.data(), length))) << name << " cut at " << length;
}

TEST(BmpDecoderTest, IndexesPastThePaletteReadBlack) {
    // Indices 7 and 255 lie past a 2-entry palette; bottom-up, they form the top row.
    const Bytes file = BuildBmp({.bits = 8, .palette = {kRed, kGreen}}, {{0, 1}, {7, 255}});
    const std::optional<Surface> surface = DecodeBmp(file);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->Pixels(), (std::vector<uint32_t>{0, 0, kRed, kGreen}));
}

class LoadDibTest : public ::testing::Test {
  protected:
    // Device paths map to in-memory files; the second is too short to decode.
    std::map<std::u16string, Bytes> files_{
        {u"\\skin\\default.bmp", Layouts()["24 bottom-up"]},
        {u"\\skin\\broken.bmp", Bytes{'B', 'M', 1, 2, 3}},
    };
    // The reader lambda answers each file request from files_, with nullopt for any path not in
    // it.
    Gdi gdi_{Gdi::Options{"/usr/share/wine/fonts",
                          [this](std::u16string_view path) -> std::optional<Bytes> {
                              const auto found = files_.find(std::u16string(path));
                              if (found == files_.end())
                                  return std::nullopt;
                              return found->second;
                          }}};
    // Declared after gdi_, so it is built after the Gdi and destroyed before it.
    GdiBinding binding_{gdi_};
};

TEST_F(LoadDibTest, LoadsThroughTheDeviceFiles) {
    HBITMAP bitmap = SHLoadDIBitmap(u"\\skin\\default.bmp");
    ASSERT_NE(bitmap, nullptr);
    BITMAP description{};
    GetObjectW(bitmap, sizeof description, &description);
    EXPECT_EQ(description.bmWidth, 2);
    EXPECT_EQ(description.bmHeight, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The bottom-up file decodes with red at the top left and blue below it.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
    // The bitmap leaves the DC before the DC and then the bitmap are deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(LoadDibTest, MissingOrBrokenFilesGiveNoBitmap) {
    // A path not in files_, an undecodable file and a null path all give no bitmap.
    EXPECT_EQ(SHLoadDIBitmap(u"\\skin\\hollow"), nullptr);
    EXPECT_EQ(SHLoadDIBitmap(u"\\skin\\broken.bmp"), nullptr);
    EXPECT_EQ(SHLoadDIBitmap(nullptr), nullptr);
}

TEST(ReadHostFileTest, AFolderOrAnEndlessFileIsNoFile) {
    // A directory, an endless device and a missing path all read as no file.
    EXPECT_FALSE(ReadHostFile(::testing::TempDir()).has_value());
    EXPECT_FALSE(ReadHostFile("/dev/zero").has_value());
    EXPECT_FALSE(ReadHostFile("/nonexistent/x.bmp").has_value());
}

}  // namespace
}  // namespace device::testing
