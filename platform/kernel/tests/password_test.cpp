#include <fstream>
#include <sstream>

#include "device_fixture.h"
#include "windows.h"

namespace device {
namespace {

using PasswordTest = DeviceTest;

LPWSTR Text(const char16_t* text) {
    return const_cast<LPWSTR>(text);
}

TEST_F(PasswordTest, FollowsThePlatformRules) {
    auto guest = device_->Join();
    struct Step {
        const char* what;
        std::function<BOOL()> call;
        BOOL expected;
    };
    const Step steps[] = {
        {"no password: empty checks", [] { return CheckPassword(nullptr); }, TRUE},
        {"no password: empty text", [] { return CheckPassword(Text(u"")); }, TRUE},
        {"no password: any text fails", [] { return CheckPassword(Text(u"ab12345")); }, FALSE},
        {"activation needs a password", [] { return SetPasswordActive(TRUE, nullptr); }, FALSE},
        {"set from none", [] { return SetPassword(nullptr, Text(u"ab12345")); }, TRUE},
        {"empty no longer checks", [] { return CheckPassword(nullptr); }, FALSE},
        {"right password", [] { return CheckPassword(Text(u"ab12345")); }, TRUE},
        {"wrong password", [] { return CheckPassword(Text(u"ab12346")); }, FALSE},
        {"change needs the old one", [] { return SetPassword(Text(u"zz"), Text(u"x")); }, FALSE},
        {"unchanged after refusal", [] { return CheckPassword(Text(u"ab12345")); }, TRUE},
        {"activate", [] { return SetPasswordActive(TRUE, Text(u"ab12345")); }, TRUE},
        {"active", [] { return GetPasswordActive(); }, TRUE},
        {"change", [] { return SetPassword(Text(u"ab12345"), Text(u"ab54321")); }, TRUE},
        {"still active", [] { return GetPasswordActive(); }, TRUE},
        {"deactivate needs it", [] { return SetPasswordActive(FALSE, Text(u"ab12345")); }, FALSE},
        {"clear needs it", [] { return SetPassword(Text(u"ab12345"), nullptr); }, FALSE},
        {"clear", [] { return SetPassword(Text(u"ab54321"), nullptr); }, TRUE},
        {"cleared", [] { return CheckPassword(nullptr); }, TRUE},
        {"inactive once cleared", [] { return GetPasswordActive(); }, FALSE},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.call(), step.expected) << step.what;
    }
    SetPassword(Text(u"wrong"), Text(u"x"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PASSWORD));
}

TEST_F(PasswordTest, KeptAcrossRestartsAndNeverInTheClear) {
    {
        auto guest = device_->Join();
        ASSERT_TRUE(SetPassword(nullptr, Text(u"qw98765")));
        ASSERT_TRUE(SetPasswordActive(TRUE, Text(u"qw98765")));
    }
    device_.reset();
    const std::string narrow = "qw98765";
    const std::string wide("q\0w\0009\0008\0007\0006\0005\0", 14);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        EXPECT_EQ(content.str().find(narrow), std::string::npos) << entry.path();
        EXPECT_EQ(content.str().find(wide), std::string::npos) << entry.path();
    }
    Open();
    EXPECT_TRUE(device_->HasPassword());
    EXPECT_TRUE(device_->PasswordActive());
    auto guest = device_->Join();
    EXPECT_TRUE(CheckPassword(Text(u"qw98765")));
}

TEST_F(PasswordTest, AnUnreadableFileMeansNoPassword) {
    device_.reset();
    std::ofstream(folder_.path() / "state" / "password") << "garbage";
    Open();
    EXPECT_FALSE(device_->HasPassword());
}

}  // namespace
}  // namespace device
