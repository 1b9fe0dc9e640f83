// Settings > Remove Programs: the packages the installer recorded, one of
// which can be chosen and removed (with its setup library's hooks).
#pragma once

#include <string_view>

#include "kernel/kernel.h"
#include "windef.h"

namespace device {

class MachineCore;

// The program the screen runs as; opening this path (ShellExecuteEx, the
// Control Panel, a script's `run`) starts the screen.
inline constexpr std::u16string_view kRemoveProgramsProgram = u"\\Windows\\RemovePrograms.exe";

Kernel::StartResult StartRemovePrograms(MachineCore& machine);
// The screen's picture for Settings: 32 x 32 at x, y (16 x 16 when `small`),
// a program's window with a red cross.
void PaintRemoveProgramsIcon(HDC dc, int x, int y, bool small);
// The screen on the calling device thread, until it is closed.
DWORD RunRemovePrograms(MachineCore& machine);

}  // namespace device
