// The window system of one machine, on the machine's kernel. The machine owns
// one; API calls of a device thread reach it through CurrentWindowSystem().
#pragma once

#include "gwes/kernel_gwes_host.h"
#include "gwes/window_system.h"

namespace device {

class MachineCore;

class Gwes {
  public:
    // The desktop is plain white until the shell paints its own.
    explicit Gwes(MachineCore& machine);
    Gwes(const Gwes&) = delete;
    Gwes& operator=(const Gwes&) = delete;

    WindowSystem& windows() { return windows_; }

  private:
    KernelGwesHost host_;
    WindowSystem windows_;
};

// The window system of the calling device thread's machine; nullptr on a
// thread of no device (API calls then fail). Throws the kernel's ThreadExit
// when the calling thread has been asked to end.
WindowSystem* CurrentWindowSystem();

// Fills the dirty desktop pixels white through the calling thread's drawing
// side; false on a thread without one.
bool PaintPlainDesktop(const RectRegion& dirty);

}  // namespace device
