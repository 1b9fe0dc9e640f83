/*
 * Tests the product settings against the device registry: LoadSettings gives defaults for an empty
 * key or malformed values, SaveSettings and LoadSettings round-trip every field, and
 * MakeDevicePassword, DrawSyncDigits and WriteSyncDigits accept only five digits. Each test goes
 * through the fixture's helpers, Store, Stored and Delete, to set up and inspect values, and calls
 * Guest() before any settings call.
 */
#include "settings/Settings.h"

#include <set>
#include <string>

#include "settings/tests/DeviceFixture.h"

namespace {

using settings_test::DeviceFixture;
using settings_test::Number;
using settings_test::Text;

class SettingsTest : public DeviceFixture {
  protected:
    Settings Load() {
        Guest();
        Settings settings;
        // Fills the struct with a non-zero pattern first, so a field that LoadSettings leaves
        // unwritten cannot pass a default check by chance.
        memset(&settings, 0x5a, sizeof(settings));
        LoadSettings(&settings);
        return settings;
    }
    void Save(const Settings& settings) {
        Guest();
        SaveSettings(&settings);
    }
    // Gives "(none)" for a missing value, a value of another type or one shorter than a single
    // UTF-16 unit. Otherwise it drops the last unit as the terminator: "04711" stored in 12 bytes
    // gives 12 / 2 - 1 = 5 characters.
    std::u16string StoredText(std::u16string_view name) {
        const auto value = Stored(name);
        if (!value || value->type != REG_SZ || value->data.size() < 2) {
            return u"(none)";
        }
        return std::u16string(reinterpret_cast<const char16_t*>(value->data.data()),
                              value->data.size() / 2 - 1);
    }
};

TEST_F(SettingsTest, EmptyKeyGivesTheConfigurationDefaults) {
    const Settings s = Load();
    EXPECT_EQ(std::u16string(s.Skin), u"default.bmp");
    // A skinIndex of -1 and an MHWKey of -1 mean no skin index and no button.
    EXPECT_EQ(s.skinIndex, -1);
    EXPECT_EQ(std::u16string(s.SyncPW), BUILTIN_SYNC_PW);
    // Without stored digits the product has set no password it could name.
    EXPECT_EQ(std::u16string(s.devicePassword), u"");
    EXPECT_EQ(s.maxAttempts, 0);
    EXPECT_EQ(s.timeLock, 0);
    EXPECT_EQ(s.prompt, 0);
    EXPECT_EQ(s.Accuracy, 1);
    EXPECT_EQ(s.MHWKey, -1);
    EXPECT_FALSE(s.SecurityEnable);
}

// Checks the value types as well as the values, because the stored values must keep the types the
// rest of the product reads.
TEST_F(SettingsTest, EveryValueSurvivesSaveAndLoad) {
    Settings saved = Load();
    settings_test::Copy(saved.Skin, u"walnut.bmp");
    settings_test::Copy(saved.SyncPW, u"04711");
    saved.maxAttempts = 12;
    saved.timeLock = 444;
    saved.prompt = 60;
    saved.Accuracy = 2;
    saved.MHWKey = 3;
    saved.SecurityEnable = TRUE;
    Save(saved);

    const Settings s = Load();
    EXPECT_EQ(std::u16string(s.Skin), u"walnut.bmp");
    EXPECT_EQ(std::u16string(s.SyncPW), u"04711");
    // The device password is derived rather than stored: the prefix followed by the saved five
    // digits.
    EXPECT_EQ(std::u16string(s.devicePassword), BUILTIN_PASSWORD_PREFIX u"04711");
    EXPECT_EQ(s.maxAttempts, 12);
    EXPECT_EQ(s.timeLock, 444);
    EXPECT_EQ(s.prompt, 60);
    EXPECT_EQ(s.Accuracy, 2);
    EXPECT_EQ(s.MHWKey, 3);
    EXPECT_TRUE(s.SecurityEnable);

    // Stored as the other programs and the platform expect them.
    EXPECT_EQ(Stored(u"SyncPW")->type, static_cast<DWORD>(REG_SZ));
    for (const char16_t* name :
         {u"maxAttempts", u"timeLock", u"prompt", u"Accuracy", u"MHWKey", u"SecurityEnable"}) {
        const auto value = Stored(name);
        // Narrows the first six units of the name for the failure message, for example "maxAtt";
        // every name in the list has at least six characters.
        ASSERT_TRUE(value.has_value()) << std::string(name, name + 6);
        EXPECT_EQ(value->type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(value->data.size(), 4u);
    }
    EXPECT_EQ(Stored(u"SecurityEnable")->data, Number(1));
}

// An MHWKey of -1 removes the value entirely instead of storing it, and a false SecurityEnable is
// stored as 0, not left out.
TEST_F(SettingsTest, NoButtonDeletesMHWKeyAndSecurityEnableIsOneOrZero) {
    Store(u"MHWKey", REG_DWORD, Number(2));
    Settings s = Load();
    s.MHWKey = -1;
    s.SecurityEnable = FALSE;
    Save(s);
    EXPECT_FALSE(Stored(u"MHWKey").has_value());
    EXPECT_EQ(Stored(u"SecurityEnable")->data, Number(0));
}

// The DWORD is read as signed, so 0x80000000 is negative and counts as off. A five-byte value is
// rejected and leaves the default, FALSE.
TEST_F(SettingsTest, SecurityEnableIsTrueOnlyAboveZero) {
    const struct {
        std::vector<BYTE> data;
        BOOL expected;
    } cases[] = {
        {Number(5), TRUE},        {Number(1), TRUE},    {Number(0), FALSE},
        {Number(-3), FALSE},      {Number(1, 1), TRUE}, {Number(0x80000000), FALSE},
        {{1, 0, 0, 0, 0}, FALSE},  // wider than a DWORD: the default
    };
    for (const auto& c : cases) {
        Store(u"SecurityEnable", REG_DWORD, c.data);
        EXPECT_EQ(Load().SecurityEnable, c.expected) << c.data.size() << " bytes";
    }
}

// Each case stores one bad value and checks that every default survives it, including the fields
// of other values.
TEST_F(SettingsTest, MalformedValuesKeepTheirDefaults) {
    struct Case {
        const char* what;
        std::u16string name;
        DWORD type;
        std::vector<BYTE> data;
    };
    const Case cases[] = {
        {"SyncPW empty", u"SyncPW", REG_SZ, Text(u"")},
        {"SyncPW too long", u"SyncPW", REG_SZ, Text(u"123456")},
        {"SyncPW too short", u"SyncPW", REG_SZ, Text(u"1234")},
        {"SyncPW letters", u"SyncPW", REG_SZ, Text(u"12a45")},
        {"SyncPW wide digits", u"SyncPW", REG_SZ, Text(u"\uff11\uff12\uff13\uff14\uff15")},
        {"SyncPW long text", u"SyncPW", REG_SZ, Text(std::u16string(4000, u'7'))},
        {"Skin climbing out", u"Skin", REG_SZ, Text(u"..\\..\\Windows\\iseal.dat")},
        {"Skin with a folder", u"Skin", REG_SZ, Text(u"x\\default.bmp")},
        {"Skin dots", u"Skin", REG_SZ, Text(u"..")},
        {"Skin 260 characters", u"Skin", REG_SZ, Text(std::u16string(260, u's'))},
        {"maxAttempts of 8 bytes", u"maxAttempts", REG_DWORD, Number(9, 8)},
        {"prompt empty", u"prompt", REG_DWORD, {}},
        {"Accuracy of 5 bytes", u"Accuracy", REG_DWORD, {2, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.name, c.type, c.data);
        const Settings s = Load();
        EXPECT_EQ(std::u16string(s.Skin), u"default.bmp");
        EXPECT_EQ(std::u16string(s.SyncPW), BUILTIN_SYNC_PW);
        EXPECT_EQ(std::u16string(s.devicePassword), u"");
        EXPECT_EQ(s.maxAttempts, 0);
        EXPECT_EQ(s.prompt, 0);
        EXPECT_EQ(s.Accuracy, 1);
        // Removes the case's value so that the next case starts again from an empty key.
        Delete(HKEY_CURRENT_USER, settings_test::kProductKey, c.name);
    }
}

// One- and two-byte numbers are accepted as their value, while a negative button index reads as
// -1, no button.
TEST_F(SettingsTest, NarrowNumbersAndNegativeButtons) {
    Store(u"timeLock", REG_DWORD, Number(120, 1));
    Store(u"prompt", REG_DWORD, Number(60, 2));
    Store(u"MHWKey", REG_DWORD, Number(-7));
    const Settings s = Load();
    EXPECT_EQ(s.timeLock, 120);
    EXPECT_EQ(s.prompt, 60);
    EXPECT_EQ(s.MHWKey, -1);
}

// The registry values PasswordPrefix and DefaultSyncPW override the built-in prefix and the
// built-in digits.
TEST_F(SettingsTest, ThePasswordRuleIsASetting) {
    Store(u"SyncPW", REG_SZ, Text(u"00042"));
    EXPECT_EQ(std::u16string(Load().devicePassword), BUILTIN_PASSWORD_PREFIX u"00042");

    Store(u"PasswordPrefix", REG_SZ, Text(u"qz"));
    Store(u"DefaultSyncPW", REG_SZ, Text(u"99881"));
    Settings s = Load();
    EXPECT_EQ(std::u16string(s.devicePassword), u"qz00042");
    // With SyncPW gone, Load falls back to DefaultSyncPW, and MakeDevicePassword joins that value
    // to the stored prefix: "qz" + "99881" gives "qz99881".
    Delete(HKEY_CURRENT_USER, settings_test::kProductKey, u"SyncPW");
    s = Load();
    EXPECT_EQ(std::u16string(s.SyncPW), u"99881");
    WCHAR password[DEVICE_PASSWORD_CHARS];
    EXPECT_TRUE(MakeDevicePassword(s.SyncPW, password));
    EXPECT_EQ(std::u16string(password), u"qz99881");

    // A malformed rule falls back to the built-in one.
    for (const std::u16string_view prefix : {u"Qz", u"q", u"qzz", u"q1", u""}) {
        Store(u"PasswordPrefix", REG_SZ, Text(prefix));
        EXPECT_TRUE(MakeDevicePassword(u"12345", password));
        EXPECT_EQ(std::u16string(password), BUILTIN_PASSWORD_PREFIX u"12345");
    }
    // A four-digit DefaultSyncPW is rejected like a bad SyncPW, so the built-in digits return.
    Store(u"DefaultSyncPW", REG_SZ, Text(u"9988"));
    EXPECT_EQ(std::u16string(Load().SyncPW), BUILTIN_SYNC_PW);
}

TEST_F(SettingsTest, MakeDevicePasswordTakesOnlyFiveDigits) {
    Guest();
    WCHAR password[DEVICE_PASSWORD_CHARS];
    EXPECT_TRUE(MakeDevicePassword(u"00000", password));
    EXPECT_EQ(std::u16string(password).size(), 7u);
    for (const char16_t* bad : {u"", u"1234", u"123456", u"1234x"}) {
        // The pattern fill makes the zero checks prove that a failed call clears the buffer at
        // both ends.
        memset(password, 0x5a, sizeof(password));
        EXPECT_FALSE(MakeDevicePassword(bad, password));
        EXPECT_EQ(password[0], 0);
        EXPECT_EQ(password[DEVICE_PASSWORD_CHARS - 1], 0);
    }
}

// A device's own digits: always five, leading zeros included, new at each
// draw, and every digit turning up in every place. Of 300 draws from 100,000
// fewer than 290 distinct, or a digit missing from a place, has a chance
// below 10^-10 from a fair generator.
TEST_F(SettingsTest, DrawnDigitsAreFiveAndVaryInEveryPlace) {
    Guest();
    std::set<std::u16string> drawn;
    // One set per digit position; each must collect all ten digits across the draws.
    std::set<char16_t> places[SYNC_PW_DIGITS];
    for (int i = 0; i < 300; ++i) {
        WCHAR digits[SYNC_PW_CHARS];
        memset(digits, 0x5a, sizeof(digits));
        ASSERT_TRUE(DrawSyncDigits(digits));
        ASSERT_TRUE(IsSyncDigits(digits)) << "draw " << i;
        drawn.insert(digits);
        for (int place = 0; place < SYNC_PW_DIGITS; ++place) {
            places[place].insert(digits[place]);
        }
    }
    EXPECT_GE(drawn.size(), 290u);
    for (const std::set<char16_t>& place : places) {
        EXPECT_EQ(place.size(), 10u);
    }
}

TEST_F(SettingsTest, WriteSyncDigitsStoresOnlyFiveDigits) {
    Guest();
    EXPECT_TRUE(WriteSyncDigits(u"04711"));
    EXPECT_EQ(StoredText(u"SyncPW"), u"04711");
    for (const char16_t* bad : {u"", u"1234", u"123456", u"1234x"}) {
        // Each rejected write must leave the earlier stored "04711" untouched, as the final check
        // confirms.
        EXPECT_FALSE(WriteSyncDigits(bad));
    }
    EXPECT_EQ(StoredText(u"SyncPW"), u"04711");
}

}  // namespace
