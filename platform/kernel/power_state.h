// Whether the device is switched on, since when it is off, and what kind of
// boot the next reboot is. Switching the clock and telling the listeners
// are the kernel's; this is the state they follow.
//
// Owns: the on/off state, the local time of the last switch off and the
// clean-reboot flag.
// Lock: the kernel lock, held by the caller for every call.
#pragma once

#include <optional>

#include "kernel/virtual_clock.h"

namespace device {

class PowerState {
  public:
    bool On() const { return on_; }
    // Empty when the device has not been off since it booted.
    std::optional<LocalMillis> SwitchedOffAt() const { return switchedOffAt_; }
    // Records a switch off at `localNow`; false when it is off already.
    bool SwitchOff(LocalMillis localNow);
    // False when it is on already.
    bool SwitchOn();

    void SetCleanRebootFlag() { cleanReboot_ = true; }
    // Whether the next boot is a clean one; the flag holds for one reboot.
    bool TakeCleanRebootFlag();

  private:
    bool on_ = true;
    std::optional<LocalMillis> switchedOffAt_;
    bool cleanReboot_ = false;
};

}  // namespace device
