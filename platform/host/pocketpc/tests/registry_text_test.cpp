/*
 * Tests turning typed text into registry value bytes, matching stored data against text, and
 * describing a value.
 */
#include "registry_text.h"

#include <gtest/gtest.h>

#include "winreg.h"

namespace pocketpc {
namespace {

// A dword is four little-endian bytes, so 0x01020304 gives 4 3 2 1. The sz text becomes UTF-16
// little-endian with a two-byte zero end. Binary data is hex pairs. Unparseable data gives no
// value.
TEST(RegistryTextTest, EncodesEachType) {
    EXPECT_EQ(EncodeRegistryValue("v", "dword", "0x01020304"),
              (RegistryValue{u"v", REG_DWORD, {4, 3, 2, 1}}));
    EXPECT_EQ(EncodeRegistryValue("v", "sz", "A\xC3\xA9"),
              (RegistryValue{u"v", REG_SZ, {'A', 0, 0xE9, 0, 0, 0}}));
    EXPECT_EQ(EncodeRegistryValue("v", "binary", "0aff"),
              (RegistryValue{u"v", REG_BINARY, {0x0A, 0xFF}}));
    EXPECT_FALSE(EncodeRegistryValue("v", "dword", "x"));
}

// A well-formed dword compares by number, written in decimal or 0x hex. A dword of the wrong
// length falls back to comparing hex bytes, so 3c00 matches and 60 does not.
TEST(RegistryTextTest, ComparesDataAsTheStoredTypeIsWritten) {
    const RegistryValue sixty = *EncodeRegistryValue("v", "dword", "60");
    EXPECT_TRUE(RegistryValueHolds(sixty, "60"));
    EXPECT_TRUE(RegistryValueHolds(sixty, "0x3c"));
    EXPECT_FALSE(RegistryValueHolds(sixty, "61"));
    EXPECT_FALSE(RegistryValueHolds(sixty, "sixty"));

    const RegistryValue text = *EncodeRegistryValue("v", "sz", "\"\\Windows\\a.exe\"");
    EXPECT_TRUE(RegistryValueHolds(text, "\"\\Windows\\a.exe\""));
    EXPECT_FALSE(RegistryValueHolds(text, "\\Windows\\a.exe"));

    // A dword stored with two bytes is not a dword: it compares as bytes.
    const RegistryValue shortDword{u"v", REG_DWORD, {0x3C, 0}};
    EXPECT_TRUE(RegistryValueHolds(shortDword, "3c00"));
    EXPECT_FALSE(RegistryValueHolds(shortDword, "60"));
}

TEST(RegistryTextTest, Describes) {
    EXPECT_EQ(DescribeRegistryValue(*EncodeRegistryValue("v", "dword", "60")), "dword 60 (0x3c)");
    EXPECT_EQ(DescribeRegistryValue(*EncodeRegistryValue("v", "sz", "hi")), "sz hi");
    // An unknown type shows its number followed by its bytes in hex.
    EXPECT_EQ(DescribeRegistryValue({u"v", 7, {1, 2}}), "type 7 0102");
}

}  // namespace
}  // namespace pocketpc
