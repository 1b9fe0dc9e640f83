/*
 * Drives a simulated device for the lock-screen tests. The constructor installs the package tree
 * and the enrolled template and records the template's digest. Helpers write the owner record and
 * the protection settings into the registry, start the program, replay pen files on the pad, press
 * buttons and find the lock screen's window. The destructor asks a running lock screen to close
 * before the device goes away.
 */
#include "InkLogin/tests/LoginDevice.h"

#include "tools/sigio/PenFile.h"

namespace inklogin_test {

LoginDevice::LoginDevice() : InstalledDevice(INKLOGIN_PACKAGE_TREE) {
    // The template goes to its installed path, and its digest is recorded under TemplateDigest, as
    // an install would do.
    EXPECT_TRUE(device->Put(INKLOGIN_TEMPLATE, u"\\Windows\\iseal.dat"));
    RecordDigest(u"TemplateDigest", u"\\Windows\\iseal.dat");
}

LoginDevice::~LoginDevice() {
    // The program's own close request, and time for a wait in progress to
    // end: a device torn down under a running process would leave the
    // process's memory behind.
    if (HWND login = LoginWindow()) {
        // A posted WM_DESTROY is followed by one simulated second, so the program can act on it
        // before teardown.
        device->PostMessage(login, WM_DESTROY, 0, 0);
        device->Advance(1000);
    }
}

void LoginDevice::SetOwnerRecord(const char16_t* name, const char16_t* company,
                                 const char16_t* telephone, const char16_t* email) {
    // 768 zero bytes, with each text written at its offset: name at 0, company at 72, telephone at
    // 516 and e-mail at 566. Bytes left untouched stay zero and end each text, provided it stops
    // before the next offset.
    device::RegistryValue record{u"Owner", REG_BINARY, std::vector<BYTE>(768, 0)};
    const struct {
        size_t offset;
        std::u16string_view text;
    } fields[] = {{0, name}, {72, company}, {516, telephone}, {566, email}};
    for (const auto& field : fields) {
        for (size_t i = 0; i < field.text.size(); ++i) {
            // Each UTF-16 unit is stored low byte first.
            record.data[field.offset + 2 * i] = static_cast<BYTE>(field.text[i]);
            record.data[field.offset + 2 * i + 1] = static_cast<BYTE>(field.text[i] >> 8);
        }
    }
    ASSERT_EQ(device->SetValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner", record), ERROR_SUCCESS);
}

void LoginDevice::InstallProtection() {
    SetText(u"SyncPW", u"13579");
    SetNumber(u"SecurityEnable", 1);
    ASSERT_TRUE(device->SetPassword(u"sg13579", true));
    // What the install recorded of the files it placed.
    RecordDigest(u"LoginDigest", u"\\Program Files\\Inkseal\\InkLogin.exe");
    RecordDigest(u"AppletDigest", u"\\Windows\\Inkseal.cpl");
    // PowrPass is written as the single byte 1.
    ASSERT_EQ(
        device->SetValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner", {u"PowrPass", REG_BINARY, {1}}),
        ERROR_SUCCESS);
    std::vector<BYTE> applet;
    // The string_view excludes the literal's terminator, so two zero bytes are appended to end the
    // REG_SZ data.
    for (char16_t unit : std::u16string_view(u"\\Windows\\Inkseal.cpl")) {
        applet.push_back(static_cast<BYTE>(unit));
        applet.push_back(static_cast<BYTE>(unit >> 8));
    }
    applet.insert(applet.end(), {0, 0});
    ASSERT_EQ(device->SetValue(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password",
                               {u"Redirect", REG_SZ, applet}),
              ERROR_SUCCESS);
}

DWORD LoginDevice::StartLogin() {
    return StartProgram(u"\\Program Files\\Inkseal\\InkLogin.exe");
}

void LoginDevice::Sign(const char* penFile) {
    std::vector<PenEvent> events;
    std::string error;
    ASSERT_TRUE(LoadPenFile(std::filesystem::path(INKSEAL_EXAMPLES) / penFile, events, error))
        << error;
    for (size_t i = 0; i < events.size(); ++i) {
        // The clock advances by the gap between consecutive events; equal or earlier times add
        // nothing.
        if (i > 0 && events[i].t > events[i - 1].t) {
            ASSERT_TRUE(device->Advance(events[i].t - events[i - 1].t));
        }
        // Pen file coordinates are relative to the pad and are moved to screen points by
        // kPadOrigin.
        const LONG x = kPadOrigin.x + events[i].x;
        const LONG y = kPadOrigin.y + events[i].y;
        switch (events[i].kind) {
            case PenKind::Down:
                device->PenDown(x, y);
                break;
            case PenKind::Move:
                device->PenMove(x, y);
                break;
            case PenKind::Up:
                device->PenUp(x, y);
                break;
        }
        // Each event is handled fully before the next, so the program sees them in order and with
        // the file's timing.
        ASSERT_TRUE(device->RunUntilIdle());
    }
}

void LoginDevice::Press(device::HardwareButton button) {
    ASSERT_TRUE(device->PressButton(button));
}

HWND LoginDevice::LoginWindow() {
    // Found by the class name and title the program registers.
    return device->FindWindow(u"INKLOGIN", u"InkLogin");
}

}  // namespace inklogin_test
