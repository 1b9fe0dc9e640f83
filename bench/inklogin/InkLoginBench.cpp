// Wall time of the lock screen on the device (manual clock, so only the work
// counts, never a wait): from starting InkLogin to its first complete frame
// (the device idle with the screen, the pad, the buttons and the owner card
// drawn), and from the tap on Login to the verdict (the sound started).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/sigio/PenFile.h"
#include "bench/common/TempDevice.h"
#include "host/device.h"

namespace {

constexpr char16_t kProgram[] = u"\\Program Files\\Inkseal\\InkLogin.exe";

// A device holding the package and the template.
class LoginBenchDevice : public TempDevice {
  public:
    LoginBenchDevice() : TempDevice("inklogin_bench") {
        InstallTree(**this, INKLOGIN_PACKAGE_TREE);
        (*this)->Put(INKLOGIN_TEMPLATE, u"\\Windows\\iseal.dat");
    }
};

void Tap(device::Device& device, int x, int y) {
    device.PenDown(x, y);
    device.RunUntilIdle();
    device.PenUp(x, y);
    device.RunUntilIdle();
}

// Replays a pen file on the pad (at 7, 174) with its timing.
void Sign(device::Device& device, const std::vector<PenEvent>& events) {
    for (size_t i = 0; i < events.size(); ++i) {
        if (i > 0 && events[i].t > events[i - 1].t) {
            device.Advance(events[i].t - events[i - 1].t);
        }
        const LONG x = 7 + events[i].x;
        const LONG y = 174 + events[i].y;
        if (events[i].kind == PenKind::Down) {
            device.PenDown(x, y);
        } else if (events[i].kind == PenKind::Move) {
            device.PenMove(x, y);
        } else {
            device.PenUp(x, y);
        }
        device.RunUntilIdle();
    }
}

std::vector<PenEvent> Pen(const char* name) {
    std::vector<PenEvent> events;
    std::string error;
    LoadPenFile(std::filesystem::path(INKSEAL_EXAMPLES) / name, events, error);
    return events;
}

// Ends the running lock screen the way a match does, outside the timing.
void EndLogin(device::Device& device) {
    HWND login = device.FindWindow(u"INKLOGIN", u"InkLogin");
    device.PostMessage(login, WM_DESTROY, 0, 0);
    device.RunUntilIdle();
}

void BM_StartToFirstFrame(benchmark::State& state) {
    LoginBenchDevice device;
    for (auto _ : state) {
        if (!device->Start(kProgram) || !device->RunUntilIdle()) {
            state.SkipWithError("InkLogin did not start");
            break;
        }
        state.PauseTiming();
        EndLogin(*device);
        state.ResumeTiming();
    }
}
// Fixed counts: the untimed part of each iteration (ending the program,
// signing) costs far more than the timed part, which would make the library
// run far more iterations than a steady figure needs.
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// A forgery: the screen stays, so every iteration signs and taps again.
void BM_LoginToVerdictForgery(benchmark::State& state) {
    LoginBenchDevice device;
    const std::vector<PenEvent> forgery = Pen("u01_s06.pen");
    device->Start(kProgram);
    device->RunUntilIdle();
    Tap(*device, 224, 304);
    for (auto _ : state) {
        state.PauseTiming();
        Sign(*device, forgery);
        state.ResumeTiming();
        Tap(*device, 205, 306);
    }
}
BENCHMARK(BM_LoginToVerdictForgery)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// The owner's signature: the verdict is the match sound; the 500 ms that
// follow run on the manual clock and are not part of it.
void BM_LoginToVerdictGenuine(benchmark::State& state) {
    LoginBenchDevice device;
    const std::vector<PenEvent> genuine = Pen("u01_s04.pen");
    for (auto _ : state) {
        state.PauseTiming();
        device->Start(kProgram);
        device->RunUntilIdle();
        Tap(*device, 224, 304);
        Sign(*device, genuine);
        state.ResumeTiming();
        Tap(*device, 205, 306);
        state.PauseTiming();
        device->Advance(500);
        device->RunUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoginToVerdictGenuine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

}  // namespace
