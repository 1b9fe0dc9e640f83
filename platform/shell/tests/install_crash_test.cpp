// The installer's journal and record under every fault the host's file calls
// can have: a failed write, sync or rename at each of its calls, and a power
// cut at every call of a fresh install, a re-install and a removal. After
// each, the device is opened again (which plays a journal left behind) and the
// package must be wholly the old one or wholly the new one, or wholly absent.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "base/faulty_host_files.h"
#include "base/utf.h"
#include "gwes/window_system.h"
#include "host/device_internals.h"
#include "machine/machine.h"
#include "shell/install/package_record.h"
#include "test_cabinet.h"
#include "windows.h"

namespace device {
namespace {

using Fault = FaultyHostFiles::Fault;

std::string ReadHostFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A package of two files in a folder of its own, a shortcut, a registry value
// and a setup library; `version` is in every file and the value.
std::string Cabinet(const std::string& version) {
    const std::string description =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><wap-provisioningdoc>"
        "<characteristic type=\"Install\"><parm name=\"AppName\" value=\"Tester Tool\"/>"
        "<parm name=\"InstallDir\" value=\"%CE1%\\Tool\" translation=\"install\"/>"
        "<parm name=\"SetupDLL\" value=\"setup.dll\"/></characteristic>"
        "<characteristic type=\"FileOperation\">"
        "<characteristic type=\"%InstallDir%\" translation=\"install\">"
        "<characteristic type=\"MakeDir\"/>"
        "<characteristic type=\"tool.txt\"><characteristic type=\"Extract\">"
        "<parm name=\"Source\" value=\"tool.001\"/></characteristic></characteristic>"
        "<characteristic type=\"readme.txt\"><characteristic type=\"Extract\">"
        "<parm name=\"Source\" value=\"readme.002\"/></characteristic></characteristic>"
        "</characteristic><characteristic type=\"%CE2%\">"
        "<characteristic type=\"Tool.lnk\"><characteristic type=\"Shortcut\">"
        "<parm name=\"Source\" value=\"%InstallDir%\\tool.txt\"/></characteristic>"
        "</characteristic></characteristic></characteristic>"
        "<characteristic type=\"Registry\"><characteristic type=\"HKLM\\Software\\Tool\">"
        "<parm name=\"Version\" value=\"" +
        version +
        "\" datatype=\"string\"/>"
        "</characteristic></characteristic></wap-provisioningdoc>";
    return MakeCabinet({{"_setup.xml", description},
                        {"tool.001", "the tool " + version},
                        {"readme.002", "read me " + version},
                        {"setup.dll", ReadHostFile(TEST_SETUP_LIBRARY)}});
}

enum class Outcome { Absent, Old, New, HalfDone };

class InstallCrashTest : public ::testing::Test {
  public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "install-crash-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        std::ofstream(folder_ / "old.cab", std::ios::binary) << Cabinet("1");
        std::ofstream(folder_ / "new.cab", std::ios::binary) << Cabinet("2");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path State() const { return folder_ / "state"; }

    // Runs `work` on the device until every program is done, answering every
    // message box.
    static void Settle(Device& device, std::optional<DWORD> process) {
        for (int round = 0; round < 50; ++round) {
            device.RunUntilIdle();
            const std::vector<ShownMessageBox> boxes = device.MessageBoxes();
            for (const ShownMessageBox& box : boxes) {
                // "Replace it?" asks yes or no; the rest tell.
                if (!device.AnswerMessageBox(box.window, IDYES)) {
                    device.AnswerMessageBox(box.window, IDOK);
                }
            }
            if (boxes.empty() && (!process || !device.IsRunning(*process))) {
                return;
            }
        }
    }
    static void Install(Device& device, const char* cabinet, const std::filesystem::path& folder) {
        Settle(device, device.InstallCabinet(folder / cabinet));
    }
    static void Remove(Device& device) { Settle(device, device.Uninstall(u"Tester Tool")); }

    // Makes the state the scenario starts from, with real files, once.
    void MakeStart(bool installed) {
        Device device(folder_ / "start");
        if (installed) {
            Install(device, "old.cab", folder_);
            ASSERT_EQ(Look(device), Outcome::Old);
        }
    }
    void Prepare() {
        std::filesystem::remove_all(State());
        std::filesystem::copy(folder_ / "start", State(), std::filesystem::copy_options::recursive);
    }

