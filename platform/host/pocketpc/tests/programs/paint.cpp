// Covers the screen and paints known colours: red above, blue below, a green
// square at (100, 100). A tap is logged, and how long the pen was down by
// the messages' times; lifting the pen ends the program,
// with the command line "-ask" after asking in a message box.

#include "debug_line.h"
#include "windows.h"

namespace {

bool askOnLift = false;

void Fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, COLORREF color) {
    const RECT rect = {left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

LRESULT CALLBACK PaintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            Fill(dc, 0, 0, 240, 160, RGB(255, 0, 0));
            Fill(dc, 0, 160, 240, 320, RGB(0, 0, 255));
            Fill(dc, 100, 100, 110, 110, RGB(0, 255, 0));
            EndPaint(window, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
            DebugLine(u"paint: tap at ")
                .Number(LOWORD(lParam))
                .Add(u",")
                .Number(HIWORD(lParam))
                .Send();
            return 0;
        case WM_LBUTTONUP:
            if (askOnLift) {
                const int answer = MessageBoxW(window, u"Done painting?", u"Paint", MB_OK);
                DebugLine(u"paint: answered ").Number(static_cast<unsigned>(answer)).Send();
            }
            PostQuitMessage(3);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show) {
    askOnLift = wcscmp(commandLine, u"-ask") == 0;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = PaintProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = u"PaintTest";
    if (!RegisterClassW(&windowClass)) {
        return 1;
    }
    HWND window = CreateWindowExW(0, u"PaintTest", u"Paint", WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                  nullptr, instance, nullptr);
    if (!window) {
        return 2;
    }
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg;
    DWORD downAt = 0;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        // The pen messages' own times: how long the pen stayed down.
        if (msg.message == WM_LBUTTONDOWN) {
            downAt = msg.time;
        } else if (msg.message == WM_LBUTTONUP) {
            DebugLine(u"paint: lifted after ").Number(msg.time - downAt).Add(u" ms").Send();
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
