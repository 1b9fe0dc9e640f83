// Installed modules damaged in every way the host's loader trips on (segment
// sizes that wrap, a segment with no permissions, overlapping segments, a
// dynamic section pointing elsewhere, zeroed symbol and relocation tables,
// random one-bit flips): the kernel maps an installed module only when its
// bytes are what its install placed, so each is refused as a damaged module
// and the caller's error path runs, with the device alive.
#include <elf.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/utf.h"
#include "host/device_internals.h"
#include "machine/machine.h"
#include "shell/install/package_record.h"
#include "test_cabinet.h"
#include "windows.h"

namespace device {
namespace {

// Reads the whole host file as raw bytes.
std::string ReadHostFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Damaged {
    std::string kind;
    std::string bytes;
};

template <class T>
T* At(std::string& bytes, uint64_t offset) {
    // Returns a typed view into the string's own bytes, so writes through it change the copy in
    // place.
    return reinterpret_cast<T*>(bytes.data() + offset);
}

// The kinds of damage, generated from a good module: each program header's
// sizes made to wrap, its permissions taken away, its address laid over the
// first segment's; the dynamic section moved; each table the dynamic loader
// reads zeroed; and `flips` one-bit flips at random offsets.
std::vector<Damaged> DamagedCopies(const std::string& good, int flips, unsigned seed) {
    std::vector<Damaged> out;
    std::string base = good;
    // The header and the offsets are read from base, which is never changed, while each damaged
    // variant is a fresh copy of good.
    const auto* header = At<Elf64_Ehdr>(base, 0);
    for (int i = 0; i < header->e_phnum; ++i) {
        const uint64_t at = header->e_phoff + uint64_t(i) * header->e_phentsize;
        const std::string name = "segment " + std::to_string(i) + " ";
        // vary applies one change to a fresh copy and keeps it only if the bytes really differ.
        // For example, a segment already without permissions, or the first segment laid over
        // itself, yields no entry.
        auto vary = [&](const std::string& kind, auto change) {
            std::string copy = good;
            change(*At<Elf64_Phdr>(copy, at));
            if (copy != good) {
                out.push_back({name + kind, std::move(copy)});
            }
        };
        // The size is set to ~0 - 0xfff, so adding it to an address or offset wraps past the top
        // of the 64-bit range.
        vary("memory size wraps", [](Elf64_Phdr& p) { p.p_memsz = ~uint64_t{0} - 0xfff; });
        vary("file size wraps", [](Elf64_Phdr& p) { p.p_filesz = ~uint64_t{0} - 0xfff; });
        vary("without permissions", [](Elf64_Phdr& p) { p.p_flags = 0; });
        vary("laid over the first",
             [&](Elf64_Phdr& p) { p.p_vaddr = At<Elf64_Phdr>(base, header->e_phoff)->p_vaddr; });
        // Only the PT_DYNAMIC segment gets the "points elsewhere" variant, with its offset and
        // address moved to 0.
        if (At<Elf64_Phdr>(base, at)->p_type == PT_DYNAMIC) {
            vary("points elsewhere", [](Elf64_Phdr& p) {
                p.p_offset = 0;
                p.p_vaddr = 0;
            });
        }
    }
    const auto* sections = At<Elf64_Shdr>(base, header->e_shoff);
    // Section names come from the string table that e_shstrndx picks out, so each name is looked
    // up at its sh_name offset there.
    const char* names = base.data() + sections[header->e_shstrndx].sh_offset;
    for (int i = 0; i < header->e_shnum; ++i) {
        const std::string name = names + sections[i].sh_name;
        if (name == ".dynsym" || name == ".dynstr" || name == ".rela.dyn" || name == ".rela.plt" ||
            name == ".gnu.hash" || name == ".dynamic") {
            std::string copy = good;
            // The whole section is zeroed and kept without comparing it to good first.
            std::memset(copy.data() + sections[i].sh_offset, 0, sections[i].sh_size);
            out.push_back({name + " zeroed", std::move(copy)});
        }
    }
    // A fixed seed gives the same flips on every run, so a failing case can be found again by its
    // offset.
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> offset(0, good.size() - 1);
    for (int i = 0; i < flips; ++i) {
        std::string copy = good;
        const size_t where = offset(random);
        // One generator draws both the offset and the bit, so the sequence depends on the order of
        // these two draws.
        copy[where] = char(copy[where] ^ (1 << (random() % 8)));
        out.push_back({"bit flip at " + std::to_string(where), std::move(copy)});
    }
    return out;
}

class DamagedModuleTest : public ::testing::Test {
  public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "damaged-module-XXXXXX").string();
        // mkdtemp fills the Xs in place, giving each run its own folder.
        folder_ = mkdtemp(pattern.data());
        device_ = std::make_unique<Device>(folder_ / "state");
        // The install description extracts marker.001 as marker.exe and applet.002 as
        // testapplet.cpl; the test then looks for both under \Windows.
        const std::string description =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><wap-provisioningdoc>"
            "<characteristic type=\"Install\"><parm name=\"AppName\" value=\"Modules\"/>"
            "<parm name=\"InstallDir\" value=\"%CE1%\\Modules\" translation=\"install\"/>"
            "</characteristic><characteristic type=\"FileOperation\">"
            "<characteristic type=\"%CE2%\">"
            "<characteristic type=\"marker.exe\"><characteristic type=\"Extract\">"
            "<parm name=\"Source\" value=\"marker.001\"/></characteristic></characteristic>"
            "<characteristic type=\"testapplet.cpl\"><characteristic type=\"Extract\">"
            "<parm name=\"Source\" value=\"applet.002\"/></characteristic></characteristic>"
            "</characteristic></characteristic></wap-provisioningdoc>";
        const std::filesystem::path cab = folder_ / "modules.cab";
        std::ofstream(cab, std::ios::binary)
            << MakeCabinet({{"_setup.xml", description},
                            {"marker.001", ReadHostFile(MARKER_PROGRAM)},
                            {"applet.002", ReadHostFile(GOOD_APPLET)}});
        // The cabinet must install and the package record must load, or the damaged files would be
        // refused for some other reason.
        ASSERT_TRUE(device_->InstallCabinet(cab).has_value());
        ASSERT_TRUE(device_->RunUntilIdle());
        ASSERT_TRUE(LoadPackageRecord(MachineOf(*device_), u"Modules"));
    }
    void TearDown() override {
        // The device ends before its state folder is removed from under it.
        device_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Lays `bytes` over the installed file, as damage on the host would.
    void Damage(std::u16string_view path, const std::string& bytes) {
        // HostFile maps the device path to the host file behind it; truncating and writing
        // replaces the installed bytes.
        const std::optional<std::filesystem::path> host = device_->HostFile(path);
        ASSERT_TRUE(host);
        std::ofstream(*host, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::filesystem::path folder_;
    std::unique_ptr<Device> device_;
};

TEST_F(DamagedModuleTest, AnInstalledModuleThatIsNotWhatWasInstalledIsRefused) {
    const std::string program = ReadHostFile(MARKER_PROGRAM);
    const std::string applet = ReadHostFile(GOOD_APPLET);
    int refused = 0;
    for (const auto& [path, good] : {std::pair{u"\\Windows\\marker.exe", &program},
                                     std::pair{u"\\Windows\\testapplet.cpl", &applet}}) {
        // The two entries are told apart by which file's bytes they point to.
        const bool isProgram = good == &program;
        for (const Damaged& damaged : DamagedCopies(*good, 60, 20261214)) {
            SCOPED_TRACE(ToUtf8(path) + ": " + damaged.kind);
            Damage(path, damaged.bytes);
            // Only log lines written after this point are searched, so an earlier refusal cannot
            // satisfy this case.
            const size_t first = device_->Log().size();
            if (isProgram) {
                // Start and Launch both go through the loader; each must fail with
                // ERROR_BAD_FORMAT rather than run the damaged program.
                EXPECT_FALSE(device_->Start(path));
                const Launched launched = device_->Launch(path);
                EXPECT_FALSE(launched.process);
                EXPECT_EQ(launched.error, DWORD(ERROR_BAD_FORMAT));
            } else {
                // Join lets this host thread call into the device, so LoadLibraryW and
                // GetLastError run there.
                auto guest = device_->Join();
                ASSERT_TRUE(guest);
                EXPECT_EQ(LoadLibraryW(path), nullptr);
                EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_FORMAT));
            }
            bool told = false;
            for (const LogLine& line : device_->LogFrom(first)) {
                told = told || line.text.find("damaged module") != std::string::npos;
            }
            EXPECT_TRUE(told);
            // refused counts the cases whose refusal was logged, and the count is printed at the
            // end.
            refused += told;
        }
        // The undamaged module runs again.
        Damage(path, *good);
        if (isProgram) {
            EXPECT_TRUE(device_->Start(path));
            ASSERT_TRUE(device_->RunUntilIdle());
            EXPECT_TRUE(device_->LogContains("marker: ran"));
        } else {
            auto guest = device_->Join();
            HINSTANCE library = LoadLibraryW(path);
            EXPECT_NE(library, nullptr);
            FreeLibrary(library);
        }
    }
    std::printf("damaged modules refused: %d\n", refused);
}

// The applet behind the power-on prompt's redirect, damaged: the redirect
// counts as no answer and the device's own prompt asks.
TEST_F(DamagedModuleTest, ADamagedRedirectBringsTheDevicesPrompt) {
    std::string applet = ReadHostFile(GOOD_APPLET);
    // Flipping the lowest bit of the middle byte is enough to make the applet's bytes differ from
    // what was installed.
    applet[applet.size() / 2] = char(applet[applet.size() / 2] ^ 1);
    Damage(u"\\Windows\\testapplet.cpl", applet);
    std::vector<BYTE> redirect;
    // The registry string is built as little-endian UTF-16 bytes, including its terminating null.
    for (const char16_t unit : std::u16string(u"\\Windows\\testapplet.cpl") + u'\0') {
        redirect.push_back(BYTE(unit));
        redirect.push_back(BYTE(unit >> 8));
    }
    ASSERT_EQ(device_->SetValue(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password",
                                {u"Redirect", REG_SZ, redirect}),
              ERROR_SUCCESS);
    ASSERT_EQ(device_->SetValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner",
                                {u"PowrPass", REG_BINARY, {1}}),
              ERROR_SUCCESS);
    ASSERT_TRUE(device_->SetPassword(u"1234", true));
    // Two presses switch the device off and on again, which is what brings up the power-on
    // password prompt.
    device_->PowerButton();
    device_->PowerButton();
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_TRUE(device_->LogContains("password prompt: redirect failed: cannot load"));
    EXPECT_TRUE(device_->LogContains("damaged module"));
    // The device's own prompt, titled Password, must appear even though the redirect could not
    // load.
    EXPECT_TRUE(device_->FindWindow(u"PasswordPrompt", u"Password"));
}

}  // namespace
}  // namespace device
