// Device's side of the registry: whole values by key path, as a host reads
// and writes them, with no handle left open.
#include "host/device.h"

namespace device {

namespace {

// An open registry key, closed when it goes.
class OpenKey {
  public:
    // A failed open sets handle_ back to null, whatever the registry wrote into it. That way
    // handle() alone tells whether the key opened, and the destructor closes only a key that did.
    OpenKey(Registry& registry, HKEY root, std::u16string_view path) : registry_(registry) {
        if (registry_.OpenKey(root, std::u16string(path).c_str(), &handle_) != ERROR_SUCCESS) {
            handle_ = nullptr;
        }
    }
    ~OpenKey() {
        if (handle_) {
            registry_.CloseKey(handle_);
        }
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY handle() const { return handle_; }

  private:
    Registry& registry_;
    HKEY handle_ = nullptr;
};

}  // namespace

std::optional<RegistryValue> Device::QueryValue(HKEY root, std::u16string_view key,
                                                std::u16string_view name) {
    return machine_.registry().Get(root, key, name);
}

LONG Device::SetValue(HKEY root, std::u16string_view key, const RegistryValue& value) {
    return machine_.registry().Set(root, key, value);
}

// Opens the key first, so that a missing key reports ERROR_FILE_NOT_FOUND. The handle closes when
// `open` leaves scope, after the delete.
LONG Device::DeleteValue(HKEY root, std::u16string_view key, std::u16string_view name) {
    const OpenKey open(machine_.registry(), root, key);
    if (!open.handle()) {
        return ERROR_FILE_NOT_FOUND;
    }
    return machine_.registry().DeleteValue(open.handle(), std::u16string(name).c_str());
}

LONG Device::DeleteKey(HKEY root, std::u16string_view key) {
    return machine_.registry().DeleteKey(root, std::u16string(key).c_str());
}

bool Device::KeyExists(HKEY root, std::u16string_view key) {
    // The temporary opens the key and closes it within this one expression.
    return OpenKey(machine_.registry(), root, key).handle() != nullptr;
}

std::optional<std::vector<RegistryValue>> Device::Values(HKEY root, std::u16string_view key) {
    Registry& registry = machine_.registry();
    const OpenKey open(registry, root, key);
    if (!open.handle()) {
        return std::nullopt;
    }
    std::vector<RegistryValue> values;
    // Enumerates by index until EnumValue fails, which includes stepping past the last value. The
    // buffer holds REG_MAX_NAME_CHARS plus a terminator. `chars` is reset on each round because
    // the call overwrites it with the name's length.
    for (DWORD index = 0;; ++index) {
        WCHAR name[REG_MAX_NAME_CHARS + 1];
        DWORD chars = REG_MAX_NAME_CHARS + 1;
        if (registry.EnumValue(open.handle(), index, name, &chars, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        // Each value is read again by name through Get, by key path. A value that Get cannot
        // return is skipped and does not end the list.
        if (auto value = registry.Get(root, key, std::u16string_view(name, chars))) {
            values.push_back(std::move(*value));
        }
    }
    return values;
}

StoreSpace Device::RegistrySpace() const {
    const Registry& registry = machine_.registry();
    const uint64_t capacity = registry.Capacity();
    const uint64_t size = registry.Size();
    // Room is clamped at zero when the size exceeds the capacity, where unsigned subtraction would
    // wrap. For example, capacity 100 and size 120 give room 0.
    return {capacity, size < capacity ? capacity - size : 0};
}

}  // namespace device
