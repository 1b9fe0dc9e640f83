/*
 * Registers the login window class and creates the main window at 240 by 320 over the whole
 * screen, topmost, then opens the full-screen display and input. When a window of the same class
 * and title is already running, that one is brought forward instead and FALSE is returned.
 */
#include "MainWindow.h"

#include "LoginScreen.h"
#include "LoginWindow.h"
#include "gx.h"

namespace {

constexpr UINT IDS_TITLE = 1;
constexpr UINT IDS_CLASS = 3;
constexpr WORD IDI_APPLICATION_ICON = 101;
constexpr int kNameChars = 100;
constexpr int kTaskbarHeight = 26;
constexpr int kScreenWidth = 240, kScreenHeight = 320;

// Stops at the login window: EnumWindows visits from the top of the z-order
// down, and only the windows above it are demoted.
BOOL CALLBACK DemoteWindowAbove(HWND window, LPARAM loginWindow) {
    if (window == reinterpret_cast<HWND>(loginWindow)) {
        return FALSE;
    }
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    return TRUE;
}

// Makes `window` topmost and clears the topmost flag of each window listed above it, so that it
// stays first.
void MakeTopmost(HWND window) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    EnumWindows(&DemoteWindowAbove, reinterpret_cast<LPARAM>(window));
}

}  // namespace

BOOL CreateMainWindow(HINSTANCE instance, int showCommand) {
    g_login.instance = instance;
    WCHAR className[kNameChars] = {};
    WCHAR title[kNameChars] = {};
    LoadStringW(instance, IDS_CLASS, className, kNameChars);
    LoadStringW(instance, IDS_TITLE, title, kNameChars);

    HWND running = FindWindowW(className, title);
    if (running != nullptr) {
        // The lowest bit set also activates the window's foremost child.
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(running) | 1));
        SHFullScreen(running, LOGIN_FULL_SCREEN);
        MakeTopmost(running);
        return FALSE;
    }

    // The null brush leaves the background unpainted, since the paint covers all 240 by 320
    // pixels; CS_HREDRAW and CS_VREDRAW repaint the whole window after a resize.
    WNDCLASSW cls = {};
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = &LoginWindowProc;
    cls.hInstance = instance;
    cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON));
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    cls.lpszClassName = className;
    RegisterClassW(&cls);

    HWND window =
        CreateWindowExW(0, className, title, WS_VISIBLE | WS_TABSTOP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return FALSE;
    }
    g_login.mainWindow = window;
    RECT placed = {};
    GetWindowRect(window, &placed);
    SHFullScreen(window, LOGIN_FULL_SCREEN);
    // Moved up by the hidden taskbar's 26 pixels, so a window placed at top 26 ends at 0, and
    // sized to the full screen.
    MoveWindow(window, placed.left, placed.top - kTaskbarHeight, kScreenWidth, kScreenHeight, TRUE);
    MakeTopmost(window);
    GXOpenDisplay(window, GX_FULLSCREEN);
    GXOpenInput();
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return TRUE;
}
