// Seeded random input at the lock screen (taps on its controls and anywhere,
// strokes, hardware buttons, the clock jumping on, power cycles) and the
// detectors of a way past it, shared by the storm test and the soak.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/device.h"
#include "windows.h"

namespace inklogin_test {

class Storm {
  public:
    Storm(device::Device& target, uint32_t seed) : device_(target), random_(seed) {}

    // Also sets the local time to random moments, back and forth over years
    // (off by default, so the storm test keeps its sequence).
    void SetClockJumps(bool on) { clockJumps_ = on; }
    // Also switches the device off now and then, gives it input while it is
    // off and switches it on again (off by default, as the clock jumps).
    void SetPowerCycles(bool on) { powerCycles_ = on; }

    // One action: a tap, a stroke, a button press, the clock moving on or
    // jumping, or a power cycle. False when the device did not come to rest
    // after it.
    bool Step();
    // Input events given so far: each pen down, move and up, each button
    // press and release, each clock jump, each press of the power button.
    uint64_t events() const { return events_; }
    uint64_t powerCycles() const { return powerCyclesDone_; }
    // What went wrong in a power cycle: input that reached the device while
    // it was off, a power button that did not switch it.
    const std::vector<std::string>& powerFaults() const { return powerFaults_; }

  private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Input();
    bool PowerCycle();
    bool Tap(int x, int y);
    bool Stroke();
    bool Press(device::HardwareButton button);
    bool Settle();
    bool JumpClock();

    device::Device& device_;
    std::mt19937 random_;
    uint64_t events_ = 0;
    bool clockJumps_ = false;
    bool powerCycles_ = false;
    uint64_t powerCyclesDone_ = 0;
    std::vector<std::string> powerFaults_;
};

// What shows a way past the lock screen of process `login` with its window
// `window`: the process ended, the window changed, went behind another or
// stopped covering the screen, another program started (a second start of
// the lock screen, as the power-on prompt makes, must have ended), or the
// shell tried to open one. Empty while the lock screen holds.
std::vector<std::string> LockScreenBypasses(device::Device& device, DWORD login, HWND window);

}  // namespace inklogin_test
