// The power and memory figures the device reports. The harness sets them;
// the defaults describe a handheld on battery with room to spare. The store's
// figures are not set: they are what the object store holds.
// Thread-safe.
#pragma once

#include <mutex>

#include "winbase.h"

namespace device {

class SystemStatus {
  public:
    SystemStatus();

    SYSTEM_POWER_STATUS_EX Power() const;
    void SetPower(const SYSTEM_POWER_STATUS_EX& power);
    // dwLength is filled in by the device.
    MEMORYSTATUS Memory() const;
    void SetMemory(const MEMORYSTATUS& memory);

  private:
    mutable std::mutex mutex_;
    SYSTEM_POWER_STATUS_EX power_{};
    MEMORYSTATUS memory_{};
};

}  // namespace device
