// Settings > Password: set, change or clear the device password, switch the
// power-on prompt on or off, and choose after how long unused the device
// asks again (ActivePeriod). Every change needs the current password when
// there is one.
#pragma once

#include <vector>

#include "shell/shell_window.h"

namespace device {

class PasswordApplet : public ShellWindow {
  public:
    static constexpr const char16_t* kClass = u"PasswordApplet";
    // The periods offered, in minutes (0: every time).
    static constexpr DWORD kPeriods[] = {0, 1, 5, 15, 30, 60, 120, 240, 720, 1440};

    // Client coordinates (the window lies below the taskbar).
    static constexpr RECT kPromptBox = {8, 30, 232, 50};
    static constexpr RECT kEarlier = {8, 74, 32, 94};
    static constexpr RECT kPeriodLabel = {36, 74, 168, 94};
    static constexpr RECT kLater = {172, 74, 196, 94};
    static constexpr RECT kCurrentEdit = {100, 104, 232, 124};
    static constexpr RECT kNewEdit = {100, 130, 232, 150};
    static constexpr RECT kConfirmEdit = {100, 156, 232, 176};
    static constexpr RECT kClearButton = {8, 186, 120, 208};

    explicit PasswordApplet(ShellSession& session);
    bool Show();

  private:
    void Paint(HDC dc) override;
    void Tap(POINT point) override;
    void Command(UINT id, UINT code) override;
    void Closing() override;
    // Enables what applies: the current password only when there is one,
    // the period arrows while there is a period that way.
    void EnableControls();
    // Applies what the screen shows; false (with the reason shown) when it
    // cannot.
    bool Apply();
    void ClearPassword();
    void Say(std::u16string text, bool alert);
    bool CurrentPasswordHolds(std::u16string& current);

    std::vector<DWORD> periods_;
    size_t period_ = 0;
    HWND promptBox_ = nullptr;
    HWND current_ = nullptr;
    HWND new_ = nullptr;
    HWND confirm_ = nullptr;
    HWND earlier_ = nullptr;
    HWND later_ = nullptr;
    HWND clear_ = nullptr;
    std::u16string status_;
    bool statusAlert_ = false;
};

}  // namespace device
