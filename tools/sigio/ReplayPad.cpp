/*
 * Replays events: each event's tick becomes the time TickCount reports while the engine records
 * that point, with coordinates masked to 16 bits.
 */
#include "tools/sigio/ReplayPad.h"

void ReplayPad::Sign(std::span<const PenEvent> events) {
    engine_.ClearCurrentSample();
    for (const PenEvent& e : events) {
        tick_ = e.t;
        engine_.RecordPoint(e.x & 0xFFFF, e.y & 0xFFFF, e.kind);
    }
}
