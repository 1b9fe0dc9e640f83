// The one UTF-8 and UTF-16 conversion: round trips, and what malformed
// input becomes (repaired for the device's own text, refused for a script).
#include "base/utf.h"

#include <gtest/gtest.h>

namespace device {
namespace {

TEST(UtfTest, RoundTripsEveryPlane) {
    const std::u16string text = u"a\u00E9\u20AC\U0001F600z";
    EXPECT_EQ(ToUtf8(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(FromWellFormedUtf8(ToUtf8(text)), text);
    // A replacement character in the input is text like any other.
    EXPECT_EQ(FromWellFormedUtf8("\xEF\xBF\xBD"), u"\uFFFD");
    std::string appended;
    for (const char32_t c : {U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}) {
        AppendUtf8(appended, c);
    }
    EXPECT_EQ(appended, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(UtfTest, MalformedInputIsRepairedOrRefused) {
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"\x80", u"\uFFFD"},
        {"a\xC3", u"a\uFFFD"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xE2\x82x", u"\uFFFD\uFFFDx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(FromWellFormedUtf8(c.bytes), std::nullopt) << c.bytes;
    }
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

TEST(UtfTest, CodePointsJoinSurrogatePairsAndReplaceLoneOnes) {
    EXPECT_EQ(CodePointsFromUtf16(u"a\U0001F600\u00C4"), U"a\U0001F600\u00C4");
    const std::u16string lone = {u'a', char16_t{0xDC00}, char16_t{0xD800}};
    EXPECT_EQ(CodePointsFromUtf16(lone), U"a\uFFFD\uFFFD");
}

TEST(UtfTest, SequenceLengthFollowsTheLeadByte) {
    const struct {
        unsigned char lead;
        int length;
    } cases[] = {{'a', 1},  {0x80, 1}, {0xC1, 1}, {0xC2, 2}, {0xE0, 3},
                 {0xEF, 3}, {0xF0, 4}, {0xF4, 4}, {0xF5, 1}, {0xFF, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8SequenceLength(c.lead), c.length) << int{c.lead};
    }
}

}  // namespace
}  // namespace device
