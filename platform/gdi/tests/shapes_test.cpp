// Lines, rectangles, rounded rectangles, ellipses, pixels and clipping.
#include <vector>

#include "gdi_fixture.h"
#include "golden_image.h"

namespace device::testing {
namespace {

using ShapesTest = GdiTest;

// Unpainted pixels of a default canvas read as this value in these tests; painted pen pixels read
// as kBlack.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// `lastPainted` is the pixel one step before `to` along the line, e.g. from (2, 2) to (10, 2) the
// last painted pixel is (9, 2).
struct LineCase {
    POINT from;
    POINT to;
    POINT lastPainted;
};

// The cases cover horizontal and vertical lines in both directions and two diagonals.
TEST_F(ShapesTest, PolylinesStopBeforeTheirEndPoint) {
    const LineCase cases[] = {
        {{2, 2}, {10, 2}, {9, 2}}, {{10, 4}, {2, 4}, {3, 4}}, {{1, 1}, {1, 9}, {1, 8}},
        {{3, 9}, {3, 1}, {3, 2}},  {{0, 0}, {6, 6}, {5, 5}},  {{11, 0}, {5, 6}, {6, 5}},
    };
    for (const LineCase& c : cases) {
        // Each case gets a fresh canvas, so pixels from an earlier line cannot satisfy a later
        // check.
        HDC dc = MakeCanvas(12, 12);
        const POINT points[] = {c.from, c.to};
        ASSERT_TRUE(Polyline(dc, points, 2));
        EXPECT_EQ(GetPixel(dc, c.from.x, c.from.y), kBlack);
        EXPECT_EQ(GetPixel(dc, c.lastPainted.x, c.lastPainted.y), kBlack);
        // The end point itself is left unpainted in every direction.
        EXPECT_EQ(GetPixel(dc, c.to.x, c.to.y), kWhite)
            << "end point (" << c.to.x << ", " << c.to.y << ") is painted";
    }
}

// A zero-length segment still succeeds but paints nothing, while one point or a null array fails
// outright.
TEST_F(ShapesTest, APolylineOfOnePointOrAZeroLengthSegmentDrawsNothing) {
    HDC dc = MakeCanvas(4, 4);
    const POINT same[] = {{1, 1}, {1, 1}};
    EXPECT_TRUE(Polyline(dc, same, 2));
    EXPECT_EQ(GetPixel(dc, 1, 1), kWhite);
    EXPECT_FALSE(Polyline(dc, same, 1));
    EXPECT_FALSE(Polyline(dc, nullptr, 2));
}

TEST_F(ShapesTest, MoveToAndLineToFollowTheCurrentPosition) {
    HDC dc = MakeCanvas(8, 8);
    POINT previous{-1, -1};
    // MoveToEx reports the position it replaces; on a new DC that position starts at x 0.
    MoveToEx(dc, 1, 1, &previous);
    EXPECT_EQ(previous.x, 0);
    LineTo(dc, 5, 1);
    LineTo(dc, 5, 5);
    EXPECT_EQ(GetPixel(dc, 4, 1), kBlack);
    // (5, 1) is the excluded end of the first line but the start of the second, so it ends up
    // painted.
    EXPECT_EQ(GetPixel(dc, 5, 1), kBlack);  // the second line starts there
    EXPECT_EQ(GetPixel(dc, 5, 4), kBlack);
    // (5, 5) is the end of the last line, so it stays unpainted.
    EXPECT_EQ(GetPixel(dc, 5, 5), kWhite);
}

// With a pen, Rectangle(2, 2, 8, 6) outlines columns 2 to 7 and rows 2 to 5, and the brush fills
// the inside.
TEST_F(ShapesTest, RectanglesExcludeTheirRightAndBottomEdges) {
    HDC dc = MakeCanvas(10, 10);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, red);
    ASSERT_TRUE(Rectangle(dc, 2, 2, 8, 6));
    EXPECT_EQ(GetPixel(dc, 2, 2), kBlack);
    EXPECT_EQ(GetPixel(dc, 7, 5), kBlack);
    EXPECT_EQ(GetPixel(dc, 8, 5), kWhite);
    EXPECT_EQ(GetPixel(dc, 7, 6), kWhite);
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 6, 4), RGB(255, 0, 0));

    // Without a pen the fill stops one pixel earlier still.
    SelectObject(dc, GetStockObject(NULL_PEN));
    // With no pen, Rectangle(0, 0, 2, 2) fills only pixel (0, 0).
    Rectangle(dc, 0, 0, 2, 2);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), kWhite);
    // The old brush goes back first, so `red` is no longer selected when it is deleted.
    SelectObject(dc, old);
    DeleteObject(red);

    // FillRect uses no pen and covers columns 1 to 3, so (3, 9) is black and (4, 9) is not.
    const RECT fill{1, 8, 4, 10};
    FillRect(dc, &fill, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(dc, 3, 9), kBlack);
    EXPECT_EQ(GetPixel(dc, 4, 9), kWhite);
    EXPECT_EQ(GetPixel(dc, 0, 9), kWhite);
}

// The box spans pixels 1 to 6; both corner sizes must clear the outer corners while keeping the
// pixels next to them.
TEST_F(ShapesTest, SmallRoundedCornersCutTheCornerPixel) {
    for (const int corner : {2, 3}) {
        HDC dc = MakeCanvas(8, 8);
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        RoundRect(dc, 1, 1, 7, 7, corner, corner);
        EXPECT_EQ(GetPixel(dc, 1, 1), kWhite) << corner;
        EXPECT_EQ(GetPixel(dc, 6, 6), kWhite) << corner;
        EXPECT_EQ(GetPixel(dc, 2, 1), kBlack) << corner;
        EXPECT_EQ(GetPixel(dc, 1, 2), kBlack) << corner;
        // Column 7 lies past the right edge, which RoundRect excludes like Rectangle.
        EXPECT_EQ(GetPixel(dc, 7, 3), kWhite) << corner;
        // Puts a stock brush back before the next corner size.
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
    }
}

