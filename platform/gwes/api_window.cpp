// The API of window classes and windows.
#include <algorithm>

#include "gwes/window_call.h"

using device::WindowCall;
using device::WindowSystem;

namespace {

// Copies `text` into a caller's buffer of `size` characters, cut to fit and
// terminated; returns the characters copied.
int CopyOut(const std::u16string& text, LPWSTR buffer, int size) {
    // Nothing is written for a null buffer or a size of 0 or less, and 0 is returned.
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    // One slot is kept for the terminator: with size 4 and the text Hello, count is 3, the buffer
    // gets Hel and 0, and 3 is returned.
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    text.copy(buffer, count);
    buffer[count] = 0;
    return static_cast<int>(count);
}

// Values that only fit a pointer cannot be handed out through the 32-bit
// calls on this host: those calls refuse them rather than cut them short.
bool FitsLong(int index) {
    // GetWindowLongW and SetWindowLongW refuse these indexes and return 0 for them; the LongPtr
    // calls serve every index.
    return index != GWL_WNDPROC && index != GWL_HINSTANCE && index != GWL_HWNDPARENT &&
           index != DWL_DLGPROC;
}

}  // namespace

extern "C" {

ATOM WINAPI RegisterClassW(const WNDCLASSW* lpWndClass) {
    // A null class returns 0, the failure atom, without registering anything.
    if (lpWndClass == nullptr) {
        return 0;
    }
    return WindowCall(ATOM{0}, [&](WindowSystem& s) { return s.RegisterClass(*lpWndClass); });
}

// The instance is ignored: the class is looked up by name alone.
BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE) {
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.UnregisterClass(lpClassName); });
}

HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName,
                            DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                            HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
    return WindowCall(HWND{}, [&](WindowSystem& s) {
        return s.CreateWindow(dwExStyle, lpClassName, lpWindowName, dwStyle, x, y, nWidth, nHeight,
                              hWndParent, hMenu, hInstance, lpParam);
    });
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.DestroyWindow(hWnd); });
}

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.ShowWindow(hWnd, nCmdShow); });
}

BOOL WINAPI MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    return WindowCall(FALSE, [&](WindowSystem& s) {
        // Any nonzero bRepaint counts as true.
        return s.MoveWindow(hWnd, x, y, nWidth, nHeight, bRepaint != FALSE);
    });
}

BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy,
                         UINT uFlags) {
    return WindowCall(FALSE, [&](WindowSystem& s) {
        return s.SetWindowPos(hWnd, hWndInsertAfter, x, y, cx, cy, uFlags);
    });
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
    return WindowCall(FALSE, [&](WindowSystem& s) {
        std::optional<RECT> rect = s.WindowRect(hWnd);
        // A null lpRect gives FALSE even for a window that exists.
        if (!rect || lpRect == nullptr) {
            return FALSE;
        }
        *lpRect = *rect;
        return TRUE;
    });
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
    return WindowCall(FALSE, [&](WindowSystem& s) {
        std::optional<RECT> rect = s.ClientRect(hWnd);
        if (!rect || lpRect == nullptr) {
            return FALSE;
        }
        *lpRect = *rect;
        return TRUE;
    });
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    return WindowCall(FALSE, [&](WindowSystem& s) {
        std::optional<POINT> origin = s.ClientOrigin(hWnd);
        if (!origin || lpPoint == nullptr) {
            return FALSE;
        }
        // The client origin is added: origin (10, 20) turns the point (5, 5) into (15, 25). On
        // failure the point is unchanged.
        lpPoint->x += origin->x;
        lpPoint->y += origin->y;
        return TRUE;
    });
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    return WindowCall(FALSE, [&](WindowSystem& s) {
        std::optional<POINT> origin = s.ClientOrigin(hWnd);
        if (!origin || lpPoint == nullptr) {
            return FALSE;
        }
        // This is the inverse of ClientToScreen: with origin (10, 20), the point (15, 25) becomes
        // (5, 5).
        lpPoint->x -= origin->x;
        lpPoint->y -= origin->y;
        return TRUE;
    });
}

BOOL WINAPI IsWindow(HWND hWnd) {
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.IsWindow(hWnd); });
}

BOOL WINAPI IsWindowVisible(HWND hWnd) {
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.IsWindowVisible(hWnd); });
}

HWND WINAPI GetParent(HWND hWnd) {
    return WindowCall(HWND{}, [&](WindowSystem& s) { return s.Parent(hWnd); });
}

LONG WINAPI GetWindowLongW(HWND hWnd, int nIndex) {
    // A refused index gives 0 without reaching the window, so it looks the same as a stored 0.
    if (!FitsLong(nIndex)) {
        return 0;
    }
    return WindowCall(LONG{0}, [&](WindowSystem& s) {
        // The stored value is cut to LONG; when no value comes back the result is 0.
        return static_cast<LONG>(s.WindowLong(hWnd, nIndex).value_or(0));
    });
}

