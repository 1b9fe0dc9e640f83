// The power, memory and store figures the device reports. The harness sets
// them; the defaults describe a handheld on battery with room to spare.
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
    STORE_INFORMATION Store() const;
    void SetStore(const STORE_INFORMATION& store);

  private:
    mutable std::mutex mutex_;
    SYSTEM_POWER_STATUS_EX power_{};
    MEMORYSTATUS memory_{};
    STORE_INFORMATION store_{};
};

}  // namespace device
