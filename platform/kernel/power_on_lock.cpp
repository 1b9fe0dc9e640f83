#include "kernel/power_on_lock.h"

#include "winreg.h"

namespace device {

bool IsPowrPassOff(const RegistryValue& powrPass) {
    return powrPass.type == REG_BINARY && powrPass.data.size() == 1 && powrPass.data[0] == 0;
}

std::string PowerOnLock::Why() const {
    if (!passwords_.Verifiable()) {
        return "the device is locked: it cannot verify its password";
    }
    if (!Locked()) {
        return {};
    }
    return handedOver_ ? "the device is locked: its lock screen is up"
                       : "the device is locked: its power-on password has not been given";
}

void PowerOnLock::Due() {
    handedOver_ = false;
    programs_.clear();
    passwords_.SetAsking(true);
}

void PowerOnLock::Given() {
    handedOver_ = false;
    programs_.clear();
    passwords_.SetAsking(false);
}

void PowerOnLock::HandedOver(const std::vector<DWORD>& programs) {
    if (programs.empty()) {
        Given();
        return;
    }
    handedOver_ = true;
    programs_ = {programs.begin(), programs.end()};
}

bool PowerOnLock::ProcessEnded(DWORD process) {
    if (!handedOver_ || programs_.erase(process) == 0 || !programs_.empty()) {
        return false;
    }
    Given();
    return true;
}

}  // namespace device
