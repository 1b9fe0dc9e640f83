/*
 * Table tests of SplitDevicePath, of the wildcard rule for the last name, and of MatchesWildcard;
 * each row prints its input so that a failing row can be found.
 */
#include "store/device_path.h"

#include <gtest/gtest.h>

#include "winerror.h"

namespace device {
namespace {

TEST(DevicePathTest, SplitsValidPathsAndRefusesEscapes) {
    struct Case {
        std::u16string path;
        DWORD error;
        std::vector<std::u16string> names;
    };
    // A path without a leading backslash splits the same way, root and empty give no names, and
    // doubled or trailing backslashes are skipped. ".hidden" passes because only exact dot names
    // are refused. The NUL case needs an explicit length of 11 so the literal does not stop at the
    // NUL. 1 + 258 characters are accepted; 260 reach MAX_PATH and are refused.
    const std::vector<Case> cases = {
        {u"\\Windows\\iseal.dat", ERROR_SUCCESS, {u"Windows", u"iseal.dat"}},
        {u"Windows\\iseal.dat", ERROR_SUCCESS, {u"Windows", u"iseal.dat"}},
        {u"\\", ERROR_SUCCESS, {}},
        {u"", ERROR_SUCCESS, {}},
        {u"\\\\Program Files\\\\skin\\", ERROR_SUCCESS, {u"Program Files", u"skin"}},
        {u"\\My Documents\\.hidden", ERROR_SUCCESS, {u"My Documents", u".hidden"}},
        {u"\\..\\etc\\passwd", ERROR_INVALID_NAME, {}},
        {u"\\Windows\\..", ERROR_INVALID_NAME, {}},
        {u"\\Windows\\.\\x", ERROR_INVALID_NAME, {}},
        {u"/etc/passwd", ERROR_INVALID_NAME, {}},
        {u"\\Windows/../x", ERROR_INVALID_NAME, {}},
        {u"C:\\Windows", ERROR_INVALID_NAME, {}},
        {std::u16string(u"\\Windows\0\\x", 11), ERROR_INVALID_NAME, {}},
        {u"\\a\tb", ERROR_INVALID_NAME, {}},
        {u"\\a*b", ERROR_INVALID_NAME, {}},
        {u"\\a|b", ERROR_INVALID_NAME, {}},
        {u"\\" + std::u16string(258, u'x'), ERROR_SUCCESS, {std::u16string(258, u'x')}},
        {u"\\" + std::u16string(259, u'x'), ERROR_FILENAME_EXCED_RANGE, {}},
    };
    for (const Case& c : cases) {
        // Narrows each unit to a char, which reads correctly for these ASCII paths.
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        std::vector<std::u16string> names;
        EXPECT_EQ(SplitDevicePath(c.path, false, names), c.error);
        // Names are compared only on success; on a refusal, names split before the bad one may
        // already be stored.
        if (c.error == ERROR_SUCCESS) {
            EXPECT_EQ(names, c.names);
        }
    }
}

TEST(DevicePathTest, WildcardsOnlyInTheLastNameOfAPattern) {
    std::vector<std::u16string> names;
    // The folder name may never hold wildcards, and the last name may hold them only with the flag
    // set.
    EXPECT_EQ(SplitDevicePath(u"\\skin\\*.bmp", true, names), ERROR_SUCCESS);
    EXPECT_EQ(SplitDevicePath(u"\\sk?n\\*.bmp", true, names), ERROR_INVALID_NAME);
    EXPECT_EQ(SplitDevicePath(u"\\skin\\*.bmp", false, names), ERROR_INVALID_NAME);
}

TEST(DevicePathTest, WildcardMatching) {
    struct Case {
        const char16_t* pattern;
        const char16_t* name;
        bool matches;
    };
    // ".bmp" matches because the star may be empty, "*.*" takes the special case, "ÉTÉ*" depends
    // on ToLowerCase folding beyond ASCII, and "**x" checks repeated stars.
    const Case cases[] = {
        {u"*.bmp", u"default.bmp", true},
        {u"*.bmp", u"DEFAULT.BMP", true},
        {u"*.bmp", u"default.bmp.txt", false},
        {u"*.bmp", u".bmp", true},
        {u"*.bmp", u"bmp", false},
        {u"*", u"anything", true},
        {u"*.*", u"noextension", true},
        {u"?.wav", u"a.wav", true},
        {u"?.wav", u"ab.wav", false},
        {u"a*b*c", u"aXbYbZc", true},
        {u"a*b*c", u"aXbYbZ", false},
        {u"iseal.dat", u"ISEAL.DAT", true},
        {u"ÉTÉ*", u"été.bmp", true},
        {u"**x", u"x", true},
    };
    for (const Case& c : cases) {
        // The message narrows each unit to a char, so the non-ASCII pattern prints garbled.
        EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches)
            << std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern))
            << " vs " << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    }
}

}  // namespace
}  // namespace device
