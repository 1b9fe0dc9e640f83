// The file calls and _wfopen as a program of the device makes them.
#include <gtest/gtest.h>

#include <cerrno>

#include "host/device.h"
#include "store/store_test_folder.h"
#include "windows.h"

namespace device {
namespace {

// Each test gets a fresh store folder and a Device whose state lives under its "state" subfolder.
// folder_ is declared first, so it exists when device_ is built.
class FileApiTest : public testing::Test {
  protected:
    FileApiTest() : device_(std::make_unique<Device>(folder_.path() / "state")) {}
    // The device is destroyed here, while folder_ is still alive.
    ~FileApiTest() override { device_.reset(); }

    StoreTestFolder folder_;
    std::unique_ptr<Device> device_;
};

TEST_F(FileApiTest, TemplateFileLifeCycle) {
    // Joining lets this thread's file calls reach the device's store; the last test makes the same
    // kinds of call without it and sees them fail.
    auto guest = device_->Join();
    ASSERT_NE(guest, nullptr);
    // Text mode "w": the "\n" that fwprintf writes is stored as "\r\n", as the check below shows.
    FILE* out = _wfopen(u"\\Windows\\iseal.dat", u"w");
    ASSERT_NE(out, nullptr);
    fwprintf(out, u"%d,%d,%d,%d,%d,%d%c", 3, 57, 41, 803, 903, 2, u'\n');
    fclose(out);
    // Get finds the file under a different case, and the content ends in the translated line end.
    EXPECT_EQ(device_->Get(u"\\windows\\ISEAL.DAT"), "3,57,41,803,903,2\r\n");

    ASSERT_TRUE(SetFileAttributesW(u"\\Windows\\iseal.dat", FILE_ATTRIBUTE_READONLY));
    // errno is cleared so the EACCES checked below can only come from this _wfopen.
    errno = 0;
    // Opening a read-only file for update fails with EACCES.
    EXPECT_EQ(_wfopen(u"\\Windows\\iseal.dat", u"r+"), nullptr)
        << "read-only counts as no template";
    EXPECT_EQ(errno, EACCES);
    // The last error is cleared so the code checked below can only come from DeleteFileW.
    SetLastError(0);
    // A read-only file cannot be deleted.
    EXPECT_FALSE(DeleteFileW(u"\\Windows\\iseal.dat"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Clearing the read-only attribute is what lets the delete below succeed.
    ASSERT_TRUE(SetFileAttributesW(u"\\Windows\\iseal.dat", FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(u"\\Windows\\iseal.dat"));
    // Once deleted, the file reports ERROR_FILE_NOT_FOUND, and "r+" cannot reopen it because it
    // does not create.
    EXPECT_EQ(GetFileAttributesW(u"\\Windows\\iseal.dat"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(_wfopen(u"\\Windows\\iseal.dat", u"r+"), nullptr);
}

// The source's content takes over the existing destination name, and the source name disappears.
TEST_F(FileApiTest, DeleteAndRenameFileReplacesAnExistingFileOnly) {
    auto guest = device_->Join();
    ASSERT_NE(guest, nullptr);
    // Binary mode stores the text byte for byte, so Get returns it unchanged.
    auto put = [&](const char16_t* path, const char* text) {
        FILE* out = _wfopen(path, u"wb");
        ASSERT_NE(out, nullptr);
        fputs(text, out);
        fclose(out);
    };
    put(u"\\Windows\\a.txt", "old");
    put(u"\\Windows\\a.new", "new");
    EXPECT_TRUE(DeleteAndRenameFile(u"\\Windows\\a.txt", u"\\Windows\\a.new"));
    EXPECT_EQ(device_->Get(u"\\Windows\\a.txt"), "new");
    EXPECT_FALSE(device_->Get(u"\\Windows\\a.new").has_value());

    // a.new is made again so the refused cases below have a real source where they need one.
    put(u"\\Windows\\a.new", "newer");
    ASSERT_TRUE(CreateDirectoryW(u"\\Windows\\folder", nullptr));
    // Each case gives a destination and a source that must fail, with the exact last error
    // expected.
    const struct {
        const char* what;
        const char16_t* dest;
        const char16_t* source;
        DWORD error;
    } refused[] = {
        {"no file to replace", u"\\Windows\\b.txt", u"\\Windows\\a.new", ERROR_FILE_NOT_FOUND},
        {"no source", u"\\Windows\\a.txt", u"\\Windows\\b.new", ERROR_FILE_NOT_FOUND},
        {"a folder replaced", u"\\Windows\\folder", u"\\Windows\\a.new", ERROR_ACCESS_DENIED},
        {"a folder as source", u"\\Windows\\a.txt", u"\\Windows\\folder", ERROR_ACCESS_DENIED},
        {"itself", u"\\Windows\\a.txt", u"\\WINDOWS\\A.TXT", ERROR_ACCESS_DENIED},
        {"no path", u"\\Windows\\a.txt", nullptr, ERROR_INVALID_PARAMETER},
    };
    // The last error is cleared before each call so a stale code cannot satisfy the check.
    for (const auto& c : refused) {
        SetLastError(0);
        EXPECT_FALSE(DeleteAndRenameFile(c.dest, c.source)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // A read-only destination is refused, and both files keep their content.
    ASSERT_TRUE(SetFileAttributesW(u"\\Windows\\a.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(DeleteAndRenameFile(u"\\Windows\\a.txt", u"\\Windows\\a.new")) << "read-only";
    EXPECT_EQ(device_->Get(u"\\Windows\\a.txt"), "new");
    EXPECT_EQ(device_->Get(u"\\Windows\\a.new"), "newer");
}

TEST_F(FileApiTest, SkinFolderSearch) {
    auto guest = device_->Join();
    ASSERT_TRUE(CreateDirectoryW(u"\\Program Files\\Inkseal", nullptr));
    ASSERT_TRUE(CreateDirectoryW(u"\\Program Files\\Inkseal\\skin", nullptr));
    // Making an existing folder again fails with ERROR_ALREADY_EXISTS.
    EXPECT_FALSE(CreateDirectoryW(u"\\Program Files\\Inkseal\\skin", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    WIN32_FIND_DATAW data{};
    // The folder exists but holds no match, so the error is ERROR_FILE_NOT_FOUND rather than
    // ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(FindFirstFileW(u"\\Program Files\\Inkseal\\skin\\*.bmp", &data),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    for (const char16_t* name : {u"default.bmp", u"blue.bmp"}) {
        FILE* f =
            _wfopen((std::u16string(u"\\Program Files\\Inkseal\\skin\\") + name).c_str(), u"wb");
        ASSERT_NE(f, nullptr);
        fclose(f);
    }
    // TRUE refuses an existing target; green.bmp is new, so the copy succeeds and is then renamed
    // to red.bmp.
    ASSERT_TRUE(CopyFileW(u"\\Program Files\\Inkseal\\skin\\blue.bmp",
                          u"\\Program Files\\Inkseal\\skin\\green.bmp", TRUE));
    ASSERT_TRUE(MoveFileW(u"\\Program Files\\Inkseal\\skin\\green.bmp",
                          u"\\Program Files\\Inkseal\\skin\\red.bmp"));
    std::vector<std::u16string> names;
    HANDLE search = FindFirstFileW(u"\\Program Files\\Inkseal\\skin\\*.bmp", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // FindFirstFileW already filled data with the first match, so the loop stores it before asking
    // for the next.
    do {
        names.emplace_back(data.cFileName);
    } while (FindNextFileW(search, &data));
    // The loop ends when FindNextFileW fails with ERROR_NO_MORE_FILES.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    // Results arrive sorted by name, not in the order the files were made.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"blue.bmp", u"default.bmp", u"red.bmp"}));
    // The folder still holds three files, so removing it fails with ERROR_DIR_NOT_EMPTY.
    EXPECT_FALSE(RemoveDirectoryW(u"\\Program Files\\Inkseal\\skin"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
}

// Without Join, every call fails, even on coredll.dll and on folders the factory image lays.
TEST_F(FileApiTest, AThreadOfNoDeviceIsRefused) {
    EXPECT_EQ(_wfopen(u"\\Windows\\coredll.dll", u"r"), nullptr);
    EXPECT_FALSE(DeleteFileW(u"\\Temp\\x"));
    EXPECT_EQ(GetFileAttributesW(u"\\Windows"), INVALID_FILE_ATTRIBUTES);
    WIN32_FIND_DATAW data;
    EXPECT_EQ(FindFirstFileW(u"\\*", &data), INVALID_HANDLE_VALUE);
}

}  // namespace
}  // namespace device
