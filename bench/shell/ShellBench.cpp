// The shell's power paths: from the power button to the password prompt on
// the screen, and a warm reboot until the shell is idle again.
#include <benchmark/benchmark.h>

#include "bench/common/TempDevice.h"
#include "host/device.h"
#include "windows.h"

namespace {

// A device whose password (1234) is asked at every power-on.
class LockedDevice : public TempDevice {
  public:
    LockedDevice() : TempDevice("shell_bench") {
        device::Device& device = **this;
        device.SetPassword(u"1234", true);
        device.SetValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner", {u"PowrPass", REG_BINARY, {1}});
    }

    bool PromptUp() { return (*this)->FindWindow(u"PasswordPrompt", nullptr) != nullptr; }

    // Types 1 2 3 4 and Enter on the prompt's keypad.
    void Unlock() {
        static constexpr POINT kTaps[] = {{60, 115}, {122, 115}, {184, 115}, {60, 153}, {122, 263}};
        for (const POINT tap : kTaps) {
            (*this)->PenDown(tap.x, tap.y);
            (*this)->PenUp(tap.x, tap.y);
            (*this)->RunUntilIdle();
        }
    }
};

void BM_PowerOnToPrompt(benchmark::State& state) {
    LockedDevice device;
    for (auto _ : state) {
        state.PauseTiming();
        device->PowerButton();
        state.ResumeTiming();
        device->PowerButton();
        device->RunUntilIdle();
        state.PauseTiming();
        if (!device.PromptUp()) {
            state.SkipWithError("no prompt after power-on");
            break;
        }
        device.Unlock();
        if (device.PromptUp()) {
            state.SkipWithError("the prompt did not take the password");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PowerOnToPrompt)->Unit(benchmark::kMillisecond);

void BM_WarmRebootToShellIdle(benchmark::State& state) {
    TempDevice device("shell_bench");
    for (auto _ : state) {
        if (!device->Reboot(false)) {
            state.SkipWithError("the device did not come back");
            break;
        }
    }
}
BENCHMARK(BM_WarmRebootToShellIdle)->Unit(benchmark::kMillisecond);

}  // namespace
