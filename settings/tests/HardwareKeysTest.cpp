/*
 * Tests the hardware-button functions on a fresh device. Enumeration lists the subkeys of the
 * shell's Keys key in order, up to HARDWARE_KEY_SLOTS. Assigning writes a quoted logout command
 * into one button's default value. Restoring copies the button's ResetCmd back with its type. Bad
 * indices, over-long folders, over-long names and over-long factory commands all change nothing or
 * leave an empty command. The prompt choice becomes the shell's ActivePeriod.
 */
#include "settings/HardwareKeys.h"

#include <string>

#include "settings/Choices.h"
#include "settings/tests/DeviceFixture.h"

namespace {

using settings_test::DeviceFixture;
using settings_test::Number;
using settings_test::Text;

// Each button is a subkey under HKEY_LOCAL_MACHINE. Its command sits in the subkey's unnamed
// value.
const std::u16string kKeys = u"SOFTWARE\\Microsoft\\Shell\\Keys";

class HardwareKeysTest : public DeviceFixture {
  protected:
    HardwareKeyList Enumerate() {
        Guest();
        HardwareKeyList list;
        // The 0x5a fill makes any field that enumeration fails to set show up as noise instead of
        // a lucky zero.
        memset(&list, 0x5a, sizeof(list));
        EnumerateHardwareKeys(&list);
        return list;
    }
    std::optional<device::RegistryValue> Command(std::u16string_view button) {
        return Stored(HKEY_LOCAL_MACHINE, kKeys + u"\\" + std::u16string(button), u"");
    }
    std::u16string CommandText(std::u16string_view button) {
        const auto value = Command(button);
        if (!value) {
            return u"(absent)";
        }
        // The data is UTF-16 with a NUL, so size/2 - 1 drops the terminator. For example, 10 bytes
        // give 4 characters.
        return std::u16string(reinterpret_cast<const char16_t*>(value->data.data()),
                              value->data.size() / 2 - 1);
    }
};

TEST_F(HardwareKeysTest, TheFactoryButtonsInEnumerationOrder) {
    const HardwareKeyList list = Enumerate();
    // A fresh device has exactly the five buttons 40C1 to 40C5.
    ASSERT_EQ(list.count, 5);
    const char16_t* names[] = {u"40C1", u"40C2", u"40C3", u"40C4", u"40C5"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(std::u16string(list.names[i]), names[i]);
    }
}

TEST_F(HardwareKeysTest, AssignWritesTheQuotedLogoutCommandAndNothingElse) {
    const HardwareKeyList list = Enumerate();
    // Index 2 is the third button, 40C3. Its command becomes the folder plus \InkLogout.exe, in
    // double quotes.
    AssignHardwareKey(&list, 2, u"\\Program Files\\Inkseal");
    const auto value = Command(u"40C3");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(CommandText(u"40C3"), u"\"\\Program Files\\Inkseal\\InkLogout.exe\"");
    // The other buttons and 40C3's own ResetCmd are left as they were.
    EXPECT_EQ(CommandText(u"40C2"), u"\\Windows\\addrbook.exe");
    EXPECT_EQ(CommandText(u"40C4"), u"\\Windows\\tasks.exe");
    EXPECT_EQ(Stored(HKEY_LOCAL_MACHINE, kKeys + u"\\40C3", u"ResetCmd")->data,
              Text(u"\\Windows\\tmail.exe"));

    // Indices that name no button change nothing.
    for (const int index : {-1, 5, 16, 1000}) {
        // These indices cover -1 and values past the five buttons.
        AssignHardwareKey(&list, index, u"\\Program Files\\Inkseal");
        RestoreHardwareKey(&list, index);
    }
    // No unnamed value appears on the Keys key itself, so the bad indices wrote nothing there
    // either.
    EXPECT_FALSE(Stored(HKEY_LOCAL_MACHINE, kKeys, u"").has_value());
    // A folder too long for the command assigns nothing.
    AssignHardwareKey(&list, 0, std::u16string(300, u'x').c_str());
    // 300 characters of folder plus the program name do not fit, so 40C1 keeps its factory
    // command.
    EXPECT_EQ(CommandText(u"40C1"), u"\\Windows\\calendar.exe");
}

TEST_F(HardwareKeysTest, RestoreGivesTheFactoryCommandBack) {
    // A factory command of another type is written back with that type.
    Store(HKEY_LOCAL_MACHINE, kKeys + u"\\40C2", u"ResetCmd", REG_EXPAND_SZ,
          Text(u"\\Windows\\book.exe"));
    const HardwareKeyList list = Enumerate();
    for (int i = 0; i < list.count; ++i) {
        AssignHardwareKey(&list, i, u"\\Program Files\\Inkseal");
        // Each button is assigned and then restored, so every factory command passes through both
        // steps.
        RestoreHardwareKey(&list, i);
    }
    EXPECT_EQ(CommandText(u"40C1"), u"\\Windows\\calendar.exe");
    EXPECT_EQ(Command(u"40C2")->type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(CommandText(u"40C2"), u"\\Windows\\book.exe");
    // 40C5 has no ResetCmd: its command becomes the empty text.
    EXPECT_EQ(Command(u"40C5")->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(CommandText(u"40C5"), u"");

    // A factory command too long to be one leaves the button without one.
    Store(HKEY_LOCAL_MACHINE, kKeys + u"\\40C1", u"ResetCmd", REG_SZ,
          Text(std::u16string(5000, u'c')));
    // The 5000-character ResetCmd is refused, and the button is left with the empty text.
    RestoreHardwareKey(&list, 0);
    EXPECT_EQ(CommandText(u"40C1"), u"");
}

TEST_F(HardwareKeysTest, SixteenPlacesAndLongNames) {
    for (int i = 0; i < 20; ++i) {
        // This adds buttons 50A to 50T, twenty on top of the five factory ones.
        const std::u16string name = u"50" + std::u16string(1, static_cast<char16_t>(u'A' + i));
        Store(HKEY_LOCAL_MACHINE, kKeys + u"\\" + name, u"", REG_SZ, Text(u"x"));
    }
    // A name too long for the key path keeps its place but is never written.
    const std::u16string longName(200, u'L');
    Store(HKEY_LOCAL_MACHINE, kKeys + u"\\" + longName, u"", REG_SZ, Text(u"long"));
    const HardwareKeyList list = Enumerate();
    // The list stops at the slot count although the device holds 26 buttons.
    EXPECT_EQ(list.count, HARDWARE_KEY_SLOTS);
    for (int i = 0; i < list.count; ++i) {
        AssignHardwareKey(&list, i, u"\\Program Files\\Inkseal");
    }
    EXPECT_EQ(CommandText(u"40C1"), u"\"\\Program Files\\Inkseal\\InkLogout.exe\"");
    // The 200-character button keeps its own command because no assignment reached it.
    EXPECT_EQ(CommandText(longName), u"long");
}

TEST_F(HardwareKeysTest, NoKeysGiveAnEmptyList) {
    for (const char16_t* button :
         {u"Keys\\40C1", u"Keys\\40C2", u"Keys\\40C3", u"Keys\\40C4", u"Keys\\40C5", u"Keys"}) {
        // Subkeys are deleted before Keys itself.
        ASSERT_EQ(device_->DeleteKey(HKEY_LOCAL_MACHINE,
                                     u"SOFTWARE\\Microsoft\\Shell\\" + std::u16string(button)),
                  ERROR_SUCCESS);
    }
    EXPECT_EQ(Enumerate().count, 0);
}

TEST_F(HardwareKeysTest, ThePromptChoiceBecomesTheActivePeriod) {
    Guest();
    const char16_t kPolicy[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Shell";
    const struct {
        int item;
        uint32_t minutes;
    } cases[] = {{0, 0}, {1, 3}, {4, 30}, {5, 60}, {6, 120}};
    for (const auto& c : cases) {
        // Each item is mapped to its minutes with a fallback of 0. For example, item 4 gives 30,
        // stored as the four bytes 1e 00 00 00.
        WritePromptPeriod(ChoiceNumber(kPromptChoices, c.item, 0));
        const auto value = Stored(HKEY_CURRENT_USER, kPolicy, u"ActivePeriod");
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(value->data, Number(c.minutes)) << "item " << c.item;
    }
}

}  // namespace
