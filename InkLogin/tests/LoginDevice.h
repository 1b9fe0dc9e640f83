// A fresh device with the product's package installed and the template of the
// example owner "mila dorn" (samples 1-3) enrolled, on the manual clock, with
// the lock screen's places on the screen and pen, button and log helpers.
#pragma once

#include "tests/InstalledDevice.h"
#include "windows.h"

namespace inklogin_test {

// Screen points of the lock screen's controls (its window covers the screen).
constexpr POINT kCardCloseBox = {224, 304};
constexpr POINT kLoginButton = {205, 306};
constexpr POINT kOwnerButton = {17, 306};
constexpr POINT kPadOrigin = {7, 174};

class LoginDevice : public product_test::InstalledDevice {
  protected:
    LoginDevice();
    ~LoginDevice() override;

    // Starts InkLogin and runs the device until idle; its process id.
    DWORD StartLogin();
    // The protection as InkConfig's exit installs it: the device password
    // from the stored digits, asked for at power-on, the shell's prompt
    // handed to the product's applet (which starts the lock screen).
    void InstallProtection();
    // Replays examples/`penFile` on the pad with its own timing.
    void Sign(const char* penFile);
    void Press(device::HardwareButton button);
    // The lock screen's window, or none.
    HWND LoginWindow();
    // The platform's owner record with these texts at their offsets.
    void SetOwnerRecord(const char16_t* name, const char16_t* company, const char16_t* telephone,
                        const char16_t* email);
};

}  // namespace inklogin_test
