// The real device as the window drives it.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "device_host.h"

namespace pocketpc {
namespace {

bool Logged(DeviceHost& host, const std::string& text) {
    const std::vector<std::string> log = host.EventLog();
    return std::ranges::any_of(
        log, [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// A state folder of this test process's own, emptied.
std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

TEST(DeviceHostTest, WindowPenEventsReachTheProgramWithTheTimeTheHostSawThem) {
    const std::filesystem::path folder = FreshFolder("pocketpc_host_");
    {
        DeviceHost host(device::ClockMode::Manual);
        ASSERT_TRUE(host.Open(folder).ok());
        ASSERT_TRUE(host.Put(PAINT_PROGRAM, "\\Windows\\paint.exe").ok());
        ASSERT_TRUE(host.Run("\\Windows\\paint.exe", "").ok());
        ASSERT_TRUE(host.RunUntilIdle().ok());
        ASSERT_TRUE(host.Advance(1000).ok());

        // Both events handed over together, late: the down seen 300 ms ago,
        // the up 100 ms ago. The program sees the pen down for 200 ms.
        InteractiveDevice& window = host;
        window.Pen(PenAction::Down, 120, 200, 300);
        window.Pen(PenAction::Up, 120, 200, 100);
        ASSERT_TRUE(host.RunUntilIdle().ok());
        EXPECT_TRUE(Logged(host, "paint: tap at 120,200"));
        EXPECT_TRUE(Logged(host, "paint: lifted after 200 ms"));
    }
    std::filesystem::remove_all(folder);
}

// A device in a folder of its own, removed afterwards with whatever the
// test left beside it.
class DeviceHostWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("pocketpc_window_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        ASSERT_TRUE(host_.Open(root_ / "state").ok());
        ASSERT_TRUE(host_.RunUntilIdle().ok());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
    DeviceHost host_{device::ClockMode::Manual};
    InteractiveDevice& window_ = host_;
};

// Switched off, the window's picture is dark whatever was shown last, and
// stays so until the device is on again (it once kept the last frame up).
TEST_F(DeviceHostWindowTest, TheScreenIsDarkWhileTheDeviceIsOff) {
    const auto dark = [](const Screenshot& shot) {
        return !shot.pixels.empty() &&
               std::ranges::all_of(shot.pixels, [](uint32_t pixel) { return pixel == 0; });
    };
    const std::optional<Screenshot> on = window_.CaptureIfChanged(Screenshot{});
    ASSERT_TRUE(on);
    ASSERT_FALSE(dark(*on));
    ASSERT_TRUE(host_.Power().ok());
    EXPECT_FALSE(window_.PoweredOn());
    const std::optional<Screenshot> off = window_.CaptureIfChanged(*on);
    ASSERT_TRUE(off);
    EXPECT_TRUE(dark(*off));
    EXPECT_TRUE(dark(host_.Capture()));
    EXPECT_FALSE(window_.CaptureIfChanged(*off));
    ASSERT_TRUE(host_.Power().ok());
    ASSERT_TRUE(host_.RunUntilIdle().ok());
    const std::optional<Screenshot> again = window_.CaptureIfChanged(*off);
    ASSERT_TRUE(again);
    EXPECT_FALSE(dark(*again));
}

// A dropped file lands in \My Documents under its own name; a name that is
// no plain file name is refused and nothing is written.
TEST_F(DeviceHostWindowTest, ADroppedFileIsCopiedToMyDocuments) {
    EXPECT_EQ(window_.ReceiveFile("notes.txt", "a note"),
              "drop: notes.txt copied to \\My Documents");
    EXPECT_TRUE(Logged(host_, "drop: notes.txt copied to \\My Documents"));
    const std::filesystem::path copy = root_ / "read-back.txt";
    ASSERT_TRUE(host_.Get("\\My Documents\\notes.txt", copy).ok());
    std::ifstream in(copy);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a note");
    for (const std::string name : {"", "..", "a/b.txt", "..\\b.txt"}) {
        EXPECT_NE(window_.ReceiveFile(name, "x").find("cannot be copied"), std::string::npos)
            << name;
    }
    EXPECT_FALSE(host_.FileExists("\\b.txt"));
    const std::filesystem::path missing = root_ / "missing.txt";
    EXPECT_NE(window_.DropFile(missing.string()).find("cannot take missing.txt"),
              std::string::npos);
}

// The window's line and the terminal say why in words a user reads.
TEST_F(DeviceHostWindowTest, WhyAProgramOrADropWasRefusedIsSaidInWords) {
    EXPECT_EQ(host_.Run("\\Windows\\nothere.exe", "").message(),
              "cannot start \\Windows\\nothere.exe: no such file");
    // The drop reader's reason reaches the line (a folder, a file too large).
    host_.SetDropReader([](const std::string& path, std::string& error) {
        error = path == "/home/me" ? "folders are not taken" : "larger than 16 MB";
        return std::optional<HostFileCopy>();
    });
    EXPECT_EQ(window_.DropFile("/home/me"), "cannot take me: folders are not taken");
    EXPECT_EQ(window_.DropFile("/home/me/disk.img"), "cannot take disk.img: larger than 16 MB");
}

// --log: every line once, in order, as it comes.
TEST_F(DeviceHostWindowTest, TheLogIsTakenOnceLineByLine) {
    const std::vector<std::string> first = window_.TakeNewLog();
    EXPECT_EQ(first.size(), host_.EventLog().size());
    EXPECT_TRUE(window_.TakeNewLog().empty());
    ASSERT_TRUE(host_.Power().ok());
    const std::vector<std::string> next = window_.TakeNewLog();
    ASSERT_FALSE(next.empty());
    EXPECT_NE(next.front().find("power: off"), std::string::npos);
}

// A snapshot comes back whole into the state folder; a folder that is no
// snapshot, or one inside the state it would copy, is refused and the
// device goes on as it was.
TEST_F(DeviceHostWindowTest, ASnapshotIsRestoredAndABadOneRefused) {
    const std::filesystem::path snapshot = root_ / "kept";
    window_.ReceiveFile("kept.txt", "kept");
    ASSERT_TRUE(window_.SaveSnapshot(snapshot).ok());
    window_.ReceiveFile("later.txt", "later");
    ASSERT_TRUE(window_.RestoreSnapshot(snapshot).ok());
    EXPECT_TRUE(host_.FileExists("\\My Documents\\kept.txt"));
    EXPECT_FALSE(host_.FileExists("\\My Documents\\later.txt"));
    EXPECT_TRUE(Logged(host_, "boot: warm"));

    const Status refused = window_.RestoreSnapshot(root_);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.message().find("not a snapshot"), std::string::npos);
    EXPECT_TRUE(host_.FileExists("\\My Documents\\kept.txt"));
    EXPECT_FALSE(window_.SaveSnapshot(root_ / "state" / "inside").ok());
    EXPECT_FALSE(host_.Snapshot("save", "../out").ok());
    EXPECT_FALSE(host_.Snapshot("restore", "never-saved").ok());
}

// A snapshot never takes the place of files that are not a snapshot: once
// `--snapshot .` deleted the folder's own files and the state folder with
// them. The state folder, a folder holding it, one inside it and a folder
// of other files are refused, and each is left as it was.
TEST_F(DeviceHostWindowTest, ASnapshotRefusesFoldersThatAreNotItsOwn) {
    const std::filesystem::path state = root_ / "state";
    const std::filesystem::path others = root_ / "others";
    std::filesystem::create_directories(others);
    std::ofstream(others / "letter.txt") << "mine";
    std::ofstream(root_ / "beside.txt") << "mine";
    for (const std::filesystem::path& target :
         {state, root_, std::filesystem::path(root_ / "."), state / "store", others}) {
        const Status refused = window_.SaveSnapshot(target);
        EXPECT_FALSE(refused.ok()) << target;
    }
    EXPECT_TRUE(std::filesystem::exists(others / "letter.txt"));
    EXPECT_TRUE(std::filesystem::exists(root_ / "beside.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(state / "store"));
    EXPECT_TRUE(host_.FileExists("\\Windows"));

    // A new folder, an empty one and a snapshot to replace are taken.
    const std::filesystem::path empty = root_ / "empty";
    std::filesystem::create_directories(empty);
    EXPECT_TRUE(window_.SaveSnapshot(root_ / "new" / "one").ok());
    EXPECT_TRUE(window_.SaveSnapshot(empty).ok());
    window_.ReceiveFile("second.txt", "2");
    EXPECT_TRUE(window_.SaveSnapshot(empty).ok());
    EXPECT_TRUE(std::filesystem::exists(empty / "store" / "My Documents" / "second.txt"));
    // Nothing of the copies is left beside them.
    for (const auto& entry : std::filesystem::directory_iterator(root_)) {
        EXPECT_FALSE(entry.path().filename().string().ends_with(".partial")) << entry.path();
    }
}

// A process ended anywhere in a restore leaves the state folder wholly old
// or wholly new once the device opens it again, never a mix; a copy cut off
// before it was whole is swept. The folder is laid out as each point of the
// switch leaves it.
TEST_F(DeviceHostWindowTest, ARestoreCutOffIsFinishedOrUndoneWholeAtTheNextStart) {
    const std::filesystem::path state = root_ / "state";
    window_.ReceiveFile("old.txt", "old");
    const std::filesystem::path saved = root_ / "saved";
    ASSERT_TRUE(window_.SaveSnapshot(saved).ok());
    window_.ReceiveFile("new.txt", "new");  // the state now differs from the snapshot
    ASSERT_TRUE(window_.SaveSnapshot(root_ / "newer").ok());
    const std::filesystem::path elsewhere = root_ / "elsewhere";
    ASSERT_TRUE(host_.Open(elsewhere).ok());  // the state folder is at rest

    namespace fs = std::filesystem;
    const auto copy = [](const fs::path& from, const fs::path& to) {
        fs::create_directories(to.parent_path());
        fs::copy(from, to, fs::copy_options::recursive);
    };
    struct Point {
        const char* name;
        // Lays out the state folder as the cut left it.
        std::function<void()> cut;
        bool restored;
    };
    const std::vector<Point> points = {
        {"copy half made", [&] { copy(saved / "store", state / ".partial" / "store"); }, false},
        {"copy whole, committed", [&] { copy(saved, state / ".restore"); }, true},
        {"old entries half moved out",
         [&] {
             copy(saved, state / ".restore");
             fs::create_directories(state / ".old");
             fs::rename(state / "store", state / ".old" / "store");
         },
         true},
        {"new entries half moved in",
         [&] {
             copy(saved, state / ".incoming");
             fs::create_directories(state / ".old");
             for (const char* entry : {"store", "registry.hive", "password"}) {
                 if (fs::exists(state / entry)) {
                     fs::rename(state / entry, state / ".old" / entry);
                 }
             }
             fs::rename(state / ".incoming" / "store", state / "store");
         },
         true},
    };
    for (const Point& point : points) {
        fs::remove_all(state);
        copy(root_ / "newer", state);
        point.cut();
        ASSERT_TRUE(host_.Open(state).ok()) << point.name;
        EXPECT_TRUE(host_.FileExists("\\My Documents\\old.txt")) << point.name;
        EXPECT_EQ(host_.FileExists("\\My Documents\\new.txt"), !point.restored) << point.name;
        for (const char* leftover : {".partial", ".restore", ".incoming", ".old"}) {
            EXPECT_FALSE(fs::exists(state / leftover)) << point.name << ": " << leftover;
        }
        ASSERT_TRUE(host_.Open(elsewhere).ok());
    }
}

// A snapshot whose files would not fit in the device's store is refused
// before anything is taken (one once put 719 MB into the 32 MB store).
TEST_F(DeviceHostWindowTest, ASnapshotLargerThanTheStoreIsRefusedBeforeAnythingIsTaken) {
    const std::filesystem::path big = root_ / "big";
    ASSERT_TRUE(window_.SaveSnapshot(big).ok());
    {
        // Sparse: as large as it says, at no cost of disk.
        std::ofstream file(big / "store" / "huge.bin");
    }
    constexpr uint64_t kStoreCapacity = 32 * 1024 * 1024;
    std::filesystem::resize_file(big / "store" / "huge.bin", kStoreCapacity + 1);
    window_.ReceiveFile("kept.txt", "kept");
    const Status refused = window_.RestoreSnapshot(big);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.message().find("more than the device's store takes"), std::string::npos)
        << refused.message();
    EXPECT_TRUE(host_.FileExists("\\My Documents\\kept.txt"));
    EXPECT_FALSE(host_.FileExists("\\huge.bin"));
}

// What comes from the host is held to the device's capacity, with a message
// that says so: an endless file (a mistaken path) ends at the store's room
// instead of never.
TEST(DeviceHostTest, PutStopsAtTheStoresCapacity) {
    const std::filesystem::path folder = FreshFolder("pocketpc_full_");
    {
        DeviceHost host(device::ClockMode::Manual);
        ASSERT_TRUE(host.Open(folder).ok());
        const Status endless = host.Put("/dev/zero", "\\Temp\\zero");
        EXPECT_FALSE(endless.ok());
        EXPECT_NE(endless.message().find("does not fit in the device's store"), std::string::npos)
            << endless.message();
        EXPECT_FALSE(host.FileExists("\\Temp\\zero"));
    }
    std::filesystem::remove_all(folder);
}

// Confined, the device cannot read the user's files: a dropped cabinet comes
// as a copy from the drop reader (the broker), and only the copy is read.
TEST(DeviceHostTest, ADroppedCabinetIsTakenFromTheDropReadersCopyUnderItsOwnName) {
    const std::filesystem::path folder = FreshFolder("pocketpc_drop_");
    {
        DeviceHost host(device::ClockMode::Manual);
        ASSERT_TRUE(host.Open(folder).ok());
        std::vector<std::string> asked;
        host.SetDropReader(
            [&asked](const std::string& path, std::string&) -> std::optional<HostFileCopy> {
                asked.push_back(path);
                const int copy = ::memfd_create("copy", MFD_CLOEXEC);
                if (copy < 0 || ::write(copy, "MSCF copy", 9) != 9) {
                    return std::nullopt;
                }
                return HostFileCopy::Anonymous(copy);
            });
        InteractiveDevice& window = host;
        window.DropFile("/nowhere/the user's/Tool.CAB");
        ASSERT_TRUE(host.RunUntilIdle().ok());
        EXPECT_EQ(asked, std::vector<std::string>{"/nowhere/the user's/Tool.CAB"});
        const std::filesystem::path got = folder / "got";
        ASSERT_TRUE(host.Get("\\My Documents\\Tool.CAB", got).ok());
        std::string contents;
        std::getline(std::ifstream(got), contents);
        EXPECT_EQ(contents, "MSCF copy");
        // Every dropped file comes through the reader, not only a cabinet.
        window.DropFile("/nowhere/notes.txt");
        EXPECT_EQ(asked.size(), 2u);
        EXPECT_TRUE(host.FileExists("\\My Documents\\notes.txt"));
    }
    std::filesystem::remove_all(folder);
}

// While the power-on password is due, the window's drop, the script's
// install and its put are refused with a line saying why, and nothing is
// copied; once the password is given, the same drop is taken.
TEST_F(DeviceHostWindowTest, ALockedDeviceTakesNothingFromTheHost) {
    ASSERT_TRUE(host_.Password("set", "1234").ok());
    ASSERT_TRUE(host_.Reboot().ok());
    ASSERT_EQ(host_.FindWindow("PasswordPrompt", ""), WindowState::Visible);
    const std::filesystem::path cabinet = root_ / "Tool.cab";
    std::ofstream(cabinet, std::ios::binary) << "MSCF a cabinet";

    const std::string dropped = window_.DropFile(cabinet.string());
    EXPECT_NE(dropped.find("refused: the device is locked"), std::string::npos) << dropped;
    const Status installed = host_.InstallCabinet(cabinet);
    EXPECT_FALSE(installed.ok());
    EXPECT_NE(installed.message().find("locked"), std::string::npos) << installed.message();
    const Status put = host_.Put(cabinet, "\\Windows\\Tool.cab");
    EXPECT_FALSE(put.ok());
    EXPECT_NE(put.message().find("locked"), std::string::npos) << put.message();
    ASSERT_TRUE(host_.RunUntilIdle().ok());
    EXPECT_FALSE(host_.FileExists("\\My Documents\\Tool.cab"));
    EXPECT_FALSE(host_.FileExists("\\Windows\\Tool.cab"));
    EXPECT_FALSE(Logged(host_, "wceload.exe"));

    // The digits first: the Enter key would overtake the characters their
    // keys make.
    ASSERT_TRUE(host_.Type("1234").ok());
    ASSERT_TRUE(host_.RunUntilIdle().ok());
    ASSERT_TRUE(host_.Type("\r").ok());
    ASSERT_TRUE(host_.RunUntilIdle().ok());
    ASSERT_NE(host_.FindWindow("PasswordPrompt", ""), WindowState::Visible);
    EXPECT_EQ(window_.DropFile(cabinet.string()), "drop: Tool.cab handed to the installer");
}

}  // namespace
}  // namespace pocketpc
