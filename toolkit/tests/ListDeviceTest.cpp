#include <gtest/gtest.h>

#include <vector>

#include "toolkit/Palette.h"
#include "toolkit/PopupList.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/tests/TestArt.h"
#include "toolkit/tests/ToolkitDevice.h"
#include "toolkit/TwoColumnPopupList.h"

namespace toolkit_test {
namespace {

constexpr UINT kChoice = 7028;
const std::vector<Received> kNothing;

// A list of four rows at (40, 60), 18 pixels each: row i spans screen y
// 62 + 18 i to 80 + 18 i.
class PopupTest : public ToolkitDevice {
  protected:
    PopupTest() {
        list_ = new PopupList(u"Test Popup", WS_CHILD | WS_VISIBLE, 40, 60, 100, 4 * 18 + 4, page,
                              instance, 4);
        list_->AddItem(u"high", kChoice, 0, FALSE);
        list_->AddItem(u"middle", kChoice, 0, FALSE);
        list_->AddItem(u"low", kChoice, 0, FALSE);
        list_->AddItem(u"off", kChoice, 0, TRUE);
        EXPECT_NE(list_->Create(TRUE, 18), nullptr);
        Pump();
        TakeReceived();
    }
    ~PopupTest() override { delete list_; }
    static int RowY(int row) { return 60 + 2 + row * 18 + 9; }

    PopupList* list_;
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
    EXPECT_EQ(list_->Highlighted(), -1);
    EXPECT_EQ(ScreenPixel(100, RowY(1)), kWhite);
}

TEST_F(PopupTest, ADisabledRowIsNeverHighlightedNorChosen) {
    PenDown(80, RowY(2));
    PenMove(80, RowY(3));
    EXPECT_EQ(list_->Highlighted(), 2);
    PenUp(80, RowY(3));
    EXPECT_EQ(TakeReceived(), kNothing);
}

TEST_F(PopupTest, ItemIconsShowInBothLooks) {
    PopupList iconList(u"Icon Popup", WS_CHILD | WS_VISIBLE, 40, 150, 100, 2 * 18 + 4, page,
                       instance, 2);
    iconList.AddItem(u"red", kChoice, kRedItemIcon, FALSE);
    iconList.AddItem(u"blue", kChoice, kBlueItemIcon, FALSE);
    ASSERT_NE(iconList.Create(TRUE, 18), nullptr);
    Pump();
    // 16 x 16 at (4, 3) in the plain look; 14 x 14 under the highlight, so
    // the plain icon's right edge is covered by the bar.
    EXPECT_EQ(ScreenPixel(40 + 4 + 3, 150 + 3 + 3), kRedItemFill);
    EXPECT_EQ(ScreenPixel(40 + 4 + 15, 150 + 3 + 8), kRedItemEdge);
    PenDown(80, 150 + 2 + 9);
    EXPECT_EQ(ScreenPixel(40 + 4 + 3, 150 + 3 + 3), kRedItemFill);
    EXPECT_EQ(ScreenPixel(40 + 4 + 15, 150 + 3 + 8), kHighlightBlue);
    PenUp(80, 150 + 2 + 9);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kChoice, 0, 0}}));
}

// Five items in two columns at (40, 60), 160 wide: items 0-2 on the left,
// 3 and 4 on the right; row j of a column spans y 5 + 18 j to 23 + 18 j.
class TwoColumnTest : public ToolkitDevice {
  protected:
    TwoColumnTest()
        : list_(u"Two Columns", WS_CHILD | WS_VISIBLE, 40, 60, 160, 3 * 18 + 10, page, instance,
                5) {
        for (int i = 0; i < 5; ++i) {
            list_.AddItem(kTexts[i], 7100 + static_cast<UINT>(i), kRedItemIcon, FALSE);
        }
        EXPECT_NE(list_.Create(TRUE, 18), nullptr);
        Pump();
        TakeReceived();
    }
    static int RowY(int row) { return 60 + 5 + row * 18 + 9; }

    static constexpr LPCWSTR kTexts[5] = {u"one", u"two", u"three", u"four", u"five"};
    TwoColumnPopupList list_;
};

