/*
 * Tests DirectoryOf, which keeps a path up to its last backslash, and HeadingFont, which sets the
 * font weight and height for a language at a given resolution.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit/DrawLabel.h"
#include "toolkit/ProgramDirectory.h"

namespace {

std::u16string DirectoryOfPath(const char16_t* path) {
    WCHAR directory[MAX_PATH] = {};
    DirectoryOf(path, directory);
    return directory;
}

TEST(ProgramDirectoryTest, EverythingBeforeTheLastBackslash) {
    EXPECT_EQ(DirectoryOfPath(u"\\Program Files\\Inkseal\\InkConfig.exe"),
              u"\\Program Files\\Inkseal");
    // A file in the root and a bare name without a backslash both give an empty directory.
    EXPECT_EQ(DirectoryOfPath(u"\\InkConfig.exe"), u"");
    EXPECT_EQ(DirectoryOfPath(u"InkConfig.exe"), u"");
}

TEST(HeadingFontTest, EastAsianLanguagesGetNinePointsOfNormalWeight) {
    struct Case {
        LANGID language;
        LONG weight;
        LONG height;
    };
    // 96 pixels per inch: 8 points are 10.67 pixels, 9 points 12.
    const Case cases[] = {
        {0x0409, 700, -11},  // English
        {0x0411, 400, -12},  // Japanese
        {0x0804, 400, -12},  // Chinese
        {0x0412, 400, -12},  // Korean
        {0x0407, 700, -11},  // German
    };
    // Japanese, Chinese and Korean get weight 400 and height -12; English and German get 700 and
    // -11. A negative height asks for the character height.
    for (const Case& c : cases) {
        LOGFONTW font = {};
        HeadingFont(&font, c.language, 96);
        EXPECT_EQ(font.lfWeight, c.weight) << std::hex << c.language;
        EXPECT_EQ(font.lfHeight, c.height) << std::hex << c.language;
    }
}

}  // namespace
