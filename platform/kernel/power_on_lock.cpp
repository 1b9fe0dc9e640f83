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
    // Until the new hand-over, an earlier program's end opens nothing.
    handedOver_ = false;
    passwords_.SetAsking(true);
}

void PowerOnLock::Given() {
    handedOver_ = false;
    programs_.clear();
    passwords_.SetAsking(false);
}

void PowerOnLock::HandedOver(const std::vector<DWORD>& started,
                             const std::function<bool(DWORD)>& running) {
    // A second start of a lock program may end at once, finding the first
    // still up: the first still holds the lock. Ids a reset left behind
    // run no more and go.
    programs_.insert(started.begin(), started.end());
    std::erase_if(programs_, [&running](DWORD process) { return !running(process); });
    if (programs_.empty()) {
        Given();
        return;
    }
    handedOver_ = true;
}

bool PowerOnLock::ProcessEnded(DWORD process) {
    if (!handedOver_ || programs_.erase(process) == 0 || !programs_.empty()) {
        return false;
    }
    Given();
    return true;
}

}  // namespace device
