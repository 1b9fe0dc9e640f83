// The device password and the power-on lock's own state: the password as a
// salted SHA-256 hash (never in the clear), its "active" flag (whether the
// device asks for it at power-on), whether the power-on password is due and
// not yet given ("asking"), and the wrong entries in a row at the device's
// prompt. Kept in two copies beside each other, each checksummed and
// numbered, written one after the other: a crash, a cut or a flipped bit
// spoils at most one, and the newest sound copy is the store.
//
// What cannot be verified never reads as "no password": a store whose files
// are there but none of them sound is unverifiable, and then it has a
// password, active and asked for, that no text checks. Only a clean boot
// (Clear) gets past it.
// Guarded by the kernel lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/host_files.h"

namespace device {

class PasswordStore {
  public:
    enum class Condition {
        kSound,         // a sound copy was read (or written)
        kMissing,       // neither copy exists: a device that never had one
        kUnverifiable,  // copies there, none sound; or distrusted
    };

    // Reads `file` and its second copy beside it (`file` + ".2"). A lone
    // `file` in the first format, without checksum, is still read.
    explicit PasswordStore(std::filesystem::path file, HostFiles& files = SystemFiles());

    Condition condition() const { return condition_; }
    bool Verifiable() const { return condition_ != Condition::kUnverifiable; }
    // The device's state says protection was on while the store is gone:
    // nothing can be verified.
    void Distrust() { condition_ = Condition::kUnverifiable; }

    bool HasPassword() const { return !Verifiable() || !hash_.empty(); }
    bool Active() const { return !Verifiable() || active_; }
    // The power-on password is due and has not been given.
    bool Asking() const { return !Verifiable() || asking_; }
    // Wrong entries in a row at the device's own prompt.
    int WrongEntries() const { return wrongEntries_; }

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
    bool Activate(bool active);
    // Records durably whether the power-on password is due. Once asked
    // for, the device stays asking even when the write fails; it stops
    // asking only once that is written, which also forgets the wrong
    // entries.
    bool SetAsking(bool asking);
    bool SetWrongEntries(int count);
    // Clean boot: no password, nothing asked, sound again.
    bool Clear();

  private:
    struct Record {
        uint64_t generation = 0;
        std::string salt;  // hex
        std::string hash;  // hex; empty when there is no password
        bool active = false;
        bool asking = false;
        int wrongEntries = 0;
    };

    std::string HashOf(std::u16string_view password, const std::string& salt) const;
    bool Save(Record record);
    Record Current() const;

    std::filesystem::path file_;
    std::filesystem::path second_;
    HostFiles& files_;
    Condition condition_ = Condition::kMissing;
    uint64_t generation_ = 0;
    std::string salt_;
    std::string hash_;
    bool active_ = false;
    bool asking_ = false;
    int wrongEntries_ = 0;
};

}  // namespace device
