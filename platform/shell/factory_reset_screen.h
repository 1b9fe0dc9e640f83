// What the device shows at power-on when it cannot verify its own password
// (its password store is damaged or gone while the device was protected):
// it says so, and offers only a factory reset, which erases everything, as
// a handheld does for a forgotten password. A topmost window over all of
// the screen but the bottom strip, like the password prompt.
#pragma once

#include "shell/shell_window.h"

namespace device {

class FactoryResetScreen : public ShellWindow {
  public:
    static constexpr const char16_t* kClass = u"FactoryReset";
    static constexpr RECT kPlace = {0, 0, 240, 294};
    static constexpr RECT kResetKey = {30, 236, 214, 270};

    explicit FactoryResetScreen(ShellSession& session) : ShellWindow(session, kClass) {}
    bool Show();

  private:
    void Paint(HDC dc) override;
    void Tap(POINT point) override;
};

}  // namespace device
