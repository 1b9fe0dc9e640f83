/*
 * Keeps the device password as a salted SHA-256 hash, with its active flag, asking flag and
 * wrong-entry count, in two copies of one checksummed record. The constructor reads both copies
 * and takes the sound one with the higher generation. It rewrites both when either is spoilt or
 * behind; when neither holds, it records whether the store is missing or unverifiable. Every
 * change goes through Save, which numbers the record one past the current generation, writes the
 * first copy, then the second, and only then updates the fields in memory.
 */
#include "kernel/password_store.h"

#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "base/durable_file.h"
#include "kernel/sha256.h"

namespace device {

namespace {

// The old single-file format, read only when no second copy exists; Save always writes kFormat.
constexpr std::string_view kFirstFormat = "password-v1";
constexpr std::string_view kFormat = "password-v2";
constexpr std::string_view kSumTag = "sum ";
constexpr std::string_view kNone = "-";

// Two lower-case hex digits per byte, high nibble first: 0xA5 gives "a5".
std::string HexText(const uint8_t* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

std::string Checksum(std::string_view body) {
    const Sha256Digest digest = Sha256(body);
    return HexText(digest.data(), digest.size());
}

// 16 random bytes, hence the 32 hex digits that ParseFields requires of a salt.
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

enum class Found { kMissing, kDamaged, kSound };

// The bytes of a regular file; kMissing when nothing is at `path`, kDamaged
// when something is there that cannot be read as a file (a folder, a link).
Found ReadBytes(const std::filesystem::path& path, std::string& bytes) {
    std::error_code error;
    // symlink_status looks at the entry itself, so a link is reported as damaged rather than
    // followed.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return Found::kMissing;
    }
    if (error || status.type() != std::filesystem::file_type::regular) {
        return Found::kDamaged;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in) {
        return Found::kDamaged;
    }
    bytes = content.str();
    return Found::kSound;
}

// The password and its flags, from a line of fields; empty when any field is
// malformed or anything follows them. A template so that it fills the
// store's own record type, which is private to it.
template <class Record>
std::optional<Record> ParseFields(std::istringstream& in, bool firstFormat) {
    Record record;
    std::string salt, hash;
    int active = -1, asking = 0;
    // The first format holds either the word none, or a salt, a hash and an active flag; it has no
    // generation, no asking flag and no wrong-entry count.
    if (firstFormat) {
        if (!(in >> salt)) {
            return std::nullopt;
        }
        if (salt == "none") {
            salt = hash = std::string(kNone);
            active = 0;
        } else if (!(in >> hash >> active)) {
            return std::nullopt;
        }
    } else if (!(in >> record.generation >> salt >> hash >> active >> asking >>
                 record.wrongEntries)) {
        return std::nullopt;
    }
    std::string rest;
    // Any trailing word, a flag other than 0 or 1, or a negative count makes the whole line
    // malformed.
    if (in >> rest || (active != 0 && active != 1) || (asking != 0 && asking != 1) ||
        record.wrongEntries < 0) {
        return std::nullopt;
    }
    // "- - 0" is the record of no password; its salt and hash stay as the record type's defaults.
    if (salt == kNone && hash == kNone && active == 0) {
        return record;
    }
    // Otherwise the salt must be 16 bytes and the hash a 32-byte SHA-256 digest, both in
    // lower-case hex.
    if (!IsHex(salt, 32) || !IsHex(hash, 64)) {
        return std::nullopt;
    }
    record.salt = salt;
    record.hash = hash;
    record.active = active == 1;
    record.asking = asking == 1;
    return record;
}

}  // namespace

PasswordStore::PasswordStore(std::filesystem::path file, HostFiles& files)
    : file_(std::move(file)), second_(file_.string() + ".2"), files_(files) {
    // A copy is sound when its checksum holds over a well-formed record.
    auto read = [](const std::filesystem::path& path, bool firstFormatToo,
                   std::optional<Record>& record) {
        std::string bytes;
        const Found found = ReadBytes(path, bytes);
        if (found != Found::kSound) {
            return found;
        }
        std::istringstream whole(bytes);
        std::string format;
        whole >> format;
        // A first-format file has no checksum: it is sound when its fields parse.
        if (format == kFirstFormat && firstFormatToo) {
            record = ParseFields<Record>(whole, true);
            return record ? Found::kSound : Found::kDamaged;
        }
        // The last "sum " marks the checksum, which covers every byte before it, the format word
        // included, and must be followed by exactly one newline.
        const size_t sum = bytes.rfind(kSumTag);
        if (format != kFormat || sum == std::string::npos ||
            bytes.substr(sum + kSumTag.size()) != Checksum(bytes.substr(0, sum)) + "\n") {
            return Found::kDamaged;
        }
        // The fields run from just after the format word up to the checksum tag.
        std::istringstream fields(bytes.substr(kFormat.size(), sum - kFormat.size()));
        record = ParseFields<Record>(fields, false);
        return record ? Found::kSound : Found::kDamaged;
    };
    std::optional<Record> first, second;
    // The second copy is read first because whether it exists decides whether the first may still
    // be in the old format.
    const Found secondFound = read(second_, false, second);
    // The first format was one file: it stands only where no second copy
    // was ever written.
    const Found firstFound = read(file_, secondFound == Found::kMissing, first);
    std::optional<Record> chosen = first;
    // When both copies are sound with equal generations, the first is kept; a higher generation in
    // the second wins.
    if (second && (!chosen || second->generation > chosen->generation)) {
        chosen = second;
    }
    if (!chosen) {
        // The store is missing only when nothing at all is at either path; a copy that is present
        // but unreadable makes it unverifiable.
        condition_ = firstFound == Found::kMissing && secondFound == Found::kMissing
                         ? Condition::kMissing
                         : Condition::kUnverifiable;
        return;
    }
    condition_ = Condition::kSound;
    generation_ = chosen->generation;
    salt_ = chosen->salt;
    hash_ = chosen->hash;
    active_ = chosen->active;
    asking_ = chosen->asking;
    wrongEntries_ = chosen->wrongEntries;
    // first and second are dereferenced only when both copies were found sound, thanks to the
    // short-circuit.
    if (firstFound != Found::kSound || secondFound != Found::kSound ||
        first->generation != second->generation) {
        // One copy is spoilt or behind: both are written afresh, so that the
        // next damage still finds a sound one.
        Save(*chosen);
    }
}

// The input is the salt's hex text followed by each UTF-16 unit as two bytes, low byte first: "A"
// adds 0x41 then 0x00.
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
    if (!Verifiable()) {
        return false;
    }
    // An empty entry matches only a store with no password, and a set password never matches an
    // empty entry.
    if (password.empty() || !HasPassword()) {
        return password.empty() && !HasPassword();
    }
    return HashOf(password, salt_) == hash_;
}

