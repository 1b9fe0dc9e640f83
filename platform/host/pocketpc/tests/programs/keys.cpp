// Takes the display and the hardware buttons through GAPI and logs every key
// that reaches its window. The first tap gives the buttons back; the next one
// ends the program.

#include "debug_line.h"
#include "gx.h"
#include "windows.h"

namespace {

// True only while GXOpenInput has succeeded and the buttons have not been given back; it decides
// whether a tap releases the buttons or ends the program.
bool holdingInput = false;

// Key-downs are logged with the key code in hex. WM_LBUTTONUP handles a tap, so when input was
// never held, the first tap already quits.
LRESULT CALLBACK KeysProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            DebugLine(u"keys: down ").Number(static_cast<unsigned>(wParam), 16).Send();
            return 0;
        case WM_LBUTTONUP:
            if (holdingInput) {
                holdingInput = false;
                DebugLine(u"keys: given back ").Number(GXCloseInput()).Send();
            } else {
                PostQuitMessage(0);
            }
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = KeysProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = u"KeysTest";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, u"KeysTest", u"Keys", WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                  nullptr, instance, nullptr);
    if (!window) {
        return 2;
    }
    ShowWindow(window, show);
    UpdateWindow(window);
    SetForegroundWindow(window);
    // Opened after the window is shown and brought to the front. A zero from GXOpenInput is logged
    // and leaves holdingInput false.
    const int display = GXOpenDisplay(window, GX_FULLSCREEN);
    const int input = GXOpenInput();
    holdingInput = input != 0;
    DebugLine(u"keys: display ").Number(display).Add(u" input ").Number(input).Send();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Both are closed again on exit, even when the first tap already gave input back.
    GXCloseDisplay();
    GXCloseInput();
    return static_cast<int>(msg.wParam);
}
