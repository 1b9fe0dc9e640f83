// A fresh device with the product's package installed, on the manual clock,
// with the configuration program's places on the screen.
#pragma once

#include "tests/InstalledDevice.h"

namespace inkconfig_test {

// Screen points of the options page's controls (its window covers the screen).
constexpr POINT kSkinButton = {94, 85};
constexpr POINT kPreviewButton = {189, 85};
constexpr POINT kAttemptButton = {78, 127};
constexpr POINT kTimeLockButton = {173, 127};
constexpr POINT kPromptButton = {78, 169};
constexpr POINT kHwKeyButton = {78, 211};
constexpr POINT kInfoButton = {205, 308};
constexpr POINT kCloseButton = {228, 308};
constexpr POINT kSignatureTab = {80, 280};
// The first digit of the sync-password spin, upper half (counts up).
constexpr POINT kFirstDigitUp = {131, 236};

class ConfigDevice : public product_test::InstalledDevice {
  protected:
    ConfigDevice();
    ~ConfigDevice() override;

    // Starts InkConfig and runs the device until idle; its process id.
    DWORD StartConfig();
    // The program's main window, or none.
    HWND ConfigWindow();
    // Whether the options page is in front: a tap on the attempts button
    // opens its list (which the check closes again).
    bool OptionsPageAnswers();
    // True when the black frame of a list lies at the edges of `box`.
    bool FrameAt(RECT box);
};

}  // namespace inkconfig_test
