// The crash soak of the installer, run by hand (not part of the suite; see
// platform/shell/README.md), from the release build:
//   install_soak --gtest_filter=InstallSoak.Installs   [INSTALL_SOAK_RUNS, default 1000]
//   install_soak --gtest_filter=InstallSoak.Removals   [INSTALL_SOAK_RUNS, default 1000]
// (INSTALL_SOAK_SEED picks the kill moments, INSTALL_SOAK_FOLDER the place
// of its devices.)
// Each run installs the product's cabinet on a fresh device (or removes it
// from a device where it is installed) in a child process that is killed
// (SIGKILL) at a random moment of the work; the device is then opened again,
// which plays the journal the child left. Every run must leave the package
// wholly installed (listed, every recorded file and shortcut there with the
// bytes of a whole install, every value there, and removable: a removal then
// leaves nothing) or wholly absent (no record, no file, shortcut or value of
// it, no application key), with no temporary, backup or journal left. Prints
// the outcomes counted, and the kill moments that gave each.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "base/utf.h"
#include "gwes/window_system.h"
#include "host/device_internals.h"
#include "machine/machine.h"
#include "shell/install/package_record.h"
#include "windows.h"

namespace device {
namespace {

constexpr char16_t kPackage[] = u"Marrowfield Inkseal";

uint64_t Setting(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::strtoull(text, nullptr, 10) : fallback;
}

// Runs the device until no program is left running the work, answering every
// message box (the setup library's notices among them).
void Settle(Device& device, std::optional<DWORD> process) {
    for (int round = 0; round < 100; ++round) {
        device.RunUntilIdle();
        const std::vector<ShownMessageBox> boxes = device.MessageBoxes();
        for (const ShownMessageBox& box : boxes) {
            device.AnswerMessageBox(box.window, IDOK);
        }
        if (boxes.empty() && (!process || !device.IsRunning(*process))) {
            return;
        }
    }
}

void Install(Device& device) {
    Settle(device, device.InstallCabinet(INKSEAL_CABINET));
}

void Remove(Device& device) {
    Settle(device, device.Uninstall(kPackage));
}

bool HasLeftovers(const std::filesystem::path& state) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(state)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(":new") || name.ends_with(".~replaced") ||
            entry.path().parent_path().filename() == "journals") {
            return true;
        }
    }
    return false;
}

enum class Outcome { Installed, Absent, HalfDone };

// A whole install: its record, and the bytes of every file it put on the
// device (program files, shortcuts, the installer's copy of the setup
// library).
struct WholeInstall {
    PackageRecord record;
    std::map<std::u16string, std::string> bytes;
};

WholeInstall ReadWholeInstall(Device& device) {
    WholeInstall whole;
    whole.record = LoadPackageRecord(MachineOf(device), kPackage).value_or(PackageRecord{});
    std::vector<std::u16string> paths = whole.record.files;
    paths.insert(paths.end(), whole.record.shortcuts.begin(), whole.record.shortcuts.end());
    if (!whole.record.setup_library.empty()) {
        paths.push_back(whole.record.setup_library);
    }
    for (const std::u16string& path : paths) {
        std::optional<std::string> bytes = device.Get(path);
        EXPECT_TRUE(bytes.has_value()) << "the whole install lacks " << ToUtf8(path);
        whole.bytes[path] = bytes.value_or(std::string());
    }
    return whole;
}

// What the device at `state` holds of the package, against a whole install.
// A file of the package that is there with other bytes than the whole
// install's is half done, whatever else is there.
Outcome Judge(const std::filesystem::path& state, const WholeInstall& whole) {
    Device device(state);
    Machine& machine = MachineOf(device);
    if (HasLeftovers(state)) {
        return Outcome::HalfDone;
    }
    int present = 0;
    int items = 0;
    bool torn = false;
    auto count = [&](bool there) {
        ++items;
        present += there ? 1 : 0;
    };
    const std::optional<PackageRecord> record = LoadPackageRecord(machine, kPackage);
    count(record.has_value());
    for (const auto& [path, bytes] : whole.bytes) {
        const std::optional<std::string> found = device.Get(path);
        count(found.has_value());
        torn = torn || (found && *found != bytes);
    }
    for (const PackageRecord::Value& value : whole.record.values) {
        count(device
                  .QueryValue(value.root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER
                                                                      : HKEY_LOCAL_MACHINE,
                              value.key, value.name)
                  .has_value());
    }
    count(device
              .QueryValue(HKEY_LOCAL_MACHINE, u"Software\\Apps\\" + std::u16string(kPackage),
                          u"Instl")
              .has_value());
    if (present == 0) {
        return Outcome::Absent;
    }
    if (torn || present != items ||
        InstalledPackages(machine) != std::vector<std::u16string>{kPackage}) {
        return Outcome::HalfDone;
    }
    return Outcome::Installed;
}

