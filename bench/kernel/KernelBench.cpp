// Cost of the kernel's main paths: starting and ending a process (private
// module copy, dlopen, thread, dlclose), a thread's start and end, and one
// step of the virtual clock that wakes a sleeper.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/device.h"
#include "windows.h"

namespace {

constexpr char16_t kProgram[] = u"\\Windows\\bench.exe";

// A device in a fresh host folder with the benchmark program installed.
class BenchDevice {
  public:
    BenchDevice() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kernel_bench_XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        device_.emplace(folder_ / "state");
        device_->Put(BENCH_PROGRAM, kProgram);
    }
    BenchDevice(const BenchDevice&) = delete;
    BenchDevice& operator=(const BenchDevice&) = delete;
    ~BenchDevice() {
        device_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    device::Device& operator*() { return *device_; }
    device::Device* operator->() { return &*device_; }

  private:
    std::filesystem::path folder_;
    std::optional<device::Device> device_;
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
