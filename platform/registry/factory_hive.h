// The registry of a new device, and of every clean boot.
#pragma once

#include "registry/hive.h"

namespace device {

// HKEY_LOCAL_MACHINE
//   SOFTWARE\Microsoft\Shell\Keys\40C1 .. 40C5  one key per hardware button:
//       default value (REG_SZ) the command the button starts; 40C1 to 40C4
//       also hold that command as `ResetCmd` (the factory command the shell
//       restores); 40C5 has none, so restoring it leaves its command empty.
//   ControlPanel\Password                        empty (no prompt redirect)
// HKEY_CURRENT_USER
//   ControlPanel\Owner                           empty (no owner record yet)
//   Software\Microsoft\Windows\CurrentVersion\Policies\Shell   empty
Hive FactoryHive();

}  // namespace device