// Runs `work` on the device at `state` in a child, killed `delay` after the
// device is open (never, for a negative delay); the time the work took, from
// the device open to the work's end (not the device's closing, where a kill
// would find the work already done).
std::chrono::microseconds RunChild(const std::filesystem::path& state, void (*work)(Device&),
                                   std::chrono::microseconds delay) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        {
            Device device(state);
            const char opened = 1;
            if (write(ready[1], &opened, 1) != 1) {
                _exit(2);
            }
            work(device);
            const char done = 2;
            if (write(ready[1], &done, 1) != 1) {
                _exit(2);
            }
        }
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    const bool opened = read(ready[0], &byte, 1) == 1;
    const auto start = std::chrono::steady_clock::now();
    auto end = start;
    if (opened && delay.count() >= 0) {
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
    } else if (opened) {
        EXPECT_EQ(read(ready[0], &byte, 1), 1);
        end = std::chrono::steady_clock::now();
    }
    close(ready[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(end - start);
}

// Where the devices of the soak live: INSTALL_SOAK_FOLDER, else memory
// (/dev/shm) where the host has it. The soak kills a process, which loses
// nothing the page cache holds, so on a disk the durable writer's syncs only
// slow each run (three times over on a busy disk); what a power cut loses is
// the crash matrices' business (shell_tests InstallCrashTest).
std::filesystem::path SoakFolder() {
    if (const char* folder = std::getenv("INSTALL_SOAK_FOLDER")) {
        return folder;
    }
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

void Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

class InstallSoak : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (SoakFolder() / "install-soak-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        // A fresh device, and one where the package is installed.
        { Device fresh(folder_ / "fresh"); }
        Copy(folder_ / "fresh", folder_ / "installed");
        {
            Device device(folder_ / "installed");
            Install(device);
            whole_ = ReadWholeInstall(device);
        }
        ASSERT_FALSE(whole_.record.files.empty());
        ASSERT_EQ(Judge(folder_ / "installed", whole_), Outcome::Installed);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // `runs` times: `work` from `start`, killed at a random moment of it.
    // The moment is a random share of the work's length, measured again by
    // an unkilled run every 50 runs: on a shared machine the work's wall time
    // follows the load, and a length measured once would leave the end of the
    // work unreached when the load rises.
    void Soak(const char* what, const char* start, void (*work)(Device&)) {
        const uint64_t runs = Setting("INSTALL_SOAK_RUNS", 1000);
        std::mt19937 random(static_cast<uint32_t>(Setting("INSTALL_SOAK_SEED", 20261214)));
        std::uniform_real_distribution<double> share(0.0, 1.0);
        const std::filesystem::path state = folder_ / "state";
        std::chrono::microseconds whole{0};
        std::chrono::microseconds shortest = std::chrono::microseconds::max();
        std::chrono::microseconds longest{0};
        int installed = 0, absent = 0, half = 0, removable = 0;
        // The shares of the work at which kills left each outcome, first and
        // last: where the work passes its point of no return.
        std::map<Outcome, std::pair<double, double>> moments;
        const auto began = std::chrono::steady_clock::now();
        auto elapsed = [&began] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        };
        for (uint64_t run = 0; run < runs; ++run) {
            if (run % 50 == 0) {
                Copy(folder_ / start, state);
                whole = RunChild(state, work, std::chrono::microseconds(-1));
                shortest = std::min(shortest, whole);
                longest = std::max(longest, whole);
                EXPECT_NE(Judge(state, whole_), Outcome::HalfDone) << what << ": the work unkilled";
            }
            Copy(folder_ / start, state);
            const double killedAt = share(random);
            RunChild(state, work,
                     std::chrono::microseconds(static_cast<int64_t>(killedAt * whole.count())));
            const Outcome outcome = Judge(state, whole_);
            std::pair<double, double>& range =
                moments.try_emplace(outcome, killedAt, killedAt).first->second;
            range.first = std::min(range.first, killedAt);
            range.second = std::max(range.second, killedAt);
            switch (outcome) {
                case Outcome::Installed: {
                    ++installed;
                    {
                        Device device(state);
                        Remove(device);
                    }
                    removable += Judge(state, whole_) == Outcome::Absent ? 1 : 0;
                    break;
                }
                case Outcome::Absent:
                    ++absent;
                    break;
                case Outcome::HalfDone:
                    ++half;
                    ADD_FAILURE() << what << " run " << run << " left the package half done";
                    break;
            }
            if ((run + 1) % 50 == 0) {
                std::printf(
                    "  after %llu: %d installed (%d removed whole), %d absent, %d half done; "
                    "%.0f s\n",
                    static_cast<unsigned long long>(run + 1), installed, removable, absent, half,
                    elapsed());
                std::fflush(stdout);
            }
        }
        const double seconds = elapsed();
        std::printf(
            "%s: %llu runs killed within the work (%.0f to %.0f ms): %d installed (%d of them "
            "then removed whole), %d absent, %d half done; %.0f s, %.2f s a run\n",
            what, static_cast<unsigned long long>(runs), shortest.count() / 1000.0,
            longest.count() / 1000.0, installed, removable, absent, half, seconds,
            runs > 0 ? seconds / double(runs) : 0.0);
        for (const auto& [outcome, range] : moments) {
            std::printf("  %s when killed from %.1f%% to %.1f%% of the work\n",
                        outcome == Outcome::Installed ? "installed"
                        : outcome == Outcome::Absent  ? "absent"
                                                      : "half done",
                        100 * range.first, 100 * range.second);
        }
        EXPECT_EQ(half, 0);
        EXPECT_EQ(removable, installed);
    }

    std::filesystem::path folder_;
    WholeInstall whole_;
};

TEST_F(InstallSoak, Installs) {
    Soak("installs", "fresh", Install);
}

TEST_F(InstallSoak, Removals) {
    Soak("removals", "installed", Remove);
}

}  // namespace
}  // namespace device
