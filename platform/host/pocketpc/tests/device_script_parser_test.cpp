#include "device_script_parser.h"

#include <gtest/gtest.h>

namespace pocketpc {
namespace {

// The comment line, the blank line and the trailing comment produce no command, so nine lines give
// seven commands. The CR LF ending on the reg line does not reach its last argument.
TEST(ScriptParserTest, ReadsCommandsWithTheirLinesAndValues) {
    const ParsedScript script = ScriptParser::Parse(
        "# a comment line\n"
        "state \"my device\"\n"
        "\n"
        "  tap 10 -4   # trailing comment\n"
        "reg set HKLM\\Software\\x \"\" sz \"two words\"\r\n"
        "wait 5m\n"
        "clock 2024-02-29 23:59:58\n"
        "expect pixel 0 319 ff00A0\n"
        "key app1");
    // The message is streamed only when the assertion fails, so the report shows what the parser
    // objected to.
    ASSERT_TRUE(script.ok()) << script.errors[0].message;
    ASSERT_EQ(script.commands.size(), 7u);

    EXPECT_EQ(script.commands[0].line, 2);
    EXPECT_EQ(script.commands[0].args[0].text, "my device");

    EXPECT_EQ(script.commands[1].name, "tap");
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[1].args[1].number, -4);

    const ScriptCommand& set = script.commands[2];
    EXPECT_EQ(set.name, "reg set");
    // Unquoted backslashes are kept as they stand. A quoted empty pair gives an argument whose
    // text is empty.
    EXPECT_EQ(set.args[0].text, "HKLM\\Software\\x");
    EXPECT_EQ(set.args[1].text, "");
    EXPECT_EQ(set.args[3].text, "two words");

    // The duration is stored as milliseconds: 5 × 60 × 1000 = 300000.
    EXPECT_EQ(script.commands[3].args[0].number, 300000);
    // The date becomes year × 10000 + month × 100 + day (2024 → 20240229), and Feb 29 is accepted
    // because 2024 is a leap year, unlike the 2023 case in the error table. The time becomes
    // seconds since midnight: 86398.
    EXPECT_EQ(script.commands[4].args[0].number, 20240229);
    EXPECT_EQ(script.commands[4].args[1].number, 23 * 3600 + 59 * 60 + 58);
    // The colour is six hex digits in any letter case.
    EXPECT_EQ(script.commands[5].args[2].number, 0xFF00A0);
    EXPECT_EQ(script.commands[6].name, "key");
}

TEST(ScriptParserTest, BackslashesAndHashesInsideArgumentsAreOrdinary) {
    const ParsedScript script =
        ScriptParser::Parse("state s\nrun \\Windows\\a#b.exe\nexpect log \"x # y\"\n");
    ASSERT_TRUE(script.ok());
    EXPECT_EQ(script.commands[1].args[0].text, "\\Windows\\a#b.exe");
    EXPECT_EQ(script.commands[2].args[0].text, "x # y");
}

// Inside quotes, two quote marks stand for one. So """" yields a single quote, and the reg data
// keeps its inner quoted path followed by -x.
TEST(ScriptParserTest, DoubledQuotesInsideQuotesStandForOne) {
    const ParsedScript script = ScriptParser::Parse(
        "state s\nreg set HKLM\\k \"\" sz \"\"\"\\P F\\a.exe\"\" -x\"\nexpect log \"\"\"\"\n");
    ASSERT_TRUE(script.ok()) << script.errors[0].message;
    EXPECT_EQ(script.commands[1].args[1].text, "");
    EXPECT_EQ(script.commands[1].args[3].text, "\"\\P F\\a.exe\" -x");
    EXPECT_EQ(script.commands[2].args[0].text, "\"");
}

// Every optional trailing word and alternative form here must parse, including since mark after a
// log mark line.
TEST(ScriptParserTest, OptionalArgumentsAndAlternativeForms) {
    const ParsedScript script = ScriptParser::Parse(
        "state s\n"
        "expect window C T\n"
        "expect window C T hidden\n"
        "expect reg HKCU\\k v = 5\n"
        "expect reg HKCU\\k v absent\n"
        "expect file \\x\n"
        "expect file \\x absent\n"
        "expect log x absent\n"
        "log mark\n"
        "expect log x since mark\n"
        "expect log x absent since mark\n"
        "run \\x.exe \"-a b\"\n");
    ASSERT_TRUE(script.ok()) << script.errors[0].message;
    EXPECT_EQ(script.commands.size(), 12u);
}

// The message field is a fragment, matched with find, so the full error text may say more.
struct BadLine {
    std::string line;
    std::string message;
};

// Readable, stable test names (the default prints the struct's raw bytes).
void PrintTo(const BadLine& bad, std::ostream* out) {
    *out << bad.line;
}

class ScriptParserErrorTest : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserErrorTest, NamesTheLineAndTheFault) {
    const ParsedScript script = ScriptParser::Parse("state s\n# fine\n" + GetParam().line + "\n");
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(script.errors[0].line, 3);
    EXPECT_NE(script.errors[0].message.find(GetParam().message), std::string::npos)
        << script.errors[0].message;
    EXPECT_TRUE(script.commands.empty());
}

