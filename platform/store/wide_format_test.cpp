/*
 * Tests the wide printf and scanf family through wcrt.h: conversions checked against expected
 * text, what the count-bounded writers return and write into a guarded buffer, array forms that
 * size themselves from their destination, and swscanf's counts on success, on a matching failure
 * and at the end of input.
 */
#include <gtest/gtest.h>

#include "wcrt.h"

namespace {

// Formats through vswprintf into a 256-unit buffer; a result too long for it fails the length
// check.
std::u16string Format(const WCHAR* format, ...) {
    WCHAR buffer[256];
    va_list args;
    va_start(args, format);
    const int length = vswprintf(buffer, 256, format, args);
    va_end(args);
    EXPECT_GE(length, 0);
    return buffer;
}

TEST(WideFormatTest, Conversions) {
    const struct {
        std::u16string got;
        std::u16string expected;
    } cases[] = {
        {Format(u"%d,%d,%d,%d,%d,%d%c", 3, 57, 41, 803, 903, 2, u'\n'), u"3,57,41,803,903,2\n"},
        {Format(u"(%d/%d/%d)", 6, -2, 40), u"(6/-2/40)"},
        {Format(u"%s\\iseal.dat", u"\\Windows"), u"\\Windows\\iseal.dat"},
        {Format(u"%s%s", u"ab", u"01234"), u"ab01234"},
        {Format(u"%d atmt.s", 3), u"3 atmt.s"},
        {Format(u"%02d:%02d", 7, 5), u"07:05"},
        {Format(u"%5d|%-5d|%05d", 42, 42, -42), u"   42|42   |-0042"},
        {Format(u"%+d % d", 5, 5), u"+5  5"},
        {Format(u"%u", 4294967295u), u"4294967295"},
        {Format(u"%d", -2147483647 - 1), u"-2147483648"},
        {Format(u"%ld", LONG{-7}), u"-7"},
        {Format(u"%lld %I64d", -5000000000LL, 5000000000LL), u"-5000000000 5000000000"},
        {Format(u"%hd", 70000), u"4464"},
        {Format(u"%x %X %#x %08X", 255u, 255u, 255u, 0xBEEFu), u"ff FF 0xff 0000BEEF"},
        {Format(u"%o", 8u), u"10"},
        {Format(u"%.3d", 7), u"007"},
        {Format(u"%c%c", u'O', u'K'), u"OK"},
        {Format(u"%5s|%-5s|%.2s", u"ab", u"ab", u"abc"), u"   ab|ab   |ab"},
        {Format(u"%*d|%-*d", 4, 1, 3, 2), u"   1|2  "},
        {Format(u"%S %hs", "narrow", "text"), u"narrow text"},
        {Format(u"%s", static_cast<const WCHAR*>(nullptr)), u"(null)"},
        {Format(u"%.3f %f", 3.14159, 2.5), u"3.142 2.500000"},
        {Format(u"%8.2f|%-8.1f|%08.3f", -1.005, 2.25, 3.5), u"   -1.00|2.2     |0003.500"},
        {Format(u"%.0f %e %g", 2.5, 1500.0, 0.0001), u"2 1.500000e+03 0.0001"},
        {Format(u"100%%"), u"100%"},
        {Format(u"%y %"), u"%y %"},
        {Format(u"%s", u"\u00E9\U0001F600"), u"\u00E9\U0001F600"},
    };
    for (const auto& c : cases) {
        // The expected text is narrowed unit by unit only to label a failure.
        EXPECT_EQ(c.got, c.expected) << std::string(c.expected.begin(), c.expected.end());
    }
}

TEST(WideFormatTest, BoundsAreNeverPassed) {
    struct Case {
        size_t count;
        int result;
        std::u16string text;
    };
    // "%s-%d" with "abc" and 42 is "abc-42": 6 characters and the NUL.
    const Case cases[] = {
        {7, 6, u"abc-42"}, {6, -1, u"abc-4"}, {4, -1, u"abc"}, {1, -1, u""}, {0, -1, u"#"},
    };
    // For "abc-42", count 7 fits it and returns 6. Smaller counts keep count-1 units plus a NUL
    // and return -1, and count 0 writes nothing.
    for (const Case& c : cases) {
        WCHAR buffer[8];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(swprintf(buffer, c.count, u"%s-%d", u"abc", 42), c.result);
        EXPECT_EQ(std::u16string(buffer, c.text.size()), c.text);
        // The NUL must sit right after the kept text, and every unit from count on must still be
        // '#'.
        EXPECT_EQ(buffer[c.count == 0 ? 0 : c.text.size()], c.count == 0 ? u'#' : u'\0');
        const size_t untouched = c.count == 0 ? 0 : c.count;
        for (size_t i = untouched; i < 8; ++i) {
            EXPECT_EQ(buffer[i], u'#') << "wrote past the bound at " << i;
        }
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(_snwprintf(buffer, c.count, u"%s-%d", u"abc", 42), c.result);
    }
}

TEST(WideFormatTest, ArrayFormsTakeTheArraySize) {
    WCHAR key[12];
    // The size 12 comes from key's array type; "Keys\40C1" is 9 units and fits.
    EXPECT_EQ(wsprintfW(key, u"Keys\\%s", u"40C1"), 9);
    EXPECT_EQ(std::u16string(key), u"Keys\\40C1");
    // "SOFTWARE\Microsoft" is 18 units, so only 11 fit before the NUL and the result is -1.
    EXPECT_EQ(swprintf(key, u"SOFTWARE\\%s", u"Microsoft"), -1);
    EXPECT_EQ(std::u16string(key), u"SOFTWARE\\Mi");
}

TEST(WideFormatTest, Scanning) {
    int v[6] = {};
    WCHAR end = 0;
    EXPECT_EQ(swscanf(u"3,57,41,803,903,2\n", u"%d,%d,%d,%d,%d,%d%c", &v[0], &v[1], &v[2], &v[3],
                      &v[4], &v[5], &end),
              7);
    EXPECT_EQ(std::vector<int>(v, v + 6), (std::vector<int>{3, 57, 41, 803, 903, 2}));
    EXPECT_EQ(end, u'\n');

    EXPECT_EQ(swscanf(u"(6/-2/40)", u"(%d/%d/%d)", &v[0], &v[1], &v[2]), 3);
    EXPECT_EQ(v[1], -2);

    WCHAR word[8];
    unsigned hex = 0;
    short small = 0;
    long long big = 0;
    int consumed = 0;
    EXPECT_EQ(swscanf(u"  skin 0x1f 12 5000000000", u"%s %x %hd %lld%n", word, &hex, &small, &big,
                      &consumed),
              4);
    EXPECT_EQ(std::u16string(word), u"skin");
    EXPECT_EQ(hex, 31u);
    EXPECT_EQ(small, 12);
    EXPECT_EQ(big, 5000000000LL);
    // %n reports the 25 units consumed up to that point and is not counted in the result of 4.
    EXPECT_EQ(consumed, 25);

    // %2d takes "12", %*2d reads "34" without storing or counting it, and %3s takes "5ab".
    EXPECT_EQ(swscanf(u"12345abc", u"%2d%*2d%3s", &v[0], word), 2);
    EXPECT_EQ(v[0], 12);
    EXPECT_EQ(std::u16string(word), u"5ab");
    EXPECT_EQ(swscanf(u"x", u"%d", &v[0]), 0) << "a matching failure is not the end";
    // Empty or all-blank input gives EOF, while a mismatch such as "x" gives 0.
    EXPECT_EQ(swscanf(u"", u"%d", &v[0]), EOF);
    EXPECT_EQ(swscanf(u"   ", u"%d", &v[0]), EOF);
    EXPECT_EQ(swscanf(u"1,", u"%d,%d", &v[0], &v[1]), 1);
    EXPECT_EQ(swscanf(u"5%", u"%d%%", &v[0]), 1);
    EXPECT_EQ(swscanf(u"017 0x10", u"%i %i", &v[0], &v[1]), 2);
    EXPECT_EQ(v[0], 15);
    EXPECT_EQ(v[1], 16);
}

}  // namespace
