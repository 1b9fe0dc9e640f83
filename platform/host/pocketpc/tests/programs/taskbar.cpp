// A window below the taskbar, clear of the input-panel button in the bottom
// corner, that asks for the strip, the start icon and the input-panel button
// to go and puts a notification icon in the strip. The first tap on the window brings the strip
// back (still without its start icon), the next one destroys the window. Taps on the icon are
// logged. With the command line "-keep" the program ends without taking its icon away.

#include "aygshell.h"
#include "debug_line.h"
#include "shellapi.h"
#include "windows.h"

namespace {

constexpr UINT kIconId = 5;
constexpr UINT kIconMessage = WM_APP + 1;

int taps = 0;

LRESULT CALLBACK TaskbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONUP:
            if (++taps == 1) {
                DebugLine(u"taskbar: shown ").Number(SHFullScreen(window, SHFS_SHOWTASKBAR)).Send();
            } else {
                DestroyWindow(window);
            }
            return 0;
        case kIconMessage:
            DebugLine(u"taskbar: icon ")
                .Number(static_cast<unsigned>(wParam))
                .Add(u" says ")
                .Number(static_cast<unsigned>(lParam), 16)
                .Send();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = TaskbarProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = u"TaskbarTest";
    if (!RegisterClassW(&windowClass)) {
        return 1;
    }
    HWND window = CreateWindowExW(0, u"TaskbarTest", u"Taskbar", WS_VISIBLE, 0, 26, 240, 250,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) {
        return 2;
    }
    DebugLine(u"taskbar: hidden ")
        .Number(SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON))
        .Send();
    NOTIFYICONDATA icon = {};
    icon.cbSize = 152;
    icon.hWnd = window;
    icon.uID = kIconId;
    icon.uFlags = NIF_MESSAGE;
    icon.uCallbackMessage = kIconMessage;
    Shell_NotifyIcon(NIM_ADD, &icon);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (wcscmp(commandLine, u"-keep") != 0) {
        Shell_NotifyIcon(NIM_DELETE, &icon);
    }
    return static_cast<int>(msg.wParam);
}
