// The device as the windowed front end sees it: input in, pictures and
// sounds out, on the host's clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "script_host.h"

namespace pocketpc {

class InteractiveDevice {
  public:
    virtual ~InteractiveDevice() = default;

    // A pen event at screen coordinates (0 to 239 and 0 to 319) that the host
    // saw `age` milliseconds ago: the program gets it stamped with the tick
    // of that moment, not of the call.
    virtual void Pen(PenAction action, int x, int y, uint32_t age) = 0;
    virtual void Button(device::HardwareButton button, bool down) = 0;
    virtual void PowerButton() = 0;
    // A host file dropped on the window: a cabinet goes to the device's
    // installer; anything else is left alone.
    virtual void DropFile(const std::string& host_path) = 0;
    // Text from the host's keyboard (UTF-8), to the focus window.
    virtual Status Type(const std::string& text) = 0;
    // The screen as it is now (the taskbar clock brought up to date).
    virtual Screenshot Capture() = 0;
    // The screen when it differs from `shown` (nothing otherwise), the
    // taskbar clock brought up to date first.
    virtual std::optional<Screenshot> CaptureIfChanged(const Screenshot& shown) = 0;
    // Called, from any thread, when the device played a sound; it must only
    // wake the caller. Null stops it.
    virtual void SetChangeListener(std::function<void()> listener) = 0;
    // The WAV files the device played since the last call, oldest first, as
    // their bytes.
    virtual std::vector<std::string> TakeSounds() = 0;
};

}  // namespace pocketpc
