// A CaptureSink for tests: a settable clock, and a log of what the engine asked for.
#pragma once

#include <vector>

#include "engine/CaptureSink.h"

struct InkCall {
    PenKind kind;
    int32_t fromX, fromY, x, y;
};

class FakeSink : public CaptureSink {
  public:
    uint32_t TickCount() override { return tick; }
    void DrawInk(PenKind kind, int32_t fromX, int32_t fromY, int32_t x, int32_t y) override {
        ink.push_back({kind, fromX, fromY, x, y});
    }
    void SignBegin(int32_t slot) override { signBegins.push_back(slot); }
    void EnrolmentComplete(bool consistent) override { enrolments.push_back(consistent); }
    void Repaint() override { ++repaints; }

    uint32_t tick = 0;
    std::vector<InkCall> ink;
    std::vector<int32_t> signBegins;
    std::vector<bool> enrolments;
    int repaints = 0;
};
