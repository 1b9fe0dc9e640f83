// The real device as the window drives it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "device_host.h"

namespace pocketpc {
namespace {

bool Logged(DeviceHost& host, const std::string& text) {
    const std::vector<std::string> log = host.EventLog();
    return std::ranges::any_of(
        log, [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(DeviceHostTest, WindowPenEventsReachTheProgramWithTheTimeTheHostSawThem) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pocketpc_host_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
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

}  // namespace
}  // namespace pocketpc
