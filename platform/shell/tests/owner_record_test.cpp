/*
 * Checks the owner record three ways: its 768-byte layout of texts at fixed offsets, that texts
 * too long for their room are cut when written to a registry and read back, and that a short
 * record or one of another value type reads as only what it holds. Each test works on its own hive
 * file in a fresh folder.
 */
#include "shell/owner_record.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "winreg.h"

namespace device {
namespace {

class OwnerRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random seed and test name keep each test's folder apart; removing it first clears
        // anything an earlier run left behind.
        folder_ =
            std::filesystem::temp_directory_path() /
            ("owner-record-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        registry_ = std::make_unique<Registry>(folder_ / "registry.hive");
    }
    void TearDown() override {
        // The registry is released before its folder is removed, so the hive file is no longer
        // held.
        registry_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::unique_ptr<Registry> registry_;
};

TEST_F(OwnerRecordTest, FieldsLieAtTheirOffsetsWithTheirTerminators) {
    OwnerRecord record;
    record.name = u"Ann";
    record.company = u"Co";
    record.address = u"1 Road";
    record.telephone = u"555";
    record.email = u"a@b";
    const std::vector<BYTE> bytes = record.Bytes();
    ASSERT_EQ(bytes.size(), 768u);
    // Checks each UTF-16 unit low byte first, then the zero terminator after the text; for "Co" at
    // 72 that is bytes 72 to 77.
    auto textAt = [&](size_t offset, std::u16string_view text) {
        for (size_t i = 0; i <= text.size(); ++i) {
            const char16_t expected = i < text.size() ? text[i] : 0;
            EXPECT_EQ(bytes[offset + 2 * i], expected & 0xFF) << offset;
            EXPECT_EQ(bytes[offset + 2 * i + 1], expected >> 8) << offset;
        }
    };
    textAt(0, u"Ann");
    // The name's room runs from 0 to 72, which is 36 units: 35 characters plus a terminator, the
    // limit the next test relies on.
    textAt(72, u"Co");
    textAt(144, u"1 Road");
    textAt(516, u"555");
    textAt(566, u"a@b");
    // The email's room runs from 566 to 768, which is 100 characters plus a terminator ending on
    // the record's last byte.
    EXPECT_EQ(bytes[767], 0);
}

TEST_F(OwnerRecordTest, LongTextsAreCutToTheirRoomAndReadBack) {
    OwnerRecord record;
    record.name = std::u16string(100, u'n');
    record.email = std::u16string(500, u'e');
    record.notes = u"call me";
    record.show_at_power_on = true;
    ASSERT_TRUE(record.Write(*registry_));
    const OwnerRecord read = OwnerRecord::Read(*registry_);
    EXPECT_EQ(read.name, std::u16string(35, u'n'));
    EXPECT_EQ(read.email, std::u16string(100, u'e'));
    EXPECT_EQ(read.notes, u"call me");
    EXPECT_TRUE(read.show_at_power_on);
}

TEST_F(OwnerRecordTest, AShortOrForeignRecordGivesWhatItHolds) {
    // Nine bytes: "Bob" and half a character; no company at all.
    registry_->Set(HKEY_CURRENT_USER, u"ControlPanel\\Owner",
                   {u"Owner", REG_BINARY, {'B', 0, 'o', 0, 'b', 0, 0, 0, 'x'}});
    OwnerRecord read = OwnerRecord::Read(*registry_);
    EXPECT_EQ(read.name, u"Bob");
    EXPECT_EQ(read.company, u"");
    EXPECT_EQ(read.email, u"");
    // A REG_SZ value is not taken as a record, so the name stays empty.
    registry_->Set(HKEY_CURRENT_USER, u"ControlPanel\\Owner", {u"Owner", REG_SZ, {'B', 0, 0, 0}});
    read = OwnerRecord::Read(*registry_);
    EXPECT_EQ(read.name, u"");
}

}  // namespace
}  // namespace device
