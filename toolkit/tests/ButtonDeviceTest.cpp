/*
 * Device tests for IconButton and RepeatButton. Make builds each button on the test page, pumps
 * messages and discards whatever creation posted. The tests then feed pen events in page
 * coordinates and check the messages posted to the page and the pixels on screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/IconButton.h"
#include "toolkit/Palette.h"
#include "toolkit/RepeatButton.h"
#include "toolkit/tests/TestArt.h"
#include "toolkit/tests/ToolkitDevice.h"

namespace toolkit_test {
namespace {

constexpr UINT kCommand = 7001;
// An empty expectation, for steps that must post nothing.
const std::vector<Received> kNothing;

class ButtonTest : public ToolkitDevice {
  protected:
    template <class Button>
    Button* Make(LPCWSTR name) {
        // The button covers (20, 40) to (70, 60), so (30, 50) is inside it and (100, 50) is
        // outside.
        Button* button =
            new Button(name, WS_CHILD | WS_VISIBLE, 20, 40, 50, 20, page, instance, kCommand);
        // The icons fill the whole button, with no disabled icon.
        button->SetIcons(0, 0, 50, 20, 166, 168, 0);
        EXPECT_NE(button->Create(TRUE), nullptr);
        Pump();
        // Messages from creation are dropped so each test sees only its own.
        TakeReceived();
        return button;
    }
};

TEST_F(ButtonTest, AFullTapPostsOneCommandAfterPenUp) {
    IconButton* button = Make<IconButton>(u"Tap Button");
    PenDown(30, 50);
    EXPECT_EQ(TakeReceived(), kNothing);
    EXPECT_TRUE(button->IsPressed());
    PenMove(32, 52);
    EXPECT_TRUE(button->IsPressed());
    PenUp(32, 52);
    // Pressed until the parent answers the command.
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kCommand, 0, 0}}));
    delete button;
}

TEST_F(ButtonTest, SlidingOffAndLiftingPostsNothingAndEndsReleased) {
    IconButton* button = Make<IconButton>(u"Slide Button");
    PenDown(30, 50);
    PenMove(100, 50);
    EXPECT_FALSE(button->IsPressed());
    PenUp(100, 50);
    EXPECT_EQ(TakeReceived(), kNothing);
    EXPECT_FALSE(button->IsPressed());
    delete button;
}

TEST_F(ButtonTest, ATapOnADisabledButtonTellsTheParentAsATapOnItself) {
    IconButton* button = Make<IconButton>(u"Disabled Button");
    button->Disable();
    Tap(30, 50);
    // Reporting the tap to the parent holds only where kPostDisabledTaps is TRUE, i.e. builds
    // without TOOLKIT_PROGRAM_LOGOUT.
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{WM_LBUTTONDOWN, 0, 0}}));
    EXPECT_FALSE(button->IsPressed());
    delete button;
}

TEST_F(ButtonTest, RepeatButtonPostsOnPressAndStopOnceOnReleaseOrSlideOff) {
    RepeatButton* button = Make<RepeatButton>(u"Repeat Button");
    PenDown(30, 50);
    PenMove(31, 50);
    PenMove(32, 50);
    // Moves within the button after the press post nothing more.
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kCommand, 0, 0}}));
    PenMove(100, 50);
    PenMove(110, 50);
    // Leaving the button posts a single stop, and the further move outside adds nothing; coming
    // back posts the command again.
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kStopRepeatMessage, 0, 0}}));
    PenMove(30, 50);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kCommand, 0, 0}}));
    PenUp(30, 50);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kStopRepeatMessage, 0, 0}}));
    delete button;
}

TEST_F(ButtonTest, ASecondControlOfALiveNameGetsNoWindowAndTheNameIsFreeAfterwards) {
    IconButton* first = Make<IconButton>(u"Same Button");
    IconButton second(u"Same Button", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, page, instance, 1);
    // A second live control with the same name gets no window, and the failure is logged.
    EXPECT_EQ(second.Create(TRUE), nullptr);
    EXPECT_TRUE(device->LogContains("RegisterClass Failed: Same Button"));
    delete first;
    // Once the first button is deleted its name can be used again, and creating with FALSE leaves
    // the window hidden.
    IconButton third(u"Same Button", WS_CHILD, 0, 0, 5, 5, page, instance, 1);
    EXPECT_NE(third.Create(FALSE), nullptr);
    EXPECT_FALSE(IsWindowVisible(third.Window()));
}

// A 47 x 18 button at (20, 40) with the Ok icons stretched into (10, 4)-(37,
// 14): the face shows at client (2, 2), the icon's fill at client (13, 7).
TEST_F(ButtonTest, EachLookDrawsItsIconOverItsFace) {
    constexpr COLORREF kUnderneath = RGB(10, 20, 30);
    // A marker value meaning the expected face must be read from the skin.
    constexpr COLORREF kSkinFace = CLR_INVALID;
    enum class Act { None, Press, Disable };
    struct Case {
        const char* what;
        WORD disabledIcon;
        BOOL fill;
        BOOL skin;
        Act act;
        COLORREF face;
        COLORREF icon;
    };
    const Case cases[] = {
        {"released on the flat face", 167, TRUE, FALSE, Act::None, kPanelColour, kOkFill},
        {"pressed over the face", 167, TRUE, FALSE, Act::Press, kPanelColour, kOkPressedFill},
        {"disabled with its icon", 167, TRUE, FALSE, Act::Disable, kPanelColour, kOkDisabledFill},
        {"disabled without one", 0, TRUE, FALSE, Act::Disable, kPanelColour, kPanelColour},
        {"without fill or skin", 167, FALSE, FALSE, Act::None, kUnderneath, kOkFill},
        {"on the skin", 167, TRUE, TRUE, Act::None, kSkinFace, kOkFill},
    };
    HBITMAP skin = LoadBitmapW(instance, MAKEINTRESOURCEW(kSkinBitmap));
    ASSERT_NE(skin, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Before each case the page is filled with kUnderneath, so any face that is not drawn
        // shows that colour.
        HDC dc = GetDC(page);
        HBRUSH brush = CreateSolidBrush(kUnderneath);
        const RECT area = {0, 0, 240, 320};
        FillRect(dc, &area, brush);
        DeleteObject(brush);
        ReleaseDC(page, dc);

        IconButton button(u"Look Button", WS_CHILD | WS_VISIBLE, 20, 40, 47, 18, page, instance,
                          kCommand);
        // The icon spans client (10, 4) to (37, 14); client (13, 7) is page (33, 47), the point
        // checked below.
        button.SetIcons(10, 4, 37, 14, 166, 168, c.disabledIcon);
        button.SetFill(c.fill);
        // The face comes from (x + dx, y + dy) of the skin.
        if (c.skin) {
            button.SetBackground(skin, 0, 20);
        }
        ASSERT_NE(button.Create(TRUE), nullptr);
        Pump();
        if (c.act == Act::Press) {
            PenDown(33, 47);
        } else if (c.act == Act::Disable) {
            button.Disable();
        }
        COLORREF face = c.face;
        if (face == kSkinFace) {
            HDC source = CreateCompatibleDC(nullptr);
            HGDIOBJ previous = SelectObject(source, skin);
            // The expected colour is the skin pixel at the button origin (20, 40), plus client (2,
            // 2), plus the background offset (0, 20).
            face = GetPixel(source, 20 + 2, 40 + 20 + 2);
            SelectObject(source, previous);
            DeleteDC(source);
        }
        EXPECT_EQ(ScreenPixel(22, 42), face);
        EXPECT_EQ(ScreenPixel(33, 47), c.icon);
        if (c.act == Act::Press) {
            // Lifting the pen ends the press, so the next case starts released; the command it
            // posts is then discarded.
            PenUp(33, 47);
        }
        TakeReceived();
    }
    // Deleted only after the loop, once every button that used it is gone.
    DeleteObject(skin);
}

}  // namespace
}  // namespace toolkit_test
