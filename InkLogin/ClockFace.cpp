/*
 * Draws the login screen's analog clock straight into the main window. DrawClockFace paints the
 * face icon for the hour, keeps a copy of it in a memory DC and restarts the one-second timer.
 * Each ClockTick copies that kept face back over the old hands and draws the new ones. At a full
 * hour the tick calls RedrawDashboard instead, which repaints skin, calendar, face and gauges. The
 * three globals hold the memory DC, its bitmap and the object the bitmap replaced, and only
 * ReleaseSavedFace frees them.
 */
#include "InkLogin/ClockGeometry.h"
#include "toolkit/CopyBitmap.h"
#include "InkLogin/Dashboard.h"
#include "InkLogin/LoginScreen.h"
#include "toolkit/ResourceIcon.h"

namespace {

// The face as drawn over the skin, without hands: the ticks copy it back to
// erase the old hands.
HDC g_savedFace;
HBITMAP g_savedFaceBitmap;
// The object SelectObject displaced; it is put back before the DC is deleted.
HGDIOBJ g_savedFacePrevious;

void DrawHand(HDC dc, POINT end) {
    const POINT line[2] = {{CLOCK_CENTRE_X, CLOCK_CENTRE_Y}, end};
    Polyline(dc, line, 2);
}

}  // namespace

void ReleaseSavedFace() {
    if (g_savedFace == nullptr) {
        return;
    }
    // The bitmap is selected out first so that it is no longer held by the DC when DeleteObject
    // runs.
    SelectObject(g_savedFace, g_savedFacePrevious);
    DeleteObject(g_savedFaceBitmap);
    DeleteDC(g_savedFace);
    g_savedFace = nullptr;
    g_savedFaceBitmap = nullptr;
    g_savedFacePrevious = nullptr;
}

void DrawClockFace(BOOL redraw) {
    HDC dc = GetDC(g_login.mainWindow);
    if (dc == nullptr) {
        return;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    DrawResourceIcon(dc, g_login.instance, static_cast<WORD>(ClockFaceIcon(now.wHour)), CLOCK_LEFT,
                     CLOCK_TOP, CLOCK_SIZE, CLOCK_SIZE);
    // RedrawDashboard passes TRUE after repainting the skin, so the copy picks up the new
    // background and the face for the new hour.
    if (g_savedFace == nullptr || redraw) {
        ReleaseSavedFace();
        HDC face = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, CLOCK_SIZE, CLOCK_SIZE);
        if (face != nullptr && bitmap != nullptr) {
            g_savedFace = face;
            g_savedFaceBitmap = bitmap;
            g_savedFacePrevious = SelectObject(face, bitmap);
            // The copy is taken right after the icon is drawn and before any hands, so it holds
            // the bare face.
            BitBlt(face, 0, 0, CLOCK_SIZE, CLOCK_SIZE, dc, CLOCK_LEFT, CLOCK_TOP, SRCCOPY);
        } else {
            if (bitmap != nullptr) {
                DeleteObject(bitmap);
            }
            if (face != nullptr) {
                DeleteDC(face);
            }
        }
    }
    // The timer is restarted, so each call begins a fresh one-second period.
    KillTimer(g_login.mainWindow, CLOCK_TIMER_ID);
    SetTimer(g_login.mainWindow, CLOCK_TIMER_ID, 1000, &ClockTick);
    ReleaseDC(g_login.mainWindow, dc);
}

void CALLBACK ClockTick(HWND, UINT, UINT, DWORD) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    // At hh:00:00 the whole dashboard is redrawn instead of the hands; this is the path that
    // switches between the day and night faces.
    if (IsFullHourTick(now.wMinute, now.wSecond)) {
        RedrawDashboard();
        return;
    }
    HDC dc = GetDC(g_login.mainWindow);
    if (dc == nullptr) {
        return;
    }
    if (g_savedFace != nullptr) {
        BitBlt(dc, CLOCK_LEFT, CLOCK_TOP, CLOCK_SIZE, CLOCK_SIZE, g_savedFace, 0, 0, SRCCOPY);
    }
    const ClockHands hands = ClockHandEnds(now.wHour, now.wMinute, now.wSecond);
    // The hour hand is drawn last, so it lies on top of the other two.
    DrawHand(dc, hands.second);
    DrawHand(dc, hands.minute);
    DrawHand(dc, hands.hour);
    ReleaseDC(g_login.mainWindow, dc);
}

void RedrawDashboard() {
    HDC dc = GetDC(g_login.mainWindow);
    if (dc == nullptr) {
        return;
    }
    if (g_login.skin != nullptr) {
        // The skin covers the full 240 x 320 screen.
        CopyBitmap(dc, 0, 0, 240, 320, g_login.skin, 0, 0);
    }
    DrawCalendar();
    DrawClockFace(TRUE);
    DrawGauges(dc);
    ReleaseDC(g_login.mainWindow, dc);
}
