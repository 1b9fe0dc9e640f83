// The library's entry points for the platform: DllMain and the control
// panel's CPlApplet.
#include "password/Applet.h"
#include "cpl.h"

namespace {

const WCHAR kAppletInfo[] = u"Password protection replacement by Inkseal.";
const WCHAR kAppletIdName[] = u"password";

void FillAppletInfo(NEWCPLINFO* info) {
    // On the device this is the platform's 468; the host's wider handle makes
    // the structure larger, and the control panel takes either.
    info->dwSize = sizeof(NEWCPLINFO);
    info->dwFlags = 0;
    info->hIcon = static_cast<HICON>(
        LoadImageW(g_instance, MAKEINTRESOURCEW(IDI_APPLET), IMAGE_ICON, 32, 32, 0));
    wcsncpy(info->szName, APPLET_NAME, 32);
    wcsncpy(info->szInfo, kAppletInfo, 64);
}

}  // namespace

DEVICE_EXPORT BOOL WINAPI DllMain(HANDLE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_instance = static_cast<HINSTANCE>(instance);
    }
    return TRUE;
}

DEVICE_EXPORT LONG CALLBACK CPlApplet(HWND, UINT message, LPARAM lParam1, LPARAM lParam2) {
    switch (message) {
        case CPL_INIT:
        case CPL_GETCOUNT:
            return 1;
        case CPL_DBLCLK:
        case CPL_STARTWPARMS:
            if (lParam1 != 0) {
                return 0;
            }
            ControlPanelLaunch();
            return 1;
        case CPL_NEWINQUIRE:
            if (lParam1 == 0 && lParam2 != 0) {
                FillAppletInfo(reinterpret_cast<NEWCPLINFO*>(lParam2));
            }
            return 0;
        case CPL_IDNAME:
            if (lParam2 != 0) {
                wcscpy(reinterpret_cast<WCHAR*>(lParam2), kAppletIdName);
            }
            return 0;
        default:
            return 0;
    }
}
