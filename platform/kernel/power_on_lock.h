// Whether the device is locked, in the device's own terms: from the moment
// its power-on password falls due until that password is given. Given means
// typed right at the device's own prompt, or handed back by the prompt's
// redirect, in which case the device stays locked until every program the
// redirect started during its call has ended: those programs are what
// stands between the owner and the device, and the device knows nothing
// else of them. A password store that cannot be verified keeps the device
// locked until a clean boot.
//
// The "due" mark is the password store's, so a reset, a crash or a reopened
// state folder finds the device still locked and asks again.
// Lock: the kernel lock, held by the caller for every call.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kernel/password_store.h"
#include "registry/registry_key.h"
#include "winbase.h"

namespace device {

// PowrPass (HKCU\ControlPanel\Owner) turns the power-on password off only
// as the one byte 0 that the platform writes: any other type, size or byte
// leaves it asked for.
bool IsPowrPassOff(const RegistryValue& powrPass);

class PowerOnLock {
  public:
    explicit PowerOnLock(PasswordStore& passwords) : passwords_(passwords) {}

    bool Locked() const { return passwords_.Asking(); }
    // Why the device takes nothing, for a line the user reads; empty while
    // it is open.
    std::string Why() const;

    // The power-on password fell due: recorded durably before anything asks.
    // Programs an earlier hand-over started still hold the lock.
    void Due();
    // The device's own prompt took the password.
    void Given();
    // The redirect handed back the password; `started` are the processes
    // its call started. They, and those of earlier hand-overs, hold the
    // lock while `running` says they run (none: the device opens now).
    void HandedOver(const std::vector<DWORD>& started, const std::function<bool(DWORD)>& running);
    // A process ended; true when that opened the device.
    bool ProcessEnded(DWORD process);

  private:
    PasswordStore& passwords_;
    bool handedOver_ = false;
    std::set<DWORD> programs_;
};

}  // namespace device
