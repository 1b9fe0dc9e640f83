/*
 * Checks the wide-string and character functions against their C-library meanings: copy and
 * padding rules, exact and case-folded ordering of non-ASCII text, search positions, case mapping,
 * and wcstol parsing with bases, partial input and overflow.
 */
#include <gtest/gtest.h>

#include "wcrt.h"

namespace {

TEST(WideStringTest, LengthCopyAndConcatenation) {
    WCHAR buffer[16];
    EXPECT_EQ(wcslen(u""), 0u);
    EXPECT_EQ(wcslen(u"iseal.dat"), 9u);
    EXPECT_EQ(std::u16string(wcscpy(buffer, u"ab")), u"ab");
    EXPECT_EQ(std::u16string(wcscat(buffer, u"cd")), u"abcd");
    EXPECT_EQ(std::u16string(wcsncat(buffer, u"efgh", 2)), u"abcdef");

    WCHAR padded[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    wcsncpy(padded, u"ab", 5);
    EXPECT_EQ(std::u16string(padded, 6), std::u16string(u"ab\0\0\0x", 6)) << "pads up to the count";
    wcsncpy(padded, u"abcdefgh", 3);
    EXPECT_EQ(std::u16string(padded, 6), std::u16string(u"abc\0\0x", 6)) << "does not terminate";
}

TEST(WideStringTest, Comparisons) {
    struct Case {
        const WCHAR* a;
        const WCHAR* b;
        int exact;
        int folded;
    };
    // In "Été" against "éTÉ", É (U+00C9) sorts below é (U+00E9) exactly but matches it when
    // folded. U+0178 is expected to fold onto U+00FF, while × and ÷ have no case and keep their
    // order.
    const Case cases[] = {
        {u"abc", u"abc", 0, 0},        {u"abc", u"ABC", 1, 0},
        {u"ab", u"abc", -1, -1},       {u"b", u"A", 1, 1},
        {u"Été", u"éTÉ", -1, 0},       {u"", u"", 0, 0},
        {u"\u00FF", u"\u0178", -1, 0}, {u"\u00D7", u"\u00F7", -1, -1},
    };
    // Only the sign of each comparison is checked.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(wcscmp(c.a, c.b)), c.exact);
        EXPECT_EQ(sign(_wcsicmp(c.a, c.b)), c.folded);
    }
    EXPECT_EQ(wcsncmp(u"abcX", u"abcY", 3), 0);
    EXPECT_EQ(_wcsnicmp(u"ABCx", u"abcY", 3), 0);
    // At count 4 the folded 'x' and 'y' differ.
    EXPECT_NE(_wcsnicmp(u"ABCx", u"abcY", 4), 0);
}

TEST(WideStringTest, Search) {
    const WCHAR* path = u"\\Windows\\coredll.dll";
    EXPECT_EQ(wcschr(path, u'W'), path + 1);
    EXPECT_EQ(wcschr(path, u'Q'), nullptr);
    EXPECT_EQ(wcschr(path, u'\0'), path + wcslen(path));
    EXPECT_EQ(wcsrchr(path, u'\\'), path + 8);
    EXPECT_EQ(wcsrchr(path, u'Q'), nullptr);
    // Index 13 is the first "dll", inside "coredll", not the extension.
    EXPECT_EQ(wcsstr(path, u"dll"), path + 13);
    EXPECT_EQ(wcsstr(path, u""), path);
    EXPECT_EQ(wcsstr(path, u"exe"), nullptr);
    WCHAR buffer[] = u"a\\b";
    *wcsrchr(buffer, u'\\') = 0;
    EXPECT_EQ(std::u16string(buffer), u"a");
}

TEST(WideStringTest, CaseAndClasses) {
    EXPECT_EQ(towlower(u'A'), u'a');
    EXPECT_EQ(towlower(u'É'), u'é');
    EXPECT_EQ(towlower(u'\u00D7'), u'\u00D7');
    EXPECT_EQ(towupper(u'z'), u'Z');
    EXPECT_EQ(towupper(u'\u00FF'), u'\u0178');
    EXPECT_EQ(towupper(u'\u00F7'), u'\u00F7');
    // U+0416 is already upper case, so it comes back unchanged.
    EXPECT_EQ(towupper(u'\u0416'), u'\u0416');
    EXPECT_TRUE(iswspace(u'\t'));
    EXPECT_FALSE(iswspace(u'x'));
    EXPECT_TRUE(iswdigit(u'7'));
}

TEST(WideStringTest, Numbers) {
    struct Case {
        const WCHAR* text;
        int base;
        LONG value;
        size_t used;
    };
    // used counts the units consumed. Leading spaces and the sign count; "0xg" consumes only the
    // 0; base 0 reads "0x" as hex and a leading 0 as octal (017 is 15); "zz" in base 36 is
    // 35*36+35 = 1295; an overflow clamps to a LONG limit yet consumes every digit.
    const Case cases[] = {
        {u"42", 10, 42, 2},
        {u"  -17x", 10, -17, 5},
        {u"+8", 10, 8, 2},
        {u"0x1F", 16, 31, 4},
        {u"0x1F", 0, 31, 4},
        {u"017", 0, 15, 3},
        {u"zz", 36, 1295, 2},
        {u"abc", 10, 0, 0},
        {u"0xg", 16, 0, 1},
        {u"99999999999", 10, 2147483647, 11},
        {u"-99999999999", 10, -2147483647 - 1, 12},
        {u"-2147483648", 10, -2147483647 - 1, 11},
    };
    for (const Case& c : cases) {
        WCHAR* end = nullptr;
        EXPECT_EQ(wcstol(c.text, &end, c.base), c.value);
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.used);
    }
    EXPECT_EQ(_wtoi(u"00123"), 123);
    // Text with no digits gives 0.
    EXPECT_EQ(_wtoi(u"x"), 0);
}

}  // namespace
