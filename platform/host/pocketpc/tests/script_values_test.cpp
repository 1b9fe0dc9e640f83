/*
 * Checks the script value readers on accepted and rejected text: dwords, durations with a unit,
 * hex byte lists with repeat counts, and calendar dates. A rejected text gives a result that tests
 * false.
 */
#include "script_values.h"

#include <gtest/gtest.h>

namespace pocketpc {
namespace {

TEST(ScriptValuesTest, Dwords) {
    EXPECT_EQ(ReadDword("0"), 0u);
    EXPECT_EQ(ReadDword("4294967295"), 0xFFFFFFFFu);
    EXPECT_EQ(ReadDword("0x1F"), 0x1Fu);
    EXPECT_EQ(ReadDword("0XfFfFfFfF"), 0xFFFFFFFFu);
    // No sign, no empty hex digits, nothing past 32 bits (4294967296 is 2^32) and no embedded
    // space.
    for (const char* bad : {"", "-1", "+1", "0x", "0x-1", "4294967296", "1 2", "0x1g"}) {
        EXPECT_FALSE(ReadDword(bad)) << bad;
    }
}

TEST(ScriptValuesTest, Durations) {
    EXPECT_EQ(ReadDuration("500ms"), 500);
    EXPECT_EQ(ReadDuration("0s"), 0);
    EXPECT_EQ(ReadDuration("60s"), 60000);
    EXPECT_EQ(ReadDuration("5m"), 300000);
    // Thirty days, and the longest span the millisecond clock holds.
    EXPECT_EQ(ReadDuration("43200m"), int64_t{2'592'000'000});
    EXPECT_EQ(ReadDuration("9223372036854775807ms"), INT64_MAX);
    // A unit is required. 153722867280913 minutes is rejected because, times 60000, it passes
    // INT64_MAX.
    for (const char* bad : {"", "ms", "s", "5", "5 s", "1.5s", "9223372036854775808ms",
                            "153722867280913m", "-5s", "5sm"}) {
        EXPECT_FALSE(ReadDuration(bad)) << bad;
    }
}

TEST(ScriptValuesTest, HexBytes) {
    EXPECT_EQ(ReadHexBytes(""), std::vector<uint8_t>{});
    EXPECT_EQ(ReadHexBytes("00ff 7A"), (std::vector<uint8_t>{0x00, 0xFF, 0x7A}));
    // A decimal count after * repeats the byte before it, and the next pair may follow directly:
    // 42*1ff is 0x42 once, then 0xFF.
    EXPECT_EQ(ReadHexBytes("41 00*3 42*1ff"), (std::vector<uint8_t>{0x41, 0, 0, 0, 0x42, 0xFF}));
    EXPECT_EQ(ReadHexBytes("00*1048576")->size(), 1u << 20);
    // Totals past 1<<20 bytes fail, even when they are spread across items.
    for (const char* bad : {"0", "0g", "0 0", "abc", "00*", "00*0", "00* 2", "00*x", "00*12345678",
                            "00*1048577", "00*1048576 00"}) {
        EXPECT_FALSE(ReadHexBytes(bad)) << bad;
    }
}

TEST(ScriptValuesTest, CalendarDatesOnly) {
    EXPECT_TRUE(ReadDate("2000-02-29"));
    EXPECT_TRUE(ReadDate("2026-12-31"));
    for (const char* bad :
         {"1900-02-29", "2026-13-01", "2026-04-31", "2026-4-01", "1600-01-01", "2026/01/01"}) {
        EXPECT_FALSE(ReadDate(bad)) << bad;
    }
}

}  // namespace
}  // namespace pocketpc
