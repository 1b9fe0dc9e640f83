// A device in a fresh host folder that goes with it: what every benchmark on
// the device starts from.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "host/device.h"

class TempDevice {
  public:
    // `name` tells the benchmarks' folders apart in the temporary folder.
    explicit TempDevice(std::string_view name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        folder_ = mkdtemp(pattern.data());
        device_.emplace(folder_ / "state");
    }
    TempDevice(const TempDevice&) = delete;
    TempDevice& operator=(const TempDevice&) = delete;
    ~TempDevice() {
        device_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    device::Device& operator*() { return *device_; }
    device::Device* operator->() { return &*device_; }

  private:
    std::filesystem::path folder_;
    std::optional<device::Device> device_;
};

// Copies every file under `tree` (a package tree as the build lays it out) to
// the same path under the device's root.
inline void InstallTree(device::Device& device, const std::filesystem::path& tree) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
        if (entry.is_regular_file()) {
            std::u16string path = u"\\";
            for (const char c : entry.path().lexically_relative(tree).generic_string()) {
                path += c == '/' ? u'\\' : static_cast<char16_t>(c);
            }
            device.Put(entry.path(), path);
        }
    }
}
