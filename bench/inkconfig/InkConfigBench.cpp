// Wall time of the configuration program on the device (manual clock, so only
// the work counts): from starting InkConfig to its first complete frame (the
// device idle with the options page, its nine controls and their labels
// drawn), and from a tap to the attempts list or the skin preview on screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/common/TempDevice.h"
#include "host/device.h"

namespace {

constexpr char16_t kProgram[] = u"\\Program Files\\Inkseal\\InkConfig.exe";

// A device holding the package.
class ConfigBenchDevice : public TempDevice {
  public:
    ConfigBenchDevice() : TempDevice("inkconfig_bench") {
        InstallTree(**this, INKCONFIG_PACKAGE_TREE);
    }
};

void Tap(device::Device& device, int x, int y) {
    device.PenDown(x, y);
    device.RunUntilIdle();
    device.PenUp(x, y);
    device.RunUntilIdle();
}

// Ends the program with its close request (the exit saves), outside the timing.
void EndConfig(device::Device& device) {
    HWND config = device.FindWindow(u"INKCONFIG", u"InkConfig");
    device.PostMessage(config, WM_DESTROY, 0, 0);
    device.RunUntilIdle();
}

void BM_StartToFirstFrame(benchmark::State& state) {
    ConfigBenchDevice device;
    for (auto _ : state) {
        if (!device->Start(kProgram) || !device->RunUntilIdle()) {
            state.SkipWithError("InkConfig did not start");
            break;
        }
        state.PauseTiming();
        EndConfig(*device);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Tap on the attempts button to its list drawn; the second tap closes it
// outside the timing.
void BM_TapToAttemptsList(benchmark::State& state) {
    ConfigBenchDevice device;
    device->Start(kProgram);
    device->RunUntilIdle();
    for (auto _ : state) {
        Tap(*device, 78, 127);
        state.PauseTiming();
        Tap(*device, 78, 127);
        state.ResumeTiming();
    }
    EndConfig(*device);
}
BENCHMARK(BM_TapToAttemptsList)->Unit(benchmark::kMillisecond)->UseRealTime();

// Tap on the preview button to the skin loaded and drawn over the screen.
void BM_TapToSkinPreview(benchmark::State& state) {
    ConfigBenchDevice device;
    device->Start(kProgram);
    device->RunUntilIdle();
    for (auto _ : state) {
        Tap(*device, 189, 85);
        state.PauseTiming();
        Tap(*device, 228, 308);
        state.ResumeTiming();
    }
    EndConfig(*device);
}
BENCHMARK(BM_TapToSkinPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
