// The device's installer end to end: cabinets made here with libgcab, handed
// to a device as a dropped file, installed with the tests' own setup
// library, and removed again; every bad cabinet leaves the device as it was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/utf.h"
#include "gwes/gwes.h"
#include "gwes/window_system.h"
#include "host/device_internals.h"
#include "machine/machine.h"
#include "shell/install/installer.h"
#include "shell/install/package_record.h"
#include "shell/install/remove_programs.h"
#include "shell/launcher.h"
#include "test_cabinet.h"
#include "windows.h"

namespace device {
namespace {

std::string ReadHostFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of a REG_SZ value holding `chars`.
std::vector<BYTE> RegistryText(std::u16string_view chars) {
    std::vector<BYTE> bytes;
    for (const char16_t unit : std::u16string(chars) + u'\0') {
        bytes.push_back(static_cast<BYTE>(unit));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

// An install description with the given file operations and registry part.
std::string Description(const std::string& operations, const std::string& extra = "",
                        const std::string& setup = "setup.dll") {
    std::string install =
        "<characteristic type=\"Install\">"
        "<parm name=\"AppName\" value=\"Tester Tool\"/>"
        "<parm name=\"InstallDir\" value=\"%CE1%\\Tool\" translation=\"install\"/>";
    if (!setup.empty()) {
        install += "<parm name=\"SetupDLL\" value=\"" + setup + "\"/>";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><wap-provisioningdoc>" + install +
           "</characteristic><characteristic type=\"FileOperation\">" + operations +
           "</characteristic>" + extra + "</wap-provisioningdoc>";
}

std::string Extract(const std::string& name, const std::string& source) {
    return "<characteristic type=\"" + name +
           "\"><characteristic type=\"Extract\">"
           "<parm name=\"Source\" value=\"" +
           source + "\"/></characteristic></characteristic>";
}

const std::string kToolFiles =
    "<characteristic type=\"%InstallDir%\" translation=\"install\">"
    "<characteristic type=\"MakeDir\"/>" +
    Extract("tool.txt", "tool.001") + Extract("readme.txt", "readme.002") +
    "</characteristic><characteristic type=\"%CE2%\">"
    "<characteristic type=\"Tool.lnk\"><characteristic type=\"Shortcut\">"
    "<parm name=\"Source\" value=\"%InstallDir%\\tool.txt\"/></characteristic></characteristic>"
    "</characteristic>";
const std::string kToolValues =
    "<characteristic type=\"Registry\"><characteristic type=\"HKLM\\Software\\Tool\">"
    "<parm name=\"Folder\" value=\"%InstallDir%\" datatype=\"string\"/>"
    "<parm name=\"Level\" value=\"7\" datatype=\"integer\"/></characteristic></characteristic>";

class InstallerTest : public ::testing::Test {
  public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "installer-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        device_ = std::make_unique<Device>(folder_ / "state");
    }
    void TearDown() override {
        device_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    Files ToolCabinet(const std::string& description) const {
        return {{"_setup.xml", description},
                {"tool.001", "the tool"},
                {"readme.002", "read me"},
                {"setup.dll", ReadHostFile(TEST_SETUP_LIBRARY)}};
    }

    // Drops the cabinet on the device and runs it until idle.
    void Install(const Files& files, const std::string& name = "tool.cab") {
        const std::filesystem::path cab = folder_ / name;
        std::ofstream(cab, std::ios::binary) << MakeCabinet(files);
        InstallBytes(cab);
    }
    void InstallBytes(const std::filesystem::path& cab) {
        ASSERT_TRUE(device_->InstallCabinet(cab).has_value());
        ASSERT_TRUE(device_->RunUntilIdle());
    }

    std::vector<ShownMessageBox> Boxes() { return device_->MessageBoxes(); }

    // Answers the one open message box, which must hold `text`.
    void Answer(const std::string& text, int button = IDOK) {
        const std::vector<ShownMessageBox> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u) << text;
        EXPECT_NE(ToUtf8(boxes[0].text).find(text), std::string::npos) << ToUtf8(boxes[0].text);
        ASSERT_TRUE(device_->AnswerMessageBox(boxes[0].window, button));
        ASSERT_TRUE(device_->RunUntilIdle());
    }

    // Every file and folder of the store, and the values of the keys a
    // package may touch.
    std::set<std::string> Snapshot() {
        std::set<std::string> seen;
        const std::filesystem::path root = MachineOf(*device_).store().root();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            seen.insert(entry.path().lexically_relative(root).string());
        }
        for (const auto& [key, name] : {std::pair{u"Software\\Tool", u"Folder"},
                                        {u"Software\\Tool", u"Level"},
                                        {u"Software\\Apps\\Tester Tool", u"Instl"}}) {
            if (device_->QueryValue(HKEY_LOCAL_MACHINE, key, name)) {
                seen.insert("registry " + ToUtf8(key) + " " + ToUtf8(name));
            }
        }
        return seen;
    }

    void SetAnswer(const char16_t* hook, DWORD answer) {
        RegistryValue value{hook, REG_DWORD, {}};
        value.data.assign(reinterpret_cast<const BYTE*>(&answer),
                          reinterpret_cast<const BYTE*>(&answer) + 4);
        ASSERT_EQ(device_->SetValue(HKEY_LOCAL_MACHINE, u"Tests\\Setup", value), ERROR_SUCCESS);
    }

    bool Installed() { return LoadPackageRecord(MachineOf(*device_), u"Tester Tool").has_value(); }

    // Removes the package with garbage in place of its setup library, so
    // that the removal goes on without the library's hooks.
    void RemoveWithItsSetupLibraryBroken() {
        const std::filesystem::path garbage = folder_ / "garbage.dll";
        std::ofstream(garbage) << "no library";
        ASSERT_TRUE(device_->Put(garbage, u"\\Windows\\AppMgr\\Tester Tool.dll"));
        ASSERT_TRUE(device_->Uninstall(u"Tester Tool"));
        ASSERT_TRUE(device_->RunUntilIdle());
        Answer("its setup library could not be used");
    }

    std::filesystem::path folder_;
    std::unique_ptr<Device> device_;
};

TEST_F(InstallerTest, InstallsWithTheHooksAndRemovesEverythingAgain) {
    const std::set<std::string> before = Snapshot();
    Install(ToolCabinet(Description(kToolFiles, kToolValues)));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(device_->Get(u"\\Program Files\\Tool\\tool.txt"), "the tool");
    EXPECT_EQ(device_->Get(u"\\Program Files\\Tool\\readme.txt"), "read me");
    EXPECT_EQ(device_->Get(u"\\Windows\\Tool.lnk"), "30#\"\\Program Files\\Tool\\tool.txt\"");
    const auto folder = device_->QueryValue(HKEY_LOCAL_MACHINE, u"Software\\Tool", u"Folder");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->type, DWORD(REG_SZ));
    EXPECT_TRUE(device_->LogContains("hook Install_Init \\Program Files\\Tool"));
    EXPECT_TRUE(device_->LogContains("hook Install_Exit \\Program Files\\Tool"));
    EXPECT_TRUE(Installed());
    EXPECT_EQ(InstalledPackages(MachineOf(*device_)), std::vector<std::u16string>{u"Tester Tool"});

    ASSERT_TRUE(device_->Uninstall(u"Tester Tool"));
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_TRUE(device_->LogContains("hook Uninstall_Init \\Program Files\\Tool"));
    EXPECT_TRUE(device_->LogContains("hook Uninstall_Exit"));
    std::set<std::string> after = Snapshot();
    after.erase("My Documents/tool.cab");
    after.erase("Windows/AppMgr");  // the installer's own folder stays
    EXPECT_EQ(after, before);
}

// As the platform's installer does, a cabinet that installed is deleted from
// where it lay, unless it is read-only (kept to be installed again).
TEST_F(InstallerTest, AnInstalledCabinetIsDeletedUnlessReadOnly) {
    Install(ToolCabinet(Description(kToolFiles)));
    EXPECT_TRUE(Installed());
    EXPECT_FALSE(device_->Get(u"\\My Documents\\tool.cab"));
    EXPECT_TRUE(device_->LogContains("install: \\My Documents\\tool.cab deleted"));

    ASSERT_TRUE(device_->Uninstall(u"Tester Tool"));
    ASSERT_TRUE(device_->RunUntilIdle());
    const std::filesystem::path cab = folder_ / "kept.cab";
    std::ofstream(cab, std::ios::binary) << MakeCabinet(ToolCabinet(Description(kToolFiles)));
    ASSERT_TRUE(device_->Put(cab, u"\\My Documents\\kept.cab"));
    ASSERT_EQ(MachineOf(*device_).store().SetAttributes(u"\\My Documents\\kept.cab",
                                                        FILE_ATTRIBUTE_READONLY),
              static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_TRUE(StartInstaller(MachineOf(*device_), u"\\My Documents\\kept.cab").process);
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_TRUE(Installed());
    EXPECT_TRUE(device_->Get(u"\\My Documents\\kept.cab"));
    EXPECT_TRUE(device_->LogContains("install: \\My Documents\\kept.cab kept"));
}

TEST_F(InstallerTest, AHookRestartsTheDeviceWhereItAsks) {
    SetAnswer(u"Notice", 1);
    Install(ToolCabinet(Description(kToolFiles)));
    // The package is in place and recorded before the hook's notice.
    EXPECT_TRUE(Installed());
    EXPECT_FALSE(device_->LogContains("reboot: warm"));
    Answer("the device restarts now");
    EXPECT_TRUE(device_->LogContains("boot: warm"));
    EXPECT_TRUE(Installed());
    EXPECT_EQ(device_->Get(u"\\Program Files\\Tool\\tool.txt"), "the tool");
    // The cabinet went with the install, not after the hook that restarted.
    EXPECT_FALSE(device_->Get(u"\\My Documents\\tool.cab"));
}

// The device may end at any moment, a setup library's notice up included
// (the library then unloads while every process ends).
TEST_F(InstallerTest, TheDeviceEndsCleanlyWithANoticeUp) {
    SetAnswer(u"Notice", 1);
    Install(ToolCabinet(Description(kToolFiles)));
    ASSERT_EQ(Boxes().size(), 1u);
    device_.reset();
    device_ = std::make_unique<Device>(folder_ / "state");
    EXPECT_TRUE(Installed());

    ASSERT_TRUE(device_->Uninstall(u"Tester Tool"));
    ASSERT_TRUE(device_->RunUntilIdle());
    ASSERT_EQ(Boxes().size(), 1u);
    device_.reset();
    device_ = std::make_unique<Device>(folder_ / "state");
    EXPECT_FALSE(Installed());
}

// What comes from the host is held to the device's capacity: a cabinet
// larger than the store does not get in (nothing of it stays), and one that
// fits a larger store but is larger than anything the installer unpacks is
// refused before it is read.
TEST_F(InstallerTest, HugeCabinetsAreRefusedWithinBounds) {
    const std::set<std::string> before = Snapshot();
    const std::filesystem::path huge = folder_ / "huge.cab";
    { std::ofstream create(huge); }
    std::filesystem::resize_file(huge, uint64_t{2} << 30);
    DWORD error = ERROR_SUCCESS;
    EXPECT_FALSE(device_->InstallCabinet(huge, &error));
    EXPECT_EQ(error, DWORD(ERROR_DISK_FULL));
    EXPECT_EQ(Snapshot(), before);

    device_->SetStoreCapacity(256u << 20);
    const std::filesystem::path large = folder_ / "large.cab";
    { std::ofstream create(large); }
    std::filesystem::resize_file(large, (uint64_t{64} << 20) + 1);
    InstallBytes(large);
    Answer("is too large to be an installation file");
    EXPECT_FALSE(Installed());
}

// A name a cabinet chooses is a name only: a registry value named to look
// like more lines of the record adds nothing to it, so the removal takes
// what the install made and nothing of another's.
TEST_F(InstallerTest, ANameCannotAddToTheRecord) {
    const std::filesystem::path other = folder_ / "other.txt";
    std::ofstream(other) << "another package's file";
    ASSERT_TRUE(device_->Put(other, u"\\Windows\\victim.txt"));
    const std::string values =
        "<characteristic type=\"Registry\"><characteristic type=\"HKLM\\Software\\Tool\">"
        "<parm name=\"Level&#10;file&#9;\\Windows\\victim.txt\" value=\"7\" "
        "datatype=\"integer\"/>"
        "<parm name=\"tab&#9;name\" value=\"8\" datatype=\"integer\"/>"
        "</characteristic></characteristic>";
    Install(ToolCabinet(Description(kToolFiles, values)));
    ASSERT_TRUE(Installed());
    EXPECT_TRUE(device_->QueryValue(HKEY_LOCAL_MACHINE, u"Software\\Tool",
                                    u"Level\nfile\t\\Windows\\victim.txt"));
    ASSERT_TRUE(device_->Uninstall(u"Tester Tool"));
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_FALSE(Installed());
    EXPECT_EQ(device_->Get(u"\\Windows\\victim.txt"), "another package's file");
    EXPECT_FALSE(device_->QueryValue(HKEY_LOCAL_MACHINE, u"Software\\Tool", u"tab\tname"));
}

// A file another installed package placed stays that package's: a second
// package that would place its own there is refused, and says whose it is.
TEST_F(InstallerTest, AnotherPackagesFileIsNotTakenOver) {
    Install(ToolCabinet(Description(kToolFiles)));
    ASSERT_TRUE(Installed());
    std::string thief = Description(kToolFiles);
    thief.replace(thief.find("Tester Tool"), 11, "Thief Tool");
    Install(ToolCabinet(thief), "thief.cab");
    Answer("belongs to \"Tester Tool\"");
    EXPECT_FALSE(LoadPackageRecord(MachineOf(*device_), u"Thief Tool"));
    EXPECT_EQ(device_->Get(u"\\Program Files\\Tool\\tool.txt"), "the tool");
}

// A removal whose setup library cannot run still takes back what the
// platform keeps pointing at the package's files, and says what it did: the
// password redirect to one of them (and the password only it answered), a
// button starting one of them. What points elsewhere stays.
TEST_F(InstallerTest, AHooklessRemovalTakesBackWhatPointsAtItsFiles) {
    Install(ToolCabinet(Description(kToolFiles)));
    ASSERT_TRUE(Installed());
    const auto text = RegistryText;
    Registry& registry = MachineOf(*device_).registry();
    const std::u16string keys = u"SOFTWARE\\Microsoft\\Shell\\Keys\\";
    ASSERT_EQ(registry.Set(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password",
                           {u"Redirect", REG_SZ, text(u"\\Program Files\\Tool\\tool.txt")}),
              ERROR_SUCCESS);
    ASSERT_EQ(
        registry.Set(HKEY_CURRENT_USER, u"ControlPanel\\Owner", {u"PowrPass", REG_BINARY, {1}}),
        ERROR_SUCCESS);
    ASSERT_TRUE(device_->SetPassword(u"8642", true));
    ASSERT_EQ(registry.Set(HKEY_LOCAL_MACHINE, keys + u"40C2",
                           {u"", REG_SZ, text(u"\"\\Program Files\\Tool\\tool.txt\" -x")}),
              ERROR_SUCCESS);
    ASSERT_EQ(registry.Set(HKEY_LOCAL_MACHINE, keys + u"40C3",
                           {u"", REG_SZ, text(u"\\Windows\\mine.exe")}),
              ERROR_SUCCESS);
    RemoveWithItsSetupLibraryBroken();
    EXPECT_FALSE(Installed());
    EXPECT_FALSE(device_->LogContains("hook Uninstall"));
    EXPECT_FALSE(registry.Get(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password", u"Redirect"));
    EXPECT_FALSE(device_->HasPassword());
    EXPECT_EQ(registry.Get(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"PowrPass")->data,
              std::vector<BYTE>{0});
    EXPECT_EQ(registry.Get(HKEY_LOCAL_MACHINE, keys + u"40C2", u"")->Text(),
              u"\\Windows\\addrbook.exe");
    EXPECT_EQ(registry.Get(HKEY_LOCAL_MACHINE, keys + u"40C3", u"")->Text(),
              u"\\Windows\\mine.exe");
}

// The package's files are named as the store names them: a button that
// starts one under another case of its name, Latin-1 letters included,
// points at it and goes back with it.
TEST_F(InstallerTest, ButtonsAtAFileUnderAnotherCaseOfItsNameAreTakenBack) {
    std::string apple = Description(kToolFiles);
    for (size_t at = apple.find("tool.txt"); at != std::string::npos;
         at = apple.find("tool.txt", at)) {
        apple.replace(at, 8, "\xC3\x84pfel.txt");
    }
    Install(ToolCabinet(apple));
    ASSERT_TRUE(Installed());
    ASSERT_EQ(device_->Get(u"\\Program Files\\Tool\\\u00E4pfel.txt"), "the tool");
    Registry& registry = MachineOf(*device_).registry();
    const std::u16string button = u"SOFTWARE\\Microsoft\\Shell\\Keys\\40C2";
    ASSERT_EQ(registry.Set(HKEY_LOCAL_MACHINE, button,
                           {u"", REG_SZ, RegistryText(u"\\program files\\tool\\\u00E4PFEL.TXT")}),
              ERROR_SUCCESS);
    RemoveWithItsSetupLibraryBroken();
    EXPECT_FALSE(Installed());
    EXPECT_FALSE(device_->Get(u"\\Program Files\\Tool\\\u00C4pfel.txt"));
    EXPECT_EQ(registry.Get(HKEY_LOCAL_MACHINE, button, u"")->Text(), u"\\Windows\\addrbook.exe");
}

TEST_F(InstallerTest, BadCabinetsLeaveTheDeviceAsItWas) {
    const std::string good = Description(kToolFiles, kToolValues);
    struct Case {
        const char* name;
        std::function<void(InstallerTest&)> prepare;
        std::string cabinet;  // empty: ToolCabinet(description)
        std::string description;
        const char* message;
    };
    const std::string whole = MakeCabinet(ToolCabinet(good));
    Files noDescription = ToolCabinet(good);
    noDescription.erase(noDescription.begin());
    Files plainLibrary = ToolCabinet(good);
    plainLibrary.back().second = "no library at all";
    Files hookless = ToolCabinet(good);
    hookless.back().second = ReadHostFile(NO_HOOKS_LIBRARY);
    const std::string coredll = "<characteristic type=\"%CE2%\">" +
                                Extract("coredll.dll", "readme.002") + "</characteristic>";
    const Case cases[] = {
        {"truncated", nullptr, whole.substr(0, whole.size() / 2), "", "not a valid installation"},
        {"garbage", nullptr, std::string(300, 'x'), "", "not a valid installation"},
        {"no description", nullptr, MakeCabinet(noDescription), "", "no install description"},
        {"malformed description", nullptr, "", "<wap-provisioningdoc><characteristic",
         "not well-formed"},
        {"missing file", nullptr, "",
         Description("<characteristic type=\"%CE1%\\Tool\">" + Extract("x.txt", "x.003") +
                     "</characteristic>"),
         "x.003"},
        {"dot dot", nullptr, "",
         Description("<characteristic type=\"%CE1%\\..\\..\\etc\">" + Extract("x", "tool.001") +
                     "</characteristic>"),
         "outside the device"},
        {"drive letter", nullptr, "",
         Description("<characteristic type=\"C:\\Tool\">" + Extract("x", "tool.001") +
                     "</characteristic>"),
         "outside the device"},
        {"two files at one name under another case", nullptr, "",
         Description("<characteristic type=\"%CE1%\\Tool\">" +
                     Extract("\xC3\x84pfel.txt", "tool.001") +
                     Extract("\xC3\xA4pfel.txt", "readme.002") + "</characteristic>"),
         "places two files at"},
        {"file name with a folder", nullptr, "",
         Description("<characteristic type=\"%CE1%\">" + Extract("..\\x", "tool.001") +
                     "</characteristic>"),
         "cannot be used"},
        {"not a library", nullptr, MakeCabinet(plainLibrary), "", "install hooks"},
        {"library without hooks", nullptr, MakeCabinet(hookless), "", "install hooks"},
        {"hook cancels", [](InstallerTest& t) { t.SetAnswer(u"Install_Init", 1); }, "", good,
         "cancelled"},
        {"read-only file in the way", nullptr, "", Description(kToolFiles + coredll, kToolValues),
         "coredll.dll"},
        {"full store",
         [&whole](InstallerTest& t) {
             // Room for the cabinet's copy, not for what it unpacks.
             const StoreSpace space = t.device_->Space();
             t.device_->SetStoreCapacity(space.capacity - space.room + whole.size() + 10);
         },
         "", good, "not enough storage memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.prepare) {
            c.prepare(*this);
        }
        const std::set<std::string> before = Snapshot();
        const std::string bytes =
            !c.cabinet.empty()
                ? c.cabinet
                : MakeCabinet(ToolCabinet(c.description.empty() ? good : c.description));
        const std::filesystem::path cab = folder_ / "bad.cab";
        std::ofstream(cab, std::ios::binary) << bytes;
        InstallBytes(cab);
        Answer(c.message);
        std::set<std::string> after = Snapshot();
        after.erase("My Documents/bad.cab");
        after.erase("Windows/AppMgr");
        EXPECT_EQ(after, before);
        EXPECT_FALSE(Installed());
        EXPECT_TRUE(device_->LogContains("install failed"));
    }
}

TEST_F(InstallerTest, ASecondInstallAsksWhetherToReplace) {
    Install(ToolCabinet(Description(kToolFiles, kToolValues)));
    ASSERT_TRUE(Installed());

    // Without the readme and the values; kept as it was on "no".
    const std::string smaller =
        "<characteristic type=\"%InstallDir%\"><characteristic type=\"MakeDir\"/>" +
        Extract("tool.txt", "tool.001") + "</characteristic>";
    Files second = ToolCabinet(Description(smaller));
    second[1].second = "the tool, version 2";
    Install(second, "tool2.cab");
    Answer("already installed", IDNO);
    EXPECT_EQ(device_->Get(u"\\Program Files\\Tool\\tool.txt"), "the tool");

    Install(second, "tool2.cab");
    Answer("already installed", IDYES);
    EXPECT_TRUE(device_->LogContains("hook Install_Init(again)"));
    EXPECT_EQ(device_->Get(u"\\Program Files\\Tool\\tool.txt"), "the tool, version 2");
    EXPECT_FALSE(device_->Get(u"\\Program Files\\Tool\\readme.txt"));
    EXPECT_FALSE(device_->Get(u"\\Windows\\Tool.lnk"));
    EXPECT_FALSE(device_->QueryValue(HKEY_LOCAL_MACHINE, u"Software\\Tool", u"Level"));
    EXPECT_TRUE(Installed());
}

TEST_F(InstallerTest, RemovalGoesOnWhenFilesAreGoneAndStopsWhenTheHookSaysNo) {
    Install(ToolCabinet(Description(kToolFiles, kToolValues)));
    ASSERT_TRUE(Installed());

    SetAnswer(u"Uninstall_Init", 1);
    ASSERT_TRUE(device_->Uninstall(u"Tester Tool"));
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_TRUE(Installed());
    EXPECT_TRUE(device_->Get(u"\\Program Files\\Tool\\tool.txt"));

    SetAnswer(u"Uninstall_Init", 0);
    ASSERT_EQ(device_->Delete(u"\\Program Files\\Tool\\readme.txt"), DWORD(ERROR_SUCCESS));
    ASSERT_EQ(device_->Delete(u"\\Windows\\Tool.lnk"), DWORD(ERROR_SUCCESS));
    ASSERT_TRUE(device_->Uninstall(u"Tester Tool"));
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_FALSE(Installed());
    EXPECT_FALSE(device_->Get(u"\\Program Files\\Tool\\tool.txt"));
    EXPECT_FALSE(device_->QueryValue(HKEY_LOCAL_MACHINE, u"Software\\Tool", u"Folder"));

    // Nothing left to remove: said so, and nothing else happens.
    ASSERT_TRUE(device_->Uninstall(u"Tester Tool"));
    ASSERT_TRUE(device_->RunUntilIdle());
    Answer("is not installed");
}

TEST_F(InstallerTest, RemoveProgramsListsThePackagesAndRemovesTheChosenOne) {
    Install(ToolCabinet(Description(kToolFiles)));
    ASSERT_TRUE(Installed());
    ASSERT_TRUE(Launcher::Open(MachineOf(*device_), kRemoveProgramsProgram, u"").process);
    ASSERT_TRUE(device_->RunUntilIdle());
    ASSERT_TRUE(device_->FindWindow(u"Remove Programs", u"Remove Programs"));
    auto tap = [&](LONG x, LONG y) {
        device_->PenDown(x, y);
        device_->PenUp(x, y);
        ASSERT_TRUE(device_->RunUntilIdle());
    };
    tap(40, 26 + 216);  // Remove, with nothing chosen: nothing happens
    EXPECT_TRUE(Boxes().empty());
    tap(60, 26 + 64);  // the first row
    tap(40, 26 + 216);
    Answer("\"Tester Tool\" will be permanently removed", IDNO);
    EXPECT_TRUE(Installed());
    tap(40, 26 + 216);
    Answer("\"Tester Tool\" will be permanently removed", IDYES);
    EXPECT_FALSE(Installed());
    EXPECT_TRUE(device_->LogContains("hook Uninstall_Exit"));
    tap(220, 26 + 12);  // ok
    EXPECT_FALSE(device_->FindWindow(u"Remove Programs", u"Remove Programs"));
}

// A cabinet takes only what a record of its own gives it: a file of the
// owner's is replaced only when the owner says yes (the question's default
// is no); the installer's records and the password prompt's values are
// never a cabinet's to write.
TEST_F(InstallerTest, ACabinetReplacesNothingNoRecordGivesIt) {
    auto place = [](const std::string& folder, const std::string& name) {
        return "<characteristic type=\"" + folder + "\">" + Extract(name, "tool.001") +
               "</characteristic>";
    };
    const std::string startup =
        "<characteristic type=\"%CE2%\\StartUp\"><characteristic type=\"Tool.lnk\">"
        "<characteristic type=\"Shortcut\"><parm name=\"Source\" value=\"%InstallDir%\\tool.txt\"/>"
        "</characteristic></characteristic></characteristic>";
    auto value = [](const std::string& key, const std::string& name) {
        return "<characteristic type=\"Registry\"><characteristic type=\"" + key +
               "\"><parm name=\"" + name +
               "\" value=\"0\" datatype=\"integer\"/></characteristic></characteristic>";
    };
    struct Case {
        const char* what;
        std::string operations;
        std::string values;
        const char16_t* owners;  // a file of the owner's in the way, or null
        const char* told;        // what the box says
    };
    const Case cases[] = {
        {"the template", place("%CE2%", "iseal.dat"), "", u"\\Windows\\iseal.dat",
         "would replace files it did not install"},
        {"a start-up shortcut", startup, "", u"\\Windows\\StartUp\\Tool.lnk",
         "would replace files it did not install"},
        {"a package record", place("%CE2%\\AppMgr", "Inkseal.rec"), "", nullptr,
         "belongs to the device"},
        {"PowrPass", place("%InstallDir%", "tool.txt"),
         value("HKCU\\ControlPanel\\Owner", "PowrPass"), nullptr, "guards the device's password"},
        {"Redirect", place("%InstallDir%", "tool.txt"),
         value("HKLM\\ControlPanel\\Password", "Redirect"), nullptr,
         "guards the device's password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string mine = "the owner's own";
        if (c.owners) {
            ASSERT_EQ(device_->PutData(mine, c.owners), DWORD(ERROR_SUCCESS));
        }
        std::set<std::string> before = Snapshot();
        before.erase("My Documents/tool.cab");
        const auto powrPass =
            device_->QueryValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"PowrPass");
        const Files cabinet = ToolCabinet(Description(c.operations, c.values));
        Install(cabinet);
        Answer(c.told, c.owners ? IDNO : IDOK);
        EXPECT_FALSE(Installed());
        std::set<std::string> after = Snapshot();
        after.erase("My Documents/tool.cab");
        EXPECT_EQ(after, before);
        EXPECT_FALSE(
            device_->QueryValue(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password", u"Redirect"));
        EXPECT_EQ(
            device_->QueryValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"PowrPass").has_value(),
            powrPass.has_value());
        if (!c.owners) {
            continue;
        }
        EXPECT_EQ(device_->Get(c.owners), mine);
        // The owner's yes replaces it, and the package's removal then takes
        // it as the package's own.
        Install(cabinet);
        Answer(c.told, IDYES);
        EXPECT_TRUE(Installed());
        EXPECT_NE(device_->Get(c.owners), mine);
        ASSERT_TRUE(device_->Uninstall(u"Tester Tool"));
        ASSERT_TRUE(device_->RunUntilIdle());
        EXPECT_FALSE(Installed());
    }
}

}  // namespace
}  // namespace device
