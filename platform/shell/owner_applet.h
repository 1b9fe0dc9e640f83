// Settings > Owner Information: name, company, address, telephone, e-mail
// and notes, and whether the power-on screen shows them; kept as the owner
// record (OwnerRecord) when ok is tapped.
#pragma once

#include <array>

#include "shell/shell_window.h"

namespace device {

class OwnerApplet : public ShellWindow {
  public:
    static constexpr const char16_t* kClass = u"OwnerApplet";
    // Client coordinates of the edits, one line each, in the order name,
    // company, address, telephone, e-mail, notes; then the check box.
    static constexpr std::array<RECT, 6> kEdits = {{{80, 30, 232, 50},
                                                    {80, 56, 232, 76},
                                                    {80, 82, 232, 102},
                                                    {80, 108, 232, 128},
                                                    {80, 134, 232, 154},
                                                    {80, 160, 232, 180}}};
    static constexpr RECT kShowBox = {8, 192, 232, 212};

    explicit OwnerApplet(ShellSession& session);
    bool Show();

  private:
    void Paint(HDC dc) override;
    void Tap(POINT point) override;
    // False (and the screen says so) when the registry refused the record.
    bool Save();

    std::array<HWND, 6> edits_{};
    HWND showBox_ = nullptr;
    bool refused_ = false;
};

}  // namespace device
