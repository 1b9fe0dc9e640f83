// The device's one fold of letter case, which every table of names uses.
#include "base/letter_case.h"

#include <gtest/gtest.h>

namespace device {
namespace {

TEST(LetterCaseTest, AsciiAndLatin1LettersHaveACaseAndNothingElse) {
    const struct {
        char16_t upper;
        char16_t lower;
    } pairs[] = {
        {u'A', u'a'},           {u'Z', u'z'},           {u'\u00C4', u'\u00E4'},
        {u'\u00C0', u'\u00E0'}, {u'\u00DE', u'\u00FE'}, {u'\u0178', u'\u00FF'},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(ToLowerCase(p.upper), p.lower) << int{p.upper};
        EXPECT_EQ(ToUpperCase(p.lower), p.upper) << int{p.lower};
    }
    // The signs between the Latin-1 letters, the sharp s (whose capital is
    // two letters), and letters beyond Latin-1 stay as they are.
    for (const char16_t same : {u'1', u'\\', u'\u00D7', u'\u00F7', u'\u00DF', u'\u0416', u'\u0436',
                                u'\u0100', u'\u0101'}) {
        EXPECT_EQ(ToLowerCase(same), same) << int{same};
        EXPECT_EQ(ToUpperCase(same), same) << int{same};
    }
}

TEST(LetterCaseTest, NamesAreOneWithoutRegardToCase) {
    const struct {
        std::u16string_view a;
        std::u16string_view b;
        bool same;
    } cases[] = {
        {u"\\Windows\\\u00C4pfel.dll", u"\\windows\\\u00E4pfel.DLL", true},
        {u"\\Windows\\\u00C4pfel.dll", u"\\Windows\\Apfel.dll", false},
        {u"\u0416", u"\u0436", false},
        {u"abc", u"ab", false},
        {u"", u"", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameName(c.a, c.b), c.same);
        EXPECT_EQ(FoldCase(c.a) == FoldCase(c.b), c.same);
    }
    EXPECT_EQ(FoldCase(u"\\Windows\\\u00C4PFEL.dll"), u"\\windows\\\u00E4pfel.dll");
}

}  // namespace
}  // namespace device
