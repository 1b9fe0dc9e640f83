// The upper half of the login screen: the month calendar, the analog clock
// and the three gauges, drawn straight into the main window over the skin.
#pragma once

#include "windows.h"

// The title and the day grid of the current month, into a DC of the main window.
void DrawCalendar();

// The face for the current hour. The face as drawn over the skin, without
// hands, is kept for the ticks; it is captured when there is none yet or
// `redraw` is set. (Re)starts the one-second clock timer.
void DrawClockFace(BOOL redraw);

// Battery, memory and storage, read afresh, as bars and labels into `dc`.
void DrawGauges(HDC dc);

// The clock timer's procedure: the hands once a second, the whole dashboard
// at second 0 of every full hour.
void CALLBACK ClockTick(HWND window, UINT message, UINT id, DWORD time);

// Skin, calendar, face and gauges again, outside WM_PAINT; the child windows
// are not touched.
void RedrawDashboard();

// Frees the kept face; the program calls it once at shutdown.
void ReleaseSavedFace();
