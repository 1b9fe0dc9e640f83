/*
 * Keeps the whole registry in memory as a Hive and rewrites the entire encoded hive after every
 * change. Each mutating call changes the tree first, then calls Persist, and undoes its change if
 * Persist fails, so memory and the file agree. Handles are numbers mapped to a KeyCursor (a key
 * and its depth); the four predefined roots are recognised by value and never stored. One mutex
 * guards the tree, the handles and the counters in each public call.
 */
#include "registry/registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/durable_file.h"
#include "registry/factory_hive.h"
#include "registry/hive_codec.h"
#include "wcrt.h"

namespace device {

namespace {

// Handle values from this base up to base plus 3 select roots[0] to roots[3] by offset.
constexpr uintptr_t kPredefinedBase = 0x80000000;
// Handles handed out are small multiples of 4, well below the predefined roots.
constexpr uintptr_t kFirstKeyHandle = 0x1000;

std::u16string_view View(const WCHAR* text) {
    // A null pointer is treated as the empty name.
    return text == nullptr ? std::u16string_view{} : std::u16string_view(text, wcslen(text));
}

bool ValidName(std::u16string_view name) {
    return name.size() <= REG_MAX_NAME_CHARS;
}

enum class ReadResult { kOk, kMissing, kUnreadable };

ReadResult ReadFile(const std::filesystem::path& path, std::vector<BYTE>& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file counts as missing; any other open failure, such as a link refused by
        // O_NOFOLLOW, counts as unreadable, and the file is then set aside.
        return errno == ENOENT ? ReadResult::kMissing : ReadResult::kUnreadable;
    }
    ReadResult result = ReadResult::kOk;
    BYTE buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result = ReadResult::kUnreadable;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return result;
}

// Moves `at` down `path`. With `create`, adds the missing keys and sets
// `*addedUnder` to the key that got the first of them (undo: pop its last
// subkey).
LONG Walk(KeyCursor& at, std::u16string_view path, bool create, RegistryKey** addedUnder) {
    while (!path.empty()) {
        const size_t slash = path.find(u'\\');
        const std::u16string_view name = path.substr(0, slash);
        path = slash == std::u16string_view::npos ? std::u16string_view{} : path.substr(slash + 1);
        // Rejects empty components and a trailing backslash: "A\" leaves the path empty after a
        // slash was found, and "A\\B" yields an empty name.
        if (name.empty() || !ValidName(name) ||
            (slash != std::u16string_view::npos && path.empty())) {
            return ERROR_INVALID_PARAMETER;
        }
        if (const size_t index = at.key->FindSubkey(name); index != RegistryKey::npos) {
            at = {at.key->subkeys[index], at.depth + 1};
            continue;
        }
        if (!create) {
            return ERROR_FILE_NOT_FOUND;
        }
        // Depth counts from the root at 0; a new key deeper than kMaxKeyDepth is refused so that
        // the hive stays decodable.
        if (at.depth + 1 > kMaxKeyDepth) {
            return ERROR_INVALID_PARAMETER;
        }
        // Only the first added key's parent is recorded, because all later keys hang beneath that
        // key, so popping its last subkey drops the whole new chain.
        if (*addedUnder == nullptr) {
            *addedUnder = at.key.get();
        }
        auto subkey = std::make_shared<RegistryKey>();
        subkey->name = name;
        at.key->subkeys.push_back(subkey);
        at = {std::move(subkey), at.depth + 1};
    }
    return ERROR_SUCCESS;
}

}  // namespace

Registry::Registry(std::filesystem::path hiveFile, HostFiles& files,
                   const std::function<void()>& beforeSetAside)
    : hiveFile_(std::move(hiveFile)), files_(files), nextHandle_(kFirstKeyHandle) {
    std::vector<BYTE> bytes;
    const ReadResult read = ReadFile(hiveFile_, bytes);
    if (read == ReadResult::kOk) {
        if (std::optional<Hive> loaded = DecodeHive(bytes)) {
            hive_ = std::move(*loaded);
            // size_ records the file's current size for the capacity check in Persist.
            size_ = bytes.size();
            return;
        }
    }
    if (read == ReadResult::kMissing) {
        // A missing file means a new device: the factory hive is written below, and nothing is set
        // aside.
        created_ = true;
    } else {
        if (beforeSetAside) {
            beforeSetAside();
        }
        std::filesystem::path bad = hiveFile_;
        bad += ".bad";
        // The folder is synced only after a successful rename; recovered_ is set even if the
        // rename failed.
        if (files_.Rename(hiveFile_, bad) == 0) {
            SyncFolderOf(files_, hiveFile_);
        }
        recovered_ = true;
    }
    hive_ = FactoryHive();
    // A folder that cannot be written still gives a working registry; the
    // failure shows at the first change, which reports it.
    Persist();
}

