/*
 * Checks that ToUtf8 and FromUtf8 round-trip text of one- to four-byte UTF-8 characters, a
 * surrogate pair among them, and that bad input becomes U+FFFD.
 */
#include "store/utf8.h"

#include <gtest/gtest.h>

namespace device {
namespace {

TEST(Utf8Test, RoundTripsEveryPlane) {
    const std::u16string text = u"a\u00E9\u20AC\U0001F600z";
    EXPECT_EQ(ToUtf8(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
}

// Each rejected byte gets its own U+FFFD: the overlong pair gives two, while a cut-off sequence
// before x gives one per byte it kept.
TEST(Utf8Test, MalformedInputBecomesReplacementCharacters) {
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"\x80", u"\uFFFD"},
        {"a\xC3", u"a\uFFFD"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xE2\x82x", u"\uFFFD\uFFFDx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.bytes), c.text);
    }
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace device
