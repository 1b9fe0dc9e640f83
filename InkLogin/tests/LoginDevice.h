// A fresh device with the product's package installed and the template of the
// example owner "mila dorn" (samples 1-3) enrolled, on the manual clock, with
// the lock screen's places on the screen and pen, button and log helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/device.h"
#include "shell/hardware_button.h"
#include "windows.h"

namespace inklogin_test {

// Screen points of the lock screen's controls (its window covers the screen).
constexpr POINT kCardCloseBox = {224, 304};
constexpr POINT kLoginButton = {205, 306};
constexpr POINT kOwnerButton = {17, 306};
constexpr POINT kPadOrigin = {7, 174};

class LoginDevice : public testing::Test {
  protected:
    LoginDevice();
    ~LoginDevice() override;

    // A number in the product key, before the program starts.
    void SetNumber(const char16_t* name, DWORD value);
    void SetText(const char16_t* name, std::u16string_view text);
    // Starts InkLogin and runs the device until idle; its process id.
    DWORD StartLogin();
    void Tap(POINT at);
    // Replays examples/`penFile` on the pad with its own timing.
    void Sign(const char* penFile);
    void Press(device::HardwareButton button);
    // The lock screen's window, or none.
    HWND LoginWindow();
    // Lines of the event log that contain `text`.
    int LogCount(const std::string& text) const;
    bool Ended(DWORD process, int code) const;
    // The screen pixel at (x, y).
    COLORREF Pixel(int x, int y);
    // The screen pixels of `area`, row by row.
    std::vector<COLORREF> Area(RECT area);
    // The points that `text`, drawn in black with the program's label helper
    // at (x, y), covers fully: where the screen must be black if the program
    // drew that text there.
    std::vector<POINT> InkOfText(LPCWSTR text, int x, int y);
    // True when every point of `ink` has `colour` on the screen.
    bool ScreenShows(const std::vector<POINT>& ink, COLORREF colour = RGB(0, 0, 0));
    // The platform's owner record with these texts at their offsets.
    void SetOwnerRecord(const char16_t* name, const char16_t* company, const char16_t* telephone,
                        const char16_t* email);

    std::filesystem::path folder;
    std::unique_ptr<device::Device> device;
};

}  // namespace inklogin_test
