// The calls that reach a dialog's (or any parent's) child by its id.

#include "gwes/window_call.h"

using device::WindowCall;
using device::WindowSystem;

extern "C" {

LRESULT WINAPI SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                   LPARAM lParam) {
    // 0 is the result both when WindowCall falls back and when no child has that id.
    return WindowCall(LRESULT{0}, [&](WindowSystem& s) {
        HWND item = s.DialogItem(hDlg, nIDDlgItem);
        return item == nullptr ? 0 : s.SendMessage(item, Msg, wParam, lParam);
    });
}

UINT WINAPI GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int nMaxCount) {
    if (lpString == nullptr || nMaxCount <= 0) {
        return 0;
    }
    // Empties the buffer first, so a missing item leaves an empty string and returns 0.
    lpString[0] = 0;
    return static_cast<UINT>(SendDlgItemMessageW(hDlg, nIDDlgItem, WM_GETTEXT,
                                                 static_cast<WPARAM>(nMaxCount),
                                                 reinterpret_cast<LPARAM>(lpString)));
}

BOOL WINAPI SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString) {
    // Any non-zero result from WM_SETTEXT counts as success, and a missing item gives FALSE.
    return SendDlgItemMessageW(hDlg, nIDDlgItem, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString))
               ? TRUE
               : FALSE;
}

BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
    return WindowCall(FALSE, [&](WindowSystem& s) {
        HWND item = s.DialogItem(hDlg, nIDButton);
        if (item == nullptr) {
            return FALSE;
        }
        // Returns TRUE whenever the item exists, whatever BM_SETCHECK returns.
        s.SendMessage(item, BM_SETCHECK, uCheck, 0);
        return TRUE;
    });
}

UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton) {
    // A missing item reads as 0, the same as unchecked.
    return static_cast<UINT>(SendDlgItemMessageW(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

}  // extern "C"
