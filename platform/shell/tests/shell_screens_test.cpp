// What the shell's surfaces show after something changed behind them: the
// Today screen after a factory reset, the Password applet's fields after it
// emptied them. A surface that keeps painting what the device no longer
// holds tells the user something false.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/device.h"
#include "shell/owner_record.h"

namespace device {
namespace {

class ShellScreensTest : public ::testing::Test {
  protected:
    ShellScreensTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "screens-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    ~ShellScreensTest() override {
        device_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    void Open() {
        device_ = std::make_unique<Device>(folder_ / "state");
        ASSERT_TRUE(device_->RunUntilIdle());
    }
    void Tap(LONG x, LONG y) {
        device_->PenDown(x, y);
        device_->PenUp(x, y);
        ASSERT_TRUE(device_->RunUntilIdle());
    }
    void Type(std::u16string_view text) {
        device_->Type(text);
        ASSERT_TRUE(device_->RunUntilIdle());
    }
    // How many pixels of `area` differ from the colour at `paper`, a point
    // nothing is drawn on.
    int InkIn(RECT area, POINT paper) {
        const Surface screen = device_->CaptureScreen();
        const uint32_t background = screen.At(paper.x, paper.y);
        int ink = 0;
        for (LONG y = area.top; y < area.bottom; ++y) {
            for (LONG x = area.left; x < area.right; ++x) {
                ink += screen.At(x, y) != background ? 1 : 0;
            }
        }
        return ink;
    }

    std::filesystem::path folder_;
    std::unique_ptr<Device> device_;
};

TEST_F(ShellScreensTest, TodayForgetsTheOwnerAtAFactoryReset) {
    // The rows below the date's rule, where Today names the owner.
    constexpr RECT kOwnerLine{6, 50, 200, 80};
    constexpr POINT kPaper{236, 70};
    Open();
    EXPECT_EQ(InkIn(kOwnerLine, kPaper), 0);
    OwnerRecord owner;
    owner.name = u"Ann Example";
    ASSERT_EQ(device_->SetValue(HKEY_CURRENT_USER, OwnerRecord::kKey,
                                {u"Owner", REG_BINARY, owner.Bytes()}),
              ERROR_SUCCESS);
    // Opened again, the device paints its Today screen with the owner.
    device_.reset();
    Open();
    ASSERT_GT(InkIn(kOwnerLine, kPaper), 0);

    ASSERT_TRUE(device_->Reboot(true));
    EXPECT_FALSE(device_->QueryValue(HKEY_CURRENT_USER, OwnerRecord::kKey, u"Owner").has_value());
    EXPECT_EQ(InkIn(kOwnerLine, kPaper), 0) << "the erased owner is still on the Today screen";
}

TEST_F(ShellScreensTest, PasswordAppletFieldsShowWhatTheyHold) {
    // The applet's three fields on the screen, right of where a caret
    // stands in an empty one; and a point of paper in the first.
    constexpr RECT kFields[] = {{108, 132, 229, 148}, {108, 158, 229, 174}, {108, 184, 229, 200}};
    constexpr POINT kPaper{228, 140};
    Open();
    ASSERT_TRUE(device_->SetPassword(u"1234", false));
    // Start > Settings > Password.
    Tap(10, 10);
    Tap(40, 39);
    Tap(40, 80);
    ASSERT_NE(device_->FindWindow(u"PasswordApplet", u"Password"), nullptr);

    // A wrong current password with a new one: refused, and every field
    // emptied, on the screen too.
    Tap(160, 140);
    Type(u"9999");
    Tap(160, 166);
    Type(u"5555");
    Tap(160, 192);
    Type(u"5555");
    for (const RECT& field : kFields) {
        ASSERT_GT(InkIn(field, kPaper), 0) << "the typed masks show";
    }
    Tap(221, 38);
    ASSERT_TRUE(device_->LogContains("password applet: the current password was wrong"));
    for (const RECT& field : kFields) {
        EXPECT_EQ(InkIn(field, kPaper), 0)
            << "an emptied field still shows masks at y " << field.top;
    }

    // Typing again shows one mask a character, and Backspace takes them back.
    Tap(160, 140);
    Type(u"12");
    const int two = InkIn(kFields[0], kPaper);
    Type(u"3\b");
    EXPECT_EQ(InkIn(kFields[0], kPaper), two);
    Type(u"\b\b");
    EXPECT_EQ(InkIn(kFields[0], kPaper), 0);
}

}  // namespace
}  // namespace device
