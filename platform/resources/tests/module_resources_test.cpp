/*
 * Exercises ModuleResources on a compiled table linked into the program. It covers string lookup,
 * LoadString's truncation and pointer modes, icons and bitmaps by id, raw entries and the Owns
 * check, the byte layout of accelerators and of a dialog, and the empty view made without a table
 * or with another version.
 */
#include "resources/module_resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "winres.h"

// The table devrc compiled from data/test.rc, linked into this program.
extern "C" const device::ResourceTable DeviceResourceTable;

namespace device {
namespace {

// Type numbers as ResourceEntry::type stores them: dialog, accelerator table and raw data.
constexpr uint32_t kDialog = 5;
constexpr uint32_t kAccelerator = 9;
constexpr uint32_t kRcdata = 10;

class ModuleResourcesTest : public ::testing::Test {
  protected:
    ModuleResources resources_{&DeviceResourceTable};
};

TEST_F(ModuleResourcesTest, FindsStrings) {
    EXPECT_EQ(resources_.String(1), u"Title");
    EXPECT_EQ(resources_.String(3), u"CLASS NAME");
    EXPECT_EQ(resources_.String(7), u"Grüße\t\u263A");
    EXPECT_EQ(resources_.String(2), u"");
    EXPECT_EQ(resources_.String(9), u"");
    EXPECT_EQ(resources_.String(1).data()[5], u'\0');  // NUL-terminated in memory
}

TEST_F(ModuleResourcesTest, LoadStringTruncatesAndTerminates) {
    struct Case {
        uint32_t id;
        int capacity;
        int result;
        std::u16string text;
    };
    // Capacity counts the NUL: 6 fits "Title" whole, 5 keeps 4 characters, and 1 leaves only the
    // NUL. Ids with no text give 0 and an empty string.
    const Case cases[] = {
        {1, 100, 5, u"Title"}, {1, 6, 5, u"Title"}, {1, 5, 4, u"Titl"},
        {1, 1, 0, u""},        {2, 100, 0, u""},    {9, 100, 0, u""},
    };
    for (const Case& c : cases) {
        char16_t buffer[101];
        // Prefilled with '#' so that any write at buffer[capacity] or beyond shows up.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(resources_.LoadString(c.id, buffer, c.capacity), c.result)
            << c.id << " " << c.capacity;
        EXPECT_EQ(std::u16string(buffer), c.text);
        EXPECT_EQ(buffer[c.capacity], u'#') << "wrote past the buffer";
    }
    char16_t untouched = u'#';
    // With a negative capacity not even the NUL is written, so the single character stays '#'.
    EXPECT_EQ(resources_.LoadString(1, &untouched, -1), 0);
    EXPECT_EQ(untouched, u'#');
    EXPECT_EQ(resources_.LoadString(1, nullptr, 10), 0);
}

TEST_F(ModuleResourcesTest, LoadStringWithoutCapacityGivesAPointer) {
    const char16_t* text = nullptr;
    // With capacity 0 the buffer receives the string's address instead of characters, so &text
    // goes in disguised as a char16_t*. The result is the length, 10 for "CLASS NAME".
    EXPECT_EQ(resources_.LoadString(3, reinterpret_cast<char16_t*>(&text), 0), 10);
    EXPECT_EQ(std::u16string(text), u"CLASS NAME");
    text = nullptr;
    // An empty string stores no pointer, so text stays null.
    EXPECT_EQ(resources_.LoadString(2, reinterpret_cast<char16_t*>(&text), 0), 0);
    EXPECT_EQ(text, nullptr);
}

TEST_F(ModuleResourcesTest, FindsIconsBySizeAndBitmaps) {
    std::span<const ResourceImage> disc = resources_.Icon(101);
    ASSERT_EQ(disc.size(), 2u);
    EXPECT_EQ(disc[0].width, 16u);
    EXPECT_EQ(disc[1].width, 32u);
    // Row 16, column 16 of the 32-wide image is index 16 * 32 + 16 = 528.
    EXPECT_EQ(disc[1].pixels[16 * 32 + 16], 0xFFFF0000u);
    EXPECT_TRUE(resources_.Icon(104).empty());
    EXPECT_TRUE(resources_.Icon(136).empty());  // a bitmap's number is no icon

    const ResourceImage* menu = resources_.Bitmap(136);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->width, 24u);
    EXPECT_EQ(menu->height, 12u);
    const ResourceImage* tile = resources_.Bitmap(137);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->pixels[5], 0xFF808080u);
    // Icons and bitmaps are separate arrays, so icon 101 is not found as a bitmap.
    EXPECT_EQ(resources_.Bitmap(101), nullptr);
}

