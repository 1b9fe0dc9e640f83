#include "kernel/password_store.h"

#include <fstream>
#include <random>
#include <span>
#include <sstream>

#include "kernel/sha256.h"
#include "base/durable_file.h"

namespace device {

namespace {

constexpr std::string_view kFormat = "password-v1";

std::string HexText(const uint8_t* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

std::string FreshSalt() {
    std::random_device random;
    uint8_t salt[16];
    for (uint8_t& byte : salt) {
        byte = uint8_t(random());
    }
    return HexText(salt, sizeof salt);
}

bool IsHex(const std::string& text, size_t size) {
    return text.size() == size && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

PasswordStore::PasswordStore(std::filesystem::path file, HostFiles& files)
    : file_(std::move(file)), files_(files) {
    std::ifstream in(file_);
    std::string format, salt, hash;
    int active = 0;
    if (in >> format >> salt >> hash >> active && format == kFormat && IsHex(salt, 32) &&
        IsHex(hash, 64)) {
        salt_ = salt;
        hash_ = hash;
        active_ = active == 1;
    }
}

std::string PasswordStore::HashOf(std::u16string_view password, const std::string& salt) const {
    std::string input = salt;
    for (char16_t c : password) {
        input += char(c & 0xFF);
        input += char(c >> 8);
    }
    Sha256Digest digest = Sha256(input);
    return HexText(digest.data(), digest.size());
}

bool PasswordStore::Check(std::u16string_view password) const {
    if (password.empty() || !HasPassword()) {
        return password.empty() && !HasPassword();
    }
    return HashOf(password, salt_) == hash_;
}

bool PasswordStore::Set(std::u16string_view oldPassword, std::u16string_view newPassword) {
    if (!Check(oldPassword)) {
        return false;
    }
    if (newPassword.empty()) {
        return Save("", "", false);
    }
    std::string salt = FreshSalt();
    return Save(salt, HashOf(newPassword, salt), active_);
}

bool PasswordStore::SetActive(bool active, std::u16string_view password) {
    if (!Check(password) || (active && !HasPassword())) {
        return false;
    }
    return Save(salt_, hash_, active);
}

bool PasswordStore::Clear() {
    return Save("", "", false);
}

bool PasswordStore::Save(const std::string& salt, const std::string& hash, bool active) {
    std::ostringstream out;
    out << kFormat << ' ';
    if (hash.empty()) {
        out << "none\n";
    } else {
        out << salt << ' ' << hash << ' ' << (active ? 1 : 0) << '\n';
    }
    std::string content = out.str();
    if (ReplaceFile(files_, file_, content) != 0) {
        return false;
    }
    salt_ = salt;
    hash_ = hash;
    active_ = active;
    return true;
}

}  // namespace device
