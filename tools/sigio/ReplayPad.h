// A signature pad without a window: pen events replayed through the engine's
// capture algorithm, with the clock taken from the events' tick counts.
#pragma once

#include <optional>
#include <span>

#include "tools/sigio/PenFile.h"
#include "engine/SignatureEngine.h"

class ReplayPad : private CaptureSink {
  public:
    ReplayPad() : engine_(*this) {}
    ReplayPad(const ReplayPad&) = delete;
    ReplayPad& operator=(const ReplayPad&) = delete;

    SignatureEngine& Engine() { return engine_; }

    // Signs `events` into the engine's current slot, starting from an empty
    // sample. Afterwards the slot holds what the pad would hold after the last
    // event (an overflow included). Coordinates reach the engine as the pad's
    // 16-bit unsigned message fields carry them.
    void Sign(std::span<const PenEvent> events);

    // The verdict of the last completed enrolment, if any.
    std::optional<bool> consistent;

  private:
    uint32_t TickCount() override { return tick_; }
    void DrawInk(PenKind, int32_t, int32_t, int32_t, int32_t) override {}
    void SignBegin(int32_t) override {}
    void EnrolmentComplete(bool isConsistent) override { consistent = isConsistent; }
    void Repaint() override {}

    uint32_t tick_ = 0;
    SignatureEngine engine_;
};
