// Handles, selection and object lifetimes.
#include <cstring>
#include <thread>

#include "gdi_fixture.h"
#include "winnls.h"

namespace device::testing {
namespace {

using ObjectsTest = GdiTest;

TEST_F(ObjectsTest, SelectObjectReturnsWhatItReplaces) {
    HDC dc = MakeCanvas(4, 4);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    // A new DC starts with the black pen and the white brush. Each select hands back the previous
    // object so the caller can restore it.
    EXPECT_EQ(SelectObject(dc, red), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), red);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    EXPECT_EQ(SelectObject(dc, blue), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), blue);
    // Both deletes succeed only because neither object is selected any more.
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(blue));
}

TEST_F(ObjectsTest, StaleAndWrongKindHandlesFailCleanly) {
    HDC dc = MakeCanvas(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    ASSERT_TRUE(DeleteObject(pen));
    // A deleted handle is refused both by select and by a second delete.
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    EXPECT_FALSE(DeleteObject(pen));

    HBRUSH brush = CreateSolidBrush(0);
    const RECT r{0, 0, 2, 2};
    // A pen passed as a brush fails because handles keep their kind; every call below likewise
    // rejects a brush passed as a DC or an icon.
    EXPECT_EQ(FillRect(dc, &r, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_PEN))), 0);
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(brush)));
    EXPECT_FALSE(Rectangle(reinterpret_cast<HDC>(brush), 0, 0, 2, 2));
    EXPECT_EQ(GetPixel(reinterpret_cast<HDC>(brush), 0, 0), CLR_INVALID);
    EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(brush)));
    // A number never handed out as a handle is also refused.
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(0x1234)));
    // A DC cannot be selected into a DC, not even into itself.
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(dc)), nullptr);
    EXPECT_TRUE(DeleteObject(brush));

    // Calls on a deleted DC fail, whether it is the target or, as in BitBlt, the source.
    HDC gone = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(DeleteDC(gone));
    EXPECT_FALSE(DeleteDC(gone));
    EXPECT_EQ(SetTextColor(gone, 0), CLR_INVALID);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 2, 2, gone, 0, 0, SRCCOPY));
}

TEST_F(ObjectsTest, SelectedObjectsSurviveDeleteAttempts) {
    HDC dc = MakeCanvas(8, 8);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(dc, green);
    // Still selected: the delete is refused and drawing goes on with it.
    EXPECT_FALSE(DeleteObject(green));
    // The fill uses the green brush that is still selected.
    EXPECT_TRUE(Rectangle(dc, 0, 0, 8, 8));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 255, 0));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(green));

    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ original = SelectObject(memory, bitmap);
    // A bitmap selected into a DC also refuses deletion.
    EXPECT_FALSE(DeleteObject(bitmap));
    // Deleting the DC ends the selection.
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_TRUE(DeleteObject(bitmap));
    // The DC's default bitmap, which the first select returned, is a real handle.
    EXPECT_NE(original, nullptr);
}

TEST_F(ObjectsTest, BitmapGoesIntoOneDcAtATime) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(first, 4, 4);
    HGDIOBJ firstDefault = SelectObject(first, bitmap);
    // While the first DC holds the bitmap, selecting it elsewhere fails. Once the first DC's
    // default is restored, the same select succeeds.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    SelectObject(first, firstDefault);
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    // Both DCs go before the bitmap, so its delete succeeds.
    DeleteDC(second);
    DeleteDC(first);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(ObjectsTest, StockObjectsCannotBeDeleted) {
    for (const int stock :
         {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, NULL_PEN, BLACK_PEN, WHITE_PEN, SYSTEM_FONT}) {
        HGDIOBJ object = GetStockObject(stock);
        ASSERT_NE(object, nullptr) << stock;
        // Deleting a stock object reports success but leaves it in place, and the same handle
        // comes back next time.
        EXPECT_TRUE(DeleteObject(object));
        EXPECT_EQ(GetStockObject(stock), object);
    }
    // Indices outside the stock set give null.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(1000), nullptr);
}

