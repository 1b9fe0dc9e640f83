/*
 * Tests PenFile parsing and loading, and PenPlacement reading and applying. A pen file holds one
 * event per line: action, x, y and time in milliseconds, where action 0 is down, 1 is move and 2
 * is up. A '#' starts a comment, and blank lines and CRLF endings are accepted. Any bad line
 * yields an error naming that line and no events at all.
 */
#include "pen_file.h"

#include <gtest/gtest.h>

namespace pocketpc {
namespace {

// Equal times are allowed: the last two events both stand at 15.
TEST(PenFileTest, ReadsEventsSkippingCommentsAndBlankLines) {
    const PenFileContents pen = PenFile::Parse(
        "# signature\n"
        "0 10 20 0\n"
        "\n"
        "1 11 22 15   # moving\r\n"
        "2 11 22 15\n");
    ASSERT_TRUE(pen.error.empty()) << pen.error;
    ASSERT_EQ(pen.events.size(), 3u);
    EXPECT_EQ(pen.events[0].action, PenAction::Down);
    EXPECT_EQ(pen.events[1].action, PenAction::Move);
    EXPECT_EQ(pen.events[1].y, 22);
    EXPECT_EQ(pen.events[2].action, PenAction::Up);
    EXPECT_EQ(pen.events[2].time, 15);
}

TEST(PenFileTest, RejectsMalformedLinesNamingThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"0 1 2\n", "line 2:"},
        {"3 1 2 0\n", "line 2:"},
        {"0 1 2 -1\n", "line 2:"},
        {"0 a 2 0\n", "line 2:"},
        {"0 1 2 3 4\n", "line 2:"},
        {"0 1 2 10\n1 1 2 9\n", "line 3: time goes backwards"},
        {"0 32768 0 0\n", "line 2: x and y lie from -32768 to 32767"},
        {"0 0 -2147483648 0\n", "line 2: x and y lie"}};
    for (const auto& [bad, message] : cases) {
        const PenFileContents pen = PenFile::Parse(std::string("# head\n") + bad);
        EXPECT_NE(pen.error.find(message), std::string::npos) << bad << " gave " << pen.error;
        EXPECT_TRUE(pen.events.empty());
    }
}

// Load's error starts with the reason, found at position 0: a missing path, a folder, and an
// endless device such as /dev/zero that exceeds the size limit.
TEST(PenFileTest, AFileThatCannotBeReadIsAnErrorSayingWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"/nonexistent/x.pen", "no such file"},
        {"/", "a folder, not a file"},
        {"/dev/zero", "larger than"},
    };
    for (const auto& [path, message] : cases) {
        EXPECT_EQ(PenFile::Load(path).error.find(message), 0u) << path;
    }
}

// A suffix after the last '@' is split off only when it is exactly two or three integers, with a
// non-negative delay and a non-empty name before it; otherwise the whole text is the path.
TEST(PenFileTest, APlacementNamesTheFileAndWhereAndWhenItIsDrawn) {
    const struct {
        const char* text;
        PenPlacement placement;
    } cases[] = {
        {"u01.pen", {"u01.pen", 0, 0, 0}},
        {"u01.pen@7,174", {"u01.pen", 7, 174, 0}},
        {"u01.pen@-3,0,8000", {"u01.pen", -3, 0, 8000}},
        {"dir@home/u01.pen@6,99", {"dir@home/u01.pen", 6, 99, 0}},
        // Anything else after the '@' is part of the name.
        {"mila@dorn.pen", {"mila@dorn.pen", 0, 0, 0}},
        {"u01.pen@7", {"u01.pen@7", 0, 0, 0}},
        {"u01.pen@7,174,-5", {"u01.pen@7,174,-5", 0, 0, 0}},
        {"u01.pen@1,2,3,4", {"u01.pen@1,2,3,4", 0, 0, 0}},
        {"@7,174", {"@7,174", 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const PenPlacement read = PenPlacement::Read(c.text);
        EXPECT_EQ(read.path, c.placement.path) << c.text;
        EXPECT_EQ(read.dx, c.placement.dx) << c.text;
        EXPECT_EQ(read.dy, c.placement.dy) << c.text;
        EXPECT_EQ(read.delay, c.placement.delay) << c.text;
    }
}

// Apply adds the offset and shifts times so the first lands on the delay: 500, 530 and 540 become
// 2000, 2030 and 2040, and 10 + 7 gives 17. An x of 10 + 32760 = 32770 passes 32767, so the result
// is an error with no events.
TEST(PenFileTest, APlacementMovesThePointsAndStartsAtItsDelay) {
    const PenFileContents pen = PenFile::Parse("0 10 20 500\n1 12 25 530\n2 12 25 540\n");
    ASSERT_TRUE(pen.error.empty());
    const PenFileContents placed = PenPlacement{"x.pen", 7, 174, 2000}.Apply(pen.events);
    ASSERT_TRUE(placed.error.empty()) << placed.error;
    ASSERT_EQ(placed.events.size(), 3u);
    EXPECT_EQ(placed.events[0].x, 17);
    EXPECT_EQ(placed.events[0].y, 194);
    EXPECT_EQ(placed.events[0].time, 2000);
    EXPECT_EQ(placed.events[1].time, 2030);
    EXPECT_EQ(placed.events[2].action, PenAction::Up);
    EXPECT_EQ(placed.events[2].time, 2040);

    const PenFileContents off = PenPlacement{"x.pen", 32760, 0, 0}.Apply(pen.events);
    EXPECT_TRUE(off.events.empty());
    EXPECT_NE(off.error.find("leaves -32768 to 32767"), std::string::npos) << off.error;
}

}  // namespace
}  // namespace pocketpc
