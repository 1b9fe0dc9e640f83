// Cost of the kernel's main paths: starting and ending a process (private
// module copy, dlopen, thread, dlclose), the same for an installed program
// whose bytes are checked against its package's record first, a thread's
// start and end, and one step of the virtual clock that wakes a sleeper.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "base/utf.h"
#include "bench/common/TempDevice.h"
#include "host/device.h"
#include "host/device_internals.h"
#include "machine/machine.h"
#include "shell/install/package_record.h"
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

// The program as a package's file: its start reads the installed packages'
// records (the program's and state.range(0) - 1 others of 20 files each)
// and hashes the module before it is mapped.
void BM_InstalledProcessStartAndEnd(benchmark::State& state) {
    BenchDevice device;
    std::ifstream in(BENCH_PROGRAM, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    device::Machine& machine = device::MachineOf(*device);
    for (int64_t i = 0; i < state.range(0); ++i) {
        device::PackageRecord record;
        record.name = u"Package " + device::FromUtf8(std::to_string(i));
        for (int file = 0; file < 20; ++file) {
            const std::u16string path = u"\\Program Files\\" + record.name + u"\\file" +
                                        device::FromUtf8(std::to_string(file));
            record.files.push_back(path);
            record.digests.push_back({path, device::Sha256("another file")});
        }
        if (i == 0) {
            record.files.push_back(kProgram);
            record.digests.push_back({kProgram, device::Sha256(bytes)});
        }
        if (!device::SavePackageRecord(machine, record)) {
            state.SkipWithError("the record cannot be written");
            return;
        }
    }
    for (auto _ : state) {
        if (!device->Start(kProgram) || !device->RunUntilIdle()) {
            state.SkipWithError("the program did not run");
            break;
        }
    }
}
BENCHMARK(BM_InstalledProcessStartAndEnd)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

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
