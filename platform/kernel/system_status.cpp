/*
 * Holds one power and one memory record under a mutex, handing out and taking whole copies, so a
 * reader never sees a half-set record.
 */
#include "kernel/system_status.h"

namespace device {

SystemStatus::SystemStatus() {
    power_.ACLineStatus = AC_LINE_OFFLINE;
    power_.BatteryFlag = BATTERY_FLAG_HIGH;
    power_.BatteryLifePercent = 80;
    power_.BatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    power_.BatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    power_.BackupBatteryFlag = BATTERY_FLAG_HIGH;
    power_.BackupBatteryLifePercent = 100;
    power_.BackupBatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    power_.BackupBatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;

    // For example 32 * 1048576 = 33554432 bytes of physical memory, 20 MB of it free.
    constexpr DWORD kMegabyte = 1024 * 1024;
    memory_.dwLength = sizeof(MEMORYSTATUS);
    memory_.dwTotalPhys = 32 * kMegabyte;
    memory_.dwAvailPhys = 20 * kMegabyte;
    memory_.dwMemoryLoad = 37;
    memory_.dwTotalVirtual = 32 * kMegabyte;
    memory_.dwAvailVirtual = 28 * kMegabyte;
}

SYSTEM_POWER_STATUS_EX SystemStatus::Power() const {
    std::lock_guard lock(mutex_);
    return power_;
}

void SystemStatus::SetPower(const SYSTEM_POWER_STATUS_EX& power) {
    std::lock_guard lock(mutex_);
    // Stored as given; unlike the memory record, no field is corrected.
    power_ = power;
}

MEMORYSTATUS SystemStatus::Memory() const {
    std::lock_guard lock(mutex_);
    return memory_;
}

void SystemStatus::SetMemory(const MEMORYSTATUS& memory) {
    std::lock_guard lock(mutex_);
    memory_ = memory;
    // Set after the copy, so a caller's dwLength never sticks and Memory always reports the
    // struct's own size.
    memory_.dwLength = sizeof(MEMORYSTATUS);
}

}  // namespace device