LONG WINAPI SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
    if (!FitsLong(nIndex)) {
        return 0;
    }
    return WindowCall(LONG{0}, [&](WindowSystem& s) {
        // Whatever SetWindowLong hands back is cut to LONG, or 0 when it hands back nothing.
        return static_cast<LONG>(s.SetWindowLong(hWnd, nIndex, dwNewLong).value_or(0));
    });
}

LONG_PTR WINAPI GetWindowLongPtrW(HWND hWnd, int nIndex) {
    // There is no FitsLong check here: every index reaches the window system at full width.
    return WindowCall(LONG_PTR{0},
                      [&](WindowSystem& s) { return s.WindowLong(hWnd, nIndex).value_or(0); });
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    return WindowCall(LONG_PTR{0}, [&](WindowSystem& s) {
        return s.SetWindowLong(hWnd, nIndex, dwNewLong).value_or(0);
    });
}

int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
    return WindowCall(0, [&](WindowSystem& s) {
        std::optional<std::u16string> text = s.WindowText(hWnd);
        // With no text for the window an empty string is copied, so a usable buffer is still
        // terminated and 0 is returned.
        return text ? CopyOut(*text, lpString, nMaxCount) : CopyOut(u"", lpString, nMaxCount);
    });
}

int WINAPI GetWindowTextLengthW(HWND hWnd) {
    return WindowCall(0, [&](WindowSystem& s) {
        // The length counts UTF-16 units without the terminator; an unknown window gives 0.
        return static_cast<int>(s.WindowText(hWnd).value_or(u"").size());
    });
}

// Through the window's procedure, as WM_SETTEXT: a control that draws its
// text (an edit's caret and mask, a button's face) learns that it changed.
BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
    return WindowCall(FALSE, [&](WindowSystem& s) {
        // A null string is sent as empty. The call succeeds when the procedure answers nonzero,
        // which DefWindowProc does when it stores the text.
        return s.SendMessage(hWnd, WM_SETTEXT, 0,
                             reinterpret_cast<LPARAM>(lpString == nullptr ? u"" : lpString)) != 0;
    });
}

BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.EnableWindow(hWnd, bEnable); });
}

BOOL WINAPI IsWindowEnabled(HWND hWnd) {
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.IsWindowEnabled(hWnd); });
}

HWND WINAPI FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName) {
    return WindowCall(HWND{},
                      [&](WindowSystem& s) { return s.FindWindow(lpClassName, lpWindowName); });
}

BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    // A null callback gives FALSE before the window system is reached.
    if (lpEnumFunc == nullptr) {
        return FALSE;
    }
    return WindowCall(FALSE, [&](WindowSystem& s) {
        // A snapshot: the callback may create, destroy and reorder windows.
        for (HWND hwnd : s.TopLevelWindows()) {
            // Windows destroyed by an earlier callback are skipped. A callback returning FALSE
            // ends the walk, yet the result is still TRUE.
            if (s.IsWindow(hwnd) && !lpEnumFunc(hwnd, lParam)) {
                break;
            }
        }
        return TRUE;
    });
}

BOOL WINAPI SetForegroundWindow(HWND hWnd) {
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.SetForegroundWindow(hWnd); });
}

HWND WINAPI GetForegroundWindow(void) {
    return WindowCall(HWND{}, [&](WindowSystem& s) { return s.ForegroundWindow(); });
}

HWND WINAPI SetFocus(HWND hWnd) {
    return WindowCall(HWND{}, [&](WindowSystem& s) { return s.SetFocus(hWnd); });
}

HWND WINAPI GetFocus(void) {
    return WindowCall(HWND{}, [&](WindowSystem& s) { return s.Focus(); });
}

HWND WINAPI SetActiveWindow(HWND hWnd) {
    return WindowCall(HWND{}, [&](WindowSystem& s) {
        // The active window is the foreground window here: the previous one is read first and
        // returned on success, with nullptr on failure.
        HWND previous = s.ForegroundWindow();
        return s.SetForegroundWindow(hWnd) ? previous : nullptr;
    });
}

HWND WINAPI GetActiveWindow(void) {
    // Same as GetForegroundWindow.
    return WindowCall(HWND{}, [&](WindowSystem& s) { return s.ForegroundWindow(); });
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
    return WindowCall(HWND{}, [&](WindowSystem& s) { return s.DialogItem(hDlg, nIDDlgItem); });
}

int WINAPI GetSystemMetrics(int nIndex) {
    // Only the screen size is known; every other metric reads 0.
    switch (nIndex) {
        case SM_CXSCREEN:
            return device::WindowTree::kScreenWidth;
        case SM_CYSCREEN:
            return device::WindowTree::kScreenHeight;
        default:
            return 0;
    }
}

HWND WINAPI SetCapture(HWND hWnd) {
    return WindowCall(HWND{}, [&](WindowSystem& s) { return s.SetCapture(hWnd); });
}

BOOL WINAPI ReleaseCapture(void) {
    return WindowCall(FALSE, [&](WindowSystem& s) {
        // The result is TRUE whenever the lambda runs.
        s.ReleaseCapture();
        return TRUE;
    });
}

HWND WINAPI GetCapture(void) {
    return WindowCall(HWND{}, [&](WindowSystem& s) { return s.Capture(); });
}

}  // extern "C"
