// The API of painting: update regions, paint and window device contexts,
// and the default handling of messages, which paints the class background.
#include <mutex>

#include "gdi/current_gdi.h"
#include "gdi/process_objects.h"
#include "gwes/window_call.h"
#include "wingdi.h"

using device::WindowCall;
using device::WindowSystem;

namespace {

// A screen DC for the window system's area, or nullptr without a drawing side.
// It is the calling process's until EndPaint or ReleaseDC deletes it.
HDC ScreenDc(const device::PaintArea& area) {
    device::Gdi* gdi = device::CurrentGdi();
    if (gdi == nullptr) {
        return nullptr;
    }
    HDC hdc = nullptr;
    {
        // The DC is created while the GDI's mutex is held, and the inner scope drops the lock
        // before OwnedByCaller runs.
        std::lock_guard lock(gdi->Mutex());
        hdc = static_cast<HDC>(gdi->CreateScreenDc(area.origin, area.clip.Rects()));
    }
    return device::OwnedByCaller(hdc);
}

}  // namespace

extern "C" {

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    // bErase is compared with FALSE, so any nonzero value asks for the background to be erased.
    return WindowCall(
        FALSE, [&](WindowSystem& s) { return s.InvalidateRect(hWnd, lpRect, bErase != FALSE); });
}

BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect) {
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.ValidateRect(hWnd, lpRect); });
}

// The third argument is ignored. When no update rect is known for the window, the result is FALSE
// and lpRect is left as it was.
BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL) {
    return WindowCall(FALSE, [&](WindowSystem& s) {
        std::optional<RECT> rect = s.UpdateRect(hWnd);
        if (!rect) {
            return FALSE;
        }
        if (lpRect != nullptr) {
            *lpRect = *rect;
        }
        // An empty update rect is still copied out but gives FALSE, so TRUE means there is
        // something to paint.
        return device::RectEmpty(*rect) ? FALSE : TRUE;
    });
}

BOOL WINAPI UpdateWindow(HWND hWnd) {
    return WindowCall(FALSE, [&](WindowSystem& s) { return s.UpdateWindow(hWnd); });
}

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    // A null lpPaint returns nullptr before any paint session starts.
    if (lpPaint == nullptr) {
        return nullptr;
    }
    return WindowCall(HDC{}, [&](WindowSystem& s) -> HDC {
        std::optional<device::PaintSession> session = s.BeginPaint(hWnd);
        if (!session) {
            return nullptr;
        }
        *lpPaint = PAINTSTRUCT{};
        // Without a drawing side hdc stays null: rcPaint is still set, but no WM_ERASEBKGND is
        // sent and fErase stays FALSE from the zeroed struct.
        lpPaint->hdc = ScreenDc(session->area);
        lpPaint->rcPaint = session->paintRect;
        if (session->erase && lpPaint->hdc != nullptr) {
            // fErase is TRUE when the procedure answers 0, meaning it did not erase.
            // DefWindowProcW answers 1 after filling with the class brush, which leaves fErase
            // FALSE.
            lpPaint->fErase =
                s.SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(lpPaint->hdc), 0) == 0;
        }
        return lpPaint->hdc;
    });
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* lpPaint) {
    if (lpPaint != nullptr && lpPaint->hdc != nullptr) {
        // The DC that ScreenDc made for BeginPaint is deleted here. The window handle is unused
        // and the result is TRUE in every case.
        DeleteDC(lpPaint->hdc);
    }
    return TRUE;
}

HDC WINAPI GetDC(HWND hWnd) {
    return WindowCall(HDC{}, [&](WindowSystem& s) -> HDC {
        std::optional<device::PaintArea> area = s.WindowPaintArea(hWnd);
        return area ? ScreenDc(*area) : nullptr;
    });
}

int WINAPI ReleaseDC(HWND, HDC hDC) {
    // 1 only when a non-null DC was deleted; the window handle is unused.
    return hDC != nullptr && DeleteDC(hDC) ? 1 : 0;
}

LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return WindowCall(LRESULT{0}, [&](WindowSystem& s) -> LRESULT {
        switch (msg) {
            case WM_PAINT: {
                PAINTSTRUCT ps;
                // BeginPaint sends WM_ERASEBKGND to the window procedure, which may pass it to the
                // case below to fill the class background; EndPaint then deletes the DC.
                BeginPaint(hWnd, &ps);
                EndPaint(hWnd, &ps);
                return 0;
            }
            case WM_ERASEBKGND: {
                HBRUSH brush = s.ClassBackground(hWnd);
                std::optional<RECT> client = s.ClientRect(hWnd);
                // No class brush, no client rect or no DC in wParam gives 0, so BeginPaint reports
                // fErase TRUE.
                if (brush == nullptr || !client || wParam == 0) {
                    return 0;
                }
                // The whole client rect is filled in client coordinates; the 1 returned tells
                // BeginPaint the background is erased.
                FillRect(reinterpret_cast<HDC>(wParam), &*client, brush);
                return 1;
            }
            default:
                return s.DefWindowProc(hWnd, msg, wParam, lParam);
        }
    });
}

}  // extern "C"
