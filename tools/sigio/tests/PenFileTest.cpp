/*
 * Tests pen-text parsing: blank, whitespace-only and comment lines are skipped, CR LF and tabs are
 * accepted, malformed and out-of-range lines are reported by line number, and formatted text
 * parses back.
 */
#include "tools/sigio/PenFile.h"

#include <gtest/gtest.h>

namespace {

TEST(PenFileTest, ReadsEventsSkippingBlankAndCommentLines) {
    std::vector<PenEvent> events;
    const char* text =
        "# a tap\n"
        "0 10 20 1000\r\n"
        "\n"
        "   \t\n"
        "  1\t-1 65535   1010  \n"
        "2 11 21 4294967295";
    // The file's -1 stays -1 in the event; wrapping to 65535 happens only in the pad. The last
    // line has no newline and carries the largest tick.
    ASSERT_EQ(ParsePenText(text, events), 0);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, PenKind::Down);
    EXPECT_EQ(events[1].kind, PenKind::Move);
    EXPECT_EQ(events[1].x, -1);
    EXPECT_EQ(events[1].y, 65535);
    EXPECT_EQ(events[2].kind, PenKind::Up);
    EXPECT_EQ(events[2].t, 4294967295u);
    EXPECT_EQ(ParsePenText(FormatPenText(events), events), 0);
    EXPECT_EQ(events.size(), 3u);
}

TEST(PenFileTest, NamesTheFirstBadLine) {
    const std::pair<const char*, int> cases[] = {
        {"0 1 2 3\n1 1 2\n", 2},     {"0 1 2 3 4\n", 1},          {"3 1 2 3\n", 1},
        {"-1 1 2 3\n", 1},           {"0 1 2 3\n\n1 1 x 3\n", 3}, {"0 1.5 2 3\n", 1},
        {"0 2147483648 2 3\n", 1},   {"0 1 2 4294967296\n", 1},   {"0 1 2 -2147483649\n", 1},
        {" #0 1 2 3\n0,1,2,3\n", 2},
    };
    for (const auto& [text, line] : cases) {
        std::vector<PenEvent> events;
        EXPECT_EQ(ParsePenText(text, events), line) << text;
    }
}

TEST(PenFileTest, LoadErrorNamesFileAndLine) {
    std::vector<PenEvent> events;
    std::string error;
    EXPECT_FALSE(LoadPenFile("/nonexistent/x.pen", events, error));
    EXPECT_EQ(error, "/nonexistent/x.pen: cannot be read");
}

}  // namespace
