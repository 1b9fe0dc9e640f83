/*
 * Device tests for a preview dialog that shows a bitmap put on the device, an info dialog that
 * covers its owner, and a message frame. Each test builds the control on the fixture's page and
 * pumps messages so it paints. It then samples screen pixels against the test art's colours, taps
 * a close button and reads the posted command back through TakeReceived. The preview fixture
 * writes its own 24-bit bitmap to the fixture's folder and copies it to the device before any
 * dialog opens it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "toolkit/IconButton.h"
#include "toolkit/InfoDialog.h"
#include "toolkit/MessageFrame.h"
#include "toolkit/Palette.h"
#include "toolkit/PreviewDialog.h"
#include "toolkit/tests/TestArt.h"
#include "toolkit/tests/ToolkitDevice.h"

namespace toolkit_test {
namespace {

// The empty list that TakeReceived is compared with when a tap must post nothing.
const std::vector<Received> kNothing;
// The whole 240 x 320 screen, so a fill before a dialog opens shows where the dialog draws
// nothing.
constexpr RECT kWholeScreen = {0, 0, 240, 320};

// The brush is deleted and the DC released, so the GDI object count is the same after the call as
// before.
void PaintScreen(HWND page, COLORREF colour) {
    HDC dc = GetDC(page);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &kWholeScreen, brush);
    DeleteObject(brush);
    ReleaseDC(page, dc);
}

// PutPicture copies its bitmap to this device path, and the preview dialogs open it from there.
constexpr char16_t kPicturePath[] = u"\\My Documents\\preview.bmp";
constexpr UINT kPreviewCommand = 9024;

// The preview's close button, 16 x 16 at (220, 300).
constexpr POINT kPreviewClose = {228, 308};

class PreviewTest : public ToolkitDevice {
  protected:
    // Puts a 240 x 320 picture on the device: `top` above row 160, `bottom` below.
    void PutPicture(COLORREF top, COLORREF bottom) {
        constexpr int kWidth = 240;
        constexpr int kHeight = 320;
        // Three bytes per pixel: 240 * 320 * 3 = 230400. A row is 720 bytes, a multiple of 4, so
        // rows need no padding.
        constexpr uint32_t kPixelBytes = kWidth * kHeight * 3;
        std::string bytes = "BM";
        // Appends `value` little-endian in `size` bytes; put(54, 4) adds 0x36 and then three zero
        // bytes.
        auto put = [&bytes](uint32_t value, int size) {
            for (int i = 0; i < size; ++i) {
                bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
            }
        };
        // File size: 14 bytes of file header plus 40 of info header make 54, so 54 + 230400 =
        // 230454.
        put(54 + kPixelBytes, 4);
        put(0, 4);
        // Offset of the pixel data, right after the two headers.
        put(54, 4);
        put(40, 4);
        put(kWidth, 4);
        put(kHeight, 4);  // rows bottom up
        // One plane and 24 bits per pixel, then 0 for no compression and the size of the pixel
        // data.
        put(1, 2);
        put(24, 2);
        put(0, 4);
        put(kPixelBytes, 4);
        bytes.append(16, '\0');  // resolution and palette counts
        // Rows are stored bottom up, so the loop starts at row 319, the picture's bottom row. Rows
        // 160 to 319 get `bottom` and the rest get `top`. Each pixel is written blue, green, red.
        for (int row = kHeight - 1; row >= 0; --row) {
            const COLORREF colour = row < kHeight / 2 ? top : bottom;
            for (int x = 0; x < kWidth; ++x) {
                bytes.push_back(static_cast<char>(GetBValue(colour)));
                bytes.push_back(static_cast<char>(GetGValue(colour)));
                bytes.push_back(static_cast<char>(GetRValue(colour)));
            }
        }
        const std::filesystem::path file = folder / "preview.bmp";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Put copies it.
        std::ofstream(file, std::ios::binary) << bytes;
        ASSERT_TRUE(device->Put(file, kPicturePath));
    }
};

TEST_F(PreviewTest, ShowsThePictureAndDeletingItDeletesThePicture) {
    PutPicture(RGB(200, 0, 0), RGB(0, 0, 200));
    // Taken after the picture is written, so the check at the end shows the dialog releases
    // everything it created, its picture included.
    const size_t before = GdiObjects();
    auto* dialog = new PreviewDialog(u"Preview Skin Dlg", WS_CHILD | WS_VISIBLE, page, instance,
                                     kPreviewCommand);
    ASSERT_NE(dialog->Create(TRUE, kPicturePath), nullptr);
    Pump();
    EXPECT_TRUE(dialog->HasPicture());
    // Screen y 40 lies in the picture's upper half and y 200 in its lower half.
    EXPECT_EQ(ScreenPixel(10, 40), RGB(200, 0, 0));
    EXPECT_EQ(ScreenPixel(10, 200), RGB(0, 0, 200));
    // Inside the 16 x 16 close button at (220, 300).
    EXPECT_EQ(ScreenPixel(222, 302), kCloseFill);
    Tap(kPreviewClose.x, kPreviewClose.y);
    // Closing posts the dialog's command with zero wParam and lParam, and does not destroy the
    // object.
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kPreviewCommand, 0, 0}}));
    delete dialog;
    EXPECT_EQ(GdiObjects(), before);
}

TEST_F(PreviewTest, OpeningAgainLoadsThePictureAnew) {
    PutPicture(RGB(200, 0, 0), RGB(0, 0, 200));
    auto* first = new PreviewDialog(u"Preview Skin Dlg", WS_CHILD | WS_VISIBLE, page, instance,
                                    kPreviewCommand);
    ASSERT_NE(first->Create(TRUE, kPicturePath), nullptr);
    Pump();
    // The first dialog is gone before the file is replaced. The all-green check then shows that
    // the second dialog read the file again instead of keeping the red picture.
    delete first;
    PutPicture(RGB(0, 150, 0), RGB(0, 150, 0));
    PreviewDialog second(u"Preview Skin Dlg", WS_CHILD | WS_VISIBLE, page, instance,
                         kPreviewCommand);
    ASSERT_NE(second.Create(TRUE, kPicturePath), nullptr);
    Pump();
    EXPECT_EQ(ScreenPixel(10, 40), RGB(0, 150, 0));
}

TEST_F(PreviewTest, AFileThatDoesNotLoadShowsNoPictureAndStillCloses) {
    // Painted before the dialog exists, so this colour surviving at (10, 40) shows that the dialog
    // drew nothing there.
    PaintScreen(page, RGB(10, 20, 30));
    PreviewDialog dialog(u"Preview Skin Dlg", WS_CHILD | WS_VISIBLE, page, instance,
                         kPreviewCommand);
    // Create still returns a window when the file is missing.
    ASSERT_NE(dialog.Create(TRUE, u"\\My Documents\\missing.bmp"), nullptr);
    Pump();
    EXPECT_FALSE(dialog.HasPicture());
    // The null background brush leaves what was under the dialog.
    EXPECT_EQ(ScreenPixel(10, 40), RGB(10, 20, 30));
    Tap(kPreviewClose.x, kPreviewClose.y);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kPreviewCommand, 0, 0}}));
}

using InfoTest = ToolkitDevice;

// The owner is a page below the taskbar strip: a child window at (0, 26),
// 240 x 294, that records what it is posted like the test page.
TEST_F(InfoTest, CoversItsOwnerAboveItsControlsAndClosesWithItsCommand) {
    constexpr UINT kInfoCommand = 4026;
    HWND owner = CreateWindowExW(0, u"Toolkit Test Page", u"Owner", WS_CHILD | WS_VISIBLE, 0, 26,
                                 240, 294, page, nullptr, instance, nullptr);
    ASSERT_NE(owner, nullptr);
    // The button at owner (100, 124) is created before the dialog, which then covers it.
    IconButton below(u"Below Button", WS_CHILD | WS_VISIBLE, 100, 124, 47, 18, owner, instance,
                     7001);
    below.SetIcons(0, 0, 47, 18, 166, 168, 0);
    ASSERT_NE(below.Create(TRUE), nullptr);
    InfoDialog dialog(u"Info Dialog", WS_CHILD | WS_VISIBLE, owner, instance, kInfoCommand);
    ASSERT_NE(dialog.Create(TRUE), nullptr);
    Pump();
    RECT area;
    // The dialog's client area takes the owner's full 240 x 294.
    GetClientRect(dialog.Window(), &area);
    EXPECT_EQ(area.right, 240);
    EXPECT_EQ(area.bottom, 294);
    struct Expected {
        const char* what;
        int x, y;
        COLORREF colour;
    };
    const Expected pixels[] = {
        {"title icon at (70, 6)", 72, 8, kInfoFill},
        {"picture at (29, 40)", 31, 42, kInfoFill},
        {"title band", 200, 15, kPanelColour},
        {"white panel over the button", 110, 129, kWhite},
        {"close button at (219, 273)", 221, 275, kCloseFill},
    };
    for (const Expected& e : pixels) {
        // The expected points are in owner coordinates; adding 26 turns y into screen coordinates,
        // since the owner starts at screen y 26.
        EXPECT_EQ(ScreenPixel(e.x, 26 + e.y), e.colour) << e.what;
    }
    // The dialog lies above the button: the tap does not reach it.
    Tap(110, 26 + 129);
    // Screen (110, 155) is owner (110, 129), inside the button, yet the dialog takes the tap, so
    // no command is posted and the button is not pressed.
    EXPECT_EQ(TakeReceived(), kNothing);
    EXPECT_FALSE(below.IsPressed());
    // Owner (227, 281) is the centre of the 16 x 16 close button at (219, 273).
    Tap(227, 26 + 281);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kInfoCommand, 0, 0}}));
    // Destroying the owner window also destroys the dialog's and the button's child windows.
    DestroyWindow(owner);
}

// A frame at (20, 60), 200 x 120: its message at client (30, 40).
class MessageFrameTest : public ToolkitDevice {
  protected:
    MessageFrameTest()
        : frame_(u"Test Message", WS_CHILD | WS_VISIBLE, 20, 60, 200, 120, page, instance) {}

    // The message's band of the screen.
    std::vector<COLORREF> MessageBand() {
        std::vector<COLORREF> band;
        // Screen rows 100 to 115 and columns 50 to 209, which are the frame's client rows 40 to 55
        // and columns 30 to 189: 16 x 160 pixels.
        for (int y = 60 + 40; y < 60 + 56; ++y) {
            for (int x = 20 + 30; x < 20 + 190; ++x) {
                band.push_back(ScreenPixel(x, y));
            }
        }
        return band;
    }
    // True when every pixel is white, and also for an empty band.
    static bool Blank(const std::vector<COLORREF>& band) {
        for (COLORREF pixel : band) {
            if (pixel != kWhite) {
                return false;
            }
        }
        return true;
    }

    MessageFrame frame_;
};

TEST_F(MessageFrameTest, TheMessageShowsFromTheNextPaint) {
    ASSERT_NE(frame_.Create(TRUE), nullptr);
    Pump();
    EXPECT_TRUE(Blank(MessageBand()));
    // This pixel at client (72, 9) has kMessageFill before any message is set.
    EXPECT_EQ(ScreenPixel(20 + 72, 60 + 9), kMessageFill);

    frame_.SetMessage(u"The card is empty.");
    // SetMessage alone does not repaint: the band stays blank until the window is invalidated and
    // painted.
    EXPECT_TRUE(Blank(MessageBand()));
    InvalidateRect(frame_.Window(), nullptr, TRUE);
    Pump();
    const std::vector<COLORREF> first = MessageBand();
    EXPECT_FALSE(Blank(first));

    frame_.SetMessage(u"Another text.");
    InvalidateRect(frame_.Window(), nullptr, TRUE);
    Pump();
    const std::vector<COLORREF> second = MessageBand();
    EXPECT_FALSE(Blank(second));
    // Different texts give different bands, so each paint draws the message that is current.
    EXPECT_NE(first, second);
}

TEST_F(MessageFrameTest, TheCloseButtonPostsItsOwnNumber) {
    ASSERT_NE(frame_.Create(TRUE), nullptr);
    Pump();
    // 16 x 16 at client (181, 101).
    EXPECT_EQ(ScreenPixel(20 + 183, 60 + 103), kCloseFill);
    // Client (189, 109) is the centre of the close button, 16 x 16 at (181, 101).
    Tap(20 + 189, 60 + 109);
    // The frame posts 3025 even though no command number was passed to its constructor.
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{3025, 0, 0}}));
}

}  // namespace
}  // namespace toolkit_test
