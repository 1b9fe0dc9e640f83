// The writer's policy under every fault the twin can make: whatever fails
// and wherever the power goes, the file holds the old or the new content.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <fstream>
#include <sstream>

#include "base/durable_file.h"
#include "base/faulty_host_files.h"

namespace device {
namespace {

using Fault = FaultyHostFiles::Fault;

class DurableFileTest : public testing::Test {
  protected:
    // Each test gets a fresh folder whose subfolder holds "file" with "old", so the replaced
    // file's parent is not the root.
    void SetUp() override {
        std::string pattern = testing::TempDir() + "durable_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::create_directory(folder_ / "sub");
        std::ofstream(folder_ / "sub" / "file") << "old";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::optional<std::string> Content() const {
        std::ifstream in(folder_ / "sub" / "file", std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    int Replace(HostFiles& files) {
        const std::string text = "new content";
        return ReplaceFile(files, folder_ / "sub" / "file", text);
    }
    // Counts every path under the folder that ends in the temporary suffix, at any depth.
    int Leftovers() const {
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
            count += entry.path().string().ends_with(kTemporarySuffix);
        }
        return count;
    }

    std::filesystem::path folder_;
};

TEST_F(DurableFileTest, ReplacesTheFileAndLeavesNoTemporary) {
    ASSERT_EQ(Replace(SystemFiles()), 0);
    EXPECT_EQ(Content(), "new content");
    EXPECT_EQ(Leftovers(), 0);
}

TEST_F(DurableFileTest, EveryFailedCallLeavesTheOldOrTheNewContent) {
    // A fault-free run first counts each kind of call, so the loops below can fail every call of
    // each kind in turn.
    FaultyHostFiles::Counts all;
    {
        FaultyHostFiles files(folder_);
        ASSERT_EQ(Replace(files), 0);
        all = files.Made();
    }
    // One write, two syncs (the temporary, the folder) and one rename.
    EXPECT_EQ(all.writes, 1);
    EXPECT_EQ(all.syncs, 2);
    EXPECT_EQ(all.renames, 1);
    struct Case {
        Fault fault;
        int calls;
    };
    for (const Case& planted :
         {Case{Fault::kFailWrite, all.writes}, Case{Fault::kFailSync, all.syncs},
          Case{Fault::kFailRename, all.renames}}) {
        for (int nth = 1; nth <= planted.calls; ++nth) {
            // "old" is rewritten before each run, because a fresh FaultyHostFiles takes what is on
            // disk at construction as durable.
            std::ofstream(folder_ / "sub" / "file", std::ios::trunc) << "old";
            FaultyHostFiles files(folder_);
            files.Arm(planted.fault, nth);
            const int error = Replace(files);
            const std::optional<std::string> content = Content();
            EXPECT_NE(error, 0) << int(planted.fault) << " at " << nth;
            // Only the folder's sync fails after the rename.
            EXPECT_EQ(content, error != 0 && planted.fault == Fault::kFailSync && nth == 2
                                   ? "new content"
                                   : "old")
                << int(planted.fault) << " at " << nth;
            EXPECT_EQ(Leftovers(), 0);
        }
    }
}

TEST_F(DurableFileTest, APowerCutAtEveryCallLeavesTheOldOrTheNewContent) {
    // nth runs up to calls + 1, so the final run's cut never fires and the replacement completes.
    int calls = 0;
    {
        FaultyHostFiles files(folder_);
        ASSERT_EQ(Replace(files), 0);
        calls = files.Made().calls;
    }
    ASSERT_GT(calls, 4);
    int olds = 0;
    for (int nth = 1; nth <= calls + 1; ++nth) {
        std::ofstream(folder_ / "sub" / "file", std::ios::trunc) << "old";
        FaultyHostFiles files(folder_);
        files.Arm(Fault::kPowerCut, nth);
        const int error = Replace(files);
        // Rebuilds the folder from only what had been synced, like a disk after power returns.
        files.RestorePower();
        const std::optional<std::string> content = Content();
        ASSERT_TRUE(content == "old" || content == "new content") << "cut at " << nth;
        // The rename is durable only after the folder sync, the last call, so each cut from 1 to
        // calls leaves "old". Only the final, uncut run leaves the new content.
        olds += content == "old";
        // Only a replacement that finished is sure to stay.
        if (error == 0) {
            EXPECT_EQ(content, "new content") << "cut at " << nth;
        }
        // A temporary whose name never reached the disk is gone with the cut.
        EXPECT_EQ(Leftovers(), 0) << "cut at " << nth;
    }
    // The cut before the folder's sync loses the rename.
    EXPECT_EQ(olds, calls);
}

TEST_F(DurableFileTest, AFileNeverSyncedIsEmptyAfterACut) {
    FaultyHostFiles files(folder_);
    int fd = -1;
    // The folder sync makes the name durable, but the content is never synced, so the name comes
    // back after the cut with empty content.
    ASSERT_EQ(files.Open(folder_ / "loose", O_WRONLY | O_CREAT | O_EXCL, 0644, fd), 0);
    ASSERT_EQ(files.Write(fd, std::string_view("unsynced")), 0);
    ASSERT_EQ(files.Close(fd), 0);
    ASSERT_EQ(files.SyncFolder(folder_), 0);
    files.Arm(Fault::kPowerCut, 1);
    // The power is cut on the first call, this Remove, which fails and removes nothing.
    EXPECT_NE(files.Remove(folder_ / "loose"), 0);
    files.RestorePower();
    EXPECT_EQ(std::filesystem::file_size(folder_ / "loose"), 0u);
    EXPECT_EQ(Content(), "old");
}

TEST_F(DurableFileTest, RemovingTemporariesSparesEverythingElse) {
    // There are two real temporaries. ":new.keep" contains the suffix but does not end with it.
    std::ofstream(folder_ / "sub" / "file:new") << "half";
    std::ofstream(folder_ / "registry.hive:new") << "half";
    std::ofstream(folder_ / "sub" / ":new.keep") << "kept";
    EXPECT_EQ(RemoveTemporaries(SystemFiles(), folder_), 2);
    EXPECT_EQ(Content(), "old");
    EXPECT_TRUE(std::filesystem::exists(folder_ / "sub" / ":new.keep"));
}

}  // namespace
}  // namespace device
