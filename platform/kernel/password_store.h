// The device password: kept as a salted SHA-256 hash in one file of the
// state folder, never in the clear, with an "active" flag (whether the
// device asks for it at power-on). An empty text means "no password".
// Guarded by the kernel lock.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/host_files.h"

namespace device {

class PasswordStore {
  public:
    // Reads `file`; a missing or unreadable file means no password.
    explicit PasswordStore(std::filesystem::path file, HostFiles& files = SystemFiles());

    bool HasPassword() const { return !hash_.empty(); }
    bool Active() const { return active_; }

    // True when `password` is the device password; with an empty text, true
    // when the device has no password.
    bool Check(std::u16string_view password) const;
    // Replaces the password when `oldPassword` passes Check; an empty new
    // password clears it (and deactivates it). False, and nothing changes,
    // when the check fails or the file cannot be written.
    bool Set(std::u16string_view oldPassword, std::u16string_view newPassword);
    // Turns the power-on prompt on or off when `password` passes Check;
    // turning it on needs a password to be set.
    bool SetActive(bool active, std::u16string_view password);
    // The host's own switch (tests, scripts), which knows no password;
    // turning on still needs a password to be set.
    bool Activate(bool active) { return (!active || HasPassword()) && Save(salt_, hash_, active); }
    // Clean boot: no password.
    bool Clear();

  private:
    std::string HashOf(std::u16string_view password, const std::string& salt) const;
    bool Save(const std::string& salt, const std::string& hash, bool active);

    std::filesystem::path file_;
    HostFiles& files_;
    std::string salt_;  // hex
    std::string hash_;  // hex; empty when there is no password
    bool active_ = false;
};

}  // namespace device
