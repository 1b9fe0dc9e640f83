// The start-up cost of the confinement: each iteration forks a process that
// confines itself (it cannot be undone) and ends, and counts the processor
// time of that step alone.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <filesystem>
#include <functional>

#include "confinement.h"
#include "host_paths.h"
#include "landlock.h"
#include "privileges.h"
#include "seccomp_filter.h"

namespace {

// The host files of a script that opens a device and saves a screenshot.
pocketpc::DeviceHostFiles ScriptFiles() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("confine_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "state");
    pocketpc::DeviceHostFiles files;
    files.stateFolders.push_back(folder / "state");
    files.inputs.push_back(folder / "input.pen");
    files.outputs.push_back(folder / "shot.png");
    return files;
}

double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Forks, runs `step` in the child and takes the processor time the step
// took there as the iteration's (the machine is shared: the fork's and the
// scheduler's share of the wall clock would drown it). Fails when a child
// does.
void InChildren(benchmark::State& state, const std::function<bool()>& step) {
    for (auto _ : state) {
        int ends[2];
        if (::pipe(ends) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ends[0]);
            const double start = CpuSeconds();
            const bool ok = step();
            const double took = CpuSeconds() - start;
            const bool told = ::write(ends[1], &took, sizeof took) == sizeof took;
            ::_exit(ok && told ? 0 : 1);
        }
        ::close(ends[1]);
        double took = 0;
        const bool read = ::read(ends[0], &took, sizeof took) == sizeof took;
        ::close(ends[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child could not take the step");
            return;
        }
        state.SetIterationTime(took);
    }
}

void BM_ForkAlone(benchmark::State& state) {
    InChildren(state, [] { return true; });
}
BENCHMARK(BM_ForkAlone)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DropPrivileges(benchmark::State& state) {
    InChildren(state, [] { return pocketpc::DropPrivileges().dropped; });
}
BENCHMARK(BM_DropPrivileges)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Landlock(benchmark::State& state) {
    const std::vector<pocketpc::HostPathRule> rules = pocketpc::HostPathRules(ScriptFiles());
    InChildren(state, [&rules] { return pocketpc::RestrictWithLandlock(rules).enforced; });
}
BENCHMARK(BM_Landlock)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SeccompFilter(benchmark::State& state) {
    InChildren(state, [] { return pocketpc::RefuseHostEscapes().enforced; });
}
BENCHMARK(BM_SeccompFilter)->UseManualTime()->Unit(benchmark::kMicrosecond);

// All of it, as pocketpc confines itself, the rules made in the child too.
void BM_Confine(benchmark::State& state) {
    const pocketpc::DeviceHostFiles files = ScriptFiles();
    InChildren(state, [&files] { return pocketpc::Confine(pocketpc::HostPathRules(files)).ok; });
}
BENCHMARK(BM_Confine)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The filter's price on every call the device makes afterwards: a child
// makes 100,000 calls that pass the whole list (getppid comes late in it),
// with the filter and without.
void BM_CallsThroughTheFilter(benchmark::State& state) {
    constexpr int kCalls = 100000;
    const bool filtered = state.range(0) != 0;
    InChildren(state, [filtered] {
        if (filtered && !pocketpc::RefuseHostEscapes().enforced) {
            return false;
        }
        for (int i = 0; i < kCalls; ++i) {
            benchmark::DoNotOptimize(::getppid());
        }
        return true;
    });
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_CallsThroughTheFilter)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
