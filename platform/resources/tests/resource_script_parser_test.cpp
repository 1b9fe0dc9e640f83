/*
 * Tests for ScriptParser::Parse. One script uses each resource kind and its parsed values are
 * checked; tables of bad scripts are checked against the start of each error message. Further
 * tests cover #define names used as ids and strings that a resource cannot hold. Every source is
 * parsed as ui.rc, with /art as the folder that relative file names are resolved against.
 */
#include "resource_script_parser.h"

#include <gtest/gtest.h>

namespace devrc {
namespace {

// Every error therefore begins "ui.rc:" and every resolved file path begins "/art/".
Result<Script> Parse(std::string_view source) {
    return ScriptParser::Parse("ui.rc", source, "/art");
}

TEST(ScriptParserTest, ReadsEveryKind) {
    Result<Script> result = Parse(R"(# a comment
string 1 "Title \"A\"\n\u00e9"
icon 101 a.svg 16 236x130 "b c.png"   # trailing comment
bitmap 136 m.svg 240 320
bitmap 137 x.bmp

dialog 102 {
  position -1 2
  size 192 178
  style WS_POPUP | 0x4
  font "System" 10
  control EDIT 7 "x" 1 2 3 4 style ES_PASSWORD | WS_CHILD
  control "My Class" -1 "" 0 0 10 10
}
accelerators 3 {
  "a" 40001 VIRTKEY CONTROL
  VK_F1 40002 SHIFT
  65 40003
}
rcdata 5 data/blob.bin
rcdata 6 { 1 0x02
  "hi" }
)");
    ASSERT_TRUE(result.ok()) << result.error();
    const Script& script = result.value();

    ASSERT_EQ(script.strings.size(), 1u);
    EXPECT_EQ(script.strings[0].text, u"Title \"A\"\n\u00e9");
    EXPECT_EQ(script.strings[0].line, 2);

    ASSERT_EQ(script.icons.size(), 1u);
    // A quoted name may hold spaces; a bare number after an SVG is a square size and WxH a
    // rectangle, while the PNG takes no sizes.
    ASSERT_EQ(script.icons[0].sources.size(), 2u);
    EXPECT_EQ(script.icons[0].sources[0].path, "/art/a.svg");
    EXPECT_EQ(script.icons[0].sources[0].sizes, (std::vector<PixelSize>{{16, 16}, {236, 130}}));
    EXPECT_EQ(script.icons[0].sources[1].path, "/art/b c.png");
    EXPECT_TRUE(script.icons[0].sources[1].sizes.empty());

    ASSERT_EQ(script.bitmaps.size(), 2u);
    EXPECT_EQ(script.bitmaps[0].source.sizes, (std::vector<PixelSize>{{240, 320}}));
    EXPECT_TRUE(script.bitmaps[1].source.sizes.empty());

    ASSERT_EQ(script.dialogs.size(), 1u);
    const DialogResource& dialog = script.dialogs[0];
    // The position keeps its sign: -1 stays -1.
    EXPECT_EQ(dialog.x, -1);
    EXPECT_EQ(dialog.cy, 178);
    // The style line gives the WS_POPUP bit and the literal 4; the remaining bit is not on the
    // style line.
    EXPECT_EQ(dialog.style, 0x80000000u | 0x4u | 0x40u);  // the font line sets DS_SETFONT
    EXPECT_EQ(dialog.font_face, u"System");
    EXPECT_EQ(dialog.font_size, 10);
    ASSERT_EQ(dialog.controls.size(), 2u);
    // EDIT is stored as its predefined class atom, and the style is ES_PASSWORD with the WS_CHILD
    // bit, ORed as on the control line.
    EXPECT_EQ(dialog.controls[0].class_atom, 0x81);
    EXPECT_EQ(dialog.controls[0].style, 0x40000020u);
    EXPECT_EQ(dialog.controls[1].class_name, u"My Class");
    // An id of -1 is kept in 16 bits, so it reads back as 0xFFFF; a quoted class name stays a name
    // rather than an atom.
    EXPECT_EQ(dialog.controls[1].id, 0xFFFF);

    ASSERT_EQ(script.accelerators.size(), 1u);
    const auto& keys = script.accelerators[0].entries;
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].key, 'A');  // a character given as a virtual key is its capital
    // The flags are the standard VIRTKEY 0x01, SHIFT 0x04 and CONTROL 0x08; VK_F1 becomes 0x70,
    // and a plain number key takes no flag.
    EXPECT_EQ(keys[0].flags, 0x01 | 0x08);
    EXPECT_EQ(keys[1].key, 0x70);
    EXPECT_EQ(keys[1].flags, 0x01 | 0x04);
    EXPECT_EQ(keys[2].key, 65);
    EXPECT_EQ(keys[2].flags, 0);

