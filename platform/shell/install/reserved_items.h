// What belongs to the device and never to a package: the installer's own
// folder, whose records every removal trusts, and the registry values that
// decide whether the device asks for its password and who answers. The
// installer refuses a cabinet that would touch them, and the journals a
// boot plays are held to the same rules.
#pragma once

#include <string_view>

#include "shell/install/setup_description.h"

namespace device {

// The keys of the password prompt's values: HKLM's "Redirect" and the
// rest of the password applet's, HKCU's "PowrPass".
inline constexpr std::u16string_view kPasswordKey = u"ControlPanel\\Password";
inline constexpr std::u16string_view kOwnerKey = u"ControlPanel\\Owner";

// Whether `path` lies in `folder` (or is it), under the store's fold of
// letter case.
bool IsInside(std::u16string_view path, std::u16string_view folder);
// A file or folder in the installer's folder.
bool IsInstallerItem(std::u16string_view path);
// HKLM\ControlPanel\Password (any value) and HKCU\ControlPanel\Owner
// "PowrPass".
bool IsGuardedValue(RegistryRoot root, std::u16string_view key, std::u16string_view name);
// Whether deleting the key `key` whole would take a guarded value with it.
bool HoldsGuardedValues(RegistryRoot root, std::u16string_view key);

}  // namespace device
