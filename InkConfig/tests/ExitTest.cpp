// The exit: the digits on screen become the stored ones, the protection is
// installed or removed, the options are saved.
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "InkConfig/tests/ConfigDevice.h"

namespace inkconfig_test {
namespace {

// A device as its install and an enrolment leave it: the applet's digest
// recorded by the setup hook, the owner's template and its digest.
class ExitTest : public ConfigDevice {
  protected:
    ExitTest() {
        RecordDigest(u"AppletDigest", u"\\Windows\\Inkseal.cpl");
        EXPECT_TRUE(device->Put(INKCONFIG_TEMPLATE, u"\\Windows\\iseal.dat"));
        RecordDigest(u"TemplateDigest", u"\\Windows\\iseal.dat");
    }
    // Starts the program on its options page (the template, which would
    // open the signature page, comes back once it runs).
    DWORD StartOnOptions() {
        device->Delete(u"\\Windows\\iseal.dat");
        const DWORD process = StartConfig();
        EXPECT_TRUE(device->Put(INKCONFIG_TEMPLATE, u"\\Windows\\iseal.dat"));
        return process;
    }
    // Runs `call` as a process of the device.
    template <typename Call>
    auto AsGuest(Call call) {
        auto guest = device->Join();
        EXPECT_NE(guest, nullptr);
        return call();
    }
    bool PasswordIs(const char16_t* password) {
        return AsGuest([&] {
            std::u16string text(password);
            return CheckPassword(text.data()) != FALSE;
        });
    }
    std::optional<device::RegistryValue> Value(HKEY root, const char16_t* key,
                                               const char16_t* name) {
        return device->QueryValue(root, key, name);
    }
};

TEST_F(ExitTest, WithTheProtectionOnThePrefixAndTheDigitsOnScreenBecomeThePassword) {
    SetText(u"SyncPW", u"30417");
    SetNumber(u"SecurityEnable", 1);
    const DWORD process = StartOnOptions();
    Tap(kFirstDigitUp);
    Tap(kCloseButton);
    EXPECT_TRUE(Ended(process, 0));
    EXPECT_TRUE(device->HasPassword());
    EXPECT_TRUE(device->PasswordActive());
    EXPECT_TRUE(PasswordIs(u"sg40417"));
    const auto syncPW = Value(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd", u"SyncPW");
    ASSERT_TRUE(syncPW.has_value());
    EXPECT_EQ(syncPW->data, (std::vector<BYTE>{'4', 0, '0', 0, '4', 0, '1', 0, '7', 0, 0, 0}));
    EXPECT_EQ(Number(u"SecurityEnable"), 1u);
    const auto powrPass = Value(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"PowrPass");
    ASSERT_TRUE(powrPass.has_value());
    EXPECT_EQ(powrPass->data, std::vector<BYTE>{1});

    // A later run with the protection off takes it all away again.
    SetNumber(u"SecurityEnable", 0);
    StartOnOptions();
    Tap(kCloseButton);
    EXPECT_FALSE(device->HasPassword());
    EXPECT_FALSE(Value(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password", u"Redirect").has_value());
}

// A fresh device draws digits of its own for the spin: the password the exit
// sets is made of them, they are the stored ones, and the built-in default
// opens nothing. Each fresh start draws anew.
TEST_F(ExitTest, AFreshDeviceGetsDigitsOfItsOwnNotTheBuiltInOnes) {
    std::set<std::u16string> drawn;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(device->SetPassword(u"", false));
        device->DeleteValue(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd", u"SyncPW");
        SetNumber(u"SecurityEnable", 1);
        const DWORD process = StartOnOptions();
        Tap(kCloseButton);
        ASSERT_TRUE(Ended(process, 0));
        const auto syncPW =
            Value(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd", u"SyncPW");
        ASSERT_TRUE(syncPW.has_value());
        const std::u16string digits = syncPW->Text().value_or(u"");
        ASSERT_EQ(digits.size(), 5u);
        EXPECT_TRUE(std::all_of(digits.begin(), digits.end(),
                                [](char16_t c) { return c >= u'0' && c <= u'9'; }));
        EXPECT_TRUE(device->PasswordActive());
        EXPECT_TRUE(PasswordIs((u"sg" + digits).c_str()));
        if (digits != u"30417") {
            EXPECT_FALSE(PasswordIs(u"sg30417"));
        }
        drawn.insert(digits);
    }
    EXPECT_GT(drawn.size(), 1u) << "three draws gave the same digits";
}

// Another module's password: the message comes once the window no longer
// takes input, and only after it has been answered is 0 saved.
TEST_F(ExitTest, AForeignPasswordGivesTheConflictMessageAndSavesTheProtectionOff) {
    AsGuest([] {
        std::u16string foreign = u"4321";
        SetPassword(nullptr, foreign.data());
        return SetPasswordActive(TRUE, foreign.data());
    });
    SetNumber(u"SecurityEnable", 1);
    SetNumber(u"maxAttempts", 3);
    const DWORD process = StartOnOptions();
    Tap(kCloseButton);

    const std::vector<device::ShownMessageBox> boxes = device->MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"InkConfig.exe");
    EXPECT_EQ(boxes[0].text,
              u"Another security module has control of the password. The password must be "
              u"removed before installing the 'Inkseal' security module.");
    EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND));
    EXPECT_EQ(Number(u"SecurityEnable"), 1u) << "saved before the message was answered";
    // The page no longer answers: a tap on the attempts list's first row
    // changes nothing that is saved.
    Tap(kAttemptButton);
    Tap(POINT{60, 146});

    ASSERT_TRUE(device->AnswerMessageBox(boxes[0].window, IDOK));
    ASSERT_TRUE(device->RunUntilIdle());
    EXPECT_TRUE(Ended(process, 0));
    EXPECT_EQ(Number(u"SecurityEnable"), 0u);
    EXPECT_EQ(Number(u"maxAttempts"), 3u);
    EXPECT_TRUE(PasswordIs(u"4321"));
    EXPECT_TRUE(device->PasswordActive());
    EXPECT_FALSE(Value(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"PowrPass").has_value());
    EXPECT_FALSE(Value(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password", u"Redirect").has_value());
}

// The product removed while the program runs (its applet gone, the
// uninstall notice still up): the exit hands the power-on prompt to no
// missing applet, takes back what an earlier exit installed, and says so.
TEST_F(ExitTest, WithoutTheAppletTheProtectionIsNotInstalled) {
    SetNumber(u"SecurityEnable", 1);
    StartOnOptions();
    Tap(kCloseButton);
    ASSERT_TRUE(device->PasswordActive());

    const DWORD process = StartOnOptions();
    ASSERT_EQ(device->Delete(u"\\Windows\\Inkseal.cpl"), DWORD(ERROR_SUCCESS));
    Tap(kCloseButton);
    const std::vector<device::ShownMessageBox> boxes = device->MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"InkConfig.exe");
    EXPECT_NE(boxes[0].text.find(u"\\Windows\\Inkseal.cpl is missing"), std::u16string::npos);
    ASSERT_TRUE(device->AnswerMessageBox(boxes[0].window, IDOK));
    ASSERT_TRUE(device->RunUntilIdle());
    EXPECT_TRUE(Ended(process, 0));
    EXPECT_FALSE(device->HasPassword());
    EXPECT_FALSE(Value(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password", u"Redirect").has_value());
    const auto powrPass = Value(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"PowrPass");
    ASSERT_TRUE(powrPass.has_value());
    EXPECT_EQ(powrPass->data, std::vector<BYTE>{0});
    EXPECT_EQ(Number(u"SecurityEnable"), 0u);
}

// Another module protects the device and the applet is gone as well: the
// conflict is told, and that module's prompt and redirect stay as it set
// them.
TEST_F(ExitTest, WithAForeignPasswordAMissingAppletLeavesTheOtherModuleAlone) {
    AsGuest([] {
        std::u16string foreign = u"4321";
        SetPassword(nullptr, foreign.data());
        return SetPasswordActive(TRUE, foreign.data());
    });
    ASSERT_EQ(
        device->SetValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner", {u"PowrPass", REG_BINARY, {1}}),
        ERROR_SUCCESS);
    const std::u16string other = u"\\Windows\\other.cpl";
    std::vector<BYTE> redirect(reinterpret_cast<const BYTE*>(other.c_str()),
                               reinterpret_cast<const BYTE*>(other.c_str() + other.size() + 1));
    ASSERT_EQ(device->SetValue(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password",
                               {u"Redirect", REG_SZ, redirect}),
              ERROR_SUCCESS);
    SetNumber(u"SecurityEnable", 1);
    const DWORD process = StartOnOptions();
    ASSERT_EQ(device->Delete(u"\\Windows\\Inkseal.cpl"), DWORD(ERROR_SUCCESS));
    Tap(kCloseButton);

    const std::vector<device::ShownMessageBox> boxes = device->MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(u"Another security module"), std::u16string::npos);
    ASSERT_TRUE(device->AnswerMessageBox(boxes[0].window, IDOK));
    ASSERT_TRUE(device->RunUntilIdle());
    EXPECT_TRUE(Ended(process, 0));
    EXPECT_TRUE(PasswordIs(u"4321"));
    EXPECT_TRUE(device->PasswordActive());
    const auto powrPass = Value(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"PowrPass");
    ASSERT_TRUE(powrPass.has_value());
    EXPECT_EQ(powrPass->data, std::vector<BYTE>{1});
    const auto stays = Value(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password", u"Redirect");
    ASSERT_TRUE(stays.has_value());
    EXPECT_EQ(stays->data, redirect);
    EXPECT_EQ(Number(u"SecurityEnable"), 0u);
}

// The protection hands the power-on prompt to the applet and the lock
// screen checks signatures against the template: with an applet that is not
// the one the install placed (a file put at its name), or without the
// owner's template, the exit installs nothing, takes back what an earlier
// exit installed, and says why.
TEST_F(ExitTest, WithoutTheInstalledAppletOrTheTemplateTheProtectionIsNotInstalled) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::u16string said;
    };
    const Case cases[] = {
        {"a file put at the applet's name",
         [&] {
             ASSERT_EQ(device->PutData("MZ planted", u"\\Windows\\Inkseal.cpl"),
                       DWORD(ERROR_SUCCESS));
         },
         u"\\Windows\\Inkseal.cpl is not the one Inkseal installed"},
        {"another valid library at the applet's name",
         [&] {
             ASSERT_EQ(device->PutData(*device->Get(u"\\Program Files\\Inkseal\\InkLogout.exe"),
                                       u"\\Windows\\Inkseal.cpl"),
                       DWORD(ERROR_SUCCESS));
         },
         u"\\Windows\\Inkseal.cpl is not the one Inkseal installed"},
        {"no template",
         [&] { ASSERT_EQ(device->Delete(u"\\Windows\\iseal.dat"), DWORD(ERROR_SUCCESS)); },
         u"No signature is stored"},
        {"a template that is not the owner's",
         [&] {
             std::string text = *device->Get(u"\\Windows\\iseal.dat");
             text[text.find_first_of("0123456789", text.find('('))] ^= 1;
             ASSERT_EQ(device->PutData(text, u"\\Windows\\iseal.dat"), DWORD(ERROR_SUCCESS));
         },
         u"No signature is stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetNumber(u"SecurityEnable", 1);
        StartOnOptions();
        Tap(kCloseButton);
        ASSERT_TRUE(device->PasswordActive());

        const DWORD process = StartOnOptions();
        c.damage();
        Tap(kCloseButton);
        const std::vector<device::ShownMessageBox> boxes = device->MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, u"InkConfig.exe");
        EXPECT_NE(boxes[0].text.find(c.said), std::u16string::npos);
        ASSERT_TRUE(device->AnswerMessageBox(boxes[0].window, IDOK));
        ASSERT_TRUE(device->RunUntilIdle());
        EXPECT_TRUE(Ended(process, 0));
        EXPECT_FALSE(device->HasPassword());
        EXPECT_FALSE(Value(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password", u"Redirect").has_value());
        EXPECT_EQ(Number(u"SecurityEnable"), 0u);

        // The device as it was, for the next case.
        ASSERT_TRUE(
            device->Put(INKCONFIG_PACKAGE_TREE "/Windows/Inkseal.cpl", u"\\Windows\\Inkseal.cpl"));
    }
}

// 9129 takes the module away at once and leaves the setting: the exit
// installs it again.
TEST_F(ExitTest, RemoveSecurityActsAtOnceAndLeavesTheSetting) {
    SetNumber(u"SecurityEnable", 1);
    StartOnOptions();
    Tap(kCloseButton);
    ASSERT_TRUE(device->PasswordActive());

    StartOnOptions();
    device->PostMessage(ConfigWindow(), 9129, 0, 0);
    ASSERT_TRUE(device->RunUntilIdle());
    EXPECT_FALSE(device->HasPassword());
    const auto powrPass = Value(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"PowrPass");
    ASSERT_TRUE(powrPass.has_value());
    EXPECT_EQ(powrPass->data, std::vector<BYTE>{0});

    Tap(kCloseButton);
    EXPECT_TRUE(device->PasswordActive());
    EXPECT_EQ(Number(u"SecurityEnable"), 1u);
}

}  // namespace
}  // namespace inkconfig_test
