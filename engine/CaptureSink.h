// What the signature engine needs from its host: the clock, the ink on the
// pad, and the messages to the parent window. The window control implements
// it with the platform's calls; the command line replays pen files through it.
#pragma once

#include <cstdint>

// Pen event kinds as the capture control reports them.
enum class PenKind : int32_t { Down = 0, Move = 1, Up = 2 };

class CaptureSink {
  public:
    virtual ~CaptureSink() = default;

    // Milliseconds since the device started (wraps at 2^32).
    virtual uint32_t TickCount() = 0;
    // Immediate ink feedback: a 4 x 4 square at (x, y) for Down (red) and Up
    // (blue); a one-pixel black line from (fromX, fromY) to (x, y) for Move.
    virtual void DrawInk(PenKind kind, int32_t fromX, int32_t fromY, int32_t x, int32_t y) = 0;
    // The first point of a sample in `slot` was recorded.
    virtual void SignBegin(int32_t slot) = 0;
    // The third sample was accepted; `consistent` is the enrolment's verdict.
    virtual void EnrolmentComplete(bool consistent) = 0;
    // The prompts changed; the control should paint again.
    virtual void Repaint() = 0;
};
