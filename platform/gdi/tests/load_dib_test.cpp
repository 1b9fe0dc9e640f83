// SHLoadDIBitmap: bitmap files read from the device's files (the decoder's
// own tests are in base/).
#include <map>
#include <string>
#include <vector>

#include "aygshell.h"
#include "base/bmp_file_builder.h"
#include "gdi_fixture.h"

namespace device::testing {
namespace {

using Bytes = std::vector<unsigned char>;

// Red, green / blue, white, bottom-up on 24 bits.
Bytes TwoByTwo() {
    // Each inner list is one stored row of BGR bytes. Rows are stored bottom-up, so the first list
    // (blue, white) is the bottom row, and the top-left pixel reads red.
    return BuildBmp({}, {{0xFF, 0, 0, 0xFF, 0xFF, 0xFF}, {0, 0, 0xFF, 0, 0xFF, 0}});
}

class LoadDibTest : public ::testing::Test {
  protected:
    // Maps device paths to their contents. broken.bmp holds only a signature and three bytes. In
    // nibbles.bmp the first-listed row is again the bottom one, so the top-left pixel takes
    // palette entry 0 and the bottom-left takes entry 1.
    std::map<std::u16string, Bytes> files_{
        {u"\\skin\\default.bmp", TwoByTwo()},
        {u"\\skin\\broken.bmp", Bytes{'B', 'M', 1, 2, 3}},
        {u"\\skin\\nibbles.bmp",
         BuildBmp({.bits = 4, .palette = {0xFF0000, 0x00FF00}}, {{0x10}, {0x01}})},
    };
    // The lambda captures this, so it relies on files_ being declared, and therefore built, before
    // gdi_. A path not in the map yields nullopt.
    Gdi gdi_{Gdi::Options{"/usr/share/wine/fonts",
                          [this](std::u16string_view path) -> std::optional<Bytes> {
                              const auto found = files_.find(std::u16string(path));
                              if (found == files_.end())
                                  return std::nullopt;
                              return found->second;
                          }}};
    GdiBinding binding_{gdi_};
};

TEST_F(LoadDibTest, LoadsThroughTheDeviceFiles) {
    const struct {
        const char16_t* path;
        COLORREF topLeft;
        COLORREF bottomLeft;
    } cases[] = {
        {u"\\skin\\default.bmp", RGB(255, 0, 0), RGB(0, 0, 255)},
        {u"\\skin\\nibbles.bmp", RGB(255, 0, 0), RGB(0, 255, 0)},
    };
    for (const auto& c : cases) {
        HBITMAP bitmap = SHLoadDIBitmap(c.path);
        ASSERT_NE(bitmap, nullptr);
        BITMAP description{};
        // The size is checked through GetObjectW before a temporary DC reads back the pixels.
        GetObjectW(bitmap, sizeof description, &description);
        EXPECT_EQ(description.bmWidth, 2);
        EXPECT_EQ(description.bmHeight, 2);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, 0, 0), c.topLeft);
        EXPECT_EQ(GetPixel(dc, 0, 1), c.bottomLeft);
        // The original bitmap goes back into the DC first, so the loaded bitmap is no longer
        // selected and DeleteObject can succeed.
        SelectObject(dc, old);
        DeleteDC(dc);
        EXPECT_TRUE(DeleteObject(bitmap));
    }
}

TEST_F(LoadDibTest, MissingOrBrokenFilesGiveNoBitmap) {
    EXPECT_EQ(SHLoadDIBitmap(u"\\skin\\hollow"), nullptr);
    EXPECT_EQ(SHLoadDIBitmap(u"\\skin\\broken.bmp"), nullptr);
    // A null path fails the same way as a missing file.
    EXPECT_EQ(SHLoadDIBitmap(nullptr), nullptr);
}

TEST(ReadHostFileTest, AFolderOrAnEndlessFileIsNoFile) {
    // A directory, a device that never reaches end of file, and a missing path each give no
    // contents.
    EXPECT_FALSE(ReadHostFile(::testing::TempDir()).has_value());
    EXPECT_FALSE(ReadHostFile("/dev/zero").has_value());
    EXPECT_FALSE(ReadHostFile("/nonexistent/x.bmp").has_value());
}

}  // namespace
}  // namespace device::testing
