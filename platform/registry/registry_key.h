// A key of the hive: its named values and subkeys, each list in the order of
// creation, which is the order the registry enumerates them in.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windef.h"

namespace device {

// A value keeps exactly the bytes and the type it was written with.
struct RegistryValue {
    std::u16string name;
    DWORD type = 0;
    std::vector<BYTE> data;

    bool operator==(const RegistryValue&) const = default;

    // The text of a REG_SZ or REG_EXPAND_SZ value, to its first NUL; nothing
    // for a value of another type.
    std::optional<std::u16string> Text() const;
};

// A REG_SZ value holding `text` (UTF-16, little-endian, with its NUL).
RegistryValue TextValue(std::u16string name, std::u16string_view text);

struct RegistryKey {
    std::u16string name;
    std::vector<RegistryValue> values;
    std::vector<std::shared_ptr<RegistryKey>> subkeys;
    // Set when the key is removed from the hive; handles still open on it fail.
    bool deleted = false;

    // Lookups compare names without regard to letter case; npos when absent.
    size_t FindValue(std::u16string_view valueName) const;
    size_t FindSubkey(std::u16string_view keyName) const;

    // Marks this key and everything below it as deleted.
    void MarkDeleted();

    static constexpr size_t npos = static_cast<size_t>(-1);
};

// A key reached from a root, with how deep below the root it lies.
struct KeyCursor {
    std::shared_ptr<RegistryKey> key;
    size_t depth = 0;
};

}  // namespace device
