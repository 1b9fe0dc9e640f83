// The device's package installer: installs a cabinet (.cab) as the platform
// does, with the setup library's hooks, and removes installed packages
// again. It knows no package: everything it does comes from the cabinet's
// install description and, at removal, from the record the install left.
#pragma once

#include <string>
#include <string_view>

#include "kernel/kernel.h"

namespace device {

class MachineCore;

// The programs of the device the installer and the removal run as. A setup
// library that asks for the running program's folder gets \Windows.
inline constexpr std::u16string_view kInstallerProgram = u"\\Windows\\wceload.exe";
inline constexpr std::u16string_view kUninstallerProgram = u"\\Windows\\unload.exe";

// Starts the installer in a process of its own on the cabinet at the device
// path `cabinet` (what opening a .cab file does). Refused (ERROR_ACCESS_DENIED,
// logged) while the device is locked (kernel/power_on_lock.h).
Kernel::StartResult StartInstaller(MachineCore& machine, std::u16string_view cabinet);
// Starts the removal of the installed package `name` in a process of its own.
Kernel::StartResult StartUninstaller(MachineCore& machine, std::u16string_view name);

// The work itself, on the calling device thread; every failure is told in a
// message box and leaves the device as it was. 0 when the package was
// installed (removed), 1 otherwise.
DWORD InstallCabinet(MachineCore& machine, std::u16string_view cabinet);
DWORD UninstallPackage(MachineCore& machine, std::u16string_view name);

}  // namespace device
