// The broker and the device's end of it, in two processes as in the window:
// a dropped file comes back as a private copy of its bytes, what is not a
// regular file is refused (without holding the broker), and sounds reach it.
#include "file_broker.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "host_file.h"

namespace pocketpc {
namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FileBrokerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "broker-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        broker_ = ::fork();
        ASSERT_GE(broker_, 0);
        if (broker_ == 0) {
            ::close(ends[1]);
            const std::filesystem::path played = folder_ / "played";
            FileBroker::Serve(ends[0], [&played](std::string_view wav) {
                static_cast<void>(WriteHostFile(played, wav));
            });
            ::_exit(0);
        }
        ::close(ends[0]);
        client_ = std::make_unique<FileBroker>(ends[1]);
    }
    void TearDown() override {
        client_.reset();  // the broker ends when the device closes its end
        int status = 0;
        EXPECT_EQ(::waitpid(broker_, &status, 0), broker_);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
    pid_t broker_ = -1;
    std::unique_ptr<FileBroker> client_;
};

TEST_F(FileBrokerTest, ADroppedFileComesBackAsAPrivateCopy) {
    const std::filesystem::path dropped = folder_ / "tool.cab";
    ASSERT_TRUE(WriteHostFile(dropped, std::string("MSCF\0cabinet", 12)).ok());
    std::string error;
    const std::optional<HostFileCopy> copy = client_->Fetch(dropped.string(), error);
    ASSERT_TRUE(copy) << error;
    EXPECT_TRUE(copy->path().string().starts_with("/proc/self/fd/"));
    EXPECT_EQ(Contents(copy->path()), std::string("MSCF\0cabinet", 12));
    // A copy: the user's file changing later does not change it.
    ASSERT_TRUE(WriteHostFile(dropped, "changed").ok());
    EXPECT_EQ(Contents(copy->path()), std::string("MSCF\0cabinet", 12));
}

TEST_F(FileBrokerTest, WhatIsNotARegularFileIsRefusedWithItsReason) {
    const std::filesystem::path fifo = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A sparse file one byte past the limit.
    const std::filesystem::path big = folder_ / "big.cab";
    ASSERT_TRUE(WriteHostFile(big, "").ok());
    std::filesystem::resize_file(big, kHostFileLimit + 1);
    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    for (const Case& c :
         {Case{folder_, "folders are not taken"}, Case{fifo, "not a regular file"},
          Case{folder_ / "missing.cab", "no such file"}, Case{big, "larger than 16 MB"}}) {
        std::string error;
        EXPECT_FALSE(client_->Fetch(c.path.string(), error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
    // The broker still answers.
    ASSERT_TRUE(WriteHostFile(folder_ / "after.cab", "after").ok());
    std::string error;
    EXPECT_TRUE(client_->Fetch((folder_ / "after.cab").string(), error)) << error;
}

TEST_F(FileBrokerTest, SoundsArePlayedByTheBroker) {
    client_->Play("RIFF sound");
    std::string error;
    ASSERT_TRUE(WriteHostFile(folder_ / "sync.cab", "sync").ok());
    // A fetch answered means the sound before it was handled.
    ASSERT_TRUE(client_->Fetch((folder_ / "sync.cab").string(), error)) << error;
    EXPECT_EQ(Contents(folder_ / "played"), "RIFF sound");
}

}  // namespace
}  // namespace pocketpc
