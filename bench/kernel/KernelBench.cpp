// Cost of the kernel's main paths: starting and ending a process (private
// module copy, dlopen, thread, dlclose), a thread's start and end, and one
// step of the virtual clock that wakes a sleeper.
#include <benchmark/benchmark.h>

#include "bench/common/TempDevice.h"
#include "host/device.h"
#include "windows.h"

namespace {

constexpr char16_t kProgram[] = u"\\Windows\\bench.exe";

// A device with the benchmark program installed.
class BenchDevice : public TempDevice {
  public:
    BenchDevice() : TempDevice("kernel_bench") { (*this)->Put(BENCH_PROGRAM, kProgram); }
};

void BM_ProcessStartAndEnd(benchmark::State& state) {
    BenchDevice device;
    for (auto _ : state) {
        if (!device->Start(kProgram) || !device->RunUntilIdle()) {
            state.SkipWithError("the program did not run");
            break;
        }
    }
}
BENCHMARK(BM_ProcessStartAndEnd)->Unit(benchmark::kMillisecond);

void BM_ThreadStartAndEnd(benchmark::State& state) {
    BenchDevice device;
    auto guest = device->Join();
    for (auto _ : state) {
        HANDLE thread = CreateThread(
            nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0, nullptr);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}
BENCHMARK(BM_ThreadStartAndEnd)->Unit(benchmark::kMicrosecond);

void BM_ClockSecondWakingASleeper(benchmark::State& state) {
    BenchDevice device;
    device->Start(kProgram, u"tick");
    device->RunUntilIdle();
    for (auto _ : state) {
        device->Advance(1000);
    }
}
BENCHMARK(BM_ClockSecondWakingASleeper)->Unit(benchmark::kMicrosecond);

}  // namespace
