#include "pen_file.h"

#include <gtest/gtest.h>

namespace pocketpc {
namespace {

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

}  // namespace
}  // namespace pocketpc
