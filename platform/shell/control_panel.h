// Settings: a window of icons and names, the shell's own entries first,
// then every applet of every control-panel library (*.cpl) in \Windows. A
// tap opens the entry; closing the window lets the libraries go.
#pragma once

#include <memory>
#include <vector>

#include "shell/cpl_library.h"
#include "shell/shell_window.h"

namespace device {

struct BuiltinApplet;

class ControlPanel : public ShellWindow {
  public:
    static constexpr const char16_t* kClass = u"ControlPanel";
    static constexpr int kColumns = 3;
    static constexpr int kCellWidth = 80;
    static constexpr int kCellHeight = 66;

    explicit ControlPanel(ShellSession& session);
    ~ControlPanel() override;
    bool Show();

    // Where entry `index` lies in the window (client coordinates).
    static RECT Cell(size_t index);

  private:
    struct Entry {
        const BuiltinApplet* builtin = nullptr;
        CplLibrary* library = nullptr;
        size_t applet = 0;
    };

    void Paint(HDC dc) override;
    void Tap(POINT point) override;
    void Closing() override;
    void LoadLibraries();
    void Release();

    std::vector<std::unique_ptr<CplLibrary>> libraries_;
    std::vector<Entry> entries_;
};

}  // namespace device