// The coordinate cases 32768 and -32769 sit one past the signed 16-bit range on each side.
// 0x100000000 is one past the largest dword, 12345 has five hex digits instead of six, and 2023
// has no Feb 29.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParserErrorTest,
    testing::Values(
        BadLine{"fly 1 2", "unknown command"},
        BadLine{"expect log x since since", "since needs the word mark"},
        BadLine{"expect log x since", "since needs the word mark"},
        BadLine{"expect colour 1 2", "unknown command"},
        BadLine{"tap 1", "takes 2 arguments, not 1"}, BadLine{"tap 1 2 3", "takes 2 arguments"},
        BadLine{"expect window a", "takes 2 to 3 arguments"},
        BadLine{"tap 1 x", "not a coordinate"}, BadLine{"tap 99999999999 0", "not a coordinate"},
        BadLine{"down 32768 0", "not a coordinate"},
        BadLine{"stroke a.pen 0 -32769", "not a coordinate"},
        BadLine{"run \"unterminated", "unterminated quote"}, BadLine{"run \"a\"b", "closing quote"},
        BadLine{"run a\"b\"", "quote may only open"}, BadLine{"wait 5", "not a duration"},
        BadLine{"wait 5h", "not a duration"}, BadLine{"wait -5s", "not a duration"},
        BadLine{"clock 2023-02-29 00:00:00", "not a date"},
        BadLine{"clock 2023-01-01 24:00:00", "not a time"},
        BadLine{"expect pixel 1 1 12345", "not a colour"},
        BadLine{"expect pixel 1 1 12345G", "not a colour"}, BadLine{"key Power2", "no such button"},
        BadLine{"reg set HKCR\\x v sz a", "HKCU\\ or HKLM\\"},
        BadLine{"reg set HKCU\\x v qword 1", "dword, sz or binary"},
        BadLine{"reg set HKCU\\x v dword 12a", "dword data"},
        BadLine{"reg set HKCU\\x v dword 0x100000000", "dword data"},
        BadLine{"reg set HKCU\\x v binary 0a0", "binary data"},
        BadLine{"expect reg HKCU\\x v =", "expected data after ="},
        BadLine{"expect reg HKCU\\x v absent 3", "nothing may follow absent"},
        BadLine{"expect reg HKCU\\x v is 3", "expected =|absent"},
        BadLine{"expect window a b shown", "expected visible|hidden|absent"}));

TEST(ScriptParserTest, ReportsEveryBadLineAndRunsNothing) {
    const ParsedScript script = ScriptParser::Parse("state s\ntap 1\nidle\nwait 2x\n");
    ASSERT_EQ(script.errors.size(), 2u);
    EXPECT_EQ(script.errors[0].line, 2);
    EXPECT_EQ(script.errors[1].line, 4);
    EXPECT_TRUE(script.commands.empty());
}

TEST(ScriptParserTest, DeviceCommandsNeedAStateFirst) {
    const ParsedScript script = ScriptParser::Parse("# setup\nrun \\x.exe\nstate s\nidle\n");
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(script.errors[0].line, 2);
    EXPECT_NE(script.errors[0].message.find("state DIR"), std::string::npos);
}

}  // namespace
}  // namespace pocketpc
