#include "registry/registry_key.h"

#include "wcrt.h"

namespace device {

bool SameRegistryName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && _wcsnicmp(a.data(), b.data(), a.size()) == 0;
}

size_t RegistryKey::FindValue(std::u16string_view valueName) const {
    for (size_t i = 0; i < values.size(); ++i) {
        if (SameRegistryName(values[i].name, valueName)) {
            return i;
        }
    }
    return npos;
}

size_t RegistryKey::FindSubkey(std::u16string_view keyName) const {
    for (size_t i = 0; i < subkeys.size(); ++i) {
        if (SameRegistryName(subkeys[i]->name, keyName)) {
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

std::shared_ptr<RegistryKey> RegistryKey::DeepCopy() const {
    auto copy = std::make_shared<RegistryKey>();
    copy->name = name;
    copy->values = values;
    for (const auto& subkey : subkeys) {
        copy->subkeys.push_back(subkey->DeepCopy());
    }
    return copy;
}

bool RegistryKey::SameContent(const RegistryKey& other) const {
    if (name != other.name || values != other.values || subkeys.size() != other.subkeys.size()) {
        return false;
    }
    for (size_t i = 0; i < subkeys.size(); ++i) {
        if (!subkeys[i]->SameContent(*other.subkeys[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace device
