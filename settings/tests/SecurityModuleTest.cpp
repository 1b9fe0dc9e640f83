#include "settings/SecurityModule.h"

#include <string>
#include <vector>

#include "settings/tests/DeviceFixture.h"
#include "base/faulty_host_files.h"

namespace {

using settings_test::DeviceFixture;
using settings_test::Text;

const char16_t kOwnerKey[] = u"ControlPanel\\Owner";
const char16_t kPasswordKey[] = u"ControlPanel\\Password";
const std::u16string kPrefix = BUILTIN_PASSWORD_PREFIX;

enum class Before { NoPassword, Ours, Foreign };
enum class Action { Install, Remove };

class SecurityModuleTest : public DeviceFixture {
  protected:
    // Settings as InkConfig holds them at exit, with `digits` on screen.
    Settings AtExit(const char16_t* digits) {
        Guest();
        Settings settings;
        LoadSettings(&settings);
        settings_test::Copy(settings.SyncPW, digits);
        return settings;
    }
    void Arrange(Before before) {
        Guest();
        if (before == Before::Ours) {
            Store(u"SyncPW", REG_SZ, Text(u"11111"));
            Settings settings = AtExit(u"11111");
            ASSERT_TRUE(InstallSecurityModule(&settings));
        } else if (before == Before::Foreign) {
            // Another module's password, prompt and redirect.
            WCHAR foreign[] = u"hunter2";
            ASSERT_TRUE(SetPassword(nullptr, foreign));
            ASSERT_TRUE(SetPasswordActive(TRUE, foreign));
            Store(HKEY_CURRENT_USER, kOwnerKey, u"PowrPass", REG_BINARY, {1});
            Store(HKEY_LOCAL_MACHINE, kPasswordKey, u"Redirect", REG_SZ,
                  Text(u"\\Windows\\other.cpl"));
        }
    }
    // The device password, told by the platform's own check.
    std::u16string DevicePasswordIs(const std::u16string& guess) {
        if (CheckPassword(nullptr)) {
            return u"(none)";
        }
        std::u16string text = guess;
        return CheckPassword(text.data()) ? guess : u"(other)";
    }
    std::string PowrPass() {
        const auto value = Stored(HKEY_CURRENT_USER, kOwnerKey, u"PowrPass");
        if (!value) {
            return "absent";
        }
        return value->type == REG_BINARY && value->data.size() == 1 ? std::to_string(value->data[0])
                                                                    : "malformed";
    }
    std::u16string Redirect() {
        const auto value = Stored(HKEY_LOCAL_MACHINE, kPasswordKey, u"Redirect");
        if (!value) {
            return u"absent";
        }
        return std::u16string(reinterpret_cast<const char16_t*>(value->data.data()),
                              value->data.size() / 2 - 1);
    }
    // Opens the device on a copy of `start` and runs the exit's work there
    // with a power cut at call `nth` (none for 0), then opens the device again
    // on what the cut left. Returns the calls the work made.
    int CutAt(const std::filesystem::path& start, Action action, int nth) {
        const std::filesystem::path state = folder_ / "state";
        guest_.reset();
        device_.reset();
        std::filesystem::remove_all(state);
        std::filesystem::copy(start, state, std::filesystem::copy_options::recursive);
        device::FaultyHostFiles files(state);
        device_ = std::make_unique<device::Device>(state, device::ClockMode::Manual, files);
        Settings settings = AtExit(u"22222");
        files.Arm(nth == 0 ? device::FaultyHostFiles::Fault::kNone
                           : device::FaultyHostFiles::Fault::kPowerCut,
                  nth);
        if (action == Action::Install) {
            InstallSecurityModule(&settings);
        } else {
            RemoveSecurityModule(settings.devicePassword);
        }
        const int calls = files.Made().calls;
        guest_.reset();
        device_.reset();
        files.RestorePower();
        device_ = std::make_unique<device::Device>(state);
        return calls;
    }
    // Saves the device's state as the start of CutAt.
    void SaveStart(const std::filesystem::path& start) {
        guest_.reset();
        device_.reset();
        std::filesystem::remove_all(start);
        std::filesystem::copy(folder_ / "state", start, std::filesystem::copy_options::recursive);
    }
};

TEST_F(SecurityModuleTest, InstallAndRemoveFromEveryState) {
    struct Case {
        const char* what;
        Before before;
        Action action;
        BOOL result;
        std::u16string password;  // "(none)", or the device password after
        bool active;
        std::string powrPass;
        std::u16string redirect;
    };
    const std::u16string installed = kPrefix + u"22222";
    const Case cases[] = {
        {"no password, install", Before::NoPassword, Action::Install, TRUE, installed, true, "1",
         APPLET_PATH},
        {"installed, new digits", Before::Ours, Action::Install, TRUE, installed, true, "1",
         APPLET_PATH},
        {"foreign, install", Before::Foreign, Action::Install, FALSE, u"hunter2", true, "1",
         u"\\Windows\\other.cpl"},
        {"no password, remove", Before::NoPassword, Action::Remove, TRUE, u"(none)", false, "0",
         u"absent"},
        {"installed, remove", Before::Ours, Action::Remove, TRUE, u"(none)", false, "0", u"absent"},
        {"foreign, remove", Before::Foreign, Action::Remove, TRUE, u"hunter2", true, "0",
         u"absent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        guest_.reset();
        device_.reset();
        std::filesystem::remove_all(folder_ / "state");
        device_ = std::make_unique<device::Device>(folder_ / "state");
        Arrange(c.before);

        Settings settings = AtExit(u"22222");
        const std::u16string before = settings.devicePassword;
        const BOOL result = c.action == Action::Install
                                ? InstallSecurityModule(&settings)
                                : RemoveSecurityModule(settings.devicePassword);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(DevicePasswordIs(c.password), c.password);
        EXPECT_EQ(device_->PasswordActive(), c.active);
        EXPECT_EQ(PowrPass(), c.powrPass);
        EXPECT_EQ(Redirect(), c.redirect);
        // Only a successful install replaces the password the product holds.
        EXPECT_EQ(std::u16string(settings.devicePassword),
                  c.action == Action::Install && c.result ? installed : before);
    }
}

// The device asks at power-on when its password is active and PowrPass is 1,
// and shows the product's lock screen instead of its own prompt when the
// redirect is set. A power cut at any call of the exit's install (from no
// protection, and from ours with new digits) or removal leaves the old
// protection or the new: never the prompt due without the redirect.
TEST_F(SecurityModuleTest, APowerCutAtAnyStepNeverLeavesThePromptWithoutTheRedirect) {
    struct Case {
        const char* what;
        Before before;
        Action action;
    };
    const std::filesystem::path state = folder_ / "state";
    const std::filesystem::path start = folder_ / "start";
    for (const Case& c : {Case{"install", Before::NoPassword, Action::Install},
                          Case{"new digits", Before::Ours, Action::Install},
                          Case{"remove", Before::Ours, Action::Remove}}) {
        SCOPED_TRACE(c.what);
        guest_.reset();
        device_.reset();
        std::filesystem::remove_all(state);
        device_ = std::make_unique<device::Device>(state);
        Arrange(c.before);
        SaveStart(start);

        const int calls = CutAt(start, c.action, 0);
        ASSERT_GT(calls, 3);
        EXPECT_EQ(device_->PasswordActive() && PowrPass() == "1", c.action == Action::Install);
        int due = 0;
        for (int nth = 1; nth <= calls; ++nth) {
            CutAt(start, c.action, nth);
            if (device_->PasswordActive() && PowrPass() == "1") {
                ++due;
                EXPECT_EQ(Redirect(), APPLET_PATH) << "cut at call " << nth << " of " << calls;
            }
        }
        // Ours stays due until the removal's first write.
        EXPECT_EQ(due > 0, c.before == Before::Ours);
    }
}

// The removal undoes the install from the password inwards: the password is
// turned off and cleared before PowrPass goes to 0 and the redirect goes.
// Each power cut leaves one step of that walk, in that order.
TEST_F(SecurityModuleTest, ARemovalTurnsThePasswordOffBeforeItUndoesThePromptsWiring) {
    Arrange(Before::Ours);
    const std::filesystem::path start = folder_ / "start";
    SaveStart(start);
    // Password active, password set, PowrPass, redirect.
    auto state = [&] {
        return std::string(device_->PasswordActive() ? "active " : "off ") +
               (device_->HasPassword() ? "set " : "clear ") + PowrPass() +
               (Redirect() == APPLET_PATH ? " redirect" : " none");
    };
    std::vector<std::string> walk = {"active set 1 redirect"};
    auto note = [&] {
        if (state() != walk.back()) {
            walk.push_back(state());
        }
    };
    const int calls = CutAt(start, Action::Remove, 0);
    for (int nth = 1; nth <= calls; ++nth) {
        CutAt(start, Action::Remove, nth);
        note();
    }
    CutAt(start, Action::Remove, 0);
    note();
    const std::vector<std::string> expected = {"active set 1 redirect", "off set 1 redirect",
                                               "off clear 1 redirect", "off clear 0 redirect",
                                               "off clear 0 none"};
    EXPECT_EQ(walk, expected);
}

TEST_F(SecurityModuleTest, OwnershipOfTheDevicePassword) {
    Guest();
    EXPECT_TRUE(OwnsDevicePassword(u""));
    EXPECT_TRUE(OwnsDevicePassword(u"sg12345"));
    Arrange(Before::Foreign);
    EXPECT_FALSE(OwnsDevicePassword(u""));
    EXPECT_FALSE(OwnsDevicePassword(u"sg12345"));
    EXPECT_TRUE(OwnsDevicePassword(u"hunter2"));
}

TEST_F(SecurityModuleTest, ARemovalWithoutStoredDigitsLeavesOurPassword) {
    Arrange(Before::Ours);
    Delete(HKEY_CURRENT_USER, settings_test::kProductKey, u"SyncPW");
    Settings settings = AtExit(u"22222");
    // The digits are lost, so the product cannot name its password: neither
    // a removal nor an install may touch it.
    EXPECT_TRUE(RemoveSecurityModule(settings.devicePassword));
    EXPECT_TRUE(device_->HasPassword());
    EXPECT_FALSE(InstallSecurityModule(&settings));
    EXPECT_EQ(DevicePasswordIs(kPrefix + u"11111"), kPrefix + u"11111");
}

}  // namespace
