// A program for the standard controls' tests: a full-screen window below the
// taskbar with, in client coordinates,
//   Static "Name:"                    id 10 at (8, 8)    100 x 18
//   Edit (name, has the focus)        id 11 at (8, 28)   224 x 22
//   Edit ES_PASSWORD                  id 12 at (8, 58)   224 x 22
//   Button BS_AUTOCHECKBOX "Remember" id 13 at (8, 88)   150 x 20
//   Button "OK"                       id 14 at (8, 116)  80 x 24
//   Edit ES_NUMBER, at most 4 digits  id 15 at (8, 148)  100 x 22
// It logs "command ID CODE" for every WM_COMMAND and, at OK, the contents:
// "ok name=... password=... check=N pin=...".
#include <string>
#include <string_view>

#include <windows.h>

namespace {

void Say(const std::u16string& text) {
    OutputDebugStringW(text.c_str());
}

std::u16string Number(long value) {
    std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string ItemText(HWND dialog, int id) {
    WCHAR buffer[128];
    GetDlgItemTextW(dialog, id, buffer, 128);
    return buffer;
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            Say(u"command " + Number(LOWORD(wParam)) + u" " + Number(HIWORD(wParam)));
            if (LOWORD(wParam) == 14 && HIWORD(wParam) == BN_CLICKED) {
                Say(u"ok name=" + ItemText(hwnd, 11) + u" password=" + ItemText(hwnd, 12) +
                    u" check=" + Number(static_cast<long>(IsDlgButtonChecked(hwnd, 13))) +
                    u" pin=" + ItemText(hwnd, 15));
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND Control(HWND parent, LPCWSTR cls, LPCWSTR text, DWORD style, int x, int y, int cx, int cy,
             int id) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &MainProc;
    cls.hInstance = instance;
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    cls.lpszClassName = u"ControlsTest";
    if (RegisterClassW(&cls) == 0) {
        return 2;
    }
    HWND main = CreateWindowExW(0, u"ControlsTest", u"Controls", WS_VISIBLE, 0, 26, 240, 294,
                                nullptr, nullptr, instance, nullptr);
    Control(main, u"Static", u"Name:", SS_LEFT, 8, 8, 100, 18, 10);
    HWND name = Control(main, u"Edit", u"", WS_BORDER, 8, 28, 224, 22, 11);
    Control(main, u"Edit", u"", WS_BORDER | ES_PASSWORD, 8, 58, 224, 22, 12);
    Control(main, u"Button", u"Remember", BS_AUTOCHECKBOX, 8, 88, 150, 20, 13);
    Control(main, u"Button", u"OK", BS_PUSHBUTTON, 8, 116, 80, 24, 14);
    HWND pin = Control(main, u"Edit", u"", WS_BORDER | ES_NUMBER, 8, 148, 100, 22, 15);
    SendMessageW(pin, EM_LIMITTEXT, 4, 0);
    ShowWindow(main, show);
    SetFocus(name);
    UpdateWindow(main);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