    ASSERT_EQ(script.rcdata.size(), 2u);
    EXPECT_EQ(script.rcdata[0].path, "/art/data/blob.bin");
    // An inline block mixes decimal and hexadecimal bytes with strings, whose characters become
    // bytes in order with no terminator added.
    EXPECT_EQ(script.rcdata[1].bytes, (std::vector<uint8_t>{1, 2, 'h', 'i'}));
}

TEST(ScriptParserTest, ReportsErrorsWithFileAndLine) {
    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {
        {"strin 1 \"x\"", "ui.rc:1: unknown resource kind 'strin'"},
        {"\n\nstring 0 \"x\"", "ui.rc:3: the string's id 0 is not between 1 and 65535"},
        {"string 1 x", "ui.rc:1: expected the string's text in double quotes, found 'x'"},
        {"string 1 \"x", "ui.rc:1: unterminated string"},
        {"string 1 \"\\q\"", "ui.rc:1: unknown escape \\q"},
        {"string 1 \"\\u12\"", "ui.rc:1: \\u needs four hexadecimal digits"},
        {"string 1 \"a\" \"b\"", "ui.rc:1: unexpected \"b\" at the end of the line"},
        {"string 4 \"a\"\nstring 4 \"b\"", "ui.rc:2: string 4 is already defined at line 1"},
        {"icon 1 a.svg", "ui.rc:1: an SVG file needs the sizes"},
        {"icon 1 a.png 16", "ui.rc:1: only an SVG file takes sizes"},
        {"icon 1 a.gif", "ui.rc:1: unsupported image 'a.gif'"},
        {"icon 1", "ui.rc:1: icon 1 names no image"},
        {"icon 1 a.svg 16 16", "ui.rc:1: size 16x16 is listed twice"},
        {"icon 1 a.svg 0", "ui.rc:1: size '0' is not between 1 and 4096 pixels"},
        {"bitmap 1 a.svg 16 32 48", "ui.rc:1: a bitmap has one size"},
        {"dialog 1 {\n  style WS_NOPE\n}",
         "ui.rc:2: expected a style name or number, found 'WS_NOPE'"},
        {"dialog 1 {\n  style DS_SETFONT\n}", "ui.rc:1: dialog 1 has DS_SETFONT but no font line"},
        {"dialog 1 {\n  size 1 2\n", "ui.rc:1: dialog 1 has no closing '}'"},
        {"dialog 1 {\n  colour red\n}", "ui.rc:2: unknown dialog property 'colour'"},
        {"dialog 1 {\n\n  control KNOB 1 \"\" 0 0 1 1\n}", "ui.rc:3: expected a control class"},
        {"dialog 1 {\n  control BUTTON 1 \"\" 0 0 1\n}",
         "ui.rc:2: expected a height, found end of line"},
        {"dialog 1 size 1 2", "ui.rc:1: expected '{', found 'size'"},
        {"accelerators 3 {\n  \"ab\" 1\n}", "ui.rc:2: an accelerator's key is one character"},
        {"accelerators 3 {\n  VK_F1 1 CTRL\n}", "ui.rc:2: unknown accelerator flag 'CTRL'"},
        {"accelerators 3 {\n  VK_NONE 1\n}", "ui.rc:2: expected an accelerator key"},
        {"rcdata 5 {\n 256\n}", "ui.rc:2: expected a byte (0 to 255) or a string, found '256'"},
        {"} 1", "ui.rc:1: expected a resource kind, found '}'"},
    };
    for (const Case& c : cases) {
        Result<Script> result = Parse(c.source);
        ASSERT_FALSE(result.ok()) << c.source;
        // rfind at position 0 only tests that the error starts with the message, so any text after
        // it may vary.
        EXPECT_EQ(result.error().rfind(c.message, 0), 0u)
            << "script: " << c.source << "\n got: " << result.error();
    }
}

