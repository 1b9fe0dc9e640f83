// Window classes. Each process has its own classes; the device's own classes
// (message box, dialog) are registered under process 0 and seen by everyone.
// Names compare as the device's names do (SameName, base/letter_case.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gwes/window_handle.h"
#include "winuser.h"

namespace device {

struct WindowClass {
    ProcessId process = 0;
    ATOM atom = 0;
    std::u16string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HBRUSH background = nullptr;
};

class WindowClassTable {
  public:
    // The new class's atom, or 0 when the process already has a class of that
    // name or the description lacks a name or procedure.
    ATOM Register(ProcessId process, const WNDCLASSW& description);
    // `name` may be an atom in the MAKEINTATOM form.
    bool Unregister(ProcessId process, LPCWSTR name);
    // The process's own class first, then the device's.
    std::optional<WindowClass> Find(ProcessId process, LPCWSTR name) const;
    void RemoveProcess(ProcessId process);

  private:
    const WindowClass* FindIn(ProcessId process, LPCWSTR name) const;
    ATOM nextAtom_ = 0xC000;
    std::vector<WindowClass> classes_;
};

// Whether a class-name argument is an atom (MAKEINTATOM) rather than text.
bool IsAtomName(LPCWSTR name);

}  // namespace device
