// Settings: a window of icons and names, the shell's own entries first,
// then every applet of every control-panel library (*.cpl) in \Windows. A
// tap opens the entry; closing the window lets the libraries go. When there
// are more rows than the window holds, arrows in the title band (and the
// direction pad) scroll a row at a time.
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
    // Whole rows only: a row cut by the window's edge could not be told from
    // the last one.
    static constexpr int kVisibleRows = 3;
    // The scroll arrows in the title band, left of the ok box.
    static constexpr RECT kUpBox = {150, 2, 174, 22};
    static constexpr RECT kDownBox = {178, 2, 202, 22};

    explicit ControlPanel(ShellSession& session);
    ~ControlPanel() override;
    bool Show();

    // Where entry `index` lies in the window (client coordinates); an empty
    // rectangle while it is scrolled out of sight.
    RECT Cell(size_t index) const;

  private:
    struct Entry {
        const BuiltinApplet* builtin = nullptr;
        CplLibrary* library = nullptr;
        size_t applet = 0;
    };

    void Paint(HDC dc) override;
    void Tap(POINT point) override;
    void Key(UINT virtualKey) override;
    size_t RowCount() const;
    // Scrolls by `rows` (negative: up), within the rows there are.
    void Scroll(int rows);
    void Closing() override;
    void LoadLibraries();
    void Release();

    std::vector<std::unique_ptr<CplLibrary>> libraries_;
    std::vector<Entry> entries_;
    size_t firstRow_ = 0;
};

}  // namespace device
