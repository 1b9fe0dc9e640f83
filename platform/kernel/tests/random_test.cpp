#include <set>
#include <vector>

#include "device_fixture.h"
#include "windows.h"

namespace device {
namespace {

using RandomTest = DeviceTest;

// Two draws of 32 bytes agree with a chance of 2^-256, and every byte value
// turns up in 64 KB: a generator that repeats or leaves bytes untouched fails.
TEST_F(RandomTest, FillsEveryByteAnewAtEachCall) {
    auto guest = device_->Join();
    std::vector<BYTE> first(32, 0);
    std::vector<BYTE> second(32, 0);
    ASSERT_TRUE(CeGenRandom(32, first.data()));
    ASSERT_TRUE(CeGenRandom(32, second.data()));
    EXPECT_NE(first, second);
    EXPECT_NE(first, std::vector<BYTE>(32, 0));

    std::vector<BYTE> large(64 * 1024, 0);
    ASSERT_TRUE(CeGenRandom(static_cast<DWORD>(large.size()), large.data()));
    EXPECT_EQ(std::set<BYTE>(large.begin(), large.end()).size(), 256u);

    EXPECT_TRUE(CeGenRandom(0, nullptr));
    SetLastError(0);
    EXPECT_FALSE(CeGenRandom(4, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(RandomOutsideTest, AThreadOfNoDeviceGetsNothing) {
    BYTE bytes[4] = {};
    EXPECT_FALSE(CeGenRandom(sizeof(bytes), bytes));
}

}  // namespace
}  // namespace device
