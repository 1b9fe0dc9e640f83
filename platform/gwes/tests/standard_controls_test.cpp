// The standard controls on a whole device: text typed on the host reaches
// the focus Edit, the password style hides it on the screen, buttons click
// and check, and the owner reads it all through the dialog-item calls.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "gwes/window_system.h"
#include "host/device.h"

namespace device {
namespace {

constexpr char16_t kProgram[] = u"\\Windows\\controls.exe";
// Screen rectangles of the program's controls (its window starts at y 26).
constexpr RECT kName{8, 54, 232, 76};
constexpr RECT kPassword{8, 84, 232, 106};
constexpr POINT kCheck{14, 124};
constexpr POINT kOk{40, 154};
constexpr POINT kPin{50, 185};

class StandardControlsTest : public ::testing::Test {
  protected:
    StandardControlsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "controls-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        device_ = std::make_unique<Device>(folder_ / "state");
        EXPECT_TRUE(device_->Put(CONTROLS_PROGRAM, kProgram));
        EXPECT_TRUE(device_->Start(kProgram).has_value());
        EXPECT_TRUE(device_->RunUntilIdle());
    }
    ~StandardControlsTest() override {
        device_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    void Type(std::u16string_view text) {
        device_->Type(text);
        ASSERT_TRUE(device_->RunUntilIdle());
    }
    void Tap(POINT at) {
        device_->PenDown(at.x, at.y);
        device_->PenUp(at.x, at.y);
        ASSERT_TRUE(device_->RunUntilIdle());
    }
    std::vector<uint32_t> Pixels(RECT area) {
        const Surface screen = device_->CaptureScreen();
        std::vector<uint32_t> pixels;
        for (LONG y = area.top; y < area.bottom; ++y) {
            for (LONG x = area.left; x < area.right; ++x) {
                pixels.push_back(screen.At(x, y));
            }
        }
        return pixels;
    }
    static POINT Centre(RECT r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    std::filesystem::path folder_;
    std::unique_ptr<Device> device_;
};

TEST_F(StandardControlsTest, TypedTextTapsAndChecksReachTheOwner) {
    // The name has the focus from the start; a backspace takes back a slip.
    Type(u"Mila Dorm\bn, 42!");
    Tap(Centre(kPassword));
    Type(u"Se cret\t7");
    Tap(kCheck);
    // Digits only, and no more than four of them.
    Tap(kPin);
    Type(u"12a345");
    Tap(kOk);
    EXPECT_TRUE(device_->LogContains("ok name=Mila Dorn, 42! password=Se cret7 check=1 pin=1234"));
    EXPECT_TRUE(device_->LogContains("command 11 768"));   // EN_CHANGE
    EXPECT_TRUE(device_->LogContains("command 12 256"));   // EN_SETFOCUS
    EXPECT_TRUE(device_->LogContains("command 11 512"));   // EN_KILLFOCUS
    EXPECT_TRUE(device_->LogContains("command 15 1281"));  // EN_MAXTEXT
    EXPECT_TRUE(device_->LogContains("command 13 0"));     // BN_CLICKED

    // A second tap unticks the box; a pen that leaves the button clicks nothing.
    Tap(kCheck);
    device_->PenDown(kOk.x, kOk.y);
    device_->PenMove(kOk.x + 100, kOk.y);
    device_->PenUp(kOk.x + 100, kOk.y);
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_FALSE(device_->LogContains("check=0"));
    Tap(kOk);
    EXPECT_TRUE(device_->LogContains("check=0"));
}

TEST_F(StandardControlsTest, PasswordStyleShowsMasksNotCharacters) {
    const std::vector<uint32_t> empty = Pixels(kPassword);
    Tap(Centre(kPassword));
    Type(u"iii");
    const std::vector<uint32_t> narrow = Pixels(kPassword);
    Type(u"\b\b\bWWW");
    EXPECT_EQ(Pixels(kPassword), narrow);
    EXPECT_NE(narrow, empty);

    // The same words in the plain edit look different.
    Tap(Centre(kName));
    Type(u"iii");
    const std::vector<uint32_t> plain = Pixels(kName);
    Type(u"\b\b\bWWW");
    EXPECT_NE(Pixels(kName), plain);
}

TEST_F(StandardControlsTest, CaretShowsOnlyInTheFocusEdit) {
    // The focus edit draws a caret at its left; once the focus moves it goes.
    const RECT caretColumn{kName.left + 3, kName.top + 3, kName.left + 4, kName.bottom - 3};
    auto inked = [&](RECT area) {
        for (uint32_t pixel : Pixels(area)) {
            if ((pixel & 0xFFFFFF) == 0) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inked(caretColumn));
    Tap(Centre(kPassword));
    EXPECT_FALSE(inked(caretColumn));
}

}  // namespace
}  // namespace device
