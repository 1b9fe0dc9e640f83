// The registry calls as a program of the device makes them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/device.h"
#include "registry/registry.h"
#include "windows.h"

namespace device {
namespace {

// Each test gets its own temporary folder and a fresh Device whose state lives under folder/state.
class RegistryApiTest : public testing::Test {
  protected:
    RegistryApiTest() {
        std::string pattern = testing::TempDir() + "registry_api_XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so the pattern's buffer must be writable.
        folder_ = mkdtemp(pattern.data());
        device_ = std::make_unique<Device>(folder_ / "state");
    }
    ~RegistryApiTest() override {
        // The device goes first, so nothing of its state is still in use when remove_all deletes
        // the folder.
        device_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::unique_ptr<Device> device_;
};

TEST_F(RegistryApiTest, SettingsWrittenByAProgramReachTheHive) {
    {
        // Join attaches this thread to the device; without it the Reg* calls are refused with
        // ERROR_NOT_READY, as the last test shows.
        auto guest = device_->Join();
        ASSERT_NE(guest, nullptr);
        HKEY key = nullptr;
        DWORD disposition = 0;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd", 0,
                                  nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
                  ERROR_SUCCESS);
        EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
        const WORD year = 2026;
        // A REG_DWORD of only 2 bytes is kept at the size it was given, so the query below reports
        // 2, not 4.
        ASSERT_EQ(
            RegSetValueExW(key, u"EX_YY", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&year), 2),
            ERROR_SUCCESS);
        DWORD type = 0;
        DWORD size = 0;
        ASSERT_EQ(RegQueryValueExW(key, u"EX_YY", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(size, 2u);
        DWORD widened = 0;
        // size is still 2 from the query above, so only the low two bytes of the zeroed DWORD are
        // filled, and it reads back as the number written.
        ASSERT_EQ(RegQueryValueExW(key, u"EX_YY", nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(&widened), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(widened, 2026u);
        EXPECT_EQ(RegDeleteValueW(key, u"MHWKey"), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        // Once closed, the handle is refused even by a flush.
        EXPECT_EQ(RegFlushKey(key), ERROR_INVALID_HANDLE);
    }
    // Read from the host side, without a handle, after the guest's scope has ended: the value
    // reached the hive.
    const auto stored =
        device_->QueryValue(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd", u"EX_YY");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->data, (std::vector<BYTE>{0xEA, 0x07}));
}

TEST_F(RegistryApiTest, HardwareButtonsEnumerateInOrder) {
    auto guest = device_->Join();
    HKEY keys = nullptr;
    ASSERT_EQ(
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Shell\\Keys", 0, KEY_READ, &keys),
        ERROR_SUCCESS);
    std::vector<std::u16string> names;
    WCHAR name[256];
    DWORD chars = 256;
    FILETIME written{1, 1};
    for (DWORD i = 0;
         RegEnumKeyExW(keys, i, name, &chars, nullptr, nullptr, nullptr, &written) == ERROR_SUCCESS;
         ++i, chars = 256) {
        names.emplace_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"40C1", u"40C2", u"40C3", u"40C4", u"40C5"}));
    DWORD type = 0;
    WCHAR value[64];
    DWORD size = sizeof value;
    chars = 64;
    // The Keys key has subkeys but no values, so index 0 is already past the end.
    ASSERT_EQ(
        RegEnumValueW(keys, 0, name, &chars, nullptr, &type, reinterpret_cast<BYTE*>(value), &size),
        ERROR_NO_MORE_ITEMS);
    RegCloseKey(keys);
}

// A program that writes value after value stops at the hive's capacity,
// told so by the registry's error, and what it wrote before stays.
TEST_F(RegistryApiTest, AFloodOfValuesStopsAtTheCapacity) {
    auto guest = device_->Join();
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Flood", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // 64 KiB per value; 20 of them make 1.25 MiB, past the 1 MiB of kRegistryCapacity, so the loop
    // must end on an error before its last round.
    const std::vector<BYTE> block(64 << 10, 0x5A);
    // More than a megabyte in all.
    LONG result = ERROR_SUCCESS;
    for (int written = 0; written < 20 && result == ERROR_SUCCESS; ++written) {
        const std::u16string name = u"v" + std::u16string(1, char16_t(u'A' + written));
        result =
            RegSetValueExW(key, name.c_str(), 0, REG_BINARY, block.data(), DWORD(block.size()));
    }
    EXPECT_EQ(result, ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(device_->RegistrySpace().capacity, kRegistryCapacity);
    EXPECT_LE(std::filesystem::file_size(device_->HiveFile()), kRegistryCapacity);
    // Less room is left than one more block, which is why the last write was refused.
    EXPECT_LT(device_->RegistrySpace().room, block.size());
    DWORD size = 0;
    // The first value, written before the refusal, is still there at its full size.
    EXPECT_EQ(RegQueryValueExW(key, u"vA", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, block.size());
    RegCloseKey(key);
}

TEST_F(RegistryApiTest, AThreadOfNoDeviceIsRefused) {
    HKEY key = nullptr;
    // This thread never joined a device, so even a predefined root handle is refused.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE", 0, KEY_READ, &key), ERROR_NOT_READY);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_NOT_READY);
}

}  // namespace
}  // namespace device
