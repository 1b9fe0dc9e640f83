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

// Open: the package is in place but its protection is gone; Stranded: the
// package is gone but the password prompt still points at it, or asks for a
// password only it answered.
enum class Outcome { Absent, Old, New, HalfDone, Open, Stranded };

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
    void MakeStart(bool installed, const std::function<void(Device&)>& wire) {
        Device device(folder_ / "start");
        if (installed) {
            Install(device, "old.cab", folder_);
            ASSERT_EQ(Look(device), Outcome::Old);
        }
        if (wire) {
            wire(device);
        }
    }

    // The package's tool as the power-on prompt's redirect, with a device
    // password only it answers, as a product protecting the device leaves it.
    static void Protect(Device& device) {
        std::vector<BYTE> redirect;
        for (const char16_t unit : std::u16string(u"\\Program Files\\Tool\\tool.txt") + u'\0') {
            redirect.push_back(BYTE(unit));
            redirect.push_back(BYTE(unit >> 8));
        }
        ASSERT_EQ(device.SetValue(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password",
                                  {u"Redirect", REG_SZ, redirect}),
                  ERROR_SUCCESS);
        ASSERT_EQ(device.SetValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner",
                                  {u"PowrPass", REG_BINARY, {1}}),
                  ERROR_SUCCESS);
        ASSERT_TRUE(device.SetPassword(u"8642", true));
    }

    // The package judged with the protection wired to it: installed and
    // protected, or gone with nothing of the protection left to strand the
    // owner.
    static Outcome LookProtected(Device& device) {
        const Outcome package = Look(device);
        const bool redirect =
            device.QueryValue(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password", u"Redirect")
                .has_value();
        const auto powrPass =
            device.QueryValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"PowrPass");
        const bool prompting =
            powrPass && powrPass->data == std::vector<BYTE>{1} && device.HasPassword();
        if (package == Outcome::Old && !(redirect && prompting)) {
            return Outcome::Open;
        }
        if (package == Outcome::Absent && (redirect || prompting)) {
            return Outcome::Stranded;
        }
        return package;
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
        int absent = 0, old = 0, fresh = 0, wrong = 0;
    };

    // Runs `work` from the prepared state once to count its calls, then again
    // with each fault at each of its calls; reopens the device after each and
    // judges it. `done` is what a whole run leaves.
    // `wire` adds to the start state and `look` judges in place of Look.
    Tally Matrix(bool installed, const std::function<void(Device&)>& work, Outcome done,
                 const std::function<void(Device&)>& wire = {}, Outcome (*look)(Device&) = &Look) {
        Tally tally;
        MakeStart(installed, wire);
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
            EXPECT_EQ(look(reopened), done);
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
                const Outcome outcome = look(reopened);
                ++tally.points;
                tally.absent += outcome == Outcome::Absent;
                tally.old += outcome == Outcome::Old;
                tally.fresh += outcome == Outcome::New;
                tally.wrong += outcome == Outcome::HalfDone || outcome == Outcome::Open ||
                               outcome == Outcome::Stranded;
                EXPECT_TRUE(outcome == Outcome::Absent || outcome == Outcome::Old ||
                            outcome == Outcome::New)
                    << "outcome " << int(outcome) << ", fault " << int(plan.fault) << " at call "
                    << nth << " of " << plan.calls;
                EXPECT_FALSE(std::filesystem::exists(State() / "store" / "Program Files" / "Tool" /
                                                     "tool.txt:new"));
            }
        }
        std::printf(
            "points %d: absent %d, old %d, new %d, open, stranded or half done %d (calls %d, "
            "writes %d, syncs %d, renames %d)\n",
            tally.points, tally.absent, tally.old, tally.fresh, tally.wrong, all.calls, all.writes,
            all.syncs, all.renames);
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

// A removal of a package the device's protection is wired to, killed at
// every call: its journal exists before the setup library's Uninstall_Init
// takes the protection away, so the device is either still protected with
// the package in place or rid of both.
TEST_F(InstallCrashTest, ARemovalWithHooksNeverLeavesTheDeviceOpen) {
    const auto wire = [](Device& device) {
        Protect(device);
        RegistryValue unwire{u"Unwire", REG_DWORD, {1, 0, 0, 0}};
        ASSERT_EQ(device.SetValue(HKEY_LOCAL_MACHINE, u"Tests\\Setup", unwire), ERROR_SUCCESS);
    };
    const Tally tally = Matrix(
        true, [](Device& device) { Remove(device); }, Outcome::Absent, wire, &LookProtected);
    EXPECT_EQ(tally.wrong, 0);
    EXPECT_GT(tally.old, 0);
    EXPECT_GT(tally.absent, 0);
}

// The same without a usable setup library: the boot that completes the
// removal takes back the redirect to its files and the password only the
// redirect answered.
TEST_F(InstallCrashTest, AHooklessRemovalNeverStrandsTheOwner) {
    const auto wire = [](Device& device) {
        Protect(device);
        ASSERT_EQ(device.PutData("no library", u"\\Windows\\AppMgr\\Tester Tool.dll"),
                  DWORD(ERROR_SUCCESS));
    };
    const Tally tally = Matrix(
        true, [](Device& device) { Remove(device); }, Outcome::Absent, wire, &LookProtected);
    EXPECT_EQ(tally.wrong, 0);
    EXPECT_GT(tally.old, 0);
    EXPECT_GT(tally.absent, 0);
}

}  // namespace
}  // namespace device