TEST_F(ObjectsTest, GetObjectDescribesFontsAndBitmaps) {
    LOGFONTW system{};
    ASSERT_EQ(GetObjectW(GetStockObject(SYSTEM_FONT), sizeof system, &system), int{sizeof system});
    // A negative lfHeight gives the character height, here 11 pixels.
    EXPECT_EQ(system.lfHeight, -11);
    EXPECT_EQ(system.lfWeight, FW_NORMAL);
    EXPECT_EQ(std::u16string_view(system.lfFaceName), u"Tahoma");

    system.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectW(&system);
    LOGFONTW back{};
    EXPECT_EQ(GetObjectW(bold, sizeof back, &back), int{sizeof back});
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    // A null buffer of size 0 only asks for the size needed; a buffer one byte short gets nothing
    // and 0.
    EXPECT_EQ(GetObjectW(bold, 0, nullptr), int{sizeof back});
    EXPECT_EQ(GetObjectW(bold, sizeof back - 1, &back), 0);
    DeleteObject(bold);

    HDC dc = MakeCanvas(1, 1);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 91, 17);
    BITMAP description{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof description, &description), int{sizeof description});
    EXPECT_EQ(description.bmWidth, 91);
    EXPECT_EQ(description.bmHeight, 17);
    EXPECT_EQ(description.bmBitsPixel, 32);
    // The stock black pen is not described, so the call returns 0.
    EXPECT_EQ(GetObjectW(GetStockObject(BLACK_PEN), 0, nullptr), 0);
    DeleteObject(bitmap);
}

TEST_F(ObjectsTest, BitmapSizesOutOfRangeAreRefused) {
    HDC dc = MakeCanvas(1, 1);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, -3, 5), nullptr);
    // A 1,048,576-pixel square is too large, and CreateBitmap refuses 8 bits per pixel.
    EXPECT_EQ(CreateCompatibleBitmap(dc, 1 << 20, 1 << 20), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), nullptr);
}

TEST_F(ObjectsTest, MonochromeBitmapBitsAreWhiteWhereSet) {
    // Row 0 is 0xA0, binary 1010 0000: pixels 0 and 2 are set and pixel 1 is clear. Row 1 starts
    // at the next 16-bit word and is 0x40, binary 0100 0000, so only pixel 1 is set.
    const unsigned char rows[] = {0xA0, 0x00, 0x40, 0x00};  // 3 x 2, rows padded to 16 bits
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 1, rows);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    // x = 3 lies past the 3-pixel width.
    EXPECT_EQ(GetPixel(dc, 3, 0), CLR_INVALID);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST_F(ObjectsTest, DeviceCapsDescribeTheScreen) {
    HDC dc = MakeCanvas(2, 2);
    // Even this 2x2 memory DC reports the screen: 240x320 at 96 dpi and 32 bits.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 240);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 320);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
}

TEST_F(ObjectsTest, DcStateCallsReturnThePreviousValue) {
    HDC dc = MakeCanvas(2, 2);
    // A new DC has black text on a white background, in opaque mode.
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, 0), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(9, 9, 9)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    // An unknown mode returns 0 and leaves the current mode as it was.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
}

TEST_F(ObjectsTest, LanguagesDefaultToEnglishAndFollowTheHarness) {
    // 0x0409 is US English, the answer before the harness sets anything.
    EXPECT_EQ(GetSystemDefaultLangID(), 0x0409);
    EXPECT_EQ(GetUserDefaultUILanguage(), 0x0409);
    {
        std::lock_guard lock(gdi_.Mutex());
        // The languages are changed under the Gdi's mutex: 0x0411 (Japanese) becomes the system
        // language and 0x0412 (Korean) the UI language.
        gdi_.SetLanguages(0x0411, 0x0412);
    }
    EXPECT_EQ(PRIMARYLANGID(GetSystemDefaultLangID()), LANG_JAPANESE);
    EXPECT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_KOREAN);
}

TEST_F(ObjectsTest, ThreadsOutsideAnyDeviceGetFailures) {
    // A new thread has no GdiBinding, so object calls fail, while the language query still returns
    // the default.
    std::thread([] {
        EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
        EXPECT_EQ(GetStockObject(BLACK_PEN), nullptr);
        EXPECT_EQ(CreateSolidBrush(0), nullptr);
        EXPECT_EQ(GetSystemDefaultLangID(), 0x0409);
    }).join();
}

}  // namespace
}  // namespace device::testing
