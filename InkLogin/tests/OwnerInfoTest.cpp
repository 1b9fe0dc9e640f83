/*
 * Tests how OwnerInfo reads the raw owner record. Each text sits at a fixed byte offset as
 * little-endian UTF-16. A text ends inside the record even when no zero is stored. An OwnerInfo
 * without a record yields null.
 */
#include "InkLogin/OwnerInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Low byte first, then high byte; no terminator is written, so the zero-filled record ends each
// text.
void Put(std::vector<BYTE>& record, int offset, std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        record[offset + 2 * i] = static_cast<BYTE>(text[i] & 0xff);
        record[offset + 2 * i + 1] = static_cast<BYTE>(text[i] >> 8);
    }
}

TEST(OwnerInfoTest, TextsAtTheirOffsets) {
    std::vector<BYTE> record(OWNER_RECORD_BYTES, 0);
    Put(record, 0, u"Ada Quill");
    Put(record, 144, u"1 Lane");
    Put(record, 516, u"555-0100");
    Put(record, 566, u"ada@example.org");
    OwnerInfo info;
    SetOwnerRecord(&info, record.data(), static_cast<DWORD>(record.size()));
    EXPECT_EQ(std::u16string(OwnerText(&info, OWNER_NAME)), u"Ada Quill");
    // Nothing is written at the company's offset, so its zero bytes read as an empty text.
    EXPECT_EQ(std::u16string(OwnerText(&info, OWNER_COMPANY)), u"");
    EXPECT_EQ(std::u16string(OwnerText(&info, OWNER_ADDRESS)), u"1 Lane");
    EXPECT_EQ(std::u16string(OwnerText(&info, OWNER_TELEPHONE)), u"555-0100");
    EXPECT_EQ(std::u16string(OwnerText(&info, OWNER_EMAIL)), u"ada@example.org");
}

TEST(OwnerInfoTest, TextsEndInsideTheBufferWhateverIsStored) {
    // No zero byte anywhere, and 40 extra bytes: the email still stops at the record's end, its
    // length being the bytes from OWNER_EMAIL to OWNER_RECORD_BYTES halved.
    std::vector<BYTE> record(OWNER_RECORD_BYTES + 40, 'x');
    OwnerInfo info;
    SetOwnerRecord(&info, record.data(), static_cast<DWORD>(record.size()));
    EXPECT_EQ(std::u16string(OwnerText(&info, OWNER_EMAIL)).size(),
              (OWNER_RECORD_BYTES - OWNER_EMAIL) / 2);
}

TEST(OwnerInfoTest, AbsentWithoutARecord) {
    // Zero-initialised, so no record has been set.
    OwnerInfo info = {};
    EXPECT_EQ(OwnerText(&info, OWNER_NAME), nullptr);
}

}  // namespace