    // What the device holds of the package, judged item by item.
    static Outcome Look(Device& device) {
        Machine& machine = MachineOf(device);
        const std::optional<PackageRecord> record = LoadPackageRecord(machine, u"Tester Tool");
        const auto tool = device.Get(u"\\Program Files\\Tool\\tool.txt");
        const auto readme = device.Get(u"\\Program Files\\Tool\\readme.txt");
        const auto shortcut = device.Get(u"\\Windows\\Tool.lnk");
        const auto library = device.Get(u"\\Windows\\AppMgr\\Tester Tool.dll");
        const auto value = device.QueryValue(HKEY_LOCAL_MACHINE, u"Software\\Tool", u"Version");
        const auto listed =
            device.QueryValue(HKEY_LOCAL_MACHINE, u"Software\\Apps\\Tester Tool", u"Instl");
        DWORD attributes = 0;
        std::error_code ignored;
        const bool leftovers =
            machine.store().GetAttributes(u"\\Program Files\\Tool\\tool.txt.~replaced",
                                          attributes) == ERROR_SUCCESS ||
            (std::filesystem::exists(machine.StateFolder() / "journals") &&
             !std::filesystem::is_empty(machine.StateFolder() / "journals", ignored));
        if (!record && !tool && !readme && !shortcut && !library && !value && !listed &&
            !leftovers) {
            return Outcome::Absent;
        }
        for (const auto& [version, outcome] : {std::pair{"1", Outcome::Old}, {"2", Outcome::New}}) {
            const std::string v = version;
            const std::u16string text = FromUtf8(v);
            const bool valueIs =
                value && value->data.size() == (text.size() + 1) * 2 &&
                std::u16string(reinterpret_cast<const char16_t*>(value->data.data()),
                               text.size()) == text;
            if (record && record->files.size() == 2 && tool == "the tool " + v &&
                readme == "read me " + v && shortcut && library && valueIs && listed &&
                !leftovers) {
                return outcome;
            }
        }
        std::fprintf(stderr,
                     "half done: record %d tool %d readme %d shortcut %d library %d value %d "
                     "listed %d leftovers %d\n",
                     record.has_value(), tool.has_value(), readme.has_value(), shortcut.has_value(),
                     library.has_value(), value.has_value(), listed.has_value(), leftovers);
        for (const auto& line : device.Log()) {
            std::fprintf(stderr, "  %s\n", line.text.c_str());
        }
        return Outcome::HalfDone;
    }

    struct Tally {
        int points = 0;
        int absent = 0, old = 0, fresh = 0;
    };

    // Runs `work` from the prepared state once to count its calls, then again
    // with each fault at each of its calls; reopens the device after each and
    // judges it. `done` is what a whole run leaves.
    Tally Matrix(bool installed, const std::function<void(Device&)>& work, Outcome done) {
        Tally tally;
        MakeStart(installed);
        Prepare();
        FaultyHostFiles::Counts all;
        {
            FaultyHostFiles files(State());
            {
                Device device(State(), ClockMode::Manual, files);
                files.Arm(Fault::kNone, 0);
                work(device);
                all = files.Made();
            }
            Device reopened(State());
            EXPECT_EQ(Look(reopened), done);
        }
        EXPECT_GT(all.calls, 20);
        struct Plan {
            Fault fault;
            int calls;
        };
        for (const Plan& plan :
             {Plan{Fault::kPowerCut, all.calls}, Plan{Fault::kFailWrite, all.writes},
              Plan{Fault::kFailSync, all.syncs}, Plan{Fault::kFailRename, all.renames}}) {
            for (int nth = 1; nth <= plan.calls; ++nth) {
                Prepare();
                FaultyHostFiles files(State());
                {
                    Device device(State(), ClockMode::Manual, files);
                    files.Arm(plan.fault, nth);
                    work(device);
                }
                files.RestorePower();
                Device reopened(State());
                const Outcome outcome = Look(reopened);
                ++tally.points;
                tally.absent += outcome == Outcome::Absent;
                tally.old += outcome == Outcome::Old;
                tally.fresh += outcome == Outcome::New;
                EXPECT_NE(outcome, Outcome::HalfDone)
                    << "fault " << int(plan.fault) << " at call " << nth << " of " << plan.calls;
                EXPECT_FALSE(std::filesystem::exists(State() / "store" / "Program Files" / "Tool" /
                                                     "tool.txt:new"));
            }
        }
        std::printf(
            "points %d: absent %d, old %d, new %d (calls %d, writes %d, syncs %d, "
            "renames %d)\n",
            tally.points, tally.absent, tally.old, tally.fresh, all.calls, all.writes, all.syncs,
            all.renames);
        return tally;
    }

    std::filesystem::path folder_;
};

TEST_F(InstallCrashTest, AFreshInstallIsWhollyThereOrWhollyAbsent) {
    const Tally tally = Matrix(
        false, [this](Device& device) { Install(device, "new.cab", folder_); }, Outcome::New);
    EXPECT_EQ(tally.old, 0);
    EXPECT_GT(tally.absent, 0);
    EXPECT_GT(tally.fresh, 0);
}

TEST_F(InstallCrashTest, AReinstallLeavesTheOldVersionOrTheNew) {
    const Tally tally = Matrix(
        true, [this](Device& device) { Install(device, "new.cab", folder_); }, Outcome::New);
    EXPECT_EQ(tally.absent, 0);
    EXPECT_GT(tally.old, 0);
    EXPECT_GT(tally.fresh, 0);
}

TEST_F(InstallCrashTest, ARemovalLeavesThePackageWhollyThereOrWhollyGone) {
    const Tally tally = Matrix(
        true, [](Device& device) { Remove(device); }, Outcome::Absent);
    EXPECT_EQ(tally.fresh, 0);
    EXPECT_GT(tally.old, 0);
    EXPECT_GT(tally.absent, 0);
}

}  // namespace
}  // namespace device
