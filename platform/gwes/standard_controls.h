// The standard controls of the device, "Edit", "Button" and "Static": classes
// every process sees, for screens built of plain controls (the shell's own
// applets and prompts, and any program). Each window of them carries its
// own state object, made at WM_CREATE.
#pragma once

#include <memory>

#include "gwes/gwes.h"
#include "gwes/window_system.h"

namespace device {

// Done once per window system.
void RegisterStandardControls(WindowSystem& system);
void RegisterEditClass(WindowSystem& system);
void RegisterButtonClass(WindowSystem& system);
void RegisterStaticClass(WindowSystem& system);

// The class procedure of a control whose state is a `Control` (constructed
// from the window system and the window, answering Handle): the state is
// made at WM_CREATE and answers every later message of that window.
template <typename Control>
LRESULT CALLBACK StatefulControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowSystem* system = CurrentWindowSystem();
    if (system == nullptr) {
        return 0;
    }
    if (message != WM_CREATE) {
        return system->DefWindowProc(hwnd, message, wParam, lParam);
    }
    auto control = std::make_shared<Control>(*system, hwnd);
    system->SetWindowHandler(hwnd, [control](HWND w, UINT m, WPARAM wp, LPARAM lp) {
        return control->Handle(w, m, wp, lp);
    });
    return control->Handle(hwnd, message, wParam, lParam);
}

// Registers the system class `name`, whose windows each carry a `Control`.
template <typename Control>
void RegisterControlClass(WindowSystem& system, const char16_t* name) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &StatefulControlProc<Control>;
    cls.lpszClassName = name;
    system.RegisterSystemClass(cls);
}

// Tells a control's parent of `code` (BN_CLICKED, EN_CHANGE ...) through
// WM_COMMAND with the control's id and handle.
void NotifyParent(WindowSystem& system, HWND control, WORD code);

// The brush the parent picks through WM_CTLCOLOR... for `hdc`, or null.
HBRUSH ParentBrush(WindowSystem& system, HWND control, UINT message, HDC hdc);

}  // namespace device
