// The real device as the window drives it.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// Confined, the device cannot read the user's files: a dropped cabinet comes
// as a copy from the drop reader (the broker), and only the copy is read.
TEST(DeviceHostTest, ADroppedCabinetIsTakenFromTheDropReadersCopyUnderItsOwnName) {
    const std::filesystem::path folder = FreshFolder("pocketpc_drop_");
    {
        DeviceHost host(device::ClockMode::Manual);
        ASSERT_TRUE(host.Open(folder).ok());
        std::vector<std::string> asked;
        host.SetDropReader([&asked](const std::string& path) -> std::optional<HostFileCopy> {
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
        // What is not a cabinet is not asked for.
        window.DropFile("/nowhere/notes.txt");
        EXPECT_EQ(asked.size(), 1u);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pocketpc
