/*
 * Tests device paths and registry values against the items reserved to the device, folding letter
 * case through SameName.
 */
#include "shell/install/reserved_items.h"

#include "base/letter_case.h"
#include "shell/install/package_record.h"

namespace device {

namespace {

// HKLM maps to the password key and HKCU to the owner key.
std::u16string_view GuardedKey(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? kPasswordKey : kOwnerKey;
}

}  // namespace

// The separator check keeps \Windows2 from counting as inside \Windows, since the character at the
// folder's length must be a backslash.
bool IsInside(std::u16string_view path, std::u16string_view folder) {
    return SameName(path, folder) || (path.size() > folder.size() && path[folder.size()] == u'\\' &&
                                      SameName(path.substr(0, folder.size()), folder));
}

bool IsInstallerItem(std::u16string_view path) {
    return IsInside(path, kInstallerFolder);
}

bool IsGuardedValue(RegistryRoot root, std::u16string_view key, std::u16string_view name) {
    if (!SameName(key, GuardedKey(root))) {
        return false;
    }
    return root == RegistryRoot::LocalMachine || SameName(name, u"PowrPass");
}

// True when key is the guarded key itself or one of its ancestors, such as ControlPanel.
bool HoldsGuardedValues(RegistryRoot root, std::u16string_view key) {
    return IsInside(GuardedKey(root), key);
}

}  // namespace device
