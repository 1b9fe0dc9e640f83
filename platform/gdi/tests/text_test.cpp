// Text: metrics, placement, background modes, fonts.
#include <climits>
#include <string_view>

#include "gdi_fixture.h"
#include "golden_image.h"

namespace device::testing {
namespace {

using TextTest = GdiTest;

// A font like the system font with another height and weight.
HFONT SystemFontWith(LONG height, LONG weight) {
    // Copies the stock system font's description, so only height and weight differ from it; the
    // caller owns the returned font and deletes it.
    LOGFONTW font{};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof font, &font);
    font.lfHeight = height;
    font.lfWeight = weight;
    return CreateFontIndirectW(&font);
}

// Compares exact stored values, which are packed as 0xRRGGBB here (red counts as 0xFF0000, not in
// COLORREF order).
long CountPixels(const Surface& surface, uint32_t pixel) {
    long count = 0;
    for (const uint32_t p : surface.Pixels()) count += p == pixel ? 1 : 0;
    return count;
}

// A fresh DC measures with its default font; only the height is exact, and the width is checked
// within a range.
TEST_F(TextTest, SystemFontCellIsThirteenPixels) {
    HDC dc = MakeCanvas(4, 4);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Login", 5, &size));
    EXPECT_EQ(size.cy, 13);
    EXPECT_GT(size.cx, 20);
    EXPECT_LT(size.cx, 35);
    SIZE empty{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"", 0, &empty));
    EXPECT_EQ(empty.cx, 0);
    // A negative count fails rather than being treated as zero.
    EXPECT_FALSE(GetTextExtentPoint32W(dc, u"x", -1, &empty));
}

TEST_F(TextTest, HeightsFollowTheLogicalFont) {
    HDC dc = MakeCanvas(4, 4);
    struct Case {
        LONG height;
        LONG cell;
    };
    // Negative heights give the character height and positive ones the cell, e.g. -11 gives a
    // 13-pixel cell while 13 gives 13.
    for (const Case c : {Case{-11, 13}, Case{-12, 14}, Case{13, 13}, Case{-20, 24}}) {
        HFONT font = SystemFontWith(c.height, FW_NORMAL);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, u"Ag", 2, &size);
        EXPECT_EQ(size.cy, c.cell) << c.height;
        SelectObject(dc, old);
        DeleteObject(font);
    }
}

TEST_F(TextTest, BoldIsWider) {
    HDC dc = MakeCanvas(4, 4);
    SIZE normal{};
    GetTextExtentPoint32W(dc, u"Signature", 9, &normal);
    // Only the weight differs from the measurement above.
    HFONT bold = SystemFontWith(-11, FW_BOLD);
    HGDIOBJ old = SelectObject(dc, bold);
    SIZE wide{};
    GetTextExtentPoint32W(dc, u"Signature", 9, &wide);
    EXPECT_GT(wide.cx, normal.cx);
    SelectObject(dc, old);
    DeleteObject(bold);
}

TEST_F(TextTest, TransparentTextLeavesTheBackground) {
    HDC dc = MakeCanvas(60, 16, RGB(240, 237, 227));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 0, 0));
    ASSERT_TRUE(ExtTextOutW(dc, 2, 1, 0, nullptr, u"Hello", 5, nullptr));
    const Surface& pixels = PixelsOf(dc);
    const long ink = CountPixels(pixels, 0xFF0000);
    EXPECT_GT(ink, 20);
    // Transparent mode leaves every pixel either ink or the old background, and the two counts add
    // up to all 960 pixels.
    EXPECT_EQ(ink + CountPixels(pixels, 0xF0EDE3), 60 * 16);

    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    ExtTextOutW(dc, 2, 1, 0, nullptr, u"Hello", 5, nullptr);
    // Opaque mode fills the cell from the text origin, so even (2, 1), which has no ink, turns
    // blue.
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 255));
}

