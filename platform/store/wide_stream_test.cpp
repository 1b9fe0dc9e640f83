/*
 * Exercises the wide-character stream calls on files opened through an ObjectStore rooted in a
 * test folder. Text is written in text or binary mode, checked byte for byte through a binary
 * read, then read back with the scanning and line calls.
 */
#include <gtest/gtest.h>

#include "store/object_store.h"
#include "store/store_test_folder.h"
#include "wcrt.h"

namespace device {
namespace {

class WideStreamTest : public testing::Test {
  protected:
    // folder_ is declared before store_, so it is constructed first and its path exists when the
    // store is built from it.
    WideStreamTest() : store_(folder_.path()) {}

    // Reads in binary mode, so the \r\n that text mode writes is seen exactly as stored.
    std::string Bytes(std::u16string_view path) {
        FILE* f = store_.Open(path, u"rb");
        std::string bytes;
        for (int c = fgetc(f); c != EOF; c = fgetc(f)) {
            bytes += static_cast<char>(c);
        }
        fclose(f);
        return bytes;
    }

    StoreTestFolder folder_;
    ObjectStore store_;
};

TEST_F(WideStreamTest, TemplateLinesRoundTripThroughTextMode) {
    FILE* out = store_.Open(u"\\Windows\\iseal.dat", u"w");
    ASSERT_NE(out, nullptr);
    // 18 counts wide characters written: 17 for the six numbers and their commas, plus the
    // newline. Text mode adds the \r only in the file.
    EXPECT_EQ(fwprintf(out, u"%d,%d,%d,%d,%d,%d%c", 3, 57, 41, 803, 903, 2, u'\n'), 18);
    fwprintf(out, u"(%d/%d/%d)(%d/%d/%d)%c", 0, 0, 0, 6, -2, 40, u'\n');
    fclose(out);
    // Each \n is stored as \r\n, which the text-mode reads below turn back into \n.
    EXPECT_EQ(Bytes(u"\\Windows\\iseal.dat"), "3,57,41,803,903,2\r\n(0/0/0)(6/-2/40)\r\n");

    // Both read modes must translate the line ends the same way.
    for (const char16_t* mode : {u"r+", u"r"}) {
        FILE* in = store_.Open(u"\\Windows\\iseal.dat", mode);
        ASSERT_NE(in, nullptr);
        int h[6] = {};
        WCHAR end = 0;
        ASSERT_EQ(
            fwscanf(in, u"%d,%d,%d,%d,%d,%d%c", &h[0], &h[1], &h[2], &h[3], &h[4], &h[5], &end), 7);
        EXPECT_EQ(h[3], 803);
        EXPECT_EQ(end, u'\n');
        int p[3] = {};
        for (int i = 0; i < 2; ++i) {
            // The second pass overwrites p with the second group, so p[1] holds the -2 from
            // "(6/-2/40)".
            ASSERT_EQ(fwscanf(in, u"(%d/%d/%d)", &p[0], &p[1], &p[2]), 3);
        }
        EXPECT_EQ(p[1], -2);
        ASSERT_EQ(fwscanf(in, u"%c", &end), 1);
        EXPECT_EQ(end, u'\n');
        // Only the final newline was left, so the next scan meets end of file and reports EOF
        // rather than 0.
        EXPECT_EQ(fwscanf(in, u"%d", &p[0]), EOF);
        fclose(in);
    }
}

TEST_F(WideStreamTest, LinesAndNonAsciiText) {
    FILE* out = store_.Open(u"\\Temp\\lines.txt", u"wt");
    ASSERT_NE(out, nullptr);
    // Stored as UTF-8: é takes two bytes, and the emoji, a surrogate pair of two UTF-16 units,
    // takes four.
    EXPECT_EQ(fputws(u"Café \U0001F600\nsecond line\nno end", out), 0);
    fclose(out);
    EXPECT_EQ(Bytes(u"\\Temp\\lines.txt"), "Caf\xC3\xA9 \xF0\x9F\x98\x80\r\nsecond line\r\nno end");

    FILE* in = store_.Open(u"\\Temp\\lines.txt", u"r");
    ASSERT_NE(in, nullptr);
    WCHAR line[8];
    // A count of 8 reads at most 7 units. "Café " is 5 and the emoji 2, so the read stops just
    // before the newline, which the next call returns alone.
    ASSERT_NE(fgetws(line, 8, in), nullptr);
    EXPECT_EQ(std::u16string(line), u"Café \U0001F600")
        << "7 units: the count leaves room for the NUL";
    ASSERT_NE(fgetws(line, 8, in), nullptr);
    EXPECT_EQ(std::u16string(line), u"\n");
    WCHAR longLine[64];
    ASSERT_NE(fgetws(longLine, 64, in), nullptr);
    EXPECT_EQ(std::u16string(longLine), u"second line\n");
    ASSERT_NE(fgetws(longLine, 64, in), nullptr);
    // The last line has no newline, so it comes back without one, and the call after it returns
    // nullptr at end of file.
    EXPECT_EQ(std::u16string(longLine), u"no end");
    EXPECT_EQ(fgetws(longLine, 64, in), nullptr);
    fclose(in);
}

TEST_F(WideStreamTest, ScanningLeavesUnreadTextInTheStream) {
    FILE* out = store_.Open(u"\\Temp\\n.txt", u"wb");
    // Binary mode, so no line-end translation touches the bytes.
    fwprintf(out, u"12é34");
    fclose(out);
    FILE* in = store_.Open(u"\\Temp\\n.txt", u"rb");
    int n = 0;
    // %d stops at the first non-digit, é, and leaves it unread for fgetws.
    EXPECT_EQ(fwscanf(in, u"%d", &n), 1);
    EXPECT_EQ(n, 12);
    WCHAR rest[8];
    ASSERT_NE(fgetws(rest, 8, in), nullptr);
    EXPECT_EQ(std::u16string(rest), u"é34");
    fclose(in);
}

}  // namespace
}  // namespace device
