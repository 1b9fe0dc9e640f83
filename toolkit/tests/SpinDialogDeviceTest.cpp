#include <gtest/gtest.h>

#include <vector>

#include "toolkit/DigitSpin.h"
#include "toolkit/tests/TestArt.h"
#include "toolkit/tests/ToolkitDevice.h"
#include "toolkit/WarningDialog.h"

namespace toolkit_test {
namespace {

const std::vector<Received> kNothing;
constexpr RECT kWholeScreen = {0, 0, 240, 320};

// Five digits at (100, 200): cell i spans screen x 100 + 19 i to 119 + 19 i,
// the upper half y 200..212, the lower half y 213..226.
class SpinTest : public ToolkitDevice {
  protected:
    SpinTest() {
        spin_ = new DigitSpin(u"Test Spin", WS_CHILD | WS_VISIBLE, 100, 200, page, instance);
        EXPECT_NE(spin_->Create(TRUE, 5, 9010, TRUE, TRUE), nullptr);
        Pump();
    }
    ~SpinTest() override { delete spin_; }
    DigitSpin* spin_;
};

TEST_F(SpinTest, TapsCountUpAndDownWrappingAndKeepLeadingZeros) {
    EXPECT_EQ(std::u16string(spin_->DigitsText().get()), u"09010");
    Tap(100 + 19 * 1 + 5, 203);  // upper half of the 9
    Tap(100 + 19 * 2 + 5, 220);  // lower half of the 0
    EXPECT_EQ(spin_->GetValue(), 910);
    // The last pixel column belongs to the last digit.
    Tap(100 + 19 * 5, 203);
    EXPECT_EQ(spin_->GetValue(), 911);
}

TEST_F(SpinTest, LiftingOutsideOrWhileDisabledChangesNothing) {
    PenDown(105, 203);
    PenMove(105, 250);
    PenUp(105, 250);
    EXPECT_EQ(spin_->GetValue(), 9010);
    spin_->SetEnabled(FALSE);
    Tap(105, 203);
    EXPECT_EQ(spin_->GetValue(), 9010);
}

// Samples of cell i: its upper half at (3, 3), its lower half at (3, 20),
// both clear of the digit's segments.
TEST_F(SpinTest, HiddenDigitsShowTheNeutralPictureUntilACellIsTouched) {
    auto upper = [&](int cell) { return ScreenPixel(100 + 19 * cell + 3, 203); };
    auto lower = [&](int cell) { return ScreenPixel(100 + 19 * cell + 3, 220); };
    spin_->SetValue(TRUE, FALSE, 12345);
    for (int cell = 0; cell < 5; ++cell) {
        EXPECT_EQ(upper(cell), kHiddenDigitFill) << cell;
    }
    // The press and commit looks show the digit's own pictures.
    PenDown(100 + 19 + 5, 220);
    EXPECT_EQ(upper(1), kDigitPaper);
    EXPECT_EQ(lower(1), kDigitPressedHalf);
    PenMove(100 + 19 + 5, 203);
    EXPECT_EQ(upper(1), kDigitPressedHalf);
    EXPECT_EQ(lower(1), kDigitPaper);
    PenUp(100 + 19 + 5, 203);
    EXPECT_EQ(spin_->Digit(1), 3);
    EXPECT_EQ(upper(1), kDigitPaper);
    EXPECT_EQ(lower(1), kDigitPaper);
    EXPECT_EQ(upper(0), kHiddenDigitFill);
    EXPECT_EQ(upper(2), kHiddenDigitFill);
    // A full paint hides every digit again.
    InvalidateRect(spin_->Window(), nullptr, TRUE);
    Pump();
    EXPECT_EQ(upper(1), kHiddenDigitFill);
    spin_->SetValue(TRUE, TRUE, 12345);
    for (int cell = 0; cell < 5; ++cell) {
        EXPECT_EQ(upper(cell), kDigitPaper) << cell;
    }
}

class WarningTest : public ToolkitDevice {
  protected:
    WarningTest() {
        dialog_ = new WarningDialog(u"Warning Dialog", WS_CHILD | WS_VISIBLE, page, instance, 9031);
        EXPECT_NE(dialog_->Create(TRUE, 0), nullptr);
        Pump();
        TakeReceived();
    }
    ~WarningTest() override { delete dialog_; }
    WarningDialog* dialog_;
};

using WarningPictureTest = ToolkitDevice;

TEST_F(WarningPictureTest, KindsZeroAndThreeHaveTheirPicturesTheOthersNone) {
    struct Case {
        int kind;
        BOOL picture;
        COLORREF fill;
    };
    const Case cases[] = {
        {0, TRUE, kWarningFill}, {1, FALSE, 0}, {2, FALSE, 0}, {3, TRUE, kOtherWarningFill}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // What lies under the dialog shows where it draws nothing.
        HDC dc = GetDC(page);
        FillRect(dc, &kWholeScreen, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(page, dc);
        WarningDialog dialog(u"Warning Dialog", WS_CHILD | WS_VISIBLE, page, instance, 9031);
        ASSERT_NE(dialog.Create(TRUE, c.kind), nullptr);
        Pump();
        // Inside the picture at (2, 188), below its title band.
        EXPECT_EQ(ScreenPixel(12, 210), c.picture ? c.fill : RGB(0, 0, 0));
        // The buttons are there whatever the kind.
        EXPECT_EQ(ScreenPixel(185 + 2, 294 + 2), kOkFill);
    }
}

TEST_F(WarningTest, TapsOutsideTheMessageCancelAndTheButtonsAnswer) {
    Tap(1, 200);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{9031, 0, 0}}));
    Tap(100, 200);
    EXPECT_EQ(TakeReceived(), kNothing);
    Tap(185 + 20, 294 + 9);  // Ok
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{9031, 1, 0}}));
    Tap(134 + 20, 294 + 9);  // Cancel
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{9031, 0, 0}}));
}

TEST_F(WarningTest, RepaintingDoesNotMakeTheButtonsAgain) {
    InvalidateRect(dialog_->Window(), nullptr, TRUE);
    Pump();
    EXPECT_FALSE(device->LogContains("RegisterClass Failed"));
    Tap(185 + 20, 294 + 9);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{9031, 1, 0}}));
}

}  // namespace
}  // namespace toolkit_test