TEST_F(TwoColumnTest, TheSecondColumnContinuesTheItemsAndChoosingPostsWParamZero) {
    // Icons: the left column's at (7, 6), the right column's at (85, 6).
    EXPECT_EQ(ScreenPixel(40 + 7 + 3, 60 + 6 + 3), kRedItemFill);
    EXPECT_EQ(ScreenPixel(40 + 85 + 3, 60 + 6 + 3 + 18), kRedItemFill);
    PenDown(140, RowY(1));
    EXPECT_EQ(list_.Highlighted(), 4);
    // The highlight bar of the right column, row 1, right of its icon.
    EXPECT_EQ(ScreenPixel(40 + 82 + 24, 60 + 5 + 18 + 1), kHighlightBlue);
    // Below the last item of the right column: nothing there, the highlight stays.
    PenMove(140, RowY(2));
    EXPECT_EQ(list_.Highlighted(), 4);
    PenMove(60, RowY(2));
    EXPECT_EQ(list_.Highlighted(), 2);
    EXPECT_EQ(ScreenPixel(40 + 82 + 24, 60 + 5 + 18 + 1), kRowFadeGrey);
    PenUp(60, RowY(2));
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{7102, 0, 0}}));
    PenDown(140, RowY(2));
    PenUp(140, RowY(2));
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
        bar_ = new ScrollBar(u"Test Bar", WS_CHILD | WS_VISIBLE, 200, 40, 15, 88, page, instance);
        bar_->SetListener(&listener_);
        EXPECT_NE(bar_->Create(TRUE, 10, 5, initial), nullptr);
        Pump();
    }
    ~ScrollBarTest() override { delete bar_; }

    static constexpr int kDownArrowY = 40 + 88 - 8;
    ScrollBar* bar_ = nullptr;
    Listener listener_;
};

TEST_F(ScrollBarTest, TheInitialPositionIsDrawnWithoutTellingTheListener) {
    Make(2);
    EXPECT_EQ(bar_->Position(), 2);
    EXPECT_EQ(bar_->ThumbTop(), 14 + (37 - 14) * 2 / 5);
    EXPECT_TRUE(listener_.told.empty());
    EXPECT_EQ(ScreenPixel(207, 40 + bar_->ThumbTop() + 3), kWhite);
    EXPECT_EQ(ScreenPixel(207, 40 + 15), kDisabledGrey);
    // The grip, 13 x 13 at (1, top + (23 - 13) / 2), its first line 4 below that.
    EXPECT_EQ(ScreenPixel(200 + 1 + 5, 40 + bar_->ThumbTop() + 5 + 4), kGripLine);
    // The arrows: up at the top and above the down arrow at the bottom.
    EXPECT_EQ(ScreenPixel(202, 42), kArrowFill);
    EXPECT_EQ(ScreenPixel(202, 40 + 88 - 29 + 2), kArrowFill);
    EXPECT_EQ(ScreenPixel(202, 40 + 88 - 15 + 2), kArrowFill);
}

TEST_F(ScrollBarTest, HoldingTheDownArrowStepsRepeatsAndStopsAtTheEndAndOnPenUp) {
    Make(0);
    PenDown(207, kDownArrowY);
    EXPECT_EQ(listener_.told, (std::vector<int>{1}));
    EXPECT_EQ(ScreenPixel(202, 40 + 88 - 15 + 2), kArrowPressedFill);
    Advance(299);
    EXPECT_EQ(listener_.told, (std::vector<int>{1}));
    Advance(1);
    EXPECT_EQ(listener_.told, (std::vector<int>{1, 2}));
    Advance(1000);
    EXPECT_EQ(listener_.told, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(bar_->Position(), 5);
    EXPECT_EQ(bar_->ThumbTop(), 37);
    PenUp(207, kDownArrowY);
    EXPECT_FALSE(bar_->Repeating());
    EXPECT_EQ(ScreenPixel(202, 40 + 88 - 15 + 2), kArrowFill);
    Advance(1000);
    EXPECT_FALSE(bar_->Repeating());
    EXPECT_EQ(bar_->Position(), 5);
}

TEST_F(ScrollBarTest, PagesAndDragsKeepPositionAndThumbInRange) {
    Make(0);
    // Below the thumb: page down, repeated until the thumb passes the tap.
    PenDown(207, 40 + 50);
    Advance(1000);
    PenUp(207, 40 + 50);
    EXPECT_EQ(bar_->Position(), 5);
    EXPECT_EQ(bar_->ThumbTop(), 37);
    // Drag the thumb far up: the first move only anchors.
    PenDown(207, 40 + 45);
    PenMove(207, 40 + 35);
    EXPECT_EQ(bar_->ThumbTop(), 37);
    PenMove(207, 40 + 25);
    EXPECT_EQ(bar_->ThumbTop(), 27);
    PenMove(207, 40 + 5);
    // Above the bar: a very low point while captured, ignored.
    PenMove(207, 0);
    PenUp(207, 0);
    EXPECT_GE(bar_->ThumbTop(), 14);
    EXPECT_LE(bar_->ThumbTop(), 37);
    EXPECT_GE(bar_->Position(), 0);
    EXPECT_LE(bar_->Position(), 5);
    for (int position : listener_.told) {
        EXPECT_GE(position, 0);
        EXPECT_LE(position, 5);
    }
}

TEST_F(ScrollBarTest, DestroyingABarWhileItRepeatsEndsItsThread) {
    Make(0);
    PenDown(207, kDownArrowY);
    Advance(400);
    EXPECT_TRUE(bar_->Repeating());
    delete bar_;
    bar_ = nullptr;
    PenUp(207, kDownArrowY);
    Advance(1000);
}

}  // namespace
}  // namespace toolkit_test
