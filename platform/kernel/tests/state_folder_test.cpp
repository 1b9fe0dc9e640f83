// The state folder is a sealed world: links a host user plants in it (at the
// names of the device's temporary files, or in place of the store) never
// carry a write, a permission change or a wipe outside it.
#include "kernel/state_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "device_fixture.h"

namespace device {
namespace {

std::string Content(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The 07777 mask keeps the permission bits and the set-id and sticky bits, so a comparison with
// 0600 also catches a change to them.
mode_t Mode(const std::filesystem::path& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_mode & 07777;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// One link planted in the state folder, and the device operation that writes through its name. act
// returns true only if the operation succeeded and read back what it wrote.
struct PlantedLink {
    std::string name;
    // Where the link goes, under the state folder.
    std::string at;
    // What the device does that writes through that name.
    std::function<bool(Device&, const std::filesystem::path& outside)> act;
};

class StateFolderTest : public testing::Test {
  protected:
    // The victim file holds "outside" with mode 0600, the baseline that ExpectOutsideUntouched
    // compares against after each case.
    StateFolderTest() {
        std::filesystem::create_directories(outside());
        WriteText(victim(), "outside");
        ::chmod(victim().c_str(), 0600);
    }
    std::filesystem::path state() const { return folder_.path() / "state"; }
    std::filesystem::path outside() const { return folder_.path() / "outside"; }
    std::filesystem::path victim() const { return outside() / "victim"; }
    void ExpectOutsideUntouched() {
        EXPECT_EQ(Content(victim()), "outside");
        EXPECT_EQ(Mode(victim()), 0600u);
    }

    TempFolder folder_;
};

// Each link sits at a name with the ":new" suffix, where the writer stages its file. The writer
// must replace that link, not write through it to the victim.
TEST_F(StateFolderTest, LinksAtTemporaryNamesAreReplacedNotFollowed) {
    const PlantedLink links[] = {
        {"store put", "store/Windows/put.txt:new",
         [](Device& device, const std::filesystem::path& outside) {
             WriteText(outside / "source", "device");
             return device.Put(outside / "source", u"\\Windows\\put.txt") &&
                    device.Get(u"\\Windows\\put.txt") == "device";
         }},
        {"store copy", "store/Windows/copy.txt:new",
         [](Device& device, const std::filesystem::path& outside) {
             WriteText(outside / "source", "device");
             return device.Put(outside / "source", u"\\Windows\\a.txt") &&
                    MachineOf(device).store().Copy(u"\\Windows\\a.txt", u"\\Windows\\copy.txt",
                                                   false) == ERROR_SUCCESS &&
                    device.Get(u"\\Windows\\copy.txt") == "device";
         }},
        {"registry", "registry.hive:new",
         [](Device& device, const std::filesystem::path&) {
             return device.SetValue(HKEY_CURRENT_USER, u"Software\\Test",
                                    RegistryValue{u"v", REG_DWORD, {1, 0, 0, 0}}) == ERROR_SUCCESS;
         }},
        {"password", "password:new",
         [](Device& device, const std::filesystem::path&) {
             return MachineOf(device).passwords().Set(u"", u"1234") &&
                    MachineOf(device).passwords().Check(u"1234");
         }},
    };
    for (const PlantedLink& link : links) {
        SCOPED_TRACE(link.name);
        // Each case starts from an empty state folder, so the previous case's link and files
        // cannot affect it.
        std::filesystem::remove_all(state());
        // The Device is made before the link is planted, so the folders the link goes into already
        // exist. symlink fails if a parent folder is missing.
        Device device(state());
        ASSERT_EQ(::symlink(victim().c_str(), (state() / link.at).c_str()), 0);
        EXPECT_TRUE(link.act(device, outside()));
        ExpectOutsideUntouched();
        struct stat st {};
        // lstat sees the link itself, even a dangling one, so a non-zero result means nothing at
        // all is left at the temporary name.
        EXPECT_NE(::lstat((state() / link.at).c_str(), &st), 0) << "the temporary is gone";
    }
}

// Three folders are refused: one that is a symbolic link, a real one whose store is a link, and a
// plain file. For each, PrepareStateFolder must name the problem and the Device constructor must
// throw.
TEST_F(StateFolderTest, LinkedStateFolderOrStoreIsRefused) {
    WriteText(outside() / "keep", "mine");
    const std::filesystem::path linkedState = folder_.path() / "linked-state";
    ASSERT_EQ(::symlink(outside().c_str(), linkedState.c_str()), 0);
    std::filesystem::create_directories(state());
    ASSERT_EQ(::symlink(outside().c_str(), (state() / "store").c_str()), 0);
    const std::filesystem::path fileState = folder_.path() / "file-state";
    WriteText(fileState, "");

    struct Case {
        std::filesystem::path folder;
        std::string says;
    } cases[] = {
        {linkedState, "is a symbolic link; it must be a real folder"},
        {state(), "store " + (state() / "store").string() + " is a symbolic link"},
        {fileState, "is not a folder"},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.folder.string());
        // PrepareStateFolder returns an error text, which is empty on success, as the "fresh" case
        // shows. On a failure the text is printed.
        EXPECT_NE(PrepareStateFolder(refused.folder).find(refused.says), std::string::npos)
            << PrepareStateFolder(refused.folder);
        EXPECT_THROW(Device device(refused.folder), std::runtime_error);
    }
    EXPECT_EQ(Content(outside() / "keep"), "mine");
    // No factory image may be laid out through the linked store, so outside gains no Windows
    // folder.
    EXPECT_FALSE(std::filesystem::exists(outside() / "Windows")) << "no factory image laid there";
    EXPECT_EQ(PrepareStateFolder(folder_.path() / "fresh"), "");
}

// The store is swapped for a link only after the Device has checked the folder at start. That
// leaves the clean reboot's wipe, and later writes, as the only ways to reach outside.
TEST_F(StateFolderTest, CleanBootLeavesAStoreSwappedForALinkAlone) {
    WriteText(outside() / "keep", "mine");
    Device device(state());
    std::filesystem::rename(state() / "store", folder_.path() / "real-store");
    ASSERT_EQ(::symlink(outside().c_str(), (state() / "store").c_str()), 0);

    device.Reboot(true);
    EXPECT_EQ(Content(outside() / "keep"), "mine");
    // Resetting through the linked store is refused with ERROR_ACCESS_DENIED, not followed.
    EXPECT_EQ(MachineOf(device).store().ResetToFactory(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(device.Put(victim(), u"\\Windows\\x.txt"));
    EXPECT_FALSE(std::filesystem::exists(outside() / "Windows"));
    ExpectOutsideUntouched();
}

}  // namespace
}  // namespace device
