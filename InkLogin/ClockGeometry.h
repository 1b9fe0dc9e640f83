// The analog clock of the login screen: which face to draw, where the hands
// end, and when the whole dashboard is redrawn instead of the hands.
#pragma once

#include "InkLogin/InkLoginResources.h"
#include "windef.h"

#define CLOCK_TIMER_ID 10128
#define CLOCK_LEFT 140
#define CLOCK_TOP 19
#define CLOCK_SIZE 91
#define CLOCK_CENTRE_X 185
#define CLOCK_CENTRE_Y 64

struct ClockHands {
    POINT second;
    POINT minute;
    POINT hour;
};

// The day face from 6:00 to 17:59, the night face otherwise.
int ClockFaceIcon(int hour);

// End points of the three hands from the centre (second 36, minute 32, hour
// 20 pixels long), truncated toward zero.
ClockHands ClockHandEnds(int hour, int minute, int second);

// True for the tick that redraws the whole dashboard: second 0 of a full hour.
BOOL IsFullHourTick(int minute, int second);
