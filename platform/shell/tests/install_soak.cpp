// The crash soak of the installer, run by hand (not part of the suite; see
// platform/shell/README.md):
//   install_soak --gtest_filter=InstallSoak.Installs   [INSTALL_SOAK_RUNS, default 1000]
//   install_soak --gtest_filter=InstallSoak.Removals   [INSTALL_SOAK_RUNS, default 1000]
// Each run installs the product's cabinet on a fresh device (or removes it
// from a device where it is installed) in a child process that is killed
// (SIGKILL) at a random moment of the work; the device is then opened again,
// which plays the journal the child left. Every run must leave the package
// wholly installed (listed, every recorded file, shortcut and value there,
// and removable: a removal then leaves nothing) or wholly absent (no record,
// no file, shortcut or value of it, no application key), with no temporary,
// backup or journal left. Prints the outcomes counted.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "base/utf.h"
#include "gwes/window_system.h"
#include "host/device.h"
#include "kernel/machine.h"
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
        const std::vector<OpenMessageBox> boxes = device.windows().OpenMessageBoxes();
        for (const OpenMessageBox& box : boxes) {
            device.windows().PressMessageBoxButton(box.window, IDOK);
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

// What the device at `state` holds of the package, against the record of a
// whole install.
Outcome Judge(const std::filesystem::path& state, const PackageRecord& whole) {
    Device device(state);
    Machine& machine = device.machine();
    if (HasLeftovers(state)) {
        return Outcome::HalfDone;
    }
    int present = 0;
    int items = 0;
    auto count = [&](bool there) {
        ++items;
        present += there ? 1 : 0;
    };
    const std::optional<PackageRecord> record = LoadPackageRecord(machine, kPackage);
    count(record.has_value());
    for (const std::u16string& file : whole.files) {
        count(device.Get(file).has_value());
    }
    for (const std::u16string& shortcut : whole.shortcuts) {
        count(device.Get(shortcut).has_value());
    }
    count(device.Get(whole.setup_library).has_value());
    for (const PackageRecord::Value& value : whole.values) {
        count(device.registry()
                  .Get(value.root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER
                                                               : HKEY_LOCAL_MACHINE,
                       value.key, value.name)
                  .has_value());
    }
    count(device.registry()
              .Get(HKEY_LOCAL_MACHINE, u"Software\\Apps\\" + std::u16string(kPackage), u"Instl")
              .has_value());
    if (present == 0) {
        return Outcome::Absent;
    }
    if (present != items || InstalledPackages(machine) != std::vector<std::u16string>{kPackage}) {
        return Outcome::HalfDone;
    }
    return Outcome::Installed;
}

// Runs `work` on the device at `state` in a child, killed `delay` after the
// device is open (never, for a negative delay); the time the work took.
std::chrono::microseconds RunChild(const std::filesystem::path& state, void (*work)(Device&),
                                   std::chrono::microseconds delay) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        {
            Device device(state);
            const char go = 1;
            if (write(ready[1], &go, 1) != 1) {
                _exit(2);
            }
            work(device);
        }
        _exit(0);
    }
    close(ready[1]);
    char go = 0;
    const bool opened = read(ready[0], &go, 1) == 1;
    close(ready[0]);
    const auto start = std::chrono::steady_clock::now();
    if (opened && delay.count() >= 0) {
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

void Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

class InstallSoak : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "install-soak-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        // A fresh device, and one where the package is installed.
        { Device fresh(folder_ / "fresh"); }
        Copy(folder_ / "fresh", folder_ / "installed");
        {
            Device device(folder_ / "installed");
            Install(device);
            whole_ = LoadPackageRecord(device.machine(), kPackage).value_or(PackageRecord{});
        }
        ASSERT_FALSE(whole_.files.empty());
        ASSERT_EQ(Judge(folder_ / "installed", whole_), Outcome::Installed);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // `runs` times: `work` from `start`, killed at a random moment of it.
    void Soak(const char* what, const char* start, void (*work)(Device&)) {
        const uint64_t runs = Setting("INSTALL_SOAK_RUNS", 1000);
        std::mt19937 random(static_cast<uint32_t>(Setting("INSTALL_SOAK_SEED", 20261214)));
        const std::filesystem::path state = folder_ / "state";
        Copy(folder_ / start, state);
        const auto whole = RunChild(state, work, std::chrono::microseconds(-1));
        std::uniform_int_distribution<int64_t> moment(0, whole.count());
        int installed = 0, absent = 0, half = 0, removable = 0;
        const auto began = std::chrono::steady_clock::now();
        for (uint64_t run = 0; run < runs; ++run) {
            Copy(folder_ / start, state);
            RunChild(state, work, std::chrono::microseconds(moment(random)));
            switch (Judge(state, whole_)) {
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
                    "  after %llu: %d installed (%d removed whole), %d absent, %d half done\n",
                    static_cast<unsigned long long>(run + 1), installed, removable, absent, half);
                std::fflush(stdout);
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf(
            "%s: %llu runs killed within %.0f ms of work: %d installed (%d of them then "
            "removed whole), %d absent, %d half done; %.0f s\n",
            what, static_cast<unsigned long long>(runs), whole.count() / 1000.0, installed,
            removable, absent, half, seconds);
        EXPECT_EQ(half, 0);
        EXPECT_EQ(removable, installed);
    }

    std::filesystem::path folder_;
    PackageRecord whole_;
};

TEST_F(InstallSoak, Installs) {
    Soak("installs", "fresh", Install);
}

TEST_F(InstallSoak, Removals) {
    Soak("removals", "installed", Remove);
}

}  // namespace
}  // namespace device
