// The desktop of one machine, what lies below every window: the shell's state
// (full-screen wishes, notification icons, the time) painted through the
// window system's desktop seam.
#pragma once

namespace device {

class MachineCore;

class Desktop {
  public:
    // Makes the shell the painter of `machine`'s desktop and the taker of
    // taps on it, and has it forget the wishes of windows that go. Called
    // once, by the machine, before any device thread runs.
    static void Install(MachineCore& machine);

    // Has all of the desktop that shows repainted: its look changed (the
    // foreground window's wishes, the time). Must be called without the
    // kernel lock.
    static void Repaint(MachineCore& machine);

    // Repaints the clock and the date if the local time has moved to another
    // minute since they were last brought up to date. The front ends call it
    // before they look at the screen, so the clock needs no wake-up of its
    // own on the virtual clock. Must be called without the kernel lock.
    static void RefreshClock(MachineCore& machine);
};

}  // namespace device
