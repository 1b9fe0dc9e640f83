// Where the month calendar of the login screen puts each day: a grid of
// 17 x 17 cells, Sunday in column 0, the first row at the top of the grid.
#pragma once

#include "windef.h"

#define CALENDAR_TITLE_X 40
#define CALENDAR_TITLE_Y 46
#define CALENDAR_LEFT 8
#define CALENDAR_TOP 63
#define CALENDAR_CELL 17

enum DayStyle { DAY_TODAY, DAY_SUNDAY, DAY_SATURDAY, DAY_WEEKDAY };

struct CalendarDay {
    int day;
    RECT cell;
    DayStyle style;
};

struct CalendarMonth {
    int days;
    int rows;
    CalendarDay day[31];
};

// The column of the 1st of the month, from today's day of the week (0 is
// Sunday) and day of the month.
int FirstDayColumn(int dayOfWeek, int dayOfMonth);

// The grid of the month that holds today.
CalendarMonth LayOutMonth(int year, int month, int dayOfWeek, int dayOfMonth);

// The colour a day's number is drawn in; DAY_WEEKDAY keeps the text colour of
// the device context, which this returns as `weekday`.
COLORREF DayColour(DayStyle style, COLORREF weekday);
