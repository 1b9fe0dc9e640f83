/*
 * Tests template files in a fresh temporary folder per test, named from the random seed and the
 * test name. SetUp fills slots 0..2 with distinct point counts, stroke counts and points; the
 * tests save and reload them, force both kinds of write failure, and load a missing and a
 * malformed file.
 */
#include "tools/sigio/HostTemplateFile.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tools/sigio/TextFile.h"

namespace {

namespace fs = std::filesystem;

class TemplateFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("sigio_tests_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = folder / "iseal.dat";
        for (int slot = 0; slot < 3; ++slot) {
            SignatureSample& s = samples[slot];
            // Slot 2 gets 102 points whose second coordinate is -i, which the first test checks as
            // points[101].y == -101.
            s.pointCount = 100 + slot;
            s.strokeCount = slot + 1;
            s.x0 = 10 * slot;
            for (int32_t i = 0; i < s.pointCount; ++i) {
                s.points[i] = PenPoint{0.0, i, -i, i * 10};
            }
        }
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Content() {
        std::string text;
        EXPECT_EQ(ReadTextFile(path, text), TextFileRead::Read);
        return text;
    }

    fs::path folder;
    fs::path path;
    SampleSet samples;
};

TEST_F(TemplateFileTest, SavesAndLoadsBack) {
    ASSERT_TRUE(SaveTemplateFile(path, samples));
    // The file holds exactly FormatTemplate's text, and no temporary file remains after a
    // successful save.
    EXPECT_EQ(Content(), FormatTemplate(samples));
    EXPECT_FALSE(fs::exists(folder / "iseal.dat.tmp"));
    SampleSet loaded;
    ASSERT_TRUE(LoadTemplateFile(path, loaded).Ok());
    EXPECT_EQ(loaded[2].pointCount, 102);
    EXPECT_EQ(loaded[2].points[101].y, -101);
}

TEST_F(TemplateFileTest, FailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(SaveTemplateFile(path, samples));
    const std::string old = Content();
    samples[0].strokeCount = 9;

    // The temporary file cannot be created: a folder is in its place.
    fs::create_directory(folder / "iseal.dat.tmp");
    EXPECT_FALSE(SaveTemplateFile(path, samples));
    EXPECT_EQ(Content(), old);
    fs::remove(folder / "iseal.dat.tmp");

    // The rename cannot replace the target: the temporary file is removed.
    const fs::path blocked = folder / "blocked";
    // A non-empty directory as the target makes the rename fail; the directory stays and its
    // temporary file is removed.
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(SaveTemplateFile(blocked, samples));
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_FALSE(fs::exists(folder / "blocked.tmp"));
}

TEST_F(TemplateFileTest, MissingOrMalformedFilesAreNoTemplate) {
    SampleSet loaded;
    EXPECT_EQ(LoadTemplateFile(path, loaded).error, TemplateError::Unreadable);
    // This text parses as far as a BadPointCount error, after which every slot, slot 3 included,
    // must be empty.
    std::ofstream(path) << "3,57,41,803,903,2\n(0/0/0)(6/-2/40)(11/-3/100)\n";
    EXPECT_EQ(LoadTemplateFile(path, loaded).error, TemplateError::BadPointCount);
    for (int slot = 0; slot < SampleSet::kSlots; ++slot) {
        EXPECT_EQ(loaded[slot].pointCount, 0);
    }
}

}  // namespace
