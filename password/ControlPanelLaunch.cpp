#include "password/Applet.h"
#include "settings/SecurityModule.h"

namespace {

const WCHAR kConflict[] =
    u"Another security module has control of the password. The password must be removed "
    u"before installing the 'Inkseal' security module.";

// A window of MARKER_CLASS marks a launch in progress in any process, so
// that a second open meanwhile only brings it forward.
HWND CreateMarker() {
    WNDCLASSW marker = {};
    marker.lpfnWndProc = DefWindowProcW;
    marker.hInstance = g_instance;
    marker.lpszClassName = MARKER_CLASS;
    RegisterClassW(&marker);  // a class left by an earlier open is as good
    return CreateWindowExW(0, MARKER_CLASS, u"", WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr,
                           g_instance, nullptr);
}

}  // namespace

void ControlPanelLaunch() {
    HWND running = FindWindowW(MARKER_CLASS, nullptr);
    if (running != nullptr) {
        SetForegroundWindow(running);
        return;
    }
    ReadAppletPassword();
    if (!OwnsDevicePassword(g_devicePassword)) {
        MessageBoxW(nullptr, kConflict, APPLET_NAME, MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
        return;
    }
    HWND marker = CreateMarker();
    RunLauncherDialog(marker, LAUNCH_CONFIG);
    if (marker != nullptr) {
        DestroyWindow(marker);
    }
}
