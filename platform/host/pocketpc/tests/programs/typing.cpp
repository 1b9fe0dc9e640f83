// An Edit with the focus in a window that leaves the bottom 26 rows of the
// screen to the desktop (and its input-panel button); every change of the
// text is logged as "typing: [TEXT]".

#include "debug_line.h"
#include "windows.h"

namespace {

// EN_CHANGE arrives in WM_COMMAND with the notification code in the high word and the control ID
// (1 here) in the low word. The text is read back through that ID into 128 characters, which fits
// in DebugLine's 256 together with "typing: [" and "]".
LRESULT CALLBACK TypingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == EN_CHANGE) {
                WCHAR text[128];
                GetDlgItemTextW(window, LOWORD(wParam), text, 128);
                DebugLine(u"typing: [").Add(text).Add(u"]").Send();
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = TypingProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = u"TypingTest";
    RegisterClassW(&windowClass);
    // Starts at row 26 and is 268 rows tall, so it ends at row 294 and leaves the bottom 26 rows
    // of a 320-row screen uncovered.
    HWND window = CreateWindowExW(0, u"TypingTest", u"Typing", WS_VISIBLE, 0, 26, 240, 268, nullptr,
                                  nullptr, instance, nullptr);
    if (!window) {
        return 2;
    }
    CreateWindowExW(0, u"Static", u"Type here:", WS_CHILD | WS_VISIBLE, 8, 8, 224, 18, window,
                    nullptr, instance, nullptr);
    // For a child window the HMENU argument is its control ID; 1 is the value TypingProc receives
    // in LOWORD(wParam).
    HWND edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 8, 28, 224, 22,
                                window, reinterpret_cast<HMENU>(1), instance, nullptr);
    ShowWindow(window, show);
    // The focus goes to the Edit so typed keys reach it without a tap first.
    SetFocus(edit);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
