/*
 * Makes the program's one main window, or raises the copy already running. A window that matches
 * both the class name and the title from the resources is brought forward, and FALSE is returned
 * so the caller ends. Otherwise the class is registered with ConfigWindowProc, and the window is
 * made, recorded in g_config and stretched full screen.
 */
#include "InkConfig/ConfigMainWindow.h"

#include "InkConfig/ConfigProgram.h"
#include "InkConfig/ConfigWindow.h"
#include "InkConfig/InkConfigResources.h"

namespace {

constexpr int kNameChars = 100;
constexpr int kTaskbarHeight = 26;
constexpr int kScreenWidth = 240, kScreenHeight = 320;

}  // namespace

BOOL CreateMainWindow(HINSTANCE instance, int showCommand) {
    g_config.instance = instance;
    WCHAR className[kNameChars] = {};
    WCHAR title[kNameChars] = {};
    LoadStringW(instance, IDS_CLASS, className, kNameChars);
    LoadStringW(instance, IDS_TITLE, title, kNameChars);

    HWND running = FindWindowW(className, title);
    if (running != nullptr) {
        // The lowest bit set brings the window's owned windows along.
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(running) | 1));
        SetWindowPos(running, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        return FALSE;
    }

    WNDCLASSW cls = {};
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = &ConfigWindowProc;
    cls.hInstance = instance;
    cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON));
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    cls.lpszClassName = className;
    RegisterClassW(&cls);

    HWND window =
        CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return FALSE;
    }
    // Recorded before the window is shown, because the paint that UpdateWindow sends makes the
    // option controls with g_config.mainWindow as their parent.
    g_config.mainWindow = window;
    RECT placed = {};
    GetWindowRect(window, &placed);
    SHFullScreen(window, CONFIG_FULL_SCREEN);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    // Moved up by the taskbar height from its placed top (26 becomes 0) and sized 240 by 320, so
    // it covers the screen the hidden taskbar leaves.
    MoveWindow(window, placed.left, placed.top - kTaskbarHeight, kScreenWidth, kScreenHeight, TRUE);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return TRUE;
}
