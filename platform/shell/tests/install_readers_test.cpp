// The installer's readers as pure functions: paths that must stay inside the
// device, the cabinet's names, the install description's parts, and the
// package record.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/utf.h"
#include "shell/install/cabinet.h"
#include "shell/install/package_record.h"
#include "shell/install/setup_description.h"
#include "test_cabinet.h"
#include "winreg.h"

namespace device {
namespace {

// An accepted path starts with one backslash and joins its names with single backslashes; a dot
// inside a name, several dots, or a space between words are all allowed.
TEST(InstallReadersTest, OnlyPathsInsideTheDeviceAreSafe) {
    for (const char16_t* path : {u"\\Windows", u"\\Program Files\\A b\\c.txt", u"\\a\\b.c.d"}) {
        EXPECT_TRUE(IsSafeDevicePath(path)) << ToUtf8(path);
    }
    // Refused, in order: empty, the root alone, no leading backslash, a trailing backslash, "..",
    // ".", a drive letter, a colon inside a name, a forward slash, an empty name between two
    // backslashes, a wildcard, and a name ending in a dot or a space.
    for (const char16_t* path :
         {u"", u"\\", u"Windows", u"\\Windows\\", u"\\a\\..\\b", u"\\a\\.\\b", u"\\..",
          u"C:\\Windows", u"\\a\\c:x", u"\\a/b", u"\\a\\\\b", u"\\a\\b*", u"\\a\\b.", u"\\a\\b "}) {
        EXPECT_FALSE(IsSafeDevicePath(path)) << ToUtf8(path);
    }
    // One backslash plus 259 letters makes 260 units, which is past the length the reader accepts,
    // even though every name in it would pass.
    EXPECT_FALSE(IsSafeDevicePath(u"\\" + std::u16string(259, u'a')));
}

// The description names the cabinet's files as the device names files: a
// letter's case, Latin-1's included, tells none apart.
TEST(InstallReadersTest, TheCabinetFindsItsFilesAsTheDeviceComparesNames) {
    // The first name begins with a two-byte UTF-8 letter outside ASCII, so the lookup must fold
    // case beyond plain ASCII.
    const Cabinet cabinet =
        ReadCabinet(MakeCabinet({{"\xC3\x84pfel.001", "apple"}, {"tool.002", "tool"}}));
    ASSERT_TRUE(cabinet.ok()) << cabinet.error;
    const struct {
        std::string name;
        // A null here means Find must return null rather than some other file.
        const char* data;  // null: not found
    } cases[] = {
        {"\xC3\x84pfel.001", "apple"}, {"\xC3\xA4PFEL.001", "apple"}, {"TOOL.002", "tool"},
        {"Apfel.001", nullptr},        {"tool.00", nullptr},
    };
    // "Apfel.001" drops the accent and must not match, so folding changes only case; "tool.00"
    // shows a prefix of a name is no match.
    for (const auto& c : cases) {
        const CabinetFile* found = cabinet.Find(c.name);
        if (c.data == nullptr) {
            EXPECT_EQ(found, nullptr) << c.name;
        } else {
            ASSERT_NE(found, nullptr) << c.name;
            EXPECT_EQ(found->data, c.data) << c.name;
        }
    }
}

TEST(InstallReadersTest, TheDescriptionGivesTranslatedPaths) {
    // The "&amp;" entity, the %CE1% and %CE11% placeholders, an InstallPhase parm and an integer
    // registry value all pass through one parse.
    const ParsedDescription parsed = ParseSetupDescription(R"(<?xml version="1.0"?>
<wap-provisioningdoc>
  <characteristic type="Install">
    <parm name="InstallPhase" value="install"/>
    <parm name="AppName" value="Maker App"/>
    <parm name="InstallDir" value="%CE1%\App" translation="install"/>
    <parm name="SetupDLL" value="setup.dll"/>
  </characteristic>
  <characteristic type="FileOperation">
    <characteristic type="%InstallDir%\skin" translation="install">
      <characteristic type="MakeDir"/>
      <characteristic type="a &amp; b.bmp"><characteristic type="Extract">
        <parm name="Source" value="a.001"/></characteristic></characteristic>
    </characteristic>
    <characteristic type="%CE11%">
      <characteristic type="App.lnk"><characteristic type="Shortcut">
        <parm name="Source" value="%InstallDir%\app.exe"/></characteristic></characteristic>
    </characteristic>
  </characteristic>
  <characteristic type="Registry">
    <characteristic type="HKCU\Software\App">
      <parm name="Level" value="3" datatype="integer"/>
    </characteristic>
  </characteristic>
</wap-provisioningdoc>)");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const SetupDescription& d = parsed.description;
    EXPECT_EQ(d.app_name, u"Maker App");
    // %CE1% resolves to "\Program Files", and %InstallDir% in later paths is replaced by this
    // resolved folder.
    EXPECT_EQ(d.install_dir, u"\\Program Files\\App");
    EXPECT_EQ(d.setup_library, "setup.dll");
    // Only the MakeDir under the translated folder lists it; the file's own folder comes from this
    // entry.
    EXPECT_EQ(d.folders, std::vector<std::u16string>{u"\\Program Files\\App\\skin"});
    ASSERT_EQ(d.files.size(), 1u);
    EXPECT_EQ(d.files[0].source, "a.001");
    // The entity is decoded before the name is joined to its folder.
    EXPECT_EQ(d.files[0].target, u"\\Program Files\\App\\skin\\a & b.bmp");
    ASSERT_EQ(d.shortcuts.size(), 1u);
    // %CE11% resolves to the Start Menu's Programs folder.
    EXPECT_EQ(d.shortcuts[0].path, u"\\Windows\\Start Menu\\Programs\\App.lnk");
    EXPECT_EQ(d.shortcuts[0].target, u"\\Program Files\\App\\app.exe");
    ASSERT_EQ(d.values.size(), 1u);
    // The "HKCU" prefix of the key picks the root and is not kept in the key path.
    EXPECT_EQ(d.values[0].root, RegistryRoot::CurrentUser);
    EXPECT_EQ(d.values[0].type, DWORD(REG_DWORD));
    // An "integer" value of 3 is stored as a REG_DWORD in four little-endian bytes: 03 00 00 00.
    EXPECT_EQ(d.values[0].data, std::string("\x03\0\0\0", 4));
    // The description gives no Num counts, and absent counts raise no warning.
    EXPECT_TRUE(d.warnings.empty());
}

// Counts that disagree with the sections are harmless, but said.
TEST(InstallReadersTest, CountsThatDisagreeAreWarnedAbout) {
    const ParsedDescription parsed = ParseSetupDescription(R"(<wap-provisioningdoc>
  <characteristic type="Install">
    <parm name="AppName" value="A"/>
    <parm name="NumFiles" value="9"/>
    <parm name="NumDirs" value="0"/>
    <parm name="NumShortcuts" value="many"/>
  </characteristic>
  <characteristic type="FileOperation">
    <characteristic type="%CE1%\A">
      <characteristic type="a.txt"><characteristic type="Extract">
        <parm name="Source" value="a.001"/></characteristic></characteristic>
    </characteristic>
  </characteristic>
</wap-provisioningdoc>)");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // NumDirs "0" agrees because the folder has no MakeDir, so it is not warned about; a count
    // that is not a number is warned about like a wrong one, and in both cases parsing still
    // succeeds.
    EXPECT_EQ(parsed.description.warnings,
              (std::vector<std::string>{"NumFiles says \"9\", the description holds 1",
                                        "NumShortcuts says \"many\", the description holds 0"}));
}

TEST(InstallReadersTest, DescriptionsThatCannotBeUsedSayWhy) {
    const std::string install =
        R"(<characteristic type="Install"><parm name="AppName" value="A"/></characteristic>)";
    // Each case is paired with a phrase the error must contain; a document type is refused even
    // when the entity it declares is never used.
    const std::pair<std::string, std::string> cases[] = {
        {"", "not well-formed"},
        {"<a/>", "no provisioning document"},
        {"<wap-provisioningdoc/>", "names no application"},
        {R"(<!DOCTYPE x [<!ENTITY a "aaaa">]><wap-provisioningdoc/>)", "document type"},
        {"<wap-provisioningdoc>" + install +
             R"(<characteristic type="Mail"/></wap-provisioningdoc>)",
         "does not know the section"},
        {"<wap-provisioningdoc>" + install +
             R"(<characteristic type="Install"><parm name="AppName" value="B"/></characteristic>)"
             "</wap-provisioningdoc>",
         "two Install sections"},
        {"<wap-provisioningdoc>" + install +
             R"(<characteristic type="FileOperation"><characteristic type="%CE9%"/>)"
             "</characteristic></wap-provisioningdoc>",
         "unknown placeholder"},
        {"<wap-provisioningdoc>" + install +
             R"(<characteristic type="Registry"><characteristic type="HKCR\x">)"
             "</characteristic></characteristic></wap-provisioningdoc>",
         "no root"},
        {std::string(20, '<'), "not well-formed"},
    };
    for (const auto& [xml, why] : cases) {
        const ParsedDescription parsed = ParseSetupDescription(xml);
        // The phrase is searched for inside the error, so the message may carry more words around
        // it.
        EXPECT_NE(parsed.error.find(why), std::string::npos) << xml << " -> " << parsed.error;
    }
}

// The same record must survive formatting and parsing unchanged, while the parser refuses text the
// formatter would never produce.
TEST(InstallReadersTest, TheRecordReadsBackAndTrustsNoOutsidePath) {
    PackageRecord record;
    record.name = u"Maker App";
    record.install_dir = u"\\Program Files\\App";
    record.setup_library = u"\\Windows\\AppMgr\\Maker App.dll";
    record.folders = {u"\\Program Files\\App"};
    record.files = {u"\\Program Files\\App\\a.exe", u"\\Windows\\A.cpl"};
    record.shortcuts = {u"\\Windows\\A.lnk"};
    record.values = {{RegistryRoot::CurrentUser, u"Software\\App", u"Level"}};
    EXPECT_EQ(ParsePackageRecord(FormatPackageRecord(record)), record);

    // A ".." path inside a file line makes the whole record unreadable, not just that line.
    EXPECT_FALSE(ParsePackageRecord("package\tA\nfile\t\\a\\..\\..\\b\n"));
    // A record must open with its package line; a file line alone is refused.
    EXPECT_FALSE(ParsePackageRecord("file\t\\a\n"));
    // An unknown line kind fails the parse rather than being skipped.
    EXPECT_FALSE(ParsePackageRecord("package\tA\nbogus\t\\a\n"));
    // Raw control bytes and broken escapes: not a record this installer wrote.
    EXPECT_FALSE(ParsePackageRecord("package\tA\rB\n"));
    // A percent sign needs two hex digits after it: one digit, or two that are not hex, is a
    // broken escape.
    EXPECT_FALSE(ParsePackageRecord("package\tA%4\n"));
    EXPECT_FALSE(ParsePackageRecord("package\tA%zz\n"));
}

// Names a cabinet chooses (a registry value name above all) may hold any
// character: none of them adds a line or a field to the record, and each
// reads back as it was.
TEST(InstallReadersTest, NoNameBreaksTheRecord) {
    // The first name tries to start a new "file" line; the others carry tabs, line ends, percent
    // signs, control bytes and characters outside ASCII.
    const std::u16string hostile[] = {
        u"Level\nfile\t\\Windows\\Inkseal.cpl",
        u"tab\there",
        u"cr\rlf\n",
        u"per%cent %0A %",
        u"del\x7f bell\x07",
        u"f\u00fcr \u65e5\u672c",
    };
    for (const std::u16string& name : hostile) {
        PackageRecord record;
        record.name = u"Maker App";
        record.files = {u"\\Program Files\\App\\a.exe"};
        record.values = {{RegistryRoot::LocalMachine, u"Software\\" + name, name}};
        const std::string text = FormatPackageRecord(record);
        // The line count for this record stays at four whatever the name holds, so every newline
        // in a name was escaped.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
        const std::optional<PackageRecord> read = ParsePackageRecord(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, record) << text;
        // Still one file after reading back, so the "file" text in the first name stayed inside
        // the value's name.
        EXPECT_EQ(read->files.size(), 1u);
    }
}

}  // namespace
}  // namespace device
