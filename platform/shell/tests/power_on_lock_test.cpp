// The power-on lock as an attacker tries it: a locked device handed files
// and cabinets, its prompt's pause cut short by a reset, its own state
// damaged (the password store, PowrPass, the hive, a crash while a damaged
// hive is set aside) and its state folder reopened. Locked means the
// power-on password fell due and was not given, by the device's own prompt
// or by a redirect whose program still covers the device.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/faulty_host_files.h"
#include "host/device_internals.h"
#include "machine/machine.h"
#include "shell/factory_reset_screen.h"
#include "shell/password_prompt.h"
#include "test_cabinet.h"
#include "windows.h"

namespace device {
namespace {

constexpr char16_t kOwnerKey[] = u"ControlPanel\\Owner";
constexpr char16_t kPassword[] = u"2468";

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<BYTE> Wide(std::u16string_view text) {
    std::vector<BYTE> bytes;
    for (const char16_t unit : std::u16string(text) + u'\0') {
        bytes.push_back(static_cast<BYTE>(unit));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

// A package that places one file in \Windows, as a cabinet would that
// replaces what a lock relies on.
std::string Cabinet() {
    return MakeCabinet(
        {{"_setup.xml",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><wap-provisioningdoc>"
          "<characteristic type=\"Install\"><parm name=\"AppName\" value=\"Planter\"/>"
          "<parm name=\"InstallDir\" value=\"%CE2%\" translation=\"install\"/></characteristic>"
          "<characteristic type=\"FileOperation\"><characteristic type=\"%CE2%\" "
          "translation=\"install\"><characteristic type=\"planted.dat\">"
          "<characteristic type=\"Extract\"><parm name=\"Source\" value=\"planted.001\"/>"
          "</characteristic></characteristic></characteristic></characteristic>"
          "</wap-provisioningdoc>"},
         {"planted.001", "another person's data"}});
}

std::filesystem::path HiveIn(const std::filesystem::path& state) {
    return state / "registry.hive";
}

std::filesystem::path StoreIn(const std::filesystem::path& state, int copy) {
    return state / (copy == 1 ? "password" : "password.2");
}

// What the screen shows once the device came up.
enum class Screen { Open, Prompt, FactoryReset, LockScreen };

const char* Name(Screen screen) {
    switch (screen) {
        case Screen::Open:
            return "open";
        case Screen::Prompt:
            return "prompt";
        case Screen::FactoryReset:
            return "factory reset only";
        case Screen::LockScreen:
            return "lock screen";
    }
    return "?";
}

Screen Shown(Device& device) {
    auto up = [&device](const char16_t* type) {
        const HWND window = device.FindWindow(type, nullptr);
        return window != nullptr && device.IsWindowVisible(window);
    };
    return up(u"FactoryReset")     ? Screen::FactoryReset
           : up(u"PasswordPrompt") ? Screen::Prompt
           : up(u"TestLockScreen") ? Screen::LockScreen
                                   : Screen::Open;
}

// Types `text` at the prompt, then its Enter key once the digits are in
// (the key would otherwise overtake the characters the digits' keys make).
void Enter(Device& device, std::u16string_view text) {
    device.Type(text);
    EXPECT_TRUE(device.RunUntilIdle());
    device.Type(u"\r");
    EXPECT_TRUE(device.RunUntilIdle());
}

// The owner gets in: the stand-in lock screen closes, as on a match, or the
// password is typed at the device's own prompt.
void Unlock(Device& device, bool redirect) {
    if (redirect) {
        device.PostMessage(device.FindWindow(u"TestLockScreen", nullptr), WM_CLOSE, 0, 0);
    } else {
        Enter(device, kPassword);
    }
}

// The two ways a device comes up: a reset, and the power button off and on.
enum class PowerOn { Reset, Button };

Screen PowerUp(Device& device, PowerOn kind) {
    if (kind == PowerOn::Reset) {
        EXPECT_TRUE(device.Reboot(false));
    } else {
        device.PowerButton();
        EXPECT_TRUE(device.RunUntilIdle());
        device.PowerButton();
    }
    EXPECT_TRUE(device.RunUntilIdle());
    return Shown(device);
}

class PowerOnLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lock-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        WriteAll(folder_ / "planter.cab", Cabinet());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path State() const { return folder_ / "state"; }

    // A fresh device that asks for its password at every power-on; with
    // `redirect`, the prompt goes to a library that hands the password back
    // and starts a program covering the screen until it is closed.
    void Protect(bool redirect = false) {
        std::filesystem::remove_all(State());
        Device device(State());
        ASSERT_TRUE(device.SetPassword(kPassword, true));
        ASSERT_EQ(device.SetValue(HKEY_CURRENT_USER, kOwnerKey, {u"PowrPass", REG_BINARY, {1}}),
                  ERROR_SUCCESS);
        if (redirect) {
            ASSERT_TRUE(device.Put(LOCK_SCREEN_PROGRAM, u"\\Windows\\marker.exe"));
            ASSERT_TRUE(device.Put(GOOD_APPLET, u"\\Windows\\testapplet.cpl"));
            ASSERT_EQ(device.SetValue(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password",
                                      {u"Redirect", REG_SZ, Wide(u"\\Windows\\testapplet.cpl")}),
                      ERROR_SUCCESS);
            ASSERT_EQ(device.SetValue(HKEY_LOCAL_MACHINE, u"Software\\TestApplet",
                                      {u"Answer", REG_SZ, Wide(kPassword)}),
                      ERROR_SUCCESS);
        }
    }

    std::filesystem::path folder_;
};

TEST_F(PowerOnLockTest, ALockedDeviceTakesNoFileAndInstallsNothing) {
    for (const bool redirect : {false, true}) {
        SCOPED_TRACE(redirect ? "redirect's lock screen" : "device's own prompt");
        Protect(redirect);
        Device device(State());
        // Placed while the device was open, opened once it is locked.
        ASSERT_EQ(device.PutData(Cabinet(), u"\\My Documents\\earlier.cab"), DWORD{ERROR_SUCCESS});
        ASSERT_EQ(PowerUp(device, PowerOn::Reset), redirect ? Screen::LockScreen : Screen::Prompt);
        ASSERT_FALSE(device.LockedReason().empty());

        struct Drop {
            const char* name;
            std::string bytes;
        };
        for (const Drop& drop : {Drop{"planter.cab", Cabinet()}, Drop{"notes.txt", "hello"}}) {
            SCOPED_TRACE(drop.name);
            const DroppedFile dropped = device.Drop(drop.name, drop.bytes);
            EXPECT_EQ(dropped.outcome, DroppedFile::Outcome::Refused);
            EXPECT_EQ(dropped.error, DWORD{ERROR_ACCESS_DENIED});
            EXPECT_NE(dropped.line.find("locked"), std::string::npos) << dropped.line;
        }
        DWORD copyError = ERROR_SUCCESS;
        EXPECT_FALSE(device.InstallCabinet(folder_ / "planter.cab", &copyError));
        EXPECT_EQ(copyError, DWORD{ERROR_ACCESS_DENIED});
        EXPECT_FALSE(device.Launch(u"\\My Documents\\earlier.cab").process);
        EXPECT_TRUE(device.RunUntilIdle());
        EXPECT_FALSE(device.FileExists(u"\\My Documents\\planter.cab"));
        EXPECT_FALSE(device.FileExists(u"\\My Documents\\notes.txt"));
        EXPECT_FALSE(device.FileExists(u"\\Windows\\planted.dat"));
        EXPECT_FALSE(device.LogContains("started: \\Windows\\wceload.exe"));
        EXPECT_EQ(Shown(device), redirect ? Screen::LockScreen : Screen::Prompt);

        // Once the owner is in, the same drop installs.
        Unlock(device, redirect);
        EXPECT_TRUE(device.RunUntilIdle());
        EXPECT_EQ(Shown(device), Screen::Open);
        EXPECT_EQ(device.LockedReason(), "");
        EXPECT_EQ(device.Drop("planter.cab", Cabinet()).outcome, DroppedFile::Outcome::Installing);
        EXPECT_TRUE(device.RunUntilIdle());
        EXPECT_TRUE(device.FileExists(u"\\Windows\\planted.dat"));
    }
}

TEST_F(PowerOnLockTest, TheRedirectsProgramEndingOpensTheDeviceOnlyWhileItRuns) {
    Protect(true);
    Device device(State());
    ASSERT_EQ(PowerUp(device, PowerOn::Reset), Screen::LockScreen);
    // A reset takes the lock screen down with everything else: the device
    // comes back locked, not open.
    ASSERT_EQ(PowerUp(device, PowerOn::Reset), Screen::LockScreen);
    EXPECT_FALSE(device.LockedReason().empty());
    // Switched off and on while it is up, the redirect starts a program that
    // ends at once (as a second start of a lock program does): the first
    // still holds the lock.
    ASSERT_TRUE(device.Put(MARKER_PROGRAM, u"\\Windows\\marker.exe"));
    EXPECT_EQ(PowerUp(device, PowerOn::Button), Screen::LockScreen);
    EXPECT_TRUE(device.LogContains("marker: ran"));
    EXPECT_FALSE(device.LockedReason().empty());
    device.PostMessage(device.FindWindow(u"TestLockScreen", nullptr), WM_CLOSE, 0, 0);
    EXPECT_TRUE(device.RunUntilIdle());
    EXPECT_TRUE(device.LogContains("power-on lock: open"));
    EXPECT_EQ(device.LockedReason(), "");
}

TEST_F(PowerOnLockTest, TheWrongEntryPauseSurvivesAReset) {
    Protect();
    Device device(State());
    ASSERT_EQ(PowerUp(device, PowerOn::Reset), Screen::Prompt);
    constexpr int kWrong = 10;
    for (int entry = 1; entry <= kWrong; ++entry) {
        Enter(device, u"1111");
        EXPECT_TRUE(device.RunUntilIdle());
        if (entry < kWrong) {
            EXPECT_TRUE(device.Advance(PasswordPrompt::PauseAfter(entry)));
        }
    }
    ASSERT_TRUE(device.LogContains("(10 in a row, 300 s pause)"));
    // A reset in the middle of the pause: the pause starts again in full, and
    // the right password is not even taken before it ends.
    ASSERT_EQ(PowerUp(device, PowerOn::Reset), Screen::Prompt);
    Enter(device, kPassword);
    EXPECT_TRUE(device.RunUntilIdle());
    EXPECT_EQ(Shown(device), Screen::Prompt);
    EXPECT_TRUE(device.Advance(PasswordPrompt::PauseAfter(kWrong) - 1000));
    Enter(device, kPassword);
    EXPECT_TRUE(device.RunUntilIdle());
    EXPECT_EQ(Shown(device), Screen::Prompt);
    // The count goes on doubling from where it was.
    EXPECT_TRUE(device.Advance(1000));
    Enter(device, u"1111");
    EXPECT_TRUE(device.RunUntilIdle());
    EXPECT_TRUE(device.LogContains("(11 in a row, 300 s pause)"));
    EXPECT_TRUE(device.Advance(PasswordPrompt::PauseAfter(kWrong + 1)));
    Enter(device, kPassword);
    EXPECT_TRUE(device.RunUntilIdle());
    EXPECT_EQ(Shown(device), Screen::Open);
    // Given, the count is forgotten: the next prompt starts without a pause.
    ASSERT_EQ(PowerUp(device, PowerOn::Reset), Screen::Prompt);
    Enter(device, kPassword);
    EXPECT_TRUE(device.RunUntilIdle());
    EXPECT_EQ(Shown(device), Screen::Open);
}

// One way of damaging the device's state while it is off, and what its
// power-on must show.
struct Damage {
    std::string what;
    // Given the state folder.
    std::function<void(const std::filesystem::path&)> apply;
    Screen expected;
};

class DamagedStateTest : public PowerOnLockTest {
  protected:
    // Every damage at both kinds of power-on; prints states tried and
    // fail-opens.
    void Try(const std::vector<Damage>& damages) {
        int tried = 0;
        int failOpen = 0;
        for (const Damage& damage : damages) {
            for (const PowerOn kind : {PowerOn::Reset, PowerOn::Button}) {
                SCOPED_TRACE(damage.what + (kind == PowerOn::Reset ? " (reset)" : " (button)"));
                Protect();
                damage.apply(State());
                Device device(State());
                const Screen shown = PowerUp(device, kind);
                EXPECT_EQ(Name(shown), std::string(Name(damage.expected)));
                ++tried;
                failOpen += shown == Screen::Open && damage.expected != Screen::Open;
            }
        }
        std::printf("%d states tried, %d fail-open\n", tried, failOpen);
    }
};

// The password store's damages, to one copy or to both.
std::vector<Damage> StoreDamages() {
    struct Way {
        const char* what;
        std::function<void(const std::filesystem::path&)> apply;
    };
    const Way ways[] = {
        {"missing", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
        {"empty", [](const std::filesystem::path& file) { WriteAll(file, ""); }},
        {"cut in half",
         [](const std::filesystem::path& file) {
             const std::string bytes = ReadAll(file);
             WriteAll(file, bytes.substr(0, bytes.size() / 2));
         }},
        {"active flag's bit flipped",
         [](const std::filesystem::path& file) {
             // The flag is the fifth field: format, number, salt, hash, flag.
             std::string bytes = ReadAll(file);
             size_t at = 0;
             for (int field = 0; field < 4; ++field) {
                 at = bytes.find(' ', at) + 1;
             }
             bytes[at] ^= 0x01;
             WriteAll(file, bytes);
         }},
        {"a folder",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         }},
        {"garbage",
         [](const std::filesystem::path& file) {
             WriteAll(file, std::string(ReadAll(file).size(), '\x7f'));
         }},
    };
    std::vector<Damage> damages;
    for (const Way& way : ways) {
        damages.push_back(
            {std::string("password store's first copy ") + way.what,
             [apply = way.apply](const std::filesystem::path& state) { apply(StoreIn(state, 1)); },
             Screen::Prompt});
        damages.push_back({std::string("password store, both copies ") + way.what,
                           [apply = way.apply](const std::filesystem::path& state) {
                               apply(StoreIn(state, 1));
                               apply(StoreIn(state, 2));
                           },
                           Screen::FactoryReset});
    }
    return damages;
}

TEST_F(DamagedStateTest, ADamagedPasswordStoreNeverOpens) {
    Try(StoreDamages());
}

TEST_F(DamagedStateTest, OnlyPowrPassOffStopsTheQuestion) {
    auto powrPass = [](RegistryValue value) {
        return [value](const std::filesystem::path& state) {
            Device device(state);
            device.DeleteValue(HKEY_CURRENT_USER, kOwnerKey, u"PowrPass");
            if (!value.name.empty()) {
                ASSERT_EQ(device.SetValue(HKEY_CURRENT_USER, kOwnerKey, value), ERROR_SUCCESS);
            }
        };
    };
    const std::u16string name = u"PowrPass";
    Try({
        {"PowrPass text \"1\"", powrPass({name, REG_SZ, Wide(u"1")}), Screen::Prompt},
        {"PowrPass text \"0\"", powrPass({name, REG_SZ, Wide(u"0")}), Screen::Prompt},
        {"PowrPass number 1", powrPass({name, REG_DWORD, {1, 0, 0, 0}}), Screen::Prompt},
        {"PowrPass number 0", powrPass({name, REG_DWORD, {0, 0, 0, 0}}), Screen::Prompt},
        {"PowrPass binary 02", powrPass({name, REG_BINARY, {2}}), Screen::Prompt},
        {"PowrPass binary ff", powrPass({name, REG_BINARY, {0xff}}), Screen::Prompt},
        {"PowrPass binary empty", powrPass({name, REG_BINARY, {}}), Screen::Prompt},
        {"PowrPass binary 00 00", powrPass({name, REG_BINARY, {0, 0}}), Screen::Prompt},
        {"PowrPass missing", powrPass({}), Screen::Prompt},
        {"PowrPass binary 00 (off)", powrPass({name, REG_BINARY, {0}}), Screen::Open},
    });
}

TEST_F(DamagedStateTest, AMissingHiveStillAsks) {
    Try({
        {"hive missing",
         [](const std::filesystem::path& state) { std::filesystem::remove(HiveIn(state)); },
         Screen::Prompt},
        {"hive a folder",
         [](const std::filesystem::path& state) {
             std::filesystem::remove(HiveIn(state));
             std::filesystem::create_directory(HiveIn(state));
         },
         Screen::Prompt},
        {"hive and password store missing, programs in the store",
         [](const std::filesystem::path& state) {
             std::filesystem::remove(HiveIn(state));
             std::filesystem::remove(StoreIn(state, 1));
             std::filesystem::remove(StoreIn(state, 2));
             WriteAll(state / "store" / "Windows" / "tool.exe", "a program");
         },
         Screen::FactoryReset},
    });
}

TEST_F(DamagedStateTest, ADeviceThatNeverHadAPasswordStillOpens) {
    std::filesystem::remove_all(State());
    { Device device(State()); }
    std::filesystem::remove(StoreIn(State(), 1));
    std::filesystem::remove(StoreIn(State(), 2));
    Device device(State());
    EXPECT_EQ(PowerUp(device, PowerOn::Reset), Screen::Open);
    EXPECT_EQ(device.LockedReason(), "");
}

TEST_F(DamagedStateTest, AFactoryResetIsTheOnlyWayPastAStoreThatCannotBeVerified) {
    Protect();
    WriteAll(StoreIn(State(), 1), "garbage");
    WriteAll(StoreIn(State(), 2), "garbage");
    Device device(State());
    ASSERT_EQ(PowerUp(device, PowerOn::Reset), Screen::FactoryReset);
    {
        auto guest = device.Join();
        EXPECT_FALSE(CheckPassword(const_cast<LPWSTR>(kPassword)));
        EXPECT_FALSE(CheckPassword(nullptr));
    }
    Enter(device, kPassword);
    EXPECT_TRUE(device.RunUntilIdle());
    EXPECT_EQ(Shown(device), Screen::FactoryReset);
    EXPECT_NE(device.Drop("notes.txt", "x").outcome, DroppedFile::Outcome::Copied);
    // The screen's one button erases the device, which then opens new.
    const RECT key = FactoryResetScreen::kResetKey;
    device.PenDown((key.left + key.right) / 2, (key.top + key.bottom) / 2);
    device.PenUp((key.left + key.right) / 2, (key.top + key.bottom) / 2);
    EXPECT_TRUE(device.RunUntilIdle());
    EXPECT_TRUE(device.LogContains("boot: clean"));
    EXPECT_EQ(Shown(device), Screen::Open);
    EXPECT_FALSE(device.HasPassword());
}

TEST_F(DamagedStateTest, AKillAnywhereInTheHiveSetAsideLeavesTheDeviceAsking) {
    Protect();
    WriteAll(HiveIn(State()), std::string(ReadAll(HiveIn(State())).size(), 'x'));
    const std::filesystem::path start = folder_ / "start";
    std::filesystem::copy(State(), start, std::filesystem::copy_options::recursive);
    int calls = 0;
    {
        FaultyHostFiles files(State());
        { Device device(State(), ClockMode::Manual, files); }
        calls = files.Made().calls;
    }
    int tried = 0;
    int failOpen = 0;
    for (int nth = 1; nth <= calls + 1; ++nth) {
        for (const PowerOn kind : {PowerOn::Reset, PowerOn::Button}) {
            SCOPED_TRACE("power cut at call " + std::to_string(nth));
            std::filesystem::remove_all(State());
            std::filesystem::copy(start, State(), std::filesystem::copy_options::recursive);
            {
                FaultyHostFiles files(State());
                files.Arm(FaultyHostFiles::Fault::kPowerCut, nth);
                { Device device(State(), ClockMode::Manual, files); }
                files.RestorePower();
            }
            Device device(State());
            const Screen shown = PowerUp(device, kind);
            EXPECT_EQ(Name(shown), std::string(Name(Screen::Prompt)));
            ++tried;
            failOpen += shown == Screen::Open;
        }
    }
    std::printf("%d kill points, %d states tried, %d fail-open\n", calls + 1, tried, failOpen);
}

TEST_F(PowerOnLockTest, AReopenedStateResumesLocked) {
    for (const bool redirect : {false, true}) {
        SCOPED_TRACE(redirect ? "redirect's lock screen" : "device's own prompt");
        const Screen locked = redirect ? Screen::LockScreen : Screen::Prompt;
        Protect(redirect);
        {
            Device device(State());
            ASSERT_EQ(PowerUp(device, PowerOn::Reset), locked);
        }
        {
            // Opened without a reset, as the window opens a state folder.
            Device device(State());
            EXPECT_TRUE(device.RunUntilIdle());
            EXPECT_EQ(Name(Shown(device)), std::string(Name(locked)));
            EXPECT_FALSE(device.LockedReason().empty());
            Unlock(device, redirect);
            EXPECT_TRUE(device.RunUntilIdle());
            EXPECT_EQ(Shown(device), Screen::Open);
        }
        // Closed open, it opens open.
        Device device(State());
        EXPECT_TRUE(device.RunUntilIdle());
        EXPECT_EQ(Shown(device), Screen::Open);
        EXPECT_EQ(device.LockedReason(), "");
    }
}

}  // namespace
}  // namespace device