TEST_F(ShapesTest, ShapesMatchTheirPictures) {
    // The grey background keeps unpainted pixels apart from the white and black used in the
    // picture.
    HDC dc = MakeCanvas(64, 48, RGB(200, 200, 200));
    HBRUSH panel = CreateSolidBrush(RGB(240, 237, 227));
    HGDIOBJ oldBrush = SelectObject(dc, panel);
    RoundRect(dc, 1, 1, 31, 21, 10, 10);
    RoundRect(dc, 33, 1, 47, 11, 2, 2);
    RoundRect(dc, 49, 1, 63, 11, 3, 3);
    Ellipse(dc, 33, 13, 47, 23);
    Ellipse(dc, 49, 13, 62, 22);
    Rectangle(dc, 1, 23, 11, 31);
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ oldPen = SelectObject(dc, blue);
    // The last point repeats the first, so the star is closed.
    const POINT star[] = {{20, 26}, {30, 46}, {12, 33}, {30, 33}, {12, 46}, {20, 26}};
    Polyline(dc, star, 6);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    SelectObject(dc, wide);
    const POINT bend[] = {{36, 28}, {60, 30}, {44, 44}};
    Polyline(dc, bend, 3);
    SetPixel(dc, 2, 45, RGB(0, 128, 0));
    // The old pen and brush are selected again before their replacements are deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(wide);
    DeleteObject(blue);
    DeleteObject(panel);
    // Compares every pixel with the picture stored under "shapes".
    EXPECT_TRUE(MatchesGolden(PixelsOf(dc), kGdiGolden, "shapes"));
}

TEST_F(ShapesTest, ScreenDcDrawsOnlyInsideItsClipAndFromItsOrigin) {
    HDC dc;
    {
        // The fixture's screen calls run with its mutex held; the drawing calls on `dc` below take
        // no lock.
        std::lock_guard lock(gdi_.Mutex());
        dc = static_cast<HDC>(
            gdi_.CreateScreenDc(POINT{10, 20}, {RECT{10, 20, 30, 30}, RECT{40, 20, 50, 30}}));
    }
    const RECT all{-100, -100, 400, 400};
    FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const Surface filled = [&] {
        std::lock_guard lock(gdi_.Mutex());
        return gdi_.Screen();
    }();
    long painted = 0;
    // Unpainted screen pixels are 0, so the non-zero count is exactly the area the fill reached:
    // 200 plus 100.
    for (const uint32_t pixel : filled.Pixels()) painted += pixel == 0 ? 0 : 1;
    EXPECT_EQ(painted, 20 * 10 + 10 * 10);

    // Shapes and text across the pieces' edges are cut at them.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(dc, red);
    // In screen terms this spans x 22 to 46, crossing the gap at x 30 to 40 between the two
    // pieces.
    RoundRect(dc, 12, 2, 36, 14, 10, 10);
    SelectObject(dc, oldBrush);
    DeleteObject(red);
    SetTextColor(dc, RGB(0, 0, 255));
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, 4, 1, 0, nullptr, u"Clip", 4, nullptr);
    const Surface screenCopy = [&] {
        std::lock_guard lock(gdi_.Mutex());
        return gdi_.Screen();
    }();
    // The top-left 64 by 40 of the screen holds both pieces, which end at x 50 and y 30.
    Surface crop(64, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) crop.At(x, y) = screenCopy.At(x, y);
    EXPECT_TRUE(MatchesGolden(crop, kGdiGolden, "clip"));

    // DC (0, 0) is screen (10, 20), inside the first piece.
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    // Between the two rectangles: nothing is set, and the screen still reads.
    EXPECT_EQ(SetPixel(dc, 25, 5, RGB(255, 0, 0)), CLR_INVALID);
    // The pixel is read from the screen, which is still 0 there.
    EXPECT_EQ(GetPixel(dc, 25, 5), RGB(0, 0, 0));

    HDC memory = MakeCanvas(1, 1);
    {
        std::lock_guard lock(gdi_.Mutex());
        // Moves the DC's origin to (100, 100) with a one-pixel clip; a memory DC is refused as a
        // target.
        EXPECT_TRUE(gdi_.SetScreenDcView(dc, POINT{100, 100}, {RECT{100, 100, 101, 101}}));
        EXPECT_FALSE(gdi_.SetScreenDcView(memory, POINT{}, {}));
    }
    SetPixel(dc, 0, 0, RGB(0, 0, 255));
    SetPixel(dc, 1, 0, RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
    // DC (1, 0) is screen (101, 100), just outside the one-pixel clip.
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(ShapesTest, HugeShapesAreClippedNotWalked) {
    HDC dc = MakeCanvas(16, 16);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // Coordinates near the ends of the int range must still return quickly, drawing only the part
    // that reaches the 16 by 16 canvas.
    EXPECT_TRUE(Rectangle(dc, -2000000000, -2000000000, 2000000000, 2000000000));
    EXPECT_TRUE(Ellipse(dc, -2000000000, -2000000000, 2000000000, 2000000000));
    const RECT huge{-2000000000, -2000000000, 2000000000, 2000000000};
    EXPECT_TRUE(FillRect(dc, &huge, reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))));
    // The fill ran last, so the centre shows its grey.
    EXPECT_EQ(GetPixel(dc, 8, 8), RGB(128, 128, 128));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
}

}  // namespace
}  // namespace device::testing
