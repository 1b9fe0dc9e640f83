// The whole registry of a device: one tree per predefined root.
#pragma once

#include <array>
#include <memory>

#include "registry/registry_key.h"

namespace device {

// Keys nest at most this deep below a root; deeper keys are refused.
inline constexpr size_t kMaxKeyDepth = 512;

struct Hive {
    // Indexed by the low bits of the root handle: HKEY_CLASSES_ROOT,
    // HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS.
    std::array<std::shared_ptr<RegistryKey>, 4> roots;

    static Hive Empty();
};

}  // namespace device
