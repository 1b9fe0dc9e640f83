// The Start menu: the shortcuts in \Windows\Start Menu, then those in
// \Windows\Start Menu\Programs, then Settings. A tap on an entry closes the
// menu and runs it.
#pragma once

#include <string>
#include <vector>

#include "shell/shell_window.h"

namespace device {

class StartMenu : public ShellWindow {
  public:
    static constexpr const char16_t* kClass = u"StartMenu";
    static constexpr int kRowHeight = 22;
    static constexpr int kWidth = 160;
    static constexpr int kTop = 26;

    struct Entry {
        std::u16string name;       // shown: the file name without ".lnk"
        std::u16string path;       // empty for Settings
        bool group_start = false;  // a rule above it
    };
    // The entries as they stand in the object store now.
    static std::vector<Entry> Collect();

    explicit StartMenu(ShellSession& session);
    bool Show();

  private:
    void Paint(HDC dc) override;
    void Tap(POINT point) override;
    RECT RowRect(size_t index) const;
    int Height() const;

    std::vector<Entry> entries_;
};

}  // namespace device
