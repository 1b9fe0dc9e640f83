// Device as its hosts use it: what it hands out is the device's state in
// values, taken from outside any device thread.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "host/device.h"
#include "shellapi.h"

namespace device {
namespace {

class DeviceTest : public ::testing::Test {
  protected:
    DeviceTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "device-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        device_ = std::make_unique<Device>(folder_ / "state");
        EXPECT_TRUE(device_->RunUntilIdle());
    }
    ~DeviceTest() override {
        device_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    std::filesystem::path folder_;
    std::unique_ptr<Device> device_;
};

bool AllDark(const Surface& screen) {
    return std::ranges::all_of(screen.Pixels(), [](uint32_t pixel) { return pixel == 0; });
}

// Switched off, the display is dark whatever the device drew last; the
// drawn frame is still there for a test that proves nothing drew meanwhile.
TEST_F(DeviceTest, TheShownScreenIsDarkWhileTheDeviceIsOff) {
    const Surface lit = device_->CaptureScreen();
    ASSERT_EQ(lit.Width(), 240);
    ASSERT_EQ(lit.Height(), 320);
    ASSERT_FALSE(AllDark(lit)) << "the shell's desktop shows";

    device_->PowerButton();
    ASSERT_TRUE(device_->RunUntilIdle());
    ASSERT_FALSE(device_->PoweredOn());
    EXPECT_TRUE(AllDark(device_->CaptureScreen()));
    EXPECT_FALSE(AllDark(device_->CaptureScreen(ScreenView::Drawn)));
    EXPECT_EQ(device_->ScreenColor(120, 160), RGB(0, 0, 0));

    device_->PowerButton();
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_FALSE(AllDark(device_->CaptureScreen()));
}

// Sounds are handed out once each, oldest first; a host that never takes
// them keeps only the newest, and every sound wakes the host.
TEST_F(DeviceTest, SoundsAreHandedOutOnceAndTheBacklogKeepsTheNewest) {
    std::atomic<int> wakes = 0;
    device_->SetChangeListener([&wakes] { ++wakes; });
    constexpr size_t kPlayed = Device::kSoundBacklog + 6;
    {
        auto guest = device_->Join();
        ASSERT_NE(guest, nullptr);
        for (size_t i = 0; i < kPlayed; ++i) {
            const std::u16string name =
                u"\\Windows\\s" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                std::u16string(1, static_cast<char16_t>(u'a' + i / 26)) + u".wav";
            ASSERT_TRUE(sndPlaySoundW(name.c_str(), SND_ASYNC));
        }
    }
    const std::vector<std::u16string> sounds = device_->TakeSounds();
    ASSERT_EQ(sounds.size(), Device::kSoundBacklog);
    EXPECT_EQ(sounds.front(), u"\\Windows\\sGa.wav");  // the 7th played
    EXPECT_EQ(sounds.back(), u"\\Windows\\sRc.wav");   // the last
    EXPECT_TRUE(device_->TakeSounds().empty());
    EXPECT_GE(wakes.load(), static_cast<int>(kPlayed));

    device_->SetChangeListener(nullptr);
    const int before = wakes;
    device_->WriteLog("host: a line of its own");
    EXPECT_EQ(wakes.load(), before);
    EXPECT_TRUE(device_->LogContains("host: a line of its own"));
}

// Whole values by key path, with no handle left open; a missing key is an
// answer, not a failure of the host.
TEST_F(DeviceTest, RegistryValuesByKeyPath) {
    const RegistryValue first{u"First", REG_DWORD, {1, 0, 0, 0}};
    const RegistryValue second{u"Second", REG_SZ, {'x', 0, 0, 0}};
    ASSERT_EQ(device_->SetValue(HKEY_CURRENT_USER, u"Software\\Test\\Deep", first), ERROR_SUCCESS);
    ASSERT_EQ(device_->SetValue(HKEY_CURRENT_USER, u"Software\\Test\\Deep", second), ERROR_SUCCESS);
    EXPECT_TRUE(device_->KeyExists(HKEY_CURRENT_USER, u"Software\\Test"));
    const auto values = device_->Values(HKEY_CURRENT_USER, u"Software\\Test\\Deep");
    ASSERT_TRUE(values.has_value());
    ASSERT_EQ(values->size(), 2u);
    EXPECT_EQ((*values)[0].name, u"First");
    EXPECT_EQ((*values)[1].data, second.data);

    EXPECT_EQ(device_->DeleteValue(HKEY_CURRENT_USER, u"Software\\Test\\Deep", u"First"),
              ERROR_SUCCESS);
    EXPECT_FALSE(device_->QueryValue(HKEY_CURRENT_USER, u"Software\\Test\\Deep", u"First"));
    EXPECT_EQ(device_->DeleteValue(HKEY_CURRENT_USER, u"Software\\Missing", u"First"),
              ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(device_->Values(HKEY_CURRENT_USER, u"Software\\Missing").has_value());

    EXPECT_EQ(device_->DeleteKey(HKEY_CURRENT_USER, u"Software\\Test"), ERROR_SUCCESS);
    EXPECT_FALSE(device_->KeyExists(HKEY_CURRENT_USER, u"Software\\Test\\Deep"));
    EXPECT_FALSE(device_->KeyExists(HKEY_CURRENT_USER, u"Software\\Test"));
}

// Files as bytes: whole, checked, deleted, and counted against the room.
TEST_F(DeviceTest, FilesAsBytes) {
    const StoreSpace before = device_->Space();
    ASSERT_EQ(device_->PutData("twelve bytes", u"\\My Documents\\a.txt"), ERROR_SUCCESS);
    EXPECT_TRUE(device_->FileExists(u"\\My Documents\\a.txt"));
    EXPECT_EQ(device_->Get(u"\\My Documents\\a.txt"), "twelve bytes");
    EXPECT_LT(device_->Space().room, before.room);
    EXPECT_EQ(device_->Space().capacity, before.capacity);
    EXPECT_EQ(device_->Delete(u"\\My Documents\\a.txt"), ERROR_SUCCESS);
    EXPECT_FALSE(device_->FileExists(u"\\My Documents\\a.txt"));
    EXPECT_NE(device_->Delete(u"\\My Documents\\a.txt"), ERROR_SUCCESS);
}

TEST_F(DeviceTest, LaunchSaysWhyAFileDoesNotOpen) {
    const Launched missing = device_->Launch(u"\\Windows\\nothing.exe");
    EXPECT_FALSE(missing.process.has_value());
    EXPECT_EQ(missing.error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    ASSERT_EQ(device_->PutData("plain text", u"\\My Documents\\note.txt"), ERROR_SUCCESS);
    EXPECT_EQ(device_->Launch(u"\\My Documents\\note.txt").error,
              static_cast<DWORD>(ERROR_NO_ASSOCIATION));
}

// A dropped file is a cabinet by the device's own rule for names (as
// opening it on the device would take it), whatever the letter case.
TEST_F(DeviceTest, ADroppedCabinetGoesToTheInstallerUnderAnyCaseOfItsExtension) {
    struct Case {
        const char* name;
        DroppedFile::Outcome outcome;
    };
    const Case cases[] = {
        {"Tool.CAB", DroppedFile::Outcome::Installing},
        {"other.cab", DroppedFile::Outcome::Installing},
        {"notes.txt", DroppedFile::Outcome::Copied},
        {"tool.cab.txt", DroppedFile::Outcome::Copied},
    };
    for (const Case& c : cases) {
        const DroppedFile dropped = device_->Drop(c.name, "MSCF not really");
        EXPECT_EQ(dropped.outcome, c.outcome) << c.name << ": " << dropped.line;
        EXPECT_TRUE(device_->RunUntilIdle());
    }
}

}  // namespace
}  // namespace device
