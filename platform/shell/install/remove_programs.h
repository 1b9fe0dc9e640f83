// Settings > Remove Programs: the packages the installer recorded, one of
// which can be chosen and removed (with its setup library's hooks).
#pragma once

#include <string_view>

#include "kernel/kernel.h"

namespace device {

class Machine;

// The program the screen runs as; opening this path (ShellExecuteEx, the
// Control Panel, a script's `run`) starts the screen.
inline constexpr std::u16string_view kRemoveProgramsProgram = u"\\Windows\\RemovePrograms.exe";

Kernel::StartResult StartRemovePrograms(Machine& machine);
// The screen on the calling device thread, until it is closed.
DWORD RunRemovePrograms(Machine& machine);

}  // namespace device