LONG Registry::Persist() {
    const std::vector<BYTE> bytes = EncodeHive(hive_);
    // A write is refused only when it both exceeds capacity_ and grows past the present file.
    // Example: with capacity 1000 and a 1200-byte file, a 1100-byte hive is written and a
    // 1300-byte one refused.
    if (bytes.size() > capacity_ && bytes.size() > size_) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    if (ReplaceFile(files_, hiveFile_,
                    std::span(reinterpret_cast<const char*>(bytes.data()), bytes.size())) != 0) {
        return ERROR_REGISTRY_IO_FAILED;
    }
    // size_ changes only once the file has been replaced.
    size_ = bytes.size();
    return ERROR_SUCCESS;
}

LONG Registry::Lookup(HKEY handle, KeyCursor& entry) const {
    const auto value = reinterpret_cast<uintptr_t>(handle);
    if (value >= kPredefinedBase && value < kPredefinedBase + hive_.roots.size()) {
        entry = {hive_.roots[value - kPredefinedBase], 0};
        return ERROR_SUCCESS;
    }
    const auto found = handles_.find(value);
    if (found == handles_.end()) {
        return ERROR_INVALID_HANDLE;
    }
    entry = found->second;
    // A handle whose key was deleted after it was opened can still be closed, but lookups through
    // it give ERROR_KEY_DELETED.
    return entry.key->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

HKEY Registry::AddHandle(KeyCursor entry) {
    const uintptr_t value = nextHandle_;
    // Values rise by 4 from kFirstKeyHandle and are never reused, not even after ResetToFactory.
    nextHandle_ += 4;
    handles_.emplace(value, std::move(entry));
    return reinterpret_cast<HKEY>(value);
}

LONG Registry::CreateKey(HKEY parent, const WCHAR* subkey, HKEY* result, DWORD* disposition) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard lock(mutex_);
    KeyCursor at;
    if (const LONG error = Lookup(parent, at); error != ERROR_SUCCESS) {
        return error;
    }
    RegistryKey* addedUnder = nullptr;
    if (const LONG error = Walk(at, View(subkey), true, &addedUnder); error != ERROR_SUCCESS) {
        // Walk can fail after creating keys (a bad later component, or too deep), so the partial
        // chain is removed.
        if (addedUnder != nullptr) {
            addedUnder->subkeys.pop_back();
        }
        return error;
    }
    if (addedUnder != nullptr) {
        // The file is written only when keys were created; opening an existing path leaves it
        // untouched.
        if (const LONG error = Persist(); error != ERROR_SUCCESS) {
            addedUnder->subkeys.pop_back();
            return error;
        }
    }
    *result = AddHandle(std::move(at));
    if (disposition != nullptr) {
        *disposition = addedUnder != nullptr ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    return ERROR_SUCCESS;
}

LONG Registry::OpenKey(HKEY parent, const WCHAR* subkey, HKEY* result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard lock(mutex_);
    KeyCursor at;
    if (const LONG error = Lookup(parent, at); error != ERROR_SUCCESS) {
        return error;
    }
    // Without create, Walk fails with ERROR_FILE_NOT_FOUND at the first missing component.
    if (const LONG error = Walk(at, View(subkey), false, nullptr); error != ERROR_SUCCESS) {
        return error;
    }
    *result = AddHandle(std::move(at));
    return ERROR_SUCCESS;
}

LONG Registry::CloseKey(HKEY key) {
    std::lock_guard lock(mutex_);
    const auto value = reinterpret_cast<uintptr_t>(key);
    // Closing a root handle is accepted and changes nothing.
    if (value >= kPredefinedBase && value < kPredefinedBase + hive_.roots.size()) {
        return ERROR_SUCCESS;
    }
    // A second close of the same handle fails, as does a value never handed out.
    return handles_.erase(value) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG Registry::QueryValue(HKEY key, const WCHAR* name, DWORD* type, BYTE* data, DWORD* size) const {
    // Data without size is refused because there is nowhere to report the length; size without
    // data just reports the needed size.
    if (data != nullptr && size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard lock(mutex_);
    KeyCursor at;
    if (const LONG error = Lookup(key, at); error != ERROR_SUCCESS) {
        return error;
    }
    const size_t index = at.key->FindValue(View(name));
    if (index == RegistryKey::npos) {
        return ERROR_FILE_NOT_FOUND;
    }
    const RegistryValue& value = at.key->values[index];
    if (type != nullptr) {
        *type = value.type;
    }
    if (size == nullptr) {
        return ERROR_SUCCESS;
    }
    const auto needed = static_cast<DWORD>(value.data.size());
    // Example: a 10-byte value with *size 4 sets *size to 10 and copies nothing.
    if (data != nullptr && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data != nullptr) {
        std::copy(value.data.begin(), value.data.end(), data);
    }
    *size = needed;
    return ERROR_SUCCESS;
}

LONG Registry::SetValueLocked(RegistryKey& key, RegistryValue value) {
    const size_t index = key.FindValue(value.name);
    if (index == RegistryKey::npos) {
        // A new value goes last in enumeration order, so popping it undoes the add.
        key.values.push_back(std::move(value));
        if (const LONG error = Persist(); error != ERROR_SUCCESS) {
            key.values.pop_back();
            return error;
        }
        return ERROR_SUCCESS;
    }
    // The value keeps its place in the enumeration order and the spelling of
    // its name.
    value.name = key.values[index].name;
    // The swap puts the new value in place and leaves the old one in `value` for the undo.
    std::swap(key.values[index], value);
    if (const LONG error = Persist(); error != ERROR_SUCCESS) {
        std::swap(key.values[index], value);
        return error;
    }
    return ERROR_SUCCESS;
}

LONG Registry::SetValue(HKEY key, const WCHAR* name, DWORD type, const BYTE* data, DWORD size) {
    const std::u16string_view valueName = View(name);
    // Null data is allowed only with size 0, which stores an empty value.
    if ((data == nullptr && size != 0) || !ValidName(valueName)) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard lock(mutex_);
    KeyCursor at;
    if (const LONG error = Lookup(key, at); error != ERROR_SUCCESS) {
        return error;
    }
    RegistryValue value{std::u16string(valueName), type, {}};
    if (size != 0) {
        value.data.assign(data, data + size);
    }
    return SetValueLocked(*at.key, std::move(value));
}

LONG Registry::DeleteValue(HKEY key, const WCHAR* name) {
    std::lock_guard lock(mutex_);
    KeyCursor at;
    if (const LONG error = Lookup(key, at); error != ERROR_SUCCESS) {
        return error;
    }
    auto& values = at.key->values;
    const size_t index = at.key->FindValue(View(name));
    if (index == RegistryKey::npos) {
        return ERROR_FILE_NOT_FOUND;
    }
    // The removed value is kept so that a failed Persist can restore it at the same index.
    RegistryValue removed = std::move(values[index]);
    values.erase(values.begin() + static_cast<ptrdiff_t>(index));
    if (const LONG error = Persist(); error != ERROR_SUCCESS) {
        values.insert(values.begin() + static_cast<ptrdiff_t>(index), std::move(removed));
        return error;
    }
    return ERROR_SUCCESS;
}

LONG Registry::DeleteKey(HKEY key, const WCHAR* subkey) {
    std::u16string_view path = View(subkey);
    // An empty or null subkey is refused, so the key behind the handle itself is never deleted
    // here.
    if (path.empty()) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard lock(mutex_);
    KeyCursor at;
    if (const LONG error = Lookup(key, at); error != ERROR_SUCCESS) {
        return error;
    }
    // Splits at the last backslash: the part before it is walked without creating keys, and only
    // the final name is removed from its parent.
    const size_t slash = path.rfind(u'\\');
    if (slash != std::u16string_view::npos) {
        if (const LONG error = Walk(at, path.substr(0, slash), false, nullptr);
            error != ERROR_SUCCESS) {
            return error;
        }
        path = path.substr(slash + 1);
    }
    auto& subkeys = at.key->subkeys;
    const size_t index = at.key->FindSubkey(path);
    if (path.empty() || index == RegistryKey::npos) {
        // A trailing backslash leaves an empty final name, which is refused.
        return path.empty() ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND;
    }
    std::shared_ptr<RegistryKey> removed = subkeys[index];
    subkeys.erase(subkeys.begin() + static_cast<ptrdiff_t>(index));
    if (const LONG error = Persist(); error != ERROR_SUCCESS) {
        subkeys.insert(subkeys.begin() + static_cast<ptrdiff_t>(index), std::move(removed));
        return error;
    }
    // The key is marked only after the file no longer holds it, so a failed write leaves open
    // handles to it working.
    removed->MarkDeleted();
    return ERROR_SUCCESS;
}

namespace {

// Copies `name` with its NUL if `*chars` leaves room; `*chars` becomes its
// length. Otherwise ERROR_MORE_DATA and `*chars` is left as it was.
LONG CopyName(const std::u16string& name, WCHAR* out, DWORD* chars) {
    if (out == nullptr || chars == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    // There must be room for the NUL: a 5-character name needs *chars of at least 6.
    if (*chars <= name.size()) {
        return ERROR_MORE_DATA;
    }
    std::copy(name.begin(), name.end(), out);
    out[name.size()] = 0;
    *chars = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

}  // namespace

LONG Registry::EnumKey(HKEY key, DWORD index, WCHAR* name, DWORD* nameChars) const {
    std::lock_guard lock(mutex_);
    KeyCursor at;
    if (const LONG error = Lookup(key, at); error != ERROR_SUCCESS) {
        return error;
    }
    // An index past the end reports ERROR_NO_MORE_ITEMS, which ends an enumeration loop.
    if (index >= at.key->subkeys.size()) {
        return ERROR_NO_MORE_ITEMS;
    }
    return CopyName(at.key->subkeys[index]->name, name, nameChars);
}

LONG Registry::EnumValue(HKEY key, DWORD index, WCHAR* name, DWORD* nameChars, DWORD* type,
                         BYTE* data, DWORD* size) const {
    if (data != nullptr && size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard lock(mutex_);
    KeyCursor at;
    if (const LONG error = Lookup(key, at); error != ERROR_SUCCESS) {
        return error;
    }
    if (index >= at.key->values.size()) {
        return ERROR_NO_MORE_ITEMS;
    }
    const RegistryValue& value = at.key->values[index];
    const auto needed = static_cast<DWORD>(value.data.size());
    // The data size is checked before the name, so a short data buffer gets ERROR_MORE_DATA with
    // the name buffer untouched.
    if (data != nullptr && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (const LONG error = CopyName(value.name, name, nameChars); error != ERROR_SUCCESS) {
        return error;
    }
    if (type != nullptr) {
        *type = value.type;
    }
    if (data != nullptr) {
        std::copy(value.data.begin(), value.data.end(), data);
    }
    if (size != nullptr) {
        *size = needed;
    }
    return ERROR_SUCCESS;
}

std::optional<RegistryValue> Registry::Get(HKEY root, std::u16string_view path,
                                           std::u16string_view name) const {
    std::lock_guard lock(mutex_);
    KeyCursor at;
    // Any failure, including a missing key, reads as no value, and nothing is created.
    if (Lookup(root, at) != ERROR_SUCCESS || Walk(at, path, false, nullptr) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    const size_t index = at.key->FindValue(name);
    if (index == RegistryKey::npos) {
        return std::nullopt;
    }
    return at.key->values[index];
}

LONG Registry::Set(HKEY root, std::u16string_view path, const RegistryValue& value) {
    if (!ValidName(value.name)) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard lock(mutex_);
    KeyCursor at;
    if (const LONG error = Lookup(root, at); error != ERROR_SUCCESS) {
        return error;
    }
    RegistryKey* addedUnder = nullptr;
    // Missing keys on the path are created; if setting the value then fails, the new chain is
    // dropped too, and the tree is as before.
    LONG error = Walk(at, path, true, &addedUnder);
    if (error == ERROR_SUCCESS) {
        error = SetValueLocked(*at.key, value);
    }
    if (error != ERROR_SUCCESS && addedUnder != nullptr) {
        addedUnder->subkeys.pop_back();
    }
    return error;
}

LONG Registry::ResetToFactory() {
    std::lock_guard lock(mutex_);
    for (const auto& root : hive_.roots) {
        // The old roots are marked deleted and every handle is dropped before the factory tree
        // replaces them.
        root->MarkDeleted();
    }
    handles_.clear();
    hive_ = FactoryHive();
    // The tree is the factory one even when this write fails; only the result reports it.
    return Persist();
}

uint64_t Registry::Capacity() const {
    std::lock_guard lock(mutex_);
    return capacity_;
}

void Registry::SetCapacity(uint64_t bytes) {
    std::lock_guard lock(mutex_);
    // Writes nothing; the new limit applies from the next Persist.
    capacity_ = bytes;
}

uint64_t Registry::Size() const {
    std::lock_guard lock(mutex_);
    return size_;
}

size_t Registry::openHandles() const {
    std::lock_guard lock(mutex_);
    return handles_.size();
}

}  // namespace device
