// A device in a fresh state folder, with the kernel's test program and
// library installed in \Windows.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/device_internals.h"

namespace device {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kernel-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline constexpr char16_t kProgram[] = u"\\Windows\\kt.exe";

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { Open(); }

    void Open() {
        device_ = std::make_unique<Device>(folder_.path() / "state");
        ASSERT_TRUE(device_->Put(KT_PROGRAM, kProgram));
        ASSERT_TRUE(device_->Put(KT_LIBRARY, u"\\Windows\\ktlib.dll"));
    }

    // Starts the test program with `command` and runs until idle.
    DWORD Run(std::u16string_view command) {
        std::optional<DWORD> process = device_->Start(kProgram, command);
        EXPECT_TRUE(process.has_value());
        EXPECT_TRUE(device_->RunUntilIdle());
        return process.value_or(0);
    }

    // The exit code the log reports for `process`, or -1.
    long long ExitCodeOf(DWORD process) const {
        std::string prefix = "process " + std::to_string(process) + " ended: exit code ";
        for (const LogLine& line : device_->Log()) {
            if (line.text.starts_with(prefix)) {
                return std::stoll(line.text.substr(prefix.size()));
            }
        }
        return -1;
    }

    // The tick of the first line containing `text`, or -1.
    long long TickOf(std::string_view text) const {
        for (const LogLine& line : device_->Log()) {
            if (line.text.find(text) != std::string::npos) {
                return (long long)line.tick;
            }
        }
        return -1;
    }

    TempFolder folder_;
    std::unique_ptr<Device> device_;
};

}  // namespace device
