// The start-up cost of the confinement: each iteration forks a process that
// confines itself (it cannot be undone) and ends; the fork alone is the base.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Forks, runs `step` in the child, waits for it; the benchmark fails when
// the child does.
void InChildren(benchmark::State& state, const std::function<bool()>& step) {
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(step() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child could not take the step");
            return;
        }
    }
}

void BM_ForkAlone(benchmark::State& state) {
    InChildren(state, [] { return true; });
}
BENCHMARK(BM_ForkAlone)->Unit(benchmark::kMicrosecond);

void BM_DropPrivileges(benchmark::State& state) {
    InChildren(state, [] { return pocketpc::DropPrivileges().dropped; });
}
BENCHMARK(BM_DropPrivileges)->Unit(benchmark::kMicrosecond);

void BM_Landlock(benchmark::State& state) {
    const std::vector<pocketpc::HostPathRule> rules = pocketpc::HostPathRules(ScriptFiles());
    InChildren(state, [&rules] { return pocketpc::RestrictWithLandlock(rules).enforced; });
}
BENCHMARK(BM_Landlock)->Unit(benchmark::kMicrosecond);

void BM_SeccompFilter(benchmark::State& state) {
    InChildren(state, [] { return pocketpc::RefuseHostEscapes().enforced; });
}
BENCHMARK(BM_SeccompFilter)->Unit(benchmark::kMicrosecond);

// All of it, as pocketpc confines itself, the rules made in the child too.
void BM_Confine(benchmark::State& state) {
    const pocketpc::DeviceHostFiles files = ScriptFiles();
    InChildren(state, [&files] { return pocketpc::Confine(pocketpc::HostPathRules(files)).ok; });
}
BENCHMARK(BM_Confine)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_CallsThroughTheFilter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
