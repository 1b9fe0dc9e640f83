#include <gtest/gtest.h>

#include <vector>

#include "toolkit/ListTable.h"
#include "toolkit/Palette.h"
#include "toolkit/tests/TestArt.h"
#include "toolkit/tests/ToolkitDevice.h"

namespace toolkit_test {
namespace {

const std::vector<Received> kNothing;
constexpr UINT kTableCommand = 6024;

// The page's own records: the list reads only the text in front.
struct SkinEntry {
    LPCWSTR text;
    int size;
    int kind;
};

const SkinEntry kSkins[] = {{u"Autumn", 1, 0},  {u"Blue", 2, 0},   {u"Classic", 3, 0},
                            {u"Dusk", 4, 0},    {u"Ember", 5, 0},  {u"Frost", 6, 0},
                            {u"Granite", 7, 0}, {u"Harbour", 8, 0}};

// The page's table at (33, 93), 122 x 92, five rows; its list sits at (1, 1)
// inside it, so list row r spans screen y 94 + 18 r to 112 + 18 r, and the
// text area is 120 - 18 pixels wide from screen x 34.
class TableTest : public ToolkitDevice {
  protected:
    void Make(int rows, int selected) {
        table_ = std::make_unique<ListTable>(u"SkinImages List Bar", WS_CHILD | WS_VISIBLE, 33, 93,
                                             122, 92, page, instance, kTableCommand);
        table_->SetRows(kSkins, sizeof(SkinEntry), selected, rows);
        ASSERT_NE(table_->Create(TRUE, 5), nullptr);
        Pump();
        TakeReceived();
    }
    static int RowY(int row) { return 94 + 18 * row + 9; }
    // Counts the pixels of `colour` in visible row `row` of the text area.
    int CountInRow(int row, COLORREF colour) {
        int count = 0;
        for (int y = 94 + 18 * row; y < 112 + 18 * row; ++y) {
            for (int x = 34; x < 34 + 102; ++x) {
                count += ScreenPixel(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }
    std::vector<COLORREF> TextArea(int fromRow, int rows) {
        std::vector<COLORREF> pixels;
        for (int y = 94 + 18 * fromRow; y < 94 + 18 * (fromRow + rows); ++y) {
            for (int x = 34; x < 34 + 102; ++x) {
                pixels.push_back(ScreenPixel(x, y));
            }
        }
        return pixels;
    }

    std::unique_ptr<ListTable> table_;
};

TEST_F(TableTest, ATapChoosesTheRowUnderItAndTheBorderAnswersToo) {
    Make(4, 1);
    ASSERT_NE(table_->List(), nullptr);
    EXPECT_EQ(table_->List()->Bar(), nullptr);
    EXPECT_GT(CountInRow(1, kRed), 0);
    EXPECT_EQ(CountInRow(3, kRed), 0);
    Tap(60, RowY(3));
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kTableCommand, 0, 0}}));
    EXPECT_EQ(table_->GetSelected(), 3);
    // The chosen row turns bold black; the old selection is left as it was.
    EXPECT_GT(CountInRow(3, kBlack), 0);
    EXPECT_GT(CountInRow(1, kRed), 0);
    // Under the last row: nothing there to choose.
    Tap(60, RowY(4));
    EXPECT_EQ(TakeReceived(), kNothing);
    EXPECT_EQ(table_->GetSelected(), 3);
    // The table's frame below the list.
    Tap(90, 93 + 91);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kTableCommand, 0, 0}}));
}

TEST_F(TableTest, MoreRowsThanFitGetABarThatScrollsTheTextByABlockCopy) {
    Make(8, 0);
    ASSERT_NE(table_->List()->Bar(), nullptr);
    const std::vector<COLORREF> lowerFour = TextArea(1, 4);
    // The bar's down arrow: the bar is 88 high at list x 104, its down arrow
    // the last 15 pixels.
    Tap(34 + 104 + 7, 95 + 88 - 8);
    EXPECT_EQ(table_->List()->TopRow(), 1);
    EXPECT_EQ(TextArea(0, 4), lowerFour);
    // The newly shown row is "Frost", black text.
    EXPECT_GT(CountInRow(4, kBlack), 0);
    EXPECT_EQ(TakeReceived(), kNothing);
    // Rows are counted from the top row now.
    Tap(60, RowY(4));
    EXPECT_EQ(table_->GetSelected(), 5);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{kTableCommand, 0, 0}}));
}

TEST_F(TableTest, DeletingTheTableTakesItsListBarAndArrowsWithIt) {
    Make(8, 0);
    const size_t objects = GdiObjects();
    table_.reset();
    // The names are free again, so a new table can be made at once.
    Make(8, 0);
    ASSERT_NE(table_->List()->Bar(), nullptr);
    EXPECT_FALSE(device->LogContains("RegisterClass Failed"));
    EXPECT_EQ(GdiObjects(), objects);
}

}  // namespace
}  // namespace toolkit_test