// A #define name may stand for an id: a name can be defined through another one defined before it,
// a hexadecimal value is read as such, and a # after the value starts a comment.
TEST(ScriptParserTest, DefinedNamesStandForTheirNumbers) {
    Result<Script> result = Parse(R"(# a comment, then the directives
#define IDS_TITLE 7
#define IDD_MAIN 0x66   # hexadecimal
#define IDC_OK 1
#define IDS_SAME IDS_TITLE
string IDS_SAME "x"
dialog IDD_MAIN {
  control BUTTON IDC_OK "OK" 0 0 1 1
}
)");
    ASSERT_TRUE(result.ok()) << result.error();
    ASSERT_EQ(result.value().strings.size(), 1u);
    // IDS_SAME resolves through IDS_TITLE to 7.
    EXPECT_EQ(result.value().strings[0].id, 7u);
    ASSERT_EQ(result.value().dialogs.size(), 1u);
    EXPECT_EQ(result.value().dialogs[0].id, 0x66u);
    EXPECT_EQ(result.value().dialogs[0].controls.at(0).id, 1);
}

TEST(ScriptParserTest, RejectsDirectivesItCannotRead) {
    // Also prefix matches: an #include of a file that cannot be found is an error, and an
    // undefined name used as an id is reported as a bad id.
    const std::pair<const char*, const char*> cases[] = {
        {"#define 1 2", "ui.rc:1: expected #define NAME number"},
        {"#define A B", "ui.rc:1: expected #define NAME number, or a name defined before"},
        {"#define A 1\n#define A 2", "ui.rc:2: A is already defined as 1 at ui.rc:1"},
        {"#include missing.h", "ui.rc:1: expected #include \"file\", found 'missing.h'"},
        {"#include \"missing.h\"", "ui.rc:1: cannot find \"missing.h\""},
        {"string IDS_NONE \"x\"", "ui.rc:1: expected the string's id, found 'IDS_NONE'"},
        // Only first on a line is # a directive; elsewhere it starts a comment.
        {"string 1 #define A 1", "ui.rc:1: expected the string's text in double quotes"},
    };
    for (const auto& [source, message] : cases) {
        Result<Script> result = Parse(source);
        ASSERT_FALSE(result.ok()) << source;
        EXPECT_EQ(result.error().rfind(message, 0), 0u)
            << "script: " << source << "\n got: " << result.error();
    }
}

TEST(ScriptParserTest, RejectsStringsNoResourceCanHold) {
    using namespace std::string_literals;
    // The s literals keep the embedded NUL, which a plain literal converted to std::string would
    // stop at; "\xC3" is a lone UTF-8 lead byte with nothing to continue it.
    const std::pair<std::string, std::string> cases[] = {
        {"string 1 \"\xC3\"", "ui.rc:1: string is not valid UTF-8"},
        // A NUL, raw or escaped, would end the text early in the module.
        {"string 1 \"a\0b\""s, "ui.rc:1: a string cannot hold a NUL character"},
        {"string 1 \"a\\u0000b\"", "ui.rc:1: a string cannot hold a NUL character"},
        {"dialog 1 {\n  font \"Sys\0tem\" 10\n}"s, "ui.rc:2: a string cannot hold a NUL character"},
    };
    for (const auto& [source, message] : cases) {
        Result<Script> result = Parse(source);
        ASSERT_FALSE(result.ok()) << source;
        // Unlike the tables above, this compares the whole error, so nothing may follow the
        // message.
        EXPECT_EQ(result.error(), message);
    }
}

}  // namespace
}  // namespace devrc
