// The default handling of messages a window procedure passes on.
#include "gwes/window_system.h"

namespace device {

LRESULT WindowSystem::DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // Closing destroys the window outright.
            DestroyWindow(hwnd);
            return 0;
        case WM_PAINT:
            // Nothing to draw: the window is valid again, so WM_PAINT stops.
            ValidateRect(hwnd, nullptr);
            return 0;
        case WM_ERASEBKGND:
            // 0 means not erased, so BeginPaint reports fErase TRUE.
            return 0;
        case WM_GETTEXTLENGTH: {
            std::optional<std::u16string> text = WindowText(hwnd);
            return text ? static_cast<LRESULT>(text->size()) : 0;
        }
        case WM_GETTEXT: {
            std::optional<std::u16string> text = WindowText(hwnd);
            auto* buffer = reinterpret_cast<WCHAR*>(lParam);
            // A zero size leaves no room even for the terminator.
            if (!text || buffer == nullptr || wParam == 0) {
                return 0;
            }
            // One slot stays for the terminator: wParam 4 with the text Hello copies Hel and
            // returns 3.
            size_t count = std::min<size_t>(text->size(), wParam - 1);
            text->copy(buffer, count);
            buffer[count] = 0;
            return static_cast<LRESULT>(count);
        }
        case WM_SETTEXT: {
            auto* text = reinterpret_cast<const WCHAR*>(lParam);
            // A null text is stored as empty; the result is TRUE when the store succeeds.
            return SetWindowText(hwnd, text == nullptr ? u"" : text) ? TRUE : FALSE;
        }
        default:
            // Every other message is ignored and answered with 0.
            return 0;
    }
}

}  // namespace device
