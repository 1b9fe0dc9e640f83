// The API of messages, timers and key state.
#include "gwes/window_call.h"

using device::MessageFilter;
using device::WindowCall;
using device::WindowSystem;

extern "C" {

LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT msg, WPARAM wParam,
                               LPARAM lParam) {
    // A null procedure gives 0 without a call; the call is made directly, not through WindowCall.
    return lpPrevWndFunc == nullptr ? 0 : lpPrevWndFunc(hWnd, msg, wParam, lParam);
}

BOOL WINAPI PostMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return WindowCall(FALSE,
                      [&](WindowSystem& s) { return s.PostMessage(hWnd, msg, wParam, lParam); });
}

BOOL WINAPI PostThreadMessageW(DWORD idThread, UINT msg, WPARAM wParam, LPARAM lParam) {
    return WindowCall(
        FALSE, [&](WindowSystem& s) { return s.PostThreadMessage(idThread, msg, wParam, lParam); });
}

LRESULT WINAPI SendMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return WindowCall(LRESULT{0},
                      [&](WindowSystem& s) { return s.SendMessage(hWnd, msg, wParam, lParam); });
}

BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    if (lpMsg == nullptr) {
        return -1;
    }
    // Returns -1 for a null message or a failed receive, 0 for WM_QUIT, and 1 otherwise; both
    // flags are true here, where PeekMessageW passes its own remove bit and false.
    return WindowCall(-1, [&](WindowSystem& s) -> BOOL {
        if (!s.ReceiveMessage(lpMsg, MessageFilter{hWnd, wMsgFilterMin, wMsgFilterMax}, true,
                              true)) {
            return -1;
        }
        return lpMsg->message == WM_QUIT ? 0 : 1;
    });
}

BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                         UINT wRemoveMsg) {
    if (lpMsg == nullptr) {
        return FALSE;
    }
    return WindowCall(FALSE, [&](WindowSystem& s) {
        // Only the PM_REMOVE bit of `wRemoveMsg` is read.
        return s.ReceiveMessage(lpMsg, MessageFilter{hWnd, wMsgFilterMin, wMsgFilterMax},
                                (wRemoveMsg & PM_REMOVE) != 0, false);
    });
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
    if (lpMsg == nullptr) {
        return FALSE;
    }
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.TranslateMessage(*lpMsg); });
}

LRESULT WINAPI DispatchMessageW(const MSG* lpMsg) {
    if (lpMsg == nullptr) {
        return 0;
    }
    return WindowCall(LRESULT{0}, [&](WindowSystem& s) { return s.DispatchMessage(*lpMsg); });
}

BOOL WINAPI IsDialogMessageW(HWND hDlg, LPMSG lpMsg) {
    // A null dialog or message is answered FALSE without reaching the window system.
    if (hDlg == nullptr || lpMsg == nullptr) {
        return FALSE;
    }
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.IsDialogMessage(hDlg, *lpMsg); });
}

void WINAPI PostQuitMessage(int nExitCode) {
    WindowCall(0, [&](WindowSystem& s) {
        s.PostQuitMessage(nExitCode);
        // The lambda returns a value only so that WindowCall has a result type; it is discarded.
        return 0;
    });
}

UINT WINAPI SetTimer(HWND hWnd, UINT nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    return WindowCall(
        UINT{0}, [&](WindowSystem& s) { return s.SetTimer(hWnd, nIDEvent, uElapse, lpTimerFunc); });
}

BOOL WINAPI KillTimer(HWND hWnd, UINT uIDEvent) {
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.KillTimer(hWnd, uIDEvent); });
}

SHORT WINAPI GetKeyState(int nVirtKey) {
    return WindowCall(SHORT{0}, [&](WindowSystem& s) {
        // Only the high bit is ever set, so a down key gives a negative SHORT; the low toggle bit
        // is always 0.
        return static_cast<SHORT>(s.KeyIsDown(static_cast<UINT>(nVirtKey)) ? 0x8000 : 0);
    });
}

SHORT WINAPI GetAsyncKeyState(int vKey) {
    // Reports the same state as GetKeyState.
    return GetKeyState(vKey);
}

}  // extern "C"
