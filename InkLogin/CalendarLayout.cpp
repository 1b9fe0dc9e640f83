/*
 * Lays out the current month as a grid of seven columns, Sunday first, from nothing but today's
 * weekday and day of the month. FirstDayColumn works back to the column of the 1st. LayOutMonth
 * then walks the days left to right, giving each a 17-pixel cell and a style, and wraps after
 * column 6. DayColour turns a style into the colour its number is drawn in.
 */
#include "InkLogin/CalendarLayout.h"

#include "InkLogin/LockTime.h"

int FirstDayColumn(int dayOfWeek, int dayOfMonth) {
    // Example: Wednesday (3) the 10th gives 3 - 3 + 1 = 1, so the 1st is a Monday. The raw value
    // runs from -5 to 7; a negative one gets 7 added, and 7 is column 0.
    int column = dayOfWeek - dayOfMonth % 7 + 1;
    if (column < 0) {
        column += 7;
    }
    return column == 7 ? 0 : column;
}

CalendarMonth LayOutMonth(int year, int month, int dayOfWeek, int dayOfMonth) {
    CalendarMonth layout = {};
    layout.days = DaysInMonth(year, month);
    int column = FirstDayColumn(dayOfWeek, dayOfMonth);
    int top = CALENDAR_TOP;
    layout.rows = 1;
    for (int d = 1; d <= layout.days; ++d) {
        CalendarDay& cell = layout.day[d - 1];
        cell.day = d;
        cell.cell.left = CALENDAR_LEFT + CALENDAR_CELL * column;
        cell.cell.top = top;
        cell.cell.right = cell.cell.left + CALENDAR_CELL;
        cell.cell.bottom = top + CALENDAR_CELL;
        // Today's style wins over the weekend columns, so today is never coloured as a Sunday or
        // Saturday.
        cell.style = d == dayOfMonth ? DAY_TODAY
                     : column == 0   ? DAY_SUNDAY
                     : column == 6   ? DAY_SATURDAY
                                     : DAY_WEEKDAY;
        if (column == 6) {
            column = 0;
            top += CALENDAR_CELL;
            // A row is counted only when another day follows, so a month ending in column 6 gets
            // no empty last row.
            if (d < layout.days) {
                ++layout.rows;
            }
        } else {
            ++column;
        }
    }
    return layout;
}

COLORREF DayColour(DayStyle style, COLORREF weekday) {
    switch (style) {
        case DAY_TODAY:
            return RGB(255, 255, 255);
        case DAY_SUNDAY:
            return RGB(255, 0, 0);
        case DAY_SATURDAY:
            return RGB(0, 0, 255);
        case DAY_WEEKDAY:
            break;
    }
    // DAY_WEEKDAY, and any value outside the enum, returns the caller's colour.
    return weekday;
}
