// A control-panel library (a .cpl in \Windows) driven through its CPlApplet
// as the Settings window needs it: CPL_INIT and CPL_GETCOUNT once,
// CPL_NEWINQUIRE for each applet, CPL_DBLCLK for a tap, and on the way out
// CPL_STOP for each applet, CPL_EXIT and FreeLibrary. Answers that make no
// sense are clamped or the applet left out, with a line in the event log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cpl.h"
#include "windows.h"

namespace device {

class MachineCore;

class CplLibrary {
  public:
    // No library is taken at its word for more applets than this.
    static constexpr LONG kMostApplets = 16;

    struct Applet {
        LONG index = 0;
        LONG data = 0;  // lData, handed back with CPL_DBLCLK and CPL_STOP
        std::u16string name;
        std::u16string info;
        HICON icon = nullptr;  // null: the library gave none
    };

    // Loads `path` and asks it for its applets; null (and a log line) when
    // the library does not load, has no CPlApplet, refuses CPL_INIT or
    // offers no usable applet. `panel` is the window the messages name.
    static std::unique_ptr<CplLibrary> Open(MachineCore& machine, const std::u16string& path,
                                            HWND panel);
    CplLibrary(const CplLibrary&) = delete;
    CplLibrary& operator=(const CplLibrary&) = delete;
    // CPL_STOP for each applet, CPL_EXIT, FreeLibrary.
    ~CplLibrary();

    const std::u16string& Path() const { return path_; }
    const std::vector<Applet>& Applets() const { return applets_; }
    // CPL_DBLCLK for the applet at `position` in Applets().
    void Run(size_t position);

  private:
    CplLibrary(MachineCore& machine, std::u16string path, HINSTANCE module, APPLET_PROC entry,
               HWND panel, LONG count);

    MachineCore& machine_;
    std::u16string path_;
    HINSTANCE module_;
    APPLET_PROC entry_;
    HWND panel_;
    LONG count_;  // as clamped: the applets CPL_STOP goes to
    std::vector<Applet> applets_;
};

}  // namespace device
