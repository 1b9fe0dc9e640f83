/*
 * Keeps the hive's keys and values in memory: text values are read from and written as UTF-16
 * bytes, low byte first; name lookups scan the lists in order and compare without regard to case;
 * deleting a key flags its whole subtree, so handles still open anywhere below it can tell.
 */
#include "registry/registry_key.h"

#include "base/letter_case.h"
#include "winreg.h"

namespace device {

std::optional<std::u16string> RegistryValue::Text() const {
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        return std::nullopt;
    }
    std::u16string text;
    // Reading stops at the first NUL unit. The check i + 1 < size drops a trailing odd byte, and
    // text with no NUL ends where the data ends.
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) {
            break;
        }
        text += unit;
    }
    return text;
}

size_t RegistryKey::FindValue(std::u16string_view valueName) const {
    for (size_t i = 0; i < values.size(); ++i) {
        if (SameName(values[i].name, valueName)) {
            return i;
        }
    }
    return npos;
}

size_t RegistryKey::FindSubkey(std::u16string_view keyName) const {
    for (size_t i = 0; i < subkeys.size(); ++i) {
        if (SameName(subkeys[i]->name, keyName)) {
            return i;
        }
    }
    return npos;
}

void RegistryKey::MarkDeleted() {
    deleted = true;
    for (const auto& subkey : subkeys) {
        subkey->MarkDeleted();
    }
}

RegistryValue TextValue(std::u16string name, std::u16string_view text) {
    RegistryValue value{std::move(name), REG_SZ, {}};
    for (const char16_t unit : text) {
        value.data.push_back(static_cast<BYTE>(unit & 0xFF));
        value.data.push_back(static_cast<BYTE>(unit >> 8));
    }
    // Two zero bytes add the UTF-16 NUL, so empty text still gives a 2-byte value.
    value.data.push_back(0);
    value.data.push_back(0);
    return value;
}

}  // namespace device
