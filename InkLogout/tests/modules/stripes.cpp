// A bright picture for the logout menu to darken: eight full-height stripes,
// 30 pixels wide, in colours whose channels sit on both sides of 128. A tap
// ends the program.
#include <aygshell.h>
#include <windows.h>

namespace {

constexpr COLORREF kStripes[] = {
    RGB(0xff, 0xff, 0xff), RGB(0x80, 0xff, 0x7f), RGB(0x7f, 0x80, 0xff), RGB(0xc0, 0xc0, 0xc0),
    RGB(0x3c, 0x5a, 0xa0), RGB(0xff, 0xd3, 0x4d), RGB(0x7f, 0x7f, 0x7f), RGB(0xf0, 0xa0, 0x00),
};
constexpr int kStripeWidth = 30;

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    // Eight stripes of 30 pixels span x from 0 to 240, the window's full width; stripe 3, for
    // example, covers 90 to 120.
    for (int i = 0; i < 8; ++i) {
        const RECT stripe = {i * kStripeWidth, 0, (i + 1) * kStripeWidth, 320};
        // Each brush is deleted right after its fill, so painting leaves no brush behind.
        HBRUSH brush = CreateSolidBrush(kStripes[i]);
        FillRect(dc, &stripe, brush);
        DeleteObject(brush);
    }
    EndPaint(window, &ps);
}

LRESULT CALLBACK StripesProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_LBUTTONDOWN:
            // Destroying the window sends WM_DESTROY, whose quit message ends the loop in WinMain.
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    WNDCLASSW cls = {};
    cls.lpfnWndProc = &StripesProc;
    cls.hInstance = instance;
    cls.lpszClassName = u"Stripes";
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(0, u"Stripes", u"Stripes", WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                  nullptr, instance, nullptr);
    // If creation fails, the program returns 1 and never enters the message loop.
    if (window == nullptr) {
        return 1;
    }
    // Hides the taskbar, the input-panel button and the start icon so the stripes cover the whole
    // screen.
    SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
    UpdateWindow(window);
    MSG msg = {};
    // GetMessageW returns zero once WM_QUIT arrives, so the loop ends after the tap.
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
