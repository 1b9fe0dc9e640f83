#include <gtest/gtest.h>

#include <vector>

#include "IconButton.h"
#include "RepeatButton.h"
#include "ToolkitDevice.h"

namespace toolkit_test {
namespace {

constexpr UINT kCommand = 7001;
const std::vector<Received> kNothing;

class ButtonTest : public ToolkitDevice {
  protected:
    template <class Button>
    Button* Make(LPCWSTR name) {
        Button* button =
            new Button(name, WS_CHILD | WS_VISIBLE, 20, 40, 50, 20, page, instance, kCommand);
        button->SetIcons(0, 0, 50, 20, 166, 168, 0);
        EXPECT_NE(button->Create(TRUE), nullptr);
        Pump();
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
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{WM_LBUTTONDOWN, 0, 0}}));
    EXPECT_FALSE(button->IsPressed());
    delete button;
}

TEST_F(ButtonTest, RepeatButtonPostsOnPressAndStopOnceOnReleaseOrSlideOff) {
    RepeatButton* button = Make<RepeatButton>(u"Repeat Button");
    PenDown(30, 50);
    PenMove(31, 50);
    PenMove(32, 50);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kCommand, 0, 0}}));
    PenMove(100, 50);
    PenMove(110, 50);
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
    EXPECT_EQ(second.Create(TRUE), nullptr);
    EXPECT_TRUE(device->LogContains("RegisterClass Failed: Same Button"));
    delete first;
    IconButton third(u"Same Button", WS_CHILD, 0, 0, 5, 5, page, instance, 1);
    EXPECT_NE(third.Create(FALSE), nullptr);
    EXPECT_FALSE(IsWindowVisible(third.Window()));
}

}  // namespace
}  // namespace toolkit_test
