// A program for the window system's tests. Its command line picks what it does:
//   window TITLE   shows a full-screen window of class "GwesTest" titled TITLE
//                  with a child "Pad" at (7, 174) 226 x 116, and runs its loop;
//                  the child logs its pointer messages and captures the pen
//                  while it is down, and paints itself blue
//   find TITLE     returns 1 when a window of class "GwesTest" titled TITLE
//                  exists, else 0
//   box            shows a message box and returns the button pressed
//   timer          logs "tick T" at each of three 1000 ms timer messages, then ends
// The host's <string> comes first: it takes the address of the host's wcstol,
// which the device's wide runtime overloads.
#include <string>
#include <string_view>

#include <windows.h>

namespace {

void Say(const std::string& text) {
    std::u16string wide(text.begin(), text.end());
    OutputDebugStringW(wide.c_str());
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    if (message == WM_TIMER) {
        static int ticks = 0;
        Say("tick " + std::to_string(GetTickCount()));
        if (++ticks == 3) {
            KillTimer(hwnd, 1);
            DestroyWindow(hwnd);
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK PadProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(hdc, &client, blue);
        DeleteObject(blue);
        EndPaint(hwnd, &ps);
        return 0;
    }
    const char* name = message == WM_LBUTTONDOWN ? "down"
                       : message == WM_MOUSEMOVE ? "move"
                       : message == WM_LBUTTONUP ? "up"
                                                 : nullptr;
    if (name == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (message == WM_LBUTTONDOWN) {
        SetCapture(hwnd);
    }
    if (message == WM_LBUTTONUP) {
        ReleaseCapture();
    }
    Say(std::string("pad ") + name + " " + std::to_string(LOWORD(lParam)) + " " +
        std::to_string(HIWORD(lParam)));
    return 0;
}

bool Register(HINSTANCE instance, LPCWSTR name, WNDPROC proc) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = proc;
    cls.hInstance = instance;
    cls.lpszClassName = name;
    return RegisterClassW(&cls) != 0;
}

int Loop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show) {
    std::u16string_view command(commandLine);
    if (command.starts_with(u"window ")) {
        std::u16string title(command.substr(7));
        if (!Register(instance, u"GwesTest", &MainProc) || !Register(instance, u"Pad", &PadProc)) {
            return 2;
        }
        HWND main = CreateWindowExW(0, u"GwesTest", title.c_str(), WS_VISIBLE, 0, 0, 240, 320,
                                    nullptr, nullptr, instance, nullptr);
        CreateWindowExW(0, u"Pad", u"Pad", WS_CHILD | WS_VISIBLE, 7, 174, 226, 116, main, nullptr,
                        instance, nullptr);
        ShowWindow(main, show);
        UpdateWindow(main);
        return Loop();
    }
    if (command.starts_with(u"find ")) {
        std::u16string title(command.substr(5));
        return FindWindowW(u"GwesTest", title.c_str()) != nullptr ? 1 : 0;
    }
    if (command == u"box") {
        return MessageBoxW(nullptr, u"Proceed?", u"Question", MB_YESNO | MB_ICONQUESTION);
    }
    if (command == u"timer") {
        if (!Register(instance, u"GwesTest", &MainProc)) {
            return 2;
        }
        HWND main = CreateWindowExW(0, u"GwesTest", u"Timer", 0, 0, 0, 10, 10, nullptr, nullptr,
                                    instance, nullptr);
        SetTimer(main, 1, 1000, nullptr);
        return Loop();
    }
    return 3;
}
