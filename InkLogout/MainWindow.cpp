/*
 * Runs the same single-instance start as LogoutMainWindow.cpp, but registers the class here, with
 * redraw on any resize, the application icon and a null background brush. After creation it reads
 * where the system placed the window. SHFullScreen then hides the taskbar, the input-panel button
 * and the start icon. Finally the window is moved up by the taskbar height and sized to the 240 by
 * 320 screen that the menu paints.
 */
#include "MainWindow.h"

#include "LogoutMenu.h"
#include "MenuWindow.h"

namespace {

// These numbers match IDS_TITLE, IDS_CLASS and IDI_APPLICATION_ICON in InkLogoutResources.h, so a
// change there must be made here too.
constexpr UINT IDS_TITLE = 1;
constexpr UINT IDS_CLASS = 3;
constexpr WORD IDI_APPLICATION_ICON = 101;
constexpr int kNameChars = 100;
constexpr int kTaskbarHeight = 26;
constexpr int kScreenWidth = 240, kScreenHeight = 320;

void MakeTopmost(HWND window) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

}  // namespace

BOOL CreateMainWindow(HINSTANCE instance, int showCommand) {
    g_menu.instance = instance;
    WCHAR className[kNameChars] = {};
    WCHAR title[kNameChars] = {};
    LoadStringW(instance, IDS_CLASS, className, kNameChars);
    LoadStringW(instance, IDS_TITLE, title, kNameChars);

    HWND running = FindWindowW(className, title);
    if (running != nullptr) {
        ShowWindow(running, SW_SHOW);
        // The lowest bit set also activates the window's foremost child.
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(running) | 1));
        MakeTopmost(running);
        return FALSE;
    }

    WNDCLASSW cls = {};
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = &MenuWindowProc;
    cls.hInstance = instance;
    cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON));
    // No background: the menu darkens whatever was on the screen.
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    cls.lpszClassName = className;
    if (RegisterClassW(&cls) == 0) {
        return FALSE;
    }

    HWND window =
        CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return FALSE;
    }
    g_menu.mainWindow = window;
    RECT placed = {};
    // Read before SHFullScreen so the shift starts from where CW_USEDEFAULT put the window; placed
    // with its top at 26, for example, the window ends with its top at 0.
    GetWindowRect(window, &placed);
    SHFullScreen(window, LOGOUT_FULL_SCREEN);
    MoveWindow(window, placed.left, placed.top - kTaskbarHeight, kScreenWidth, kScreenHeight, TRUE);
    MakeTopmost(window);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return TRUE;
}
