/*
 * Draws the calendar title, "Month Year", and the day numbers of the current month into a DC of
 * the main window. Each number is centred in its cell from LayOutMonth and coloured by DayColour.
 * Today's cell first gets its mark icon.
 */
#include "InkLogin/CalendarLayout.h"
#include "InkLogin/Dashboard.h"
#include "toolkit/DrawLabel.h"
#include "InkLogin/InkLoginResources.h"
#include "InkLogin/LoginScreen.h"
#include "InkLogin/MonthNames.h"
#include "toolkit/ResourceIcon.h"

namespace {

// Today's mark: 15 x 15 at the cell's left edge, one pixel below its top.
constexpr int kTodayMarkSize = 15;

}  // namespace

void DrawCalendar() {
    HDC dc = GetDC(g_login.mainWindow);
    if (dc == nullptr) {
        return;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    WCHAR title[32];
    swprintf(title, u"%s %d", MonthName(now.wMonth), now.wYear);
    DrawLabel(dc, title, FALSE, CALENDAR_TITLE_X, CALENDAR_TITLE_Y, RGB(0, 0, 0));

    const CalendarMonth month = LayOutMonth(now.wYear, now.wMonth, now.wDayOfWeek, now.wDay);
    // A transparent background lets the numbers sit over the skin without boxes behind them.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // The DC's own text colour serves as the weekday colour. It is restored after each day.
    const COLORREF textColour = GetTextColor(dc);
    for (int i = 0; i < month.days; ++i) {
        const CalendarDay& day = month.day[i];
        if (day.style == DAY_TODAY) {
            // The mark is drawn before the number so the number stays on top of it.
            DrawResourceIcon(dc, g_login.instance, IDI_TODAY, day.cell.left, day.cell.top + 1,
                             kTodayMarkSize, kTodayMarkSize);
        }
        // Four characters hold up to "31" and the terminator.
        WCHAR number[4];
        swprintf(number, u"%d", day.day);
        // DrawTextW takes a non-const rectangle, so a copy of the cell is passed.
        RECT cell = day.cell;
        SetTextColor(dc, DayColour(day.style, textColour));
        DrawTextW(dc, number, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SetTextColor(dc, textColour);
    }
    SetBkMode(dc, oldMode);
    ReleaseDC(g_login.mainWindow, dc);
}
