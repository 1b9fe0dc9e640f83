/*
 * Tracks on/off transitions, refusing a repeated switch without touching state, so a second
 * SwitchOff keeps the first switch-off time.
 */
#include "kernel/power_state.h"

namespace device {

bool PowerState::SwitchOff(LocalMillis localNow) {
    if (!on_) {
        return false;
    }
    on_ = false;
    switchedOffAt_ = localNow;
    return true;
}

bool PowerState::SwitchOn() {
    if (on_) {
        return false;
    }
    on_ = true;
    return true;
}

bool PowerState::TakeCleanRebootFlag() {
    // Read then cleared, so only the next reboot sees the flag.
    const bool clean = cleanReboot_;
    cleanReboot_ = false;
    return clean;
}

}  // namespace device
