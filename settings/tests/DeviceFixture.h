// A fresh factory device for the settings tests: the test's thread calls the
// API as a program of the device would (Guest), and looks at the registry
// from the host side.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/device.h"

namespace settings_test {

inline const char16_t kProductKey[] = u"Software\\Brightmoor\\InksealStd";

inline std::vector<BYTE> Number(uint32_t value, int bytes = 4) {
    std::vector<BYTE> data;
    for (int i = 0; i < bytes; ++i) {
        data.push_back(i < 4 ? static_cast<BYTE>(value >> (8 * i)) : BYTE{0});
    }
    return data;
}

inline std::vector<BYTE> Text(std::u16string_view text) {
    const auto* p = reinterpret_cast<const BYTE*>(text.data());
    std::vector<BYTE> data(p, p + text.size() * 2);
    data.push_back(0);
    data.push_back(0);
    return data;
}

// Copies `text` and its NUL into a field of the product's records.
template <size_t N>
void Copy(WCHAR (&field)[N], std::u16string_view text) {
    ASSERT_LT(text.size(), N);
    std::copy(text.begin(), text.end(), field);
    field[text.size()] = 0;
}

class DeviceFixture : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "settings_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        device_ = std::make_unique<device::Device>(folder_ / "state");
    }
    void TearDown() override {
        guest_.reset();
        device_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Joins the test's thread to a process of the device (once).
    void Guest() {
        if (!guest_) {
            guest_ = device_->Join();
        }
    }

    void Store(HKEY root, std::u16string_view path, std::u16string name, DWORD type,
               std::vector<BYTE> data) {
        ASSERT_EQ(device_->SetValue(root, path, {std::move(name), type, std::move(data)}),
                  ERROR_SUCCESS);
    }
    void Store(std::u16string name, DWORD type, std::vector<BYTE> data) {
        Store(HKEY_CURRENT_USER, kProductKey, std::move(name), type, std::move(data));
    }
    void Delete(HKEY root, std::u16string_view path, std::u16string_view name) {
        device_->DeleteValue(root, path, name);
    }
    std::optional<device::RegistryValue> Stored(HKEY root, std::u16string_view path,
                                                std::u16string_view name) {
        return device_->QueryValue(root, path, name);
    }
    std::optional<device::RegistryValue> Stored(std::u16string_view name) {
        return Stored(HKEY_CURRENT_USER, kProductKey, name);
    }

    std::filesystem::path folder_;
    std::unique_ptr<device::Device> device_;
    std::unique_ptr<device::GuestBinding> guest_;
};

}  // namespace settings_test
