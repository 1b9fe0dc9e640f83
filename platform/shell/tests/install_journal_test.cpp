// The journals a boot plays are files of the state folder, outside the
// device's own checks: one damaged, one that is no file, or one written to
// do what no install could (take the owner's template, the password
// prompt's values, the applet) is dropped, and the device stays as it was.
// A pipe planted in the store is a damaged file too, never waited on.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/utf.h"
#include "host/device_internals.h"
#include "kernel/sha256.h"
#include "machine/machine.h"
#include "shell/install/install_journal.h"
#include "shell/install/package_record.h"
#include "windows.h"

namespace device {
namespace {

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text.empty() ? "-" : text;
}

std::string Hex(std::u16string_view text) {
    return Hex(std::string_view(ToUtf8(text)));
}

std::string Hex(const Sha256Digest& digest) {
    return Hex(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

// Lines as the installer writes them, sealed with their digest.
std::string Sealed(const std::string& lines) {
    return lines + "sha256\t" + Hex(Sha256(lines)) + "\n";
}

constexpr char kTemplate[] = "the owner's template";
constexpr char kApplet[] = "the installed applet";
constexpr char kOther[] = "another file";

class InstallJournalTest : public ::testing::Test {
  public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "install-journal-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A protected device with a template, an applet its redirect names and
    // another file a journal could try to move over the applet.
    std::filesystem::path Protected(const std::string& name) {
        const std::filesystem::path state = folder_ / name;
        Device device(state);
        EXPECT_EQ(device.PutData(kTemplate, u"\\Windows\\iseal.dat"), DWORD(ERROR_SUCCESS));
        EXPECT_EQ(device.PutData(kApplet, u"\\Windows\\Inkseal.cpl"), DWORD(ERROR_SUCCESS));
        EXPECT_EQ(device.PutData(kOther, u"\\Windows\\Inkseal.cpl.~replaced"),
                  DWORD(ERROR_SUCCESS));
        EXPECT_EQ(device.PutData(kOther, u"\\My Documents\\other.cpl"), DWORD(ERROR_SUCCESS));
        std::vector<BYTE> redirect;
        for (const char16_t unit : std::u16string(u"\\Windows\\Inkseal.cpl") + u'\0') {
            redirect.push_back(BYTE(unit));
            redirect.push_back(BYTE(unit >> 8));
        }
        EXPECT_EQ(device.SetValue(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password",
                                  {u"Redirect", REG_SZ, redirect}),
                  ERROR_SUCCESS);
        EXPECT_EQ(device.SetValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner",
                                  {u"PowrPass", REG_BINARY, {1}}),
                  ERROR_SUCCESS);
        EXPECT_TRUE(device.SetPassword(u"8642", true));
        return state;
    }

    static void Plant(const std::filesystem::path& state, const std::string& journal) {
        std::filesystem::create_directories(state / "journals");
        std::ofstream(state / "journals" / "journal-1-0", std::ios::binary) << journal;
    }

    // The device as Protected left it.
    static void ExpectUntouched(Device& device) {
        EXPECT_EQ(device.Get(u"\\Windows\\iseal.dat"), kTemplate);
        EXPECT_EQ(device.Get(u"\\Windows\\Inkseal.cpl"), kApplet);
        EXPECT_TRUE(device.QueryValue(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password", u"Redirect"));
        const auto powrPass =
            device.QueryValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"PowrPass");
        ASSERT_TRUE(powrPass);
        EXPECT_EQ(powrPass->data, std::vector<BYTE>{1});
        EXPECT_TRUE(device.HasPassword());
        EXPECT_FALSE(
            std::filesystem::exists(MachineOf(device).StateFolder() / "journals" / "journal-1-0"));
    }

    std::filesystem::path folder_;
};

TEST_F(InstallJournalTest, AJournalNoInstallCouldHaveWrittenIsDropped) {
    const std::string head = "journal\tinstall\t" + Hex(u"Tool") + "\n";
    PackageRecord fake;
    fake.name = u"Inkseal";
    // The device holds `fake`, a record naming no file of the owner's
    // protection; a journal names one that does.
    PackageRecord forged = fake;
    forged.files = {u"\\Windows\\iseal.dat", u"\\Windows\\Inkseal.cpl"};
    fake.files = {u"\\Program Files\\Inkseal\\readme.txt"};
    const std::string record = FormatPackageRecord(fake);
    // A removal of the record the device holds, as the installer writes it.
    const std::string removal = "journal\tremoval\t" + Hex(u"Inkseal") + "\nrecord\t" +
                                Hex(std::string_view(record)) + "\n";
    std::string damaged = Sealed(removal);
    damaged[damaged.size() - 2] = damaged[damaged.size() - 2] == '0' ? '1' : '0';
    const std::string nothing(32, '\0');
    struct Case {
        const char* what;
        std::string journal;
    };
    const Case cases[] = {
        {"a removal of a record the device does not hold",
         Sealed("journal\tremoval\t" + Hex(u"Inkseal") + "\nrecord\t" +
                Hex(std::string_view(FormatPackageRecord(forged))) + "\n")},
        {"an undone install taking the template",
         Sealed(head + "file\t" + Hex(u"\\Windows\\iseal.dat") + "\t-\t" + Hex(nothing) + "\n")},
        {"an undone install moving a file over the applet",
         Sealed(head + "file\t" + Hex(u"\\Windows\\Inkseal.cpl") + "\t" +
                Hex(u"\\My Documents\\other.cpl") + "\t" + Hex(Sha256(kApplet)) + "\n")},
        {"an undone install taking PowrPass",
         Sealed(head + "value\tHKCU\t" + Hex(u"ControlPanel\\Owner") + "\t" + Hex(u"PowrPass") +
                "\t-\t-\n")},
        {"an undone install taking the redirect with its key",
         Sealed(head + "value\tHKLM\t" + Hex(u"ControlPanel\\Password\\Tool") + "\t" + Hex(u"x") +
                "\t-\t" + Hex(u"ControlPanel") + "\n")},
        {"a path outside the device",
         Sealed(head + "file\t" + Hex(u"\\Windows\\..\\..\\iseal.dat") + "\t-\t" + Hex(nothing) +
                "\n")},
        {"an undone install taking a package's record",
         Sealed(head + "file\t" + Hex(u"\\Windows\\AppMgr\\Inkseal.rec") + "\t-\t" +
                Hex(Sha256(record)) + "\n")},
        {"a damaged seal", damaged},
        {"no seal", removal},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path state = Protected("case" + std::to_string(++number));
        {
            Device device(state);
            ASSERT_TRUE(SavePackageRecord(MachineOf(device), fake));
        }
        Plant(state, c.journal);
        Device device(state);
        ExpectUntouched(device);
        EXPECT_EQ(LoadPackageRecord(MachineOf(device), u"Inkseal"), fake);
    }
}

// A pipe is never opened as a journal or as a file of the store: the boot
// and the reader go on instead of waiting for a writer that never comes.
TEST_F(InstallJournalTest, APipeIsADamagedFileNeverWaitedOn) {
    const std::filesystem::path state = Protected("pipes");
    std::filesystem::create_directories(state / "journals");
    ASSERT_EQ(mkfifo((state / "journals" / "journal-1-0").c_str(), 0600), 0);
    {
        Device device(state);
        ExpectUntouched(device);
        EXPECT_TRUE(device.LogContains("is unreadable and was dropped"));
        ASSERT_EQ(device.Delete(u"\\Windows\\iseal.dat"), DWORD(ERROR_SUCCESS));
    }
    ASSERT_EQ(mkfifo((state / "store" / "Windows" / "iseal.dat").c_str(), 0600), 0);
    Device device(state);
    ObjectStore& store = MachineOf(device).store();
    EXPECT_EQ(store.Open(u"\\Windows\\iseal.dat", u"rb"), nullptr);
    EXPECT_EQ(store.Open(u"\\Windows\\iseal.dat", u"r+b"), nullptr);
    EXPECT_NE(store.Copy(u"\\Windows\\iseal.dat", u"\\Temp\\copy.dat", false),
              DWORD(ERROR_SUCCESS));
    EXPECT_FALSE(ReadDeviceFile(MachineOf(device), u"\\Windows\\iseal.dat"));
}

}  // namespace
}  // namespace device
