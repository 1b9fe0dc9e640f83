/*
 * Checks the device's password rules through a guest, and that the password outlives a restart
 * without its text appearing in any state file. It also checks how PasswordStore reads its two
 * copies, the named file and its ".2" sibling. One spoilt copy is rewritten from the sound one,
 * while two spoilt copies leave a password that reports active and asking but accepts nothing
 * until Clear. The store also keeps the newer of two sound copies, reads the first format, and
 * keeps the asking flag and the wrong-entry count.
 */
#include <fstream>
#include <sstream>

#include "device_fixture.h"
#include "kernel/password_store.h"
#include "windows.h"

namespace device {
namespace {

using PasswordTest = DeviceTest;

// The API takes LPWSTR, so the literals' const is cast away.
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
    // The steps run in order against one store, each on the state the ones before left. For
    // example, "clear needs it" fails because "change" made the password ab54321.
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
    // A refused change leaves ERROR_INVALID_PASSWORD as the last error.
    SetPassword(Text(u"wrong"), Text(u"x"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PASSWORD));
}

TEST_F(PasswordTest, KeptAcrossRestartsAndNeverInTheClear) {
    {
        auto guest = device_->Join();
        ASSERT_TRUE(SetPassword(nullptr, Text(u"qw98765")));
        ASSERT_TRUE(SetPasswordActive(TRUE, Text(u"qw98765")));
    }
    // The device goes first, so the scan sees what it left on disk.
    device_.reset();
    const std::string narrow = "qw98765";
    // These are the password's UTF-16 little-endian bytes, 7 characters of 2 bytes each; the
    // three-digit zero escape before a digit keeps that digit out of the escape.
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
    // Reopens a device on the same state folder, which folder_ still holds.
    Open();
    EXPECT_TRUE(device_->HasPassword());
    EXPECT_TRUE(device_->PasswordActive());
    auto guest = device_->Join();
    EXPECT_TRUE(CheckPassword(Text(u"qw98765")));
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(PasswordStoreTest, OneSpoiltCopyIsNoLossAndTwoAreNoPassword) {
    TempFolder folder;
    const std::filesystem::path first = folder.path() / "password";
    const std::filesystem::path second = folder.path() / "password.2";
    struct Case {
        const char* what;
        bool bothCopies;
    };
    for (const Case& spoilt : {Case{"one copy", false}, Case{"both copies", true}}) {
        SCOPED_TRACE(spoilt.what);
        std::filesystem::remove(first);
        std::filesystem::remove(second);
        {
            PasswordStore store(first);
            // Both copies were removed, so the store starts with neither.
            ASSERT_EQ(store.condition(), PasswordStore::Condition::kMissing);
            ASSERT_TRUE(store.Set(u"", u"ab12345"));
            ASSERT_TRUE(store.Activate(true));
        }
        // A flipped bit that would read as "inactive" without the checksum.
        std::string bytes = ReadAll(first);
        // The flag's '1' is 0x31; flipping its low bit gives 0x30, which is '0'.
        const size_t flag = bytes.find(" 1 0 0\n");
        ASSERT_NE(flag, std::string::npos);
        bytes[flag + 1] ^= 0x01;
        std::ofstream(first, std::ios::trunc) << bytes;
        // Without this, only the first copy is spoilt and the second stays sound.
        if (spoilt.bothCopies) {
            std::ofstream(second, std::ios::trunc) << bytes;
        }
        PasswordStore store(first);
        if (!spoilt.bothCopies) {
            EXPECT_EQ(store.condition(), PasswordStore::Condition::kSound);
            EXPECT_TRUE(store.Check(u"ab12345"));
            EXPECT_TRUE(store.Active());
            // The spoilt copy was written again from the sound one.
            EXPECT_EQ(ReadAll(first), ReadAll(second));
            continue;
        }
        // With no sound copy, the store keeps the password and stays active and asking, but
        // refuses every check, change and deactivation.
        EXPECT_EQ(store.condition(), PasswordStore::Condition::kUnverifiable);
        EXPECT_TRUE(store.HasPassword());
        EXPECT_TRUE(store.Active());
        EXPECT_TRUE(store.Asking());
        EXPECT_FALSE(store.Check(u"ab12345"));
        EXPECT_FALSE(store.Check(u""));
        EXPECT_FALSE(store.Set(u"", u"x"));
        EXPECT_FALSE(store.SetActive(false, u"ab12345"));
        // Only a clean boot gets past it.
        EXPECT_TRUE(store.Clear());
        // Clear leaves no password, so an empty entry checks again.
        EXPECT_FALSE(store.HasPassword());
        EXPECT_TRUE(store.Check(u""));
    }
}

TEST(PasswordStoreTest, TheNewestSoundCopyWinsAndTheFirstFormatIsRead) {
    TempFolder folder;
    const std::filesystem::path first = folder.path() / "password";
    const std::filesystem::path second = folder.path() / "password.2";
    {
        PasswordStore store(first);
        ASSERT_TRUE(store.Set(u"", u"old"));
    }
    // This is the second copy after the first Set, kept so it can be put back below.
    const std::string older = ReadAll(second);
    {
        PasswordStore store(first);
        ASSERT_TRUE(store.Set(u"old", u"new"));
    }
    // Cut between the two copies: the second still holds the older state.
    std::ofstream(second, std::ios::trunc) << older;
    // The first copy holds the newer state, so "new" checks.
    EXPECT_TRUE(PasswordStore(first).Check(u"new"));

    std::filesystem::remove(second);
    // A first-format file with no password reads as sound, and the empty entry checks.
    std::ofstream(first, std::ios::trunc) << "password-v1 none\n";
    EXPECT_EQ(PasswordStore(first).condition(), PasswordStore::Condition::kSound);
    EXPECT_TRUE(PasswordStore(first).Check(u""));
}

TEST(PasswordStoreTest, AskingAndWrongEntriesAreKept) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "password";
    {
        PasswordStore store(file);
        ASSERT_TRUE(store.Set(u"", u"1234"));
        ASSERT_TRUE(store.SetAsking(true));
        ASSERT_TRUE(store.SetWrongEntries(7));
    }
    PasswordStore store(file);
    EXPECT_TRUE(store.Asking());
    EXPECT_EQ(store.WrongEntries(), 7);
    ASSERT_TRUE(store.SetAsking(false));
    // Turning asking off also set the wrong entries back to 0, as a reopened store reads.
    EXPECT_EQ(PasswordStore(file).WrongEntries(), 0);
    EXPECT_FALSE(PasswordStore(file).Asking());
}

}  // namespace
}  // namespace device
