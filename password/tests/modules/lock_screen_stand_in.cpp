// Stands in for the lock screen: a visible window of InkLogin's class and
// title over the whole screen, until it is closed.
#include <windows.h>

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    WNDCLASSW type = {};
    type.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_DESTROY) {
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    };
    type.hInstance = instance;
    type.lpszClassName = u"INKLOGIN";
    RegisterClassW(&type);
    if (FindWindowW(u"INKLOGIN", u"InkLogin") != nullptr) {
        return 0;  // the first one stays, as InkLogin's second start does
    }
    if (CreateWindowExW(0, u"INKLOGIN", u"InkLogin", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                        instance, nullptr) == nullptr) {
        return 1;
    }
    MSG msg = {};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        DispatchMessageW(&msg);
    }
    return 0;
}