TEST_F(TextTest, TextMatchesItsPicture) {
    HDC dc = MakeCanvas(120, 64, RGB(240, 237, 227));
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, 2, 1, 0, nullptr, u"Signature 0129", 14, nullptr);
    HFONT heading = SystemFontWith(-11, FW_BOLD);
    HGDIOBJ old = SelectObject(dc, heading);
    SetTextColor(dc, RGB(255, 0, 0));
    ExtTextOutW(dc, 2, 15, 0, nullptr, u"Options", 7, nullptr);
    SelectObject(dc, old);
    DeleteObject(heading);
    SetTextColor(dc, RGB(0, 0, 255));
    for (int day = 0; day < 3; ++day) {
        // The cells are 17 pixels wide and placed side by side (x 8 to 25, 25 to 42, 42 to 59);
        // each number is centred both ways.
        RECT cell{8 + 17 * day, 30, 25 + 17 * day, 47};
        const std::u16string_view text = day == 0 ? u"7" : day == 1 ? u"18" : u"31";
        DrawTextW(dc, text.data(), static_cast<int>(text.size()), &cell,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SetTextColor(dc, RGB(0, 0, 0));
    RECT clipped{70, 30, 90, 40};
    // A count of -1 means the string runs to its terminator; the box is 10 rows tall, less than
    // one 13-pixel line.
    DrawTextW(dc, u"Clipped", -1, &clipped, DT_LEFT);
    RECT lines{2, 48, 118, 64};
    // "\r\n" breaks the text into two lines, each set against the right edge.
    DrawTextW(dc, u"two\r\nlines", -1, &lines, DT_RIGHT);
    EXPECT_TRUE(MatchesGolden(PixelsOf(dc), kGdiGolden, "text"));
}

TEST_F(TextTest, DrawTextMeasuresWithCalcRect) {
    HDC dc = MakeCanvas(4, 4);
    // The rectangle has zero height; DT_CALCRECT returns the text height and widens the rectangle
    // to fit, so two 13-pixel lines give 26 and a bottom of 20 + 26.
    RECT rect{10, 20, 200, 20};
    const int height = DrawTextW(dc, u"one\ntwo", -1, &rect, DT_CALCRECT);
    EXPECT_EQ(height, 26);
    EXPECT_EQ(rect.bottom, 46);
    SIZE one{};
    GetTextExtentPoint32W(dc, u"one", 3, &one);
    SIZE two{};
    GetTextExtentPoint32W(dc, u"two", 3, &two);
    EXPECT_EQ(rect.right, 10 + std::max(one.cx, two.cx));

    RECT narrow{0, 0, 40, 0};
    // With a 40-pixel width the words break into four lines of 13 pixels.
    EXPECT_EQ(DrawTextW(dc, u"a few short words here", -1, &narrow, DT_CALCRECT | DT_WORDBREAK),
              13 * 4);  // "a few", "short", "words", "here"
    EXPECT_EQ(narrow.right, 40);
}

TEST_F(TextTest, RectanglesToTheEndsOfTheRangeStillClip) {
    HDC window;
    {
        std::lock_guard lock(gdi_.Mutex());
        // A window DC whose origin is (20, 30) on the screen.
        window = static_cast<HDC>(gdi_.CreateScreenDc(POINT{20, 30}, {RECT{0, 0, 240, 320}}));
    }
    // This rectangle's width overflows int, so any code that subtracts its edges in int breaks
    // here.
    RECT everything{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    EXPECT_EQ(DrawTextW(window, u"x", 1, &everything, DT_LEFT), 13);
    EXPECT_TRUE(ExtTextOutW(window, 0, 0, ETO_CLIPPED | ETO_OPAQUE, &everything, u"x", 1, nullptr));
    SelectObject(window, GetStockObject(NULL_PEN));
    // A degenerate rectangle at INT_MIN with no pen must still succeed.
    EXPECT_TRUE(Rectangle(window, INT_MIN, INT_MIN, INT_MIN, INT_MIN));
    DeleteDC(window);
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
    HDC dc = MakeCanvas(8, 8);
    EXPECT_TRUE(ExtTextOutW(dc, 0, 0, 0, nullptr, u"", 0, nullptr));
    // All 64 pixels are still white.
    EXPECT_EQ(CountPixels(PixelsOf(dc), 0xFFFFFF), 64);
    // A null string with a non-zero count fails.
    EXPECT_FALSE(ExtTextOutW(dc, 0, 0, 0, nullptr, nullptr, 3, nullptr));
}

TEST_F(TextTest, WithoutTheTypefaceTextFailsQuietly) {
    // The font path names nothing, so no typeface can load, and each text call below must report
    // failure.
    Gdi other(Gdi::Options{"/nonexistent", {}});
    GdiBinding binding(other);
    HDC dc = CreateCompatibleDC(nullptr);
    SIZE size{};
    EXPECT_FALSE(GetTextExtentPoint32W(dc, u"x", 1, &size));
    EXPECT_FALSE(ExtTextOutW(dc, 0, 0, 0, nullptr, u"x", 1, nullptr));
    RECT rect{0, 0, 10, 10};
    EXPECT_EQ(DrawTextW(dc, u"x", 1, &rect, 0), 0);
    DeleteDC(dc);
}

}  // namespace
}  // namespace device::testing
