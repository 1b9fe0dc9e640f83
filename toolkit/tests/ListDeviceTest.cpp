#include <gtest/gtest.h>

#include <vector>

#include "Palette.h"
#include "PopupList.h"
#include "ScrollBar.h"
#include "ToolkitDevice.h"

namespace toolkit_test {
namespace {

constexpr UINT kChoice = 7028;
const std::vector<Received> kNothing;

// A list of four rows at (40, 60), 18 pixels each: row i spans screen y
// 62 + 18 i to 80 + 18 i.
class PopupTest : public ToolkitDevice {
  protected:
    PopupTest() {
        list = new PopupList(u"Test Popup", WS_CHILD | WS_VISIBLE, 40, 60, 100, 4 * 18 + 4, page,
                             instance, 4);
        list->AddItem(u"high", kChoice, 0, FALSE);
        list->AddItem(u"middle", kChoice, 0, FALSE);
        list->AddItem(u"low", kChoice, 0, FALSE);
        list->AddItem(u"off", kChoice, 0, TRUE);
        EXPECT_NE(list->Create(TRUE, 18), nullptr);
        Pump();
        TakeReceived();
    }
    ~PopupTest() override { delete list; }
    static int RowY(int row) { return 60 + 2 + row * 18 + 9; }

    PopupList* list;
};

TEST_F(PopupTest, SlidingFromRowZeroToRowTwoAndLiftingChoosesRowTwo) {
    PenDown(80, RowY(0));
    EXPECT_EQ(ScreenPixel(100, RowY(0)), kHighlightBlue);
    PenMove(80, RowY(1));
    PenMove(80, RowY(2));
    PenUp(80, RowY(2));
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kChoice, 2, 0}}));
    EXPECT_EQ(ScreenPixel(100, RowY(0)), kWhite);
    EXPECT_EQ(ScreenPixel(100, RowY(1)), kWhite);
    EXPECT_EQ(ScreenPixel(100, RowY(2)), kHighlightBlue);
}

TEST_F(PopupTest, LiftingOutsidePostsNothingAndClearsTheHighlight) {
    PenDown(80, RowY(1));
    PenMove(200, RowY(1));
    PenUp(200, RowY(1));
    EXPECT_EQ(TakeReceived(), kNothing);
    EXPECT_EQ(list->Highlighted(), -1);
    EXPECT_EQ(ScreenPixel(100, RowY(1)), kWhite);
}

TEST_F(PopupTest, ADisabledRowIsNeverHighlightedNorChosen) {
    PenDown(80, RowY(2));
    PenMove(80, RowY(3));
    EXPECT_EQ(list->Highlighted(), 2);
    PenUp(80, RowY(3));
    EXPECT_EQ(TakeReceived(), kNothing);
}

class Listener final : public ScrollListener {
  public:
    void OnScroll(UINT message, int position) override {
        EXPECT_EQ(message, kScrolledMessage);
        told.push_back(position);
    }
    std::vector<int> told;
};

// A bar of 88 pixels at (200, 40) over 10 rows with 5 visible: thumb 23
// pixels high, its top from 14 to 37.
class ScrollBarTest : public ToolkitDevice {
  protected:
    void Make(int initial) {
        bar = new ScrollBar(u"Test Bar", WS_CHILD | WS_VISIBLE, 200, 40, 15, 88, page, instance);
        bar->SetListener(&listener);
        EXPECT_NE(bar->Create(TRUE, 10, 5, initial), nullptr);
        Pump();
    }
    ~ScrollBarTest() override { delete bar; }

    static constexpr int kDownArrowY = 40 + 88 - 8;
    ScrollBar* bar = nullptr;
    Listener listener;
};

TEST_F(ScrollBarTest, TheInitialPositionIsDrawnWithoutTellingTheListener) {
    Make(2);
    EXPECT_EQ(bar->Position(), 2);
    EXPECT_EQ(bar->ThumbTop(), 14 + (37 - 14) * 2 / 5);
    EXPECT_TRUE(listener.told.empty());
    EXPECT_EQ(ScreenPixel(207, 40 + bar->ThumbTop() + 3), kWhite);
    EXPECT_EQ(ScreenPixel(207, 40 + 15), kDisabledGrey);
}

TEST_F(ScrollBarTest, HoldingTheDownArrowStepsRepeatsAndStopsAtTheEndAndOnPenUp) {
    Make(0);
    PenDown(207, kDownArrowY);
    EXPECT_EQ(listener.told, (std::vector<int>{1}));
    Advance(299);
    EXPECT_EQ(listener.told, (std::vector<int>{1}));
    Advance(1);
    EXPECT_EQ(listener.told, (std::vector<int>{1, 2}));
    Advance(1000);
    EXPECT_EQ(listener.told, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(bar->Position(), 5);
    EXPECT_EQ(bar->ThumbTop(), 37);
    PenUp(207, kDownArrowY);
    EXPECT_FALSE(bar->Repeating());
    Advance(1000);
    EXPECT_FALSE(bar->Repeating());
    EXPECT_EQ(bar->Position(), 5);
}

TEST_F(ScrollBarTest, PagesAndDragsKeepPositionAndThumbInRange) {
    Make(0);
    // Below the thumb: page down, repeated until the thumb passes the tap.
    PenDown(207, 40 + 50);
    Advance(1000);
    PenUp(207, 40 + 50);
    EXPECT_EQ(bar->Position(), 5);
    EXPECT_EQ(bar->ThumbTop(), 37);
    // Drag the thumb far up: the first move only anchors.
    PenDown(207, 40 + 45);
    PenMove(207, 40 + 35);
    EXPECT_EQ(bar->ThumbTop(), 37);
    PenMove(207, 40 + 25);
    EXPECT_EQ(bar->ThumbTop(), 27);
    PenMove(207, 40 + 5);
    // Above the bar: a very low point while captured, ignored.
    PenMove(207, 0);
    PenUp(207, 0);
    EXPECT_GE(bar->ThumbTop(), 14);
    EXPECT_LE(bar->ThumbTop(), 37);
    EXPECT_GE(bar->Position(), 0);
    EXPECT_LE(bar->Position(), 5);
    for (int position : listener.told) {
        EXPECT_GE(position, 0);
        EXPECT_LE(position, 5);
    }
}

TEST_F(ScrollBarTest, DestroyingABarWhileItRepeatsEndsItsThread) {
    Make(0);
    PenDown(207, kDownArrowY);
    Advance(400);
    EXPECT_TRUE(bar->Repeating());
    delete bar;
    bar = nullptr;
    PenUp(207, kDownArrowY);
    Advance(1000);
}

}  // namespace
}  // namespace toolkit_test
