// Where a press of a hardware button goes: to the window of the program that
// holds the buttons through GAPI (as key messages), else, for a button the
// shell assigns a command to, to that command (started on the press), else to
// the foreground window as keys.
#pragma once

#include "shell/hardware_button.h"

namespace device {

class MachineCore;

class ButtonRouter {
  public:
    // Called from the host, never from a device thread, without the kernel
    // lock. `down` is the press; the release follows with false.
    static void Route(MachineCore& machine, HardwareButton button, bool down);
};

}  // namespace device
