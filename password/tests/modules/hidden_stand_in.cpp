// A program that runs and shows nothing: a hidden window and its message
// loop, until it is closed.
#include <windows.h>

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    WNDCLASSW type = {};
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = instance;
    type.lpszClassName = u"Hidden Stand-in";
    RegisterClassW(&type);
    CreateWindowExW(0, u"Hidden Stand-in", u"", 0, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    MSG msg = {};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        DispatchMessageW(&msg);
    }
    return 0;
}
