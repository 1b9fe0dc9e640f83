/*
 * Tests the lock-state store on a device kept in a temporary folder. The checks cover each written
 * value's type and byte width, a round trip through ReadLockState and AddLockMinutes, a month
 * stored in four bytes, fields left alone when values are missing, and deletion of all eight
 * values. Each test holds the result of Join while it calls the store functions.
 */
#include "InkLogin/LockStateStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/device.h"

namespace {

const char16_t kKey[] = u"Software\\Brightmoor\\InksealStd";

class LockStateStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "lockstate_XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so afterwards pattern names the new folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        device_ = std::make_unique<device::Device>(folder_ / "state");
    }
    void TearDown() override {
        // The device is released before its folder is removed beneath it.
        device_.reset();
        std::filesystem::remove_all(folder_);
    }
    std::optional<device::RegistryValue> Value(const char16_t* name) {
        return device_->QueryValue(HKEY_CURRENT_USER, kKey, name);
    }

    std::filesystem::path folder_;
    std::unique_ptr<device::Device> device_;
};

TEST_F(LockStateStoreTest, WritesEachValueWithItsWidthAndReadsItBack) {
    auto guest = device_->Join();
    // Expected widths: isLock takes one byte, each date field two, and LTIME four, all with type
    // REG_DWORD.
    WriteLockState(LockEnd{2003, 2, 28, 10, 58, 30}, 5);
    const struct {
        const char16_t* name;
        std::vector<BYTE> data;
    } expected[] = {
        {u"isLock", {1}},    {u"EX_YY", {0xd3, 0x07}}, {u"EX_MM", {2, 0}},
        {u"EX_DD", {28, 0}}, {u"EX_HR", {10, 0}},      {u"EX_MN", {58, 0}},
        {u"EX_SE", {30, 0}}, {u"LTIME", {5, 0, 0, 0}},
    };
    for (const auto& e : expected) {
        const auto value = Value(e.name);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(value->data, e.data);
    }
    LockEnd start = {};
    DWORD minutes = 0;
    ReadLockState(&start, &minutes);
    // 10:58:30 plus 5 minutes carries into the next hour and gives 11:03:30.
    const LockEnd end = AddLockMinutes(start, minutes);
    EXPECT_EQ(end.hour, 11);
    EXPECT_EQ(end.minute, 3);
    EXPECT_EQ(end.second, 30);
}

TEST_F(LockStateStoreTest, FourByteMonthReadsTheSameAndMissingValuesKeepFields) {
    // Written straight into the device before Join, as a four-byte month of 7.
    ASSERT_EQ(device_->SetValue(HKEY_CURRENT_USER, kKey, {u"EX_MM", REG_DWORD, {7, 0, 0, 0}}),
              ERROR_SUCCESS);
    auto guest = device_->Join();
    // Non-zero start fields show which fields ReadLockState leaves alone. Only EX_MM exists, so
    // year, second and minutes must keep 1, 6 and 9.
    LockEnd start = {1, 2, 3, 4, 5, 6};
    DWORD minutes = 9;
    ReadLockState(&start, &minutes);
    EXPECT_EQ(start.month, 7);
    EXPECT_EQ(start.year, 1);
    EXPECT_EQ(start.second, 6);
    EXPECT_EQ(minutes, 9u);
}

TEST_F(LockStateStoreTest, DeleteRemovesAllEight) {
    auto guest = device_->Join();
    WriteLockState(LockEnd{2004, 12, 31, 22, 59, 59}, 120);
    DeleteLockState();
    for (const char16_t* name :
         {u"isLock", u"EX_YY", u"EX_MM", u"EX_DD", u"EX_HR", u"EX_MN", u"EX_SE", u"LTIME"}) {
        EXPECT_FALSE(Value(name).has_value());
    }
    // A second delete, with nothing left to remove, must also pass quietly.
    DeleteLockState();
}

}  // namespace
