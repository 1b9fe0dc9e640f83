// Stands in for a program the password prompt's redirect starts to cover
// the device: a full-screen topmost window that stays until it is closed,
// then the program ends.
#include "windows.h"

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    WNDCLASSW type{};
    type.lpfnWndProc = Procedure;
    type.hInstance = instance;
    type.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    type.lpszClassName = u"TestLockScreen";
    RegisterClassW(&type);
    HWND window = CreateWindowExW(WS_EX_TOPMOST, u"TestLockScreen", u"", WS_POPUP | WS_VISIBLE, 0,
                                  0, 240, 320, nullptr, nullptr, instance, nullptr);
    if (!window) {
        return 1;
    }
    OutputDebugStringW(u"lock screen: up");
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