TEST_F(ModuleResourcesTest, FindsEntriesByTypeAndId) {
    EXPECT_NE(resources_.Find(kDialog, 102), nullptr);
    EXPECT_EQ(resources_.Find(kDialog, 3), nullptr);
    // The type is part of the key: id 102 exists only as a dialog.
    EXPECT_EQ(resources_.Find(kAccelerator, 102), nullptr);
    const ResourceEntry* blob = resources_.Find(kRcdata, 5);
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(blob->data), blob->size), "raw\1\2");
    const ResourceEntry* listed = resources_.Find(kRcdata, 6);
    ASSERT_NE(listed, nullptr);
    // The literal is split because \xff would otherwise take the following a and b as more hex
    // digits.
    EXPECT_EQ(std::string(static_cast<const char*>(listed->data), listed->size),
              "\1\2\xff"
              "ab");

    EXPECT_TRUE(resources_.Owns(blob));
    // A copy with identical fields lies outside the table, and an address one byte into a real
    // entry is off the entry stride; Owns rejects both.
    ResourceEntry stranger = *blob;
    EXPECT_FALSE(resources_.Owns(&stranger));
    EXPECT_FALSE(resources_.Owns(
        reinterpret_cast<const ResourceEntry*>(reinterpret_cast<const char*>(blob) + 1)));
}

TEST_F(ModuleResourcesTest, AcceleratorsAreAccelEntries) {
    const ResourceEntry* entry = resources_.Find(kAccelerator, 3);
    ASSERT_NE(entry, nullptr);
    // The data is a bare array of ACCEL records, four here, with no header before them.
    ASSERT_EQ(entry->size, 4 * sizeof(ACCEL));
    const auto* keys = static_cast<const ACCEL*>(entry->data);
    EXPECT_EQ(keys[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(keys[0].key, 'A');
    EXPECT_EQ(keys[0].cmd, 40001);
    EXPECT_EQ(keys[1].key, 'Q');
    EXPECT_EQ(keys[2].fVirt, FVIRTKEY);
    EXPECT_EQ(keys[2].key, 0x70);
    EXPECT_EQ(keys[3].fVirt, 0);
    EXPECT_EQ(keys[3].key, 'x');
}

TEST_F(ModuleResourcesTest, DialogTemplateLayout) {
    const ResourceEntry* entry = resources_.Find(kDialog, 102);
    ASSERT_NE(entry, nullptr);
    DLGTEMPLATE header;
    std::memcpy(&header, entry->data, sizeof header);
    EXPECT_EQ(header.style, 0x80000040u);  // WS_POPUP | DS_SETFONT
    EXPECT_EQ(header.cdit, 0);
    EXPECT_EQ(header.cx, 192);
    EXPECT_EQ(header.cy, 178);
    // menu 0, class 0, caption "", point size 10, "System"
    const char16_t expected[] = {0, 0, 0, 10, u'S', u'y', u's', u't', u'e', u'm', 0};
    // The entry is the fixed header followed by exactly these eleven UTF-16 units, with no items
    // after them since cdit is 0.
    ASSERT_EQ(entry->size, sizeof header + sizeof expected);
    EXPECT_EQ(std::memcmp(static_cast<const char*>(entry->data) + sizeof header, expected,
                          sizeof expected),
              0);
}

TEST(ModuleResourcesWithoutTable, HasNothing) {
    ModuleResources none;
    EXPECT_EQ(none.Find(kDialog, 102), nullptr);
    EXPECT_TRUE(none.Icon(101).empty());
    EXPECT_EQ(none.Bitmap(136), nullptr);
    char16_t buffer[4] = u"abc";
    // Even a view with no table writes the NUL when the capacity allows it.
    EXPECT_EQ(none.LoadString(1, buffer, 4), 0);
    EXPECT_EQ(buffer[0], u'\0');

    // A copy of the real table with only its version raised is refused as a whole.
    ResourceTable future = DeviceResourceTable;
    future.version = kResourceTableVersion + 1;
    EXPECT_EQ(ModuleResources(&future).Find(kDialog, 102), nullptr);
}

}  // namespace
}  // namespace device