PasswordStore::Record PasswordStore::Current() const {
    return {generation_, salt_, hash_, active_, asking_, wrongEntries_};
}

bool PasswordStore::Set(std::u16string_view oldPassword, std::u16string_view newPassword) {
    if (!Check(oldPassword)) {
        return false;
    }
    Record record = Current();
    // An empty new password removes the password along with its flags and its count.
    if (newPassword.empty()) {
        record.salt.clear();
        record.hash.clear();
        record.active = false;
        record.asking = false;
        record.wrongEntries = 0;
        return Save(record);
    }
    record.salt = FreshSalt();
    record.hash = HashOf(newPassword, record.salt);
    return Save(record);
}

bool PasswordStore::SetActive(bool active, std::u16string_view password) {
    // Switching on needs a password to protect; switching either way needs a correct entry of the
    // current one.
    if (!Check(password) || (active && !HasPassword())) {
        return false;
    }
    Record record = Current();
    record.active = active;
    return Save(record);
}

// Works like SetActive, without asking for the password.
bool PasswordStore::Activate(bool active) {
    if (!Verifiable() || (active && !HasPassword())) {
        return false;
    }
    Record record = Current();
    record.active = active;
    return Save(record);
}

bool PasswordStore::SetAsking(bool asking) {
    if (!Verifiable()) {
        // With nothing verifiable, turning asking off fails, and turning it on reports success
        // without a write.
        return !asking;
    }
    Record record = Current();
    record.asking = asking;
    if (!asking) {
        // The password was given: the wrong entries before it are forgiven.
        record.wrongEntries = 0;
    }
    const bool saved = Save(record);
    // Asking is kept in memory even when the write failed; turning it off takes effect only
    // through a save that succeeded.
    if (asking) {
        asking_ = true;
    }
    return saved;
}

bool PasswordStore::SetWrongEntries(int count) {
    if (!Verifiable()) {
        return false;
    }
    Record record = Current();
    record.wrongEntries = count;
    return Save(record);
}

bool PasswordStore::Clear() {
    // Makes the store sound again whatever its condition, so an unverifiable store starts afresh
    // with no password.
    condition_ = Condition::kSound;
    return Save({generation_, "", "", false, false, 0});
}

bool PasswordStore::Save(Record record) {
    // Each save numbers the record one past the current generation: a store at 4 writes 5, so the
    // newer copy wins at the next opening.
    record.generation = generation_ + 1;
    std::ostringstream body;
    body << kFormat << ' ' << record.generation << ' ';
    if (record.hash.empty()) {
        body << kNone << ' ' << kNone << " 0 ";
    } else {
        body << record.salt << ' ' << record.hash << ' ' << (record.active ? 1 : 0) << ' ';
    }
    body << (record.asking ? 1 : 0) << ' ' << record.wrongEntries << '\n';
    const std::string content = body.str() + std::string(kSumTag) + Checksum(body.str()) + "\n";
    // The first copy makes the change; the second only keeps a spare, and
    // the next change writes it again when it fails now.
    if (ReplaceFile(files_, file_, content) != 0) {
        // When the first copy fails, nothing in memory changes and the caller sees false.
        return false;
    }
    // The second copy's result is not checked; a spoilt or stale spare is rewritten when the next
    // opening finds it behind.
    ReplaceFile(files_, second_, content);
    condition_ = Condition::kSound;
    generation_ = record.generation;
    salt_ = record.salt;
    hash_ = record.hash;
    active_ = record.active;
    asking_ = record.asking;
    wrongEntries_ = record.wrongEntries;
    return true;
}

}  // namespace device
