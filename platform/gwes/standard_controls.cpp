/*
 * Registers the three control classes and gives a control two ways to reach its parent: a
 * WM_COMMAND notification and a WM_CTLCOLOR... brush request. Both are sent, not posted, and both
 * are skipped for a control without a parent.
 */
#include "gwes/standard_controls.h"

namespace device {

void RegisterStandardControls(WindowSystem& system) {
    RegisterEditClass(system);
    RegisterButtonClass(system);
    RegisterStaticClass(system);
}

void NotifyParent(WindowSystem& system, HWND control, WORD code) {
    const HWND parent = system.Parent(control);
    if (parent == nullptr) {
        return;
    }
    // A control without an id reports 0; the id is cut to 16 bits to fit the low word of wParam.
    const auto id = static_cast<WORD>(system.WindowLong(control, GWL_ID).value_or(0));
    system.SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

HBRUSH ParentBrush(WindowSystem& system, HWND control, UINT message, HDC hdc) {
    const HWND parent = system.Parent(control);
    if (parent == nullptr) {
        return nullptr;
    }
    // Whatever the parent returns is taken as the brush; 0 leaves the control to paint its own
    // background.
    return reinterpret_cast<HBRUSH>(system.SendMessage(
        parent, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(control)));
}

}  // namespace device
