// A fresh host folder for one test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace device {

// Makes a unique folder under gtest's temporary directory with mkdtemp and removes it, with
// everything in it, on destruction, ignoring errors. A failed mkdtemp is recorded as a test
// failure, not thrown.
class StoreTestFolder {
  public:
    StoreTestFolder() {
        std::string pattern = testing::TempDir() + "store_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no temporary folder";
        }
        path_ = pattern;
    }
    StoreTestFolder(const StoreTestFolder&) = delete;
    StoreTestFolder& operator=(const StoreTestFolder&) = delete;
    ~StoreTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace device
