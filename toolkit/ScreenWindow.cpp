/*
 * Registers the program's window class and stretches its window over the whole 240 x 320 screen.
 */
#include "toolkit/ScreenWindow.h"

#include "aygshell.h"

namespace {

constexpr int kTaskbarHeight = 26;
constexpr int kScreenWidth = 240, kScreenHeight = 320;

}  // namespace

ATOM RegisterScreenClass(HINSTANCE instance, LPCWSTR className, WNDPROC proc, WORD iconId) {
    WNDCLASSW cls = {};
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = proc;
    cls.hInstance = instance;
    cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconId));
    // With the null brush the class never erases, so every window of it must paint its whole
    // client area.
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    cls.lpszClassName = className;
    return RegisterClassW(&cls);
}

void CoverScreen(HWND window, DWORD fullScreenFlags) {
    RECT placed = {};
    GetWindowRect(window, &placed);
    SHFullScreen(window, fullScreenFlags);
    // The window keeps its x and moves up by the 26-pixel taskbar height; a window made at top 26
    // ends at top 0, 240 x 320 whatever size it had.
    MoveWindow(window, placed.left, placed.top - kTaskbarHeight, kScreenWidth, kScreenHeight, TRUE);
}
