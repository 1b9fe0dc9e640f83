#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "settings/DevicePassword.h"
#include "settings/Sha256.h"
#include "host/device.h"

namespace {

const char16_t kProductKey[] = u"Software\\Brightmoor\\InksealStd";
const std::string kPrefix = "sg";  // BUILTIN_PASSWORD_PREFIX
const std::string kLoginStart = "started: \\Program Files\\Inkseal\\InkLogin.exe";
const std::string kConfigStart = "started: \\Program Files\\Inkseal\\InkConfig.exe";
const char16_t kLoginProgram[] = u"\\Program Files\\Inkseal\\InkLogin.exe";
const char16_t kLoginShortcut[] = u"\\Windows\\InkLogin.lnk";
const char16_t kTemplate[] = u"\\Windows\\iseal.dat";
const char kTemplateText[] = "3,57,41,803,903,2\n(0/0/0)(6/-2/40)(11/-3/100)\n";

std::string ReadHost(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::u16string DigestOf(const std::string& bytes) {
    char16_t hex[SHA256_HEX_CHARS];
    Sha256HexOf(bytes.data(), bytes.size(), hex);
    return hex;
}

std::vector<BYTE> TextValue(std::u16string_view text) {
    std::vector<BYTE> bytes;
    for (const char16_t unit : std::u16string(text) + u'\0') {
        bytes.push_back(static_cast<BYTE>(unit));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

// A factory device with the applet at \Windows\Inkseal.cpl, the driver, and
// stand-ins for InkLogin (a full-screen window of its class) and InkConfig
// behind the package's shortcuts; the login program's digest recorded as
// the setup hook records it, and a template with its digest as InkConfig
// writes them.
class AppletTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "applet_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        device_ = std::make_unique<device::Device>(folder_ / "state");
        ASSERT_TRUE(device_->Put(APPLET_MODULE, u"\\Windows\\Inkseal.cpl"));
        ASSERT_TRUE(device_->Put(APPLET_DRIVER, u"\\Windows\\applet_driver.exe"));
        Install(u"InkLogin", LOCK_SCREEN_STAND_IN);
        Install(u"InkConfig", APPLET_STAND_IN);
        Record(u"LoginDigest", ReadHost(LOCK_SCREEN_STAND_IN));
        ASSERT_EQ(device_->PutData(kTemplateText, kTemplate), static_cast<DWORD>(ERROR_SUCCESS));
        Record(u"TemplateDigest", kTemplateText);
    }
    void TearDown() override {
        device_.reset();
        std::filesystem::remove_all(folder_);
    }

    void Record(std::u16string_view name, const std::string& bytes) {
        ASSERT_EQ(device_->SetValue(HKEY_CURRENT_USER, kProductKey,
                                    {std::u16string(name), REG_SZ, TextValue(DigestOf(bytes))}),
                  ERROR_SUCCESS);
    }
    void Install(std::u16string program, const char* module) {
        const std::u16string target = u"\\Program Files\\Inkseal\\" + program + u".exe";
        ASSERT_TRUE(device_->Put(module, target));
        const std::string command = "\"" + std::string(target.begin(), target.end()) + "\"";
        const std::filesystem::path link = folder_ / "link";
        {
            std::FILE* file = std::fopen(link.c_str(), "wb");
            ASSERT_NE(file, nullptr);
            std::fprintf(file, "%zu#%s", command.size(), command.c_str());
            std::fclose(file);
        }
        ASSERT_TRUE(device_->Put(link, u"\\Windows\\" + program + u".lnk"));
    }
    // The shortcut goes; the program may stay.
    void Uninstall(std::u16string program) {
        ASSERT_EQ(device_->Delete(u"\\Windows\\" + program + u".lnk"),
                  static_cast<DWORD>(ERROR_SUCCESS));
    }
    void SetSyncPW(std::u16string_view digits) {
        ASSERT_EQ(device_->SetValue(HKEY_CURRENT_USER, kProductKey,
                                    {u"SyncPW", REG_SZ, TextValue(digits)}),
                  ERROR_SUCCESS);
    }
    // Runs the driver with `command` until the device is idle, past the
    // time the applet gives the lock screen to show.
    void Drive(std::u16string_view command) {
        ASSERT_TRUE(device_->Start(u"\\Windows\\applet_driver.exe", command).has_value());
        ASSERT_TRUE(device_->RunUntilIdle());
        ASSERT_TRUE(device_->Advance(6000));
    }
    // Replaces the device file at `path` with `bytes`, or deletes it when
    // `bytes` is empty.
    void Replace(std::u16string_view path, const std::string& bytes) {
        if (bytes.empty()) {
            ASSERT_EQ(device_->Delete(path), static_cast<DWORD>(ERROR_SUCCESS));
        } else {
            ASSERT_EQ(device_->PutData(bytes, path), static_cast<DWORD>(ERROR_SUCCESS));
        }
    }
    int Count(const std::string& text) const {
        int count = 0;
        for (const device::LogLine& line : device_->Log()) {
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    bool Said(const std::string& text) const { return device_->LogContains("applet: " + text); }
    void SetForeignPassword() {
        auto guest = device_->Join();
        WCHAR foreign[] = u"hunter2";
        ASSERT_TRUE(SetPassword(nullptr, foreign));
    }

    std::filesystem::path folder_;
    std::unique_ptr<device::Device> device_;
};

TEST_F(AppletTest, EveryMessageHasItsResult) {
    Drive(u"messages");
    const char* results[] = {
        "CPL_INIT 1",      "CPL_GETCOUNT 1",       "CPL_INQUIRE 0", "CPL_SELECT 0",
        "CPL_DBLCLK(1) 0", "CPL_STARTWPARMS(1) 0", "CPL_STOP 0",    "CPL_EXIT 0",
        "other 0",         "CPL_NEWINQUIRE(1) 0",  "untouched 1",   "CPL_NEWINQUIRE(0) 0",
        "CPL_IDNAME 0",    "idname \"password\"",
    };
    for (const char* result : results) {
        EXPECT_TRUE(Said(result)) << result;
    }
    // The structure as the control panel reads it: help context, data and
    // help file as they were passed.
    EXPECT_TRUE(Said("size " + std::to_string(sizeof(void*) == 8 ? 472 : 468) +
                     " flags 0 help 7 data 9 icon 1"));
    EXPECT_TRUE(
        Said("name \"Inkseal\" info \"Password protection replacement by Inkseal.\" "
             "helpfile \"h\""));
    // Applets other than 0 start nothing.
    EXPECT_EQ(Count(kConfigStart), 0);
    EXPECT_EQ(Count(kLoginStart), 0);
}

TEST_F(AppletTest, OpeningStartsTheConfigurationProgram) {
    Drive(u"start");
    EXPECT_TRUE(Said("CPL_STARTWPARMS(0) 1"));
    EXPECT_EQ(Count(kConfigStart), 1);
    EXPECT_EQ(Count(kLoginStart), 0);
    // The marker lives only while the launch does.
    EXPECT_EQ(device_->FindWindow(u"CPL_Inkseal", nullptr), nullptr);
}

TEST_F(AppletTest, ASecondOpenDuringALaunchOnlyBringsItForward) {
    Drive(u"open-during-launch");
    EXPECT_TRUE(Said("CPL_DBLCLK(0) 1"));
    EXPECT_TRUE(Said("marker in front 1"));
    EXPECT_EQ(Count(kConfigStart), 0);
}

TEST_F(AppletTest, ThePromptStartsTheLoginAndReturnsTheDevicePassword) {
    struct Case {
        const char* what;
        std::u16string stored;  // empty: no SyncPW
        std::string password;
    };
    const Case cases[] = {
        {"stored digits", u"04711", kPrefix + "04711"},
        {"missing", u"", kPrefix + "30417"},  // BUILTIN_SYNC_PW
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.stored.empty()) {
            SetSyncPW(c.stored);
        }
        const int before = Count(kLoginStart);
        Drive(u"prompt");
        EXPECT_TRUE(Said("prompt \"" + c.password + "\", owner alive"));
        EXPECT_EQ(Count(kLoginStart), before + 1);
        EXPECT_EQ(Count(kConfigStart), 0);
        device_->DeleteValue(HKEY_CURRENT_USER, kProductKey, u"SyncPW");
    }
}

TEST_F(AppletTest, MalformedDigitsGiveTheDefaultPassword) {
    for (const char16_t* stored : {u"", u"1234", u"123456", u"12x45", u"..\\..\\x"}) {
        SetSyncPW(stored);
        Drive(u"prompt");
    }
    EXPECT_EQ(Count("applet: prompt \"" + kPrefix + "30417\", owner alive"), 5);
}

TEST_F(AppletTest, AForeignPasswordStopsTheOpenButNotThePrompt) {
    SetForeignPassword();
    SetSyncPW(u"55555");
    ASSERT_TRUE(device_->Start(u"\\Windows\\applet_driver.exe", u"open").has_value());
    ASSERT_TRUE(device_->RunUntilIdle());
    const auto boxes = device_->MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Inkseal");
    EXPECT_EQ(boxes[0].text,
              u"Another security module has control of the password. The password must be "
              u"removed before installing the 'Inkseal' security module.");
    EXPECT_EQ(boxes[0].style, 0x10030u);
    device_->AnswerMessageBox(boxes[0].window, IDOK);
    ASSERT_TRUE(device_->RunUntilIdle());
    // Both opens of the driver met the conflict; neither started anything.
    EXPECT_EQ(device_->MessageBoxes().size(), 1u);
    device_->AnswerMessageBox(device_->MessageBoxes()[0].window, IDOK);
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_TRUE(Said("CPL_DBLCLK(0) 1"));
    EXPECT_EQ(Count(kConfigStart), 0);

    Drive(u"prompt");
    EXPECT_TRUE(Said("prompt \"" + kPrefix + "55555\", owner alive"));
    EXPECT_EQ(Count(kLoginStart), 1);
}

// Only the installed lock screen, once it is up, keeps the device closed
// after the password is handed over: when the login shortcut leads to no
// program that starts, to a program that is not the one the install placed,
// or to one whose window never shows, the prompt hands back nothing (the
// platform then asks with its own prompt), and the log says why.
TEST_F(AppletTest, NoLockScreenNoPassword) {
    const std::string lockScreen = ReadHost(LOCK_SCREEN_STAND_IN);
    auto shortcutTo = [](const std::string& target) {
        return std::to_string(target.size()) + "#" + target;
    };
    struct Case {
        const char* what;
        std::u16string path;  // what is replaced, or deleted when `bytes` is empty
        std::string bytes;
        bool recorded = false;  // the replacement's digest taken as the install's
    };
    const Case cases[] = {
        {"shortcut missing", kLoginShortcut, ""},
        {"program missing", kLoginProgram, ""},
        {"not a program", kLoginProgram, "MZ this is no program at all"},
        {"shortcut to elsewhere", kLoginShortcut, shortcutTo("\"\\Windows\\elsewhere.exe\"")},
        {"not a shortcut", kLoginShortcut, "no shortcut"},
        {"program cut to its header", kLoginProgram, lockScreen.substr(0, 64)},
        {"program cut at 1000 bytes", kLoginProgram, lockScreen.substr(0, 1000)},
        {"program cut in half", kLoginProgram, lockScreen.substr(0, lockScreen.size() / 2)},
        // Past the middle, wherever the build's options put the end.
        {"program cut at three quarters", kLoginProgram,
         lockScreen.substr(0, lockScreen.size() * 3 / 4)},
        // Valid programs in the lock screen's place.
        {"a program that ends at once", kLoginProgram, ReadHost(APPLET_STAND_IN)},
        {"a program that shows nothing", kLoginProgram, ReadHost(HIDDEN_STAND_IN)},
        {"the shortcut to InkConfig", kLoginShortcut,
         shortcutTo("\"\\Program Files\\Inkseal\\InkConfig.exe\"")},
        {"the shortcut to a cabinet", kLoginShortcut, shortcutTo("\\Windows\\iseal.dat.cab")},
        {"the shortcut to Remove Programs", kLoginShortcut,
         shortcutTo("\\Windows\\RemovePrograms.exe")},
        {"the shortcut with arguments", kLoginShortcut,
         shortcutTo("\"\\Program Files\\Inkseal\\InkLogin.exe\" -x")},
        // The installed program itself, if it never shows its window.
        {"the installed program shows nothing", kLoginProgram, ReadHost(HIDDEN_STAND_IN), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_EQ(device_->PutData("MSCF cabinet", u"\\Windows\\iseal.dat.cab"),
                  static_cast<DWORD>(ERROR_SUCCESS));
        Replace(c.path, c.bytes);
        if (c.recorded) {
            Record(u"LoginDigest", c.bytes);
        }
        Drive(u"prompt");
        EXPECT_TRUE(Said("prompt none"));
        EXPECT_TRUE(
            device_->LogContains("debug: Inkseal: InkLogin.lnk could not start the lock "
                                 "screen; no password returned"));
        EXPECT_EQ(device_->FindWindow(u"INKLOGIN", nullptr), nullptr);
        EXPECT_TRUE(device_->MessageBoxes().empty());
    }
}

// The lock screen checks the signature against the template; a template
// that is not the one InkConfig wrote (gone, changed, or without its digest)
// would end the lock screen or let in another signature, so the prompt hands
// back nothing and starts nothing.
TEST_F(AppletTest, NoOwnersTemplateNoPassword) {
    std::string changed = kTemplateText;
    changed[changed.find("57")] = '8';
    struct Case {
        const char* what;
        std::string bytes;  // the template, deleted when empty
        bool digest = true;
    };
    const Case cases[] = {
        {"template missing", ""},
        {"one digit changed", changed},
        {"unparseable", "garbage"},
        {"no digest recorded", kTemplateText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Replace(kTemplate, c.bytes);
        if (!c.digest) {
            device_->DeleteValue(HKEY_CURRENT_USER, kProductKey, u"TemplateDigest");
        }
        Drive(u"prompt");
        EXPECT_TRUE(Said("prompt none"));
        EXPECT_EQ(Count(kLoginStart), 0);
        EXPECT_TRUE(device_->LogContains(
            "debug: Inkseal: the signature template does not match its record"));
    }
    // The digest changed instead of the file.
    TearDown();
    SetUp();
    Record(u"TemplateDigest", changed);
    Drive(u"prompt");
    EXPECT_TRUE(Said("prompt none"));
}

TEST_F(AppletTest, AMissingConfigurationShortcutStartsNothingAndSaysNothing) {
    Uninstall(u"InkConfig");
    Drive(u"start");
    EXPECT_TRUE(Said("CPL_STARTWPARMS(0) 1"));
    EXPECT_EQ(Count("started: \\Program Files"), 0);
    EXPECT_TRUE(device_->MessageBoxes().empty());
}

}  // namespace
