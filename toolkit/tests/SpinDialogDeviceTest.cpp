#include <gtest/gtest.h>

#include <vector>

#include "DigitSpin.h"
#include "ToolkitDevice.h"
#include "WarningDialog.h"

namespace toolkit_test {
namespace {

const std::vector<Received> kNothing;

// Five digits at (100, 200): cell i spans screen x 100 + 19 i to 119 + 19 i,
// the upper half y 200..212, the lower half y 213..226.
class SpinTest : public ToolkitDevice {
  protected:
    SpinTest() {
        spin = new DigitSpin(u"Test Spin", WS_CHILD | WS_VISIBLE, 100, 200, page, instance);
        EXPECT_NE(spin->Create(TRUE, 5, 9010, TRUE, TRUE), nullptr);
        Pump();
    }
    ~SpinTest() override { delete spin; }
    DigitSpin* spin;
};

TEST_F(SpinTest, TapsCountUpAndDownWrappingAndKeepLeadingZeros) {
    WCHAR* text = spin->DigitsText();
    EXPECT_EQ(std::u16string(text), u"09010");
    delete[] text;
    Tap(100 + 19 * 1 + 5, 203);  // upper half of the 9
    Tap(100 + 19 * 2 + 5, 220);  // lower half of the 0
    EXPECT_EQ(spin->GetValue(), 910);
    // The last pixel column belongs to the last digit.
    Tap(100 + 19 * 5, 203);
    EXPECT_EQ(spin->GetValue(), 911);
}

TEST_F(SpinTest, LiftingOutsideOrWhileDisabledChangesNothing) {
    PenDown(105, 203);
    PenMove(105, 250);
    PenUp(105, 250);
    EXPECT_EQ(spin->GetValue(), 9010);
    spin->SetEnabled(FALSE);
    Tap(105, 203);
    EXPECT_EQ(spin->GetValue(), 9010);
}

class WarningTest : public ToolkitDevice {
  protected:
    WarningTest() {
        dialog = new WarningDialog(u"Warning Dialog", WS_CHILD | WS_VISIBLE, page, instance, 9031);
        EXPECT_NE(dialog->Create(TRUE, 0), nullptr);
        Pump();
        TakeReceived();
    }
    ~WarningTest() override { delete dialog; }
    WarningDialog* dialog;
};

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
    InvalidateRect(dialog->Window(), nullptr, TRUE);
    Pump();
    EXPECT_FALSE(device->LogContains("RegisterClass Failed"));
    Tap(185 + 20, 294 + 9);
    EXPECT_EQ(TakeReceived(), (std::vector<Received>{{9031, 1, 0}}));
}

}  // namespace
}  // namespace toolkit_test
