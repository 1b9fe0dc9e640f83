/*
 * Converts a time into end points of three hands around the centre (185, 64) and picks the day or
 * night face. Angles are measured in degrees clockwise from twelve. HandEnd turns each angle into
 * screen coordinates.
 */
#include "InkLogin/ClockGeometry.h"

#include <math.h>

namespace {

const double kPi = 3.141592;

// The hand of `length` pixels at `degrees` clockwise from twelve o'clock.
POINT HandEnd(double degrees, int length) {
    // Turns clockwise-from-twelve into the usual angle from three o'clock; y is subtracted because
    // screen y grows downward. For example, 90 degrees gives theta 0 and the point (185 + length,
    // 64).
    const double theta = (90.0 - degrees) / 180.0 * kPi;
    POINT end;
    end.x = static_cast<LONG>(CLOCK_CENTRE_X + length * cos(theta));
    end.y = static_cast<LONG>(CLOCK_CENTRE_Y - length * sin(theta));
    return end;
}

}  // namespace

int ClockFaceIcon(int hour) {
    return hour >= 6 && hour <= 17 ? IDI_CLOCK_DAY : IDI_CLOCK_NIGHT;
}

ClockHands ClockHandEnds(int hour, int minute, int second) {
    const int h = hour >= 12 ? hour - 12 : hour;
    ClockHands hands;
    hands.second = HandEnd(6.0 * second, 36);
    hands.minute = HandEnd(6.0 * minute, 32);
    // The hour hand moves half a degree per minute: 3:30 gives 0.5 * (180 + 30) = 105 degrees.
    hands.hour = HandEnd(0.5 * (60 * h + minute), 20);
    return hands;
}

BOOL IsFullHourTick(int minute, int second) {
    return minute == 0 && second == 0;
}
