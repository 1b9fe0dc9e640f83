// The device's registry: the hive in memory, the open key handles, and the hive
// file that holds it between runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "base/host_files.h"
#include "registry/hive.h"
#include "winreg.h"

namespace device {

// The most bytes a hive may take until its owner says otherwise. A handheld's
// registry holds settings, tens of kilobytes; a megabyte leaves room for many
// packages and bounds what one change costs, as every change writes the
// whole hive.
inline constexpr uint64_t kRegistryCapacity = uint64_t{1} << 20;

// Thread-safe. The key and value operations follow the registry calls of
// winreg.h (same arguments, same results); see there for their contracts. A
// change is written to the hive file before the call returns; when that write
// fails, the change is undone in memory too and the call returns
// ERROR_REGISTRY_IO_FAILED.
//
// Capacity: a change that would take the hive past its capacity fails with
// ERROR_NOT_ENOUGH_MEMORY and is undone, as on the platform, whose registry
// lives in the store's memory. A change that does not grow the hive is
// always made, so a hive that came in larger than the capacity can shrink.
class Registry {
  public:
    // Loads the hive file at `hiveFile`. A missing file gives the factory
    // registry; `created()` then says so. A file that is not an intact hive
    // is renamed to `<hiveFile>.bad` (replacing an older one) and the
    // factory registry is used; `recovered()` then says so. `beforeSetAside`
    // runs before anything of a damaged hive moves: what it records
    // durably holds at every point a crash may cut the set-aside.
    // The hive is replaced and set aside through `files`
    // (base/durable_file.h).
    explicit Registry(std::filesystem::path hiveFile, HostFiles& files = SystemFiles(),
                      const std::function<void()>& beforeSetAside = {});
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    LONG CreateKey(HKEY parent, const WCHAR* subkey, HKEY* result, DWORD* disposition);
    LONG OpenKey(HKEY parent, const WCHAR* subkey, HKEY* result);
    LONG CloseKey(HKEY key);
    LONG QueryValue(HKEY key, const WCHAR* name, DWORD* type, BYTE* data, DWORD* size) const;
    LONG SetValue(HKEY key, const WCHAR* name, DWORD type, const BYTE* data, DWORD size);
    LONG DeleteValue(HKEY key, const WCHAR* name);
    LONG DeleteKey(HKEY key, const WCHAR* subkey);
    LONG EnumKey(HKEY key, DWORD index, WCHAR* name, DWORD* nameChars) const;
    LONG EnumValue(HKEY key, DWORD index, WCHAR* name, DWORD* nameChars, DWORD* type, BYTE* data,
                   DWORD* size) const;

    // Whole values by path, for the host side (harness, tests): no handle needed.
    // `path` is relative to `root`, components separated by backslashes.
    std::optional<RegistryValue> Get(HKEY root, std::u16string_view path,
                                     std::u16string_view name) const;
    // Creates the missing keys of `path`, then sets the value.
    LONG Set(HKEY root, std::u16string_view path, const RegistryValue& value);

    // Back to the factory registry (clean boot). Every open handle becomes
    // invalid.
    LONG ResetToFactory();

    // The hive's capacity and size in bytes, as its file holds it.
    uint64_t Capacity() const;
    void SetCapacity(uint64_t bytes);
    uint64_t Size() const;

    bool recovered() const { return recovered_; }
    bool created() const { return created_; }
    size_t openHandles() const;
    const std::filesystem::path& hiveFile() const { return hiveFile_; }

  private:
    LONG Lookup(HKEY handle, KeyCursor& entry) const;
    HKEY AddHandle(KeyCursor entry);
    LONG SetValueLocked(RegistryKey& key, RegistryValue value);
    LONG Persist();

    std::filesystem::path hiveFile_;
    HostFiles& files_;
    mutable std::mutex mutex_;
    Hive hive_;
    std::unordered_map<uintptr_t, KeyCursor> handles_;
    uintptr_t nextHandle_;
    uint64_t capacity_ = kRegistryCapacity;
    // The bytes of the hive file as last read or written.
    uint64_t size_ = 0;
    bool recovered_ = false;
    bool created_ = false;
};

}  // namespace device
