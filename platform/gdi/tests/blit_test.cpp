// BitBlt, StretchBlt and PatBlt with their raster operations.
#include "gdi_fixture.h"
#include "golden_image.h"

namespace device::testing {
namespace {

using BlitTest = GdiTest;

// The brush is deleted right after FillRect, so each call leaves no object behind.
void Fill(HDC dc, RECT r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Paints colour gradients: something to darken and copy.
HDC Gradient(HDC dc, int width, int height) {
    // Needs both sizes to be at least 2, since it divides by size - 1; red runs from 0 to 255
    // across and blue falls by 4 a column, reaching 131 at column 31 of 32.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            SetPixel(dc, x, y, RGB(x * 255 / (width - 1), y * 255 / (height - 1), 255 - x * 4));
    return dc;
}

struct AndCase {
    COLORREF dest;
    COLORREF source;
    COLORREF result;
};

// SRCAND ands each channel bit by bit: 128 keeps only the top bit, so 255 and 200 give 128, while
// 100, 127 and 0 give 0.
TEST_F(BlitTest, SourceAndDarkensEveryChannelToNothingOrHalf) {
    const AndCase cases[] = {
        {RGB(255, 255, 255), RGB(128, 128, 128), RGB(128, 128, 128)},
        {RGB(255, 200, 130), RGB(128, 128, 128), RGB(128, 128, 128)},
        {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0)},
        {RGB(100, 255, 127), RGB(128, 0, 128), RGB(0, 0, 0)},
        {RGB(12, 34, 56), RGB(255, 255, 255), RGB(12, 34, 56)},
    };
    for (const AndCase& c : cases) {
        // Both canvases are filled with one colour, so checking a single pixel is enough.
        HDC dest = MakeCanvas(2, 2, c.dest);
        HDC source = MakeCanvas(2, 2, c.source);
        ASSERT_TRUE(BitBlt(dest, 0, 0, 2, 2, source, 0, 0, SRCAND));
        EXPECT_EQ(GetPixel(dest, 1, 1), c.result);
    }
}

TEST_F(BlitTest, DarkenedPictureMatches) {
    HDC dest = Gradient(MakeCanvas(32, 24), 32, 24);
    HDC shade = MakeCanvas(32, 24, RGB(128, 128, 128));
    // White columns keep the gradient, grey columns halve it or clear it, and black columns clear
    // it.
    Fill(shade, RECT{0, 0, 8, 24}, RGB(255, 255, 255));
    Fill(shade, RECT{24, 0, 32, 24}, RGB(0, 0, 0));
    ASSERT_TRUE(BitBlt(dest, 0, 0, 32, 24, shade, 0, 0, SRCAND));
    EXPECT_TRUE(MatchesGolden(PixelsOf(dest), kGdiGolden, "srcand"));
}

TEST_F(BlitTest, CopiesFromTheScreenThroughTheWindowOrigin) {
    HDC window;
    {
        // CreateScreenDc is called directly on the Gdi, so the test takes its mutex itself.
        std::lock_guard lock(gdi_.Mutex());
        window = static_cast<HDC>(gdi_.CreateScreenDc(POINT{140, 19}, {RECT{0, 0, 240, 320}}));
    }
    SetPixel(window, 0, 0, RGB(1, 2, 3));
    SetPixel(window, 90, 90, RGB(4, 5, 6));
    HDC saved = MakeCanvas(91, 91);
    ASSERT_TRUE(BitBlt(saved, 0, 0, 91, 91, window, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(saved, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(saved, 90, 90), RGB(4, 5, 6));
    // Pixels never drawn read back black.
    EXPECT_EQ(GetPixel(saved, 45, 45), RGB(0, 0, 0));

    // And back: erase what was drawn over it.
    SetPixel(window, 1, 1, RGB(255, 0, 0));
    ASSERT_TRUE(BitBlt(window, 0, 0, 91, 91, saved, 0, 0, SRCCOPY));
    // Copying the saved block back puts the black pixel back over the red one.
    EXPECT_EQ(GetPixel(window, 1, 1), RGB(0, 0, 0));
    DeleteDC(window);
}

TEST_F(BlitTest, OverlappingCopyWithinOneBitmapMovesAsAWhole) {
    HDC dc = MakeCanvas(8, 1);
    for (int x = 0; x < 8; ++x) SetPixel(dc, x, 0, RGB(x, 0, 0));
    // Source columns 0 to 5 land on columns 2 to 7 of the same pixels; each must move as it was
    // before the copy, not as already overwritten.
    ASSERT_TRUE(BitBlt(dc, 2, 0, 6, 1, dc, 0, 0, SRCCOPY));
    for (int x = 2; x < 8; ++x) EXPECT_EQ(GetPixel(dc, x, 0), RGB(x - 2, 0, 0));
}

TEST_F(BlitTest, SourcePixelsOffTheSourceLeaveTheDestination) {
    HDC dest = MakeCanvas(4, 4, RGB(9, 9, 9));
    HDC source = MakeCanvas(2, 2, RGB(200, 0, 0));
    ASSERT_TRUE(BitBlt(dest, 0, 0, 4, 4, source, 0, 0, SRCCOPY));
    // Only the 2x2 the source has is copied; the rest of the 4x4 keeps its 9, 9, 9.
    EXPECT_EQ(GetPixel(dest, 1, 1), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(dest, 2, 2), RGB(9, 9, 9));
}

TEST_F(BlitTest, StretchAndPatternMatch) {
    HDC source = Gradient(MakeCanvas(8, 6), 8, 6);
    HDC dest = MakeCanvas(40, 24);
    // 8x6 stretched threefold to 24x18, then halved to 4x3 on the next line.
    ASSERT_TRUE(StretchBlt(dest, 0, 0, 24, 18, source, 0, 0, 8, 6, SRCCOPY));
    ASSERT_TRUE(StretchBlt(dest, 26, 0, 4, 3, source, 0, 0, 8, 6, SRCCOPY));
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    HGDIOBJ old = SelectObject(dest, green);
    ASSERT_TRUE(PatBlt(dest, 26, 6, 12, 6, PATCOPY));
    ASSERT_TRUE(PatBlt(dest, 0, 20, 40, 4, BLACKNESS));
    ASSERT_TRUE(PatBlt(dest, 30, 0, 10, 4, DSTINVERT));
    // PatBlt refuses an operation that reads a source.
    EXPECT_FALSE(PatBlt(dest, 0, 0, 4, 4, SRCCOPY));
    // The old brush goes back in before green is deleted.
    SelectObject(dest, old);
    DeleteObject(green);
    EXPECT_TRUE(MatchesGolden(PixelsOf(dest), kGdiGolden, "stretch"));
}

TEST_F(BlitTest, EmptyOrReversedAreasFail) {
    HDC dest = MakeCanvas(4, 4);
    HDC source = MakeCanvas(4, 4);
    EXPECT_FALSE(BitBlt(dest, 0, 0, 0, 4, source, 0, 0, SRCCOPY));
    // A negative source width is refused like an empty one.
    EXPECT_FALSE(StretchBlt(dest, 0, 0, 4, 4, source, 0, 0, -4, 4, SRCCOPY));
    EXPECT_FALSE(BitBlt(dest, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    // WHITENESS reads no source, so a null source DC is accepted.
    EXPECT_TRUE(BitBlt(dest, 0, 0, 4, 4, nullptr, 0, 0, WHITENESS));
}

}  // namespace
}  // namespace device::testing
