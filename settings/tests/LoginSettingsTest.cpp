/*
 * Tests ReadLoginSettings on a fresh device's product key. It covers the defaults from an empty
 * key, plain stored values, the rule that only 1 selects the elastic comparison, stored numbers of
 * one to four bytes, and Skin texts that are refused for not being plain file names or for being
 * too long.
 */
#include "settings/LoginSettings.h"

#include <string>
#include <vector>

#include "settings/tests/DeviceFixture.h"

namespace {

using settings_test::kProductKey;
using settings_test::Number;
using settings_test::Text;

const char16_t* const kKey = kProductKey;

// The settings read as the login program reads them at its start.
class LoginSettingsTest : public settings_test::DeviceFixture {
  protected:
    LoginSettings Read() {
        Guest();
        LoginSettings settings;
        // The fill shows any field the reader leaves unset.
        memset(&settings, 0x5a, sizeof(settings));
        ReadLoginSettings(&settings);
        return settings;
    }
};

TEST_F(LoginSettingsTest, EmptyKeyGivesTheLoginDefaults) {
    const LoginSettings s = Read();
    EXPECT_EQ(std::u16string(s.Skin), u"default.bmp");
    EXPECT_EQ(s.maxAttempts, 0);
    EXPECT_EQ(s.timeLock, 0);
    // The login default for Accuracy is 0, while the configuration program's LoadSettings defaults
    // it to 1.
    EXPECT_EQ(s.Accuracy, 0);
    // Reading creates the key, as the other programs expect of it.
    EXPECT_FALSE(device_->QueryValue(HKEY_CURRENT_USER, kKey, u"Skin").has_value());
    EXPECT_TRUE(device_->KeyExists(HKEY_CURRENT_USER, kKey));
}

TEST_F(LoginSettingsTest, StoredValuesAreRead) {
    Store(u"Skin", REG_SZ, Text(u"meadow.bmp"));
    Store(u"maxAttempts", REG_DWORD, Number(3, 4));
    Store(u"timeLock", REG_DWORD, Number(444, 4));
    Store(u"Accuracy", REG_DWORD, Number(2, 4));
    const LoginSettings s = Read();
    EXPECT_EQ(std::u16string(s.Skin), u"meadow.bmp");
    EXPECT_EQ(s.maxAttempts, 3);
    EXPECT_EQ(s.timeLock, 444);
    EXPECT_EQ(s.Accuracy, 2);
}

TEST_F(LoginSettingsTest, ComparisonIsTheElasticOneOnlyForOne) {
    struct Case {
        std::vector<BYTE> data;  // empty: no value
        LONG expected;
    };
    const Case cases[] = {
        {{}, 0},           {Number(0, 4), 0},          {Number(1, 4), 1},   {Number(1, 1), 1},
        {Number(2, 4), 0}, {Number(0xffffffff, 4), 0}, {{1, 0, 0, 0, 0}, 0}};
    // Only a stored 1 gives 1, even when stored as a single byte. Five bytes beginning with 1 are
    // refused as too wide and give 0.
    for (const Case& c : cases) {
        if (c.data.empty()) {
            // An empty case deletes the value, so the read sees no Comparison at all.
            device_->DeleteValue(HKEY_CURRENT_USER, kKey, u"Comparison");
        } else {
            Store(u"Comparison", REG_DWORD, c.data);
        }
        EXPECT_EQ(Read().Comparison, c.expected) << c.data.size();
    }
}

TEST_F(LoginSettingsTest, NumbersOfAnyWidthUpToFourBytes) {
    struct Case {
        std::vector<BYTE> data;
        LONG expected;
    };
    const Case cases[] = {
        {Number(5, 1), 5},           {Number(300, 2), 300},
        {Number(0xffffffff, 4), -1}, {{}, 0},               // empty: keeps the default
        {Number(7, 4), 7},           {{1, 0, 0, 0, 9}, 0},  // wider than 4 bytes: default
    };
    for (const Case& c : cases) {
        // Each case overwrites the previous one. 0xffffffff reads as -1 because the field is a
        // signed LONG, and empty data keeps the default 0.
        Store(u"timeLock", REG_DWORD, c.data);
        EXPECT_EQ(Read().timeLock, c.expected) << c.data.size() << " bytes";
    }
}

TEST_F(LoginSettingsTest, SkinThatIsNoPlainFileNameCountsAsMissing) {
    const std::u16string_view refused[] = {
        u"..\\..\\Windows\\iseal.dat",
        u"..",
        u".",
        u"sub\\x.bmp",
        u"a/b.bmp",
        u"\\x.bmp",
        u"c:x.bmp",
        u"",
    };
    // Refused texts include a parent step, "." and "..", either slash, a leading backslash, a
    // drive prefix and the empty text. Each one leaves "default.bmp".
    for (const std::u16string_view skin : refused) {
        Store(u"Skin", REG_SZ, Text(skin));
        EXPECT_EQ(std::u16string(Read().Skin), u"default.bmp");
    }
    Store(u"Skin", REG_SZ, Text(u"hollow"));
    EXPECT_EQ(std::u16string(Read().Skin), u"hollow");
    // Dots inside a name are allowed. Only "." and ".." on their own are refused.
    Store(u"Skin", REG_SZ, Text(u"..dots..bmp"));
    EXPECT_EQ(std::u16string(Read().Skin), u"..dots..bmp");
}

TEST_F(LoginSettingsTest, SkinTooLongOrWithoutNulIsHandled) {
    // 259 characters and the NUL fill 260 units and are read back. One more character is refused.
    Store(u"Skin", REG_SZ, Text(std::u16string(259, u'a')));
    EXPECT_EQ(std::u16string(Read().Skin), std::u16string(259, u'a'));
    Store(u"Skin", REG_SZ, Text(std::u16string(260, u'a')));
    EXPECT_EQ(std::u16string(Read().Skin), u"default.bmp");
    // Stored without its NUL: read up to the end of the data.
    std::vector<BYTE> bare = Text(u"walnut.bmp");
    // Removing the two NUL bytes stores the text without its terminator.
    bare.resize(bare.size() - 2);
    Store(u"Skin", REG_SZ, bare);
    EXPECT_EQ(std::u16string(Read().Skin), u"walnut.bmp");
}

}  // namespace
