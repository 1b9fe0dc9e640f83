/*
 * Tests reading the target line of a shortcut's text (a count, '#', then a command line) and
 * splitting a command line into program and arguments.
 */
#include "shell/shortcut.h"

#include <gtest/gtest.h>

#include "shell/command_line.h"

namespace device {
namespace {

TEST(ShortcutTest, ReadsTheTargetLine) {
    EXPECT_EQ(Shortcut::ReadTarget("18#\\Windows\\calc.exe"), u"\\Windows\\calc.exe");
    // The target ends at the line break, and whatever follows is ignored.
    EXPECT_EQ(Shortcut::ReadTarget("27#\"\\Program Files\\a.exe\" -x\r\nmore"),
              u"\"\\Program Files\\a.exe\" -x");
    // A wrong count is tolerated; the line is what counts.
    EXPECT_EQ(Shortcut::ReadTarget("3#\\a.exe  \n"), u"\\a.exe");
    // The single byte 0xE9 comes back as the character U+00E9.
    EXPECT_EQ(Shortcut::ReadTarget("6#\\\xE9.exe"), u"\\\u00E9.exe");
}

TEST(ShortcutTest, RejectsWhatIsNoShortcut) {
    // Refused: empty text, a missing, non-digit or negative count, no '#', a target that is empty
    // or only blanks, and binary data.
    for (const char* bad :
         {"", "#\\a.exe", "\\a.exe", "1x#\\a.exe", "-1#\\a.exe", "5#", "5#  \r\n", "MZ\x90\x00"}) {
        EXPECT_FALSE(Shortcut::ReadTarget(bad)) << bad;
    }
}

TEST(CommandLineTest, SplitsProgramFromArguments) {
    struct Case {
        std::u16string_view text, program, arguments;
    };
    // Quotes around the program are dropped and blanks trimmed on both sides. An unquoted path
    // with spaces splits after ".exe" in any case, but ".exes" inside a name is not taken as an
    // end. Text without ".exe" is all program, and an unclosed quote leaves the rest as program.
    const Case cases[] = {
        {u"\\Windows\\calc.exe", u"\\Windows\\calc.exe", u""},
        {u"\"\\Program Files\\a b\\x.exe\"", u"\\Program Files\\a b\\x.exe", u""},
        {u"  \"\\P F\\x.exe\"  -s 1 ", u"\\P F\\x.exe", u"-s 1"},
        {u"\\Program Files\\x.EXE -s", u"\\Program Files\\x.EXE", u"-s"},
        {u"\\Windows\\x.exes.exe", u"\\Windows\\x.exes.exe", u""},
        {u"\\Windows\\notes", u"\\Windows\\notes", u""},
        {u"\"\\unclosed.exe", u"\\unclosed.exe", u""},
    };
    for (const Case& c : cases) {
        const CommandLine line = CommandLine::Split(c.text);
        EXPECT_EQ(line.program, c.program);
        EXPECT_EQ(line.arguments, c.arguments);
    }
}

}  // namespace
}  // namespace device
