/*
 * Tests the object store only through its public calls. A fixture makes a fresh host folder and
 * builds a store in its "store" subfolder, so the factory image is laid before each test. Helpers
 * write, read, list and query attributes by device path. Each test checks one promise of the
 * header against the exact error code or errno it must return: case-blind paths, staying inside
 * the root, fopen modes, read-only files, text line ends, moves and copies, search order, factory
 * reset, Put and capacity.
 */
#include "store/object_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "store/store_test_folder.h"
#include "wcrt.h"

namespace device {
namespace {

class ObjectStoreTest : public testing::Test {
  protected:
    // The store sits one level below the test folder so that tests can put host files (a "secret",
    // a module) beside it, outside its reach. folder_ is declared before store_, so the folder
    // exists when the store is built and is removed only after the store is gone.
    ObjectStoreTest() : store_(folder_.path() / "store") {}

    // An ASSERT in a void helper returns only from the helper, so the calling test goes on after a
    // failed open. fwrite's count is not checked; fclose's result is, because buffered bytes reach
    // the file there.
    void Write(std::u16string_view path, const std::string& bytes) {
        FILE* f = store_.Open(path, u"wb");
        ASSERT_NE(f, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), f);
        ASSERT_EQ(fclose(f), 0);
    }
    // A file that cannot be opened reads as "<cannot open>" rather than failing, so tables can
    // expect a missing file as a plain string. The file is read in 256-byte chunks until fread
    // returns 0.
    std::string Read(std::u16string_view path, std::u16string_view mode = u"rb") {
        FILE* f = store_.Open(path, mode);
        if (f == nullptr) {
            return "<cannot open>";
        }
        std::string bytes;
        char buffer[256];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
            bytes.append(buffer, n);
        }
        fclose(f);
        return bytes;
    }
    // Any FindFirst error, whether no match or no folder, gives an empty list. After the last
    // match, a further FindNext must still say ERROR_NO_MORE_FILES, and closing must succeed.
    std::vector<std::u16string> Find(std::u16string_view pattern) {
        std::vector<std::u16string> names;
        HANDLE handle = nullptr;
        WIN32_FIND_DATAW data{};
        if (store_.FindFirst(pattern, handle, data) != ERROR_SUCCESS) {
            return names;
        }
        do {
            names.emplace_back(data.cFileName);
        } while (store_.FindNext(handle, data) == ERROR_SUCCESS);
        EXPECT_EQ(store_.FindNext(handle, data), static_cast<DWORD>(ERROR_NO_MORE_FILES));
        EXPECT_EQ(store_.FindClose(handle), static_cast<DWORD>(ERROR_SUCCESS));
        return names;
    }
    // Every GetAttributes error maps to INVALID_FILE_ATTRIBUTES, so tests compare one value for
    // "absent or unreachable".
    DWORD Attributes(std::u16string_view path) {
        DWORD attributes = 0;
        const DWORD error = store_.GetAttributes(path, attributes);
        return error == ERROR_SUCCESS ? attributes : INVALID_FILE_ATTRIBUTES;
    }

    StoreTestFolder folder_;
    ObjectStore store_;
};

// Case-blind name order puts "My Documents" before "Program Files", "Temp" and "Windows".
TEST_F(ObjectStoreTest, FactoryImage) {
    EXPECT_EQ(Find(u"\\*"), (std::vector<std::u16string>{u"My Documents", u"Program Files", u"Temp",
                                                         u"Windows"}));
    EXPECT_EQ(Attributes(u"\\Windows"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(Attributes(u"\\Windows\\coredll.dll"),
              static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
    // "\\" resolves to the root itself, which reports as a folder.
    EXPECT_EQ(Attributes(u"\\"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(store_.Delete(u"\\Windows\\coredll.dll"), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(ObjectStoreTest, PathsIgnoreLetterCase) {
    ASSERT_EQ(store_.CreateFolder(u"\\Program Files\\Inkseal"), static_cast<DWORD>(ERROR_SUCCESS));
    Write(u"\\PROGRAM FILES\\inkseal\\Photo.BMP", "BM");
    EXPECT_EQ(Read(u"\\program files\\INKSEAL\\photo.bmp"), "BM");
    EXPECT_EQ(Find(u"\\Program Files\\Inkseal\\*"), std::vector<std::u16string>{u"Photo.BMP"});
    // The second write finds the existing host name and reuses it instead of making a second file;
    // Find then shows the first spelling.
    Write(u"\\program files\\inkseal\\PHOTO.bmp", "BM2");
    EXPECT_EQ(Find(u"\\Program Files\\Inkseal\\*"), std::vector<std::u16string>{u"Photo.BMP"})
        << "writing under another case replaces the file, keeping its name";
    EXPECT_EQ(store_.CreateFolder(u"\\program files\\INKSEAL"),
              static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    // Latin-1 letters have a case too: one file, whichever is written.
    Write(u"\\Windows\\\u00C4pfel.dll", "one");
    // The small letter and the upper-case extension name the same file as the first write, so
    // reading under a third spelling gives "two".
    Write(u"\\windows\\\u00E4pfel.DLL", "two");
    EXPECT_EQ(Read(u"\\Windows\\\u00C4PFEL.dll"), "two");
    EXPECT_EQ(Find(u"\\Windows\\\u00E4*"), std::vector<std::u16string>{u"\u00C4pfel.dll"});
}

// The host file "secret" lies beside the store folder, outside it. Two symlinks inside \Temp point
// to it and to the whole test folder.
TEST_F(ObjectStoreTest, NothingReachesOutsideTheStore) {
    {
        std::ofstream outside(folder_.path() / "secret");
        outside << "host";
    }
    ASSERT_EQ(symlink((folder_.path() / "secret").c_str(),
                      (folder_.path() / "store" / "Temp" / "link").c_str()),
              0);
    ASSERT_EQ(symlink(folder_.path().c_str(), (folder_.path() / "store" / "Temp" / "dir").c_str()),
              0);
    // Escapes by "..", forward slashes, a drive letter, and the links (directly, through a linked
    // folder, and under another case). Every call below must fail for each of them.
    const char16_t* paths[] = {
        u"\\..\\secret",
        u"..\\secret",
        u"\\Windows\\..\\..\\secret",
        u"/secret",
        u"\\Windows/../../secret",
        u"C:\\secret",
        u"\\Temp\\link",
        u"\\Temp\\dir\\secret",
        u"\\Temp\\LINK",
    };
    for (const char16_t* path : paths) {
        SCOPED_TRACE(std::string(path, path + std::char_traits<char16_t>::length(path)));
        EXPECT_EQ(store_.Open(path, u"r"), nullptr);
        EXPECT_EQ(store_.Open(path, u"w"), nullptr);
        EXPECT_NE(store_.Delete(path), static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_EQ(Attributes(path), INVALID_FILE_ATTRIBUTES);
        std::filesystem::path host;
        EXPECT_NE(store_.HostPath(path, host), static_cast<DWORD>(ERROR_SUCCESS));
    }
    // Links are left out of listings, so \Temp looks empty.
    EXPECT_TRUE(Find(u"\\Temp\\*").empty()) << "links are not shown";
    // No call removed the outside file.
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "secret"));
    // Move checks its target too: a path outside the root is ERROR_INVALID_NAME.
    EXPECT_EQ(store_.Move(u"\\Temp", u"\\..\\moved"), static_cast<DWORD>(ERROR_INVALID_NAME));
}

TEST_F(ObjectStoreTest, OpenModes) {
    // Fields: the mode, whether "old" exists first, whether Open must succeed, and the contents
    // after writing 'x'. For example "r+" overwrites the first byte of "old" to give "xld", and
    // "a" appends to give "oldx". Malformed modes must fail and leave "old".
    struct Case {
        const char16_t* mode;
        bool existing;
        bool opens;
        std::string afterWriteOfX;
    };
    // Each case starts from a file holding "old" (or none) and writes "x".
    const Case cases[] = {
        {u"r", true, true, "old"},    {u"r", false, false, "<cannot open>"},
        {u"r+", true, true, "xld"},   {u"r+", false, false, "<cannot open>"},
        {u"w", true, true, "x"},      {u"w", false, true, "x"},
        {u"w+b", true, true, "x"},    {u"a", true, true, "oldx"},
        {u"a+t", false, true, "x"},   {u"rb+", true, true, "xld"},
        {u"q", true, false, "old"},   {u"r++", true, false, "old"},
        {u"rtb", true, false, "old"}, {u"", true, false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode, c.mode + std::char_traits<char16_t>::length(c.mode)));
        // The result is ignored: the file may not exist yet, as on the first case or after a case
        // that could not open.
        store_.Delete(u"\\Temp\\f");
        if (c.existing) {
            Write(u"\\Temp\\f", "old");
        }
        // errno is cleared so that a failed Open must set it itself.
        errno = 0;
        FILE* f = store_.Open(u"\\Temp\\f", c.mode);
        EXPECT_EQ(f != nullptr, c.opens);
        if (f != nullptr) {
            fputc('x', f);
            fclose(f);
        } else {
            EXPECT_NE(errno, 0);
        }
        // Reading in "rb" shows the bytes as stored; a single 'x' has no line end to translate.
        EXPECT_EQ(Read(u"\\Temp\\f"), c.afterWriteOfX);
    }
    EXPECT_EQ(store_.Open(u"\\Windows", u"r"), nullptr) << "a folder is no file";
    EXPECT_EQ(store_.Open(u"\\Nowhere\\f", u"w"), nullptr);
    // A missing parent folder is ENOENT, following the rule that every folder on the way must
    // exist.
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(ObjectStoreTest, ReadOnlyFilesOpenOnlyForReading) {
    Write(u"\\Windows\\iseal.dat", "3,57,41,803,903,2\n");
    ASSERT_EQ(store_.SetAttributes(u"\\Windows\\iseal.dat", FILE_ATTRIBUTE_READONLY),
              static_cast<DWORD>(ERROR_SUCCESS));
    // Only READONLY was set, yet the file reads back with ARCHIVE too, since every file carries
    // it.
    EXPECT_EQ(Attributes(u"\\Windows\\iseal.dat"),
              static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
    // Every mode that can write fails with EACCES, even through a path in another letter case.
    for (const char16_t* mode : {u"r+", u"r+t", u"w", u"a", u"w+", u"a+"}) {
        errno = 0;
        EXPECT_EQ(store_.Open(u"\\windows\\ISEAL.dat", mode), nullptr);
        EXPECT_EQ(errno, EACCES);
    }
    EXPECT_EQ(Read(u"\\Windows\\iseal.dat"), "3,57,41,803,903,2\n");
    EXPECT_EQ(store_.Delete(u"\\Windows\\iseal.dat"), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Overwriting a read-only target is refused even with failIfExists false.
    EXPECT_EQ(store_.Copy(u"\\Windows\\coredll.dll", u"\\Windows\\iseal.dat", false),
              static_cast<DWORD>(ERROR_ACCESS_DENIED));

    // A read-only source may still be copied, and the copy carries the attribute.
    ASSERT_EQ(store_.Copy(u"\\Windows\\iseal.dat", u"\\Temp\\copy.dat", true),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Attributes(u"\\Temp\\copy.dat"),
              static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY))
        << "a copy keeps the attribute";

    // FILE_ATTRIBUTE_NORMAL clears read-only, after which "r+" opens.
    ASSERT_EQ(store_.SetAttributes(u"\\Windows\\iseal.dat", FILE_ATTRIBUTE_NORMAL),
              static_cast<DWORD>(ERROR_SUCCESS));
    FILE* f = store_.Open(u"\\Windows\\iseal.dat", u"r+");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(store_.SetAttributes(u"\\Windows\\iseal.dat", FILE_ATTRIBUTE_HIDDEN),
              static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(store_.Delete(u"\\Windows\\iseal.dat"), static_cast<DWORD>(ERROR_SUCCESS));
}

// Text mode stores each "\n" as "\r\n" (seen through the default "rb" read), and "r" turns the
// pairs back.
TEST_F(ObjectStoreTest, TextModeStoresCrLfAndReadsBothLineEnds) {
    FILE* f = store_.Open(u"\\Temp\\t.txt", u"w");
    ASSERT_NE(f, nullptr);
    fputs("a\nb\n", f);
    fclose(f);
    EXPECT_EQ(Read(u"\\Temp\\t.txt"), "a\r\nb\r\n");
    EXPECT_EQ(Read(u"\\Temp\\t.txt", u"r"), "a\nb\n");

    Write(u"\\Temp\\mixed.txt", "one\ntwo\r\nthree\rfour\r");
    // Only "\r\n" pairs collapse; a lone "\r", including one at the end, is kept.
    EXPECT_EQ(Read(u"\\Temp\\mixed.txt", u"rt"), "one\ntwo\nthree\rfour\r");

    // A "\r\n" split across the stream's reads is still one line end.
    std::string big(4095, 'x');
    // With 4095 'x's, the '\r' is byte 4095 and the '\n' byte 4096, on either side of a 4096-byte
    // boundary.
    big += "\r\nend";
    Write(u"\\Temp\\big.txt", big);
    EXPECT_EQ(Read(u"\\Temp\\big.txt", u"r"), std::string(4095, 'x') + "\nend");
}

TEST_F(ObjectStoreTest, DeleteMoveCopyAndFolders) {
    Write(u"\\My Documents\\a.txt", "A");
    // Delete tells a missing file (FILE_NOT_FOUND) from a missing folder on the way
    // (PATH_NOT_FOUND), and refuses folders, which go through RemoveFolder.
    EXPECT_EQ(store_.Delete(u"\\My Documents\\missing.txt"),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(store_.Delete(u"\\Nowhere\\a.txt"), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(store_.Delete(u"\\My Documents"), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    EXPECT_EQ(store_.Copy(u"\\My Documents\\a.txt", u"\\Temp\\b.txt", true),
              static_cast<DWORD>(ERROR_SUCCESS));
    // "B.TXT" matches the existing "b.txt" case-blind, so failIfExists gives ERROR_FILE_EXISTS.
    // Move uses ERROR_ALREADY_EXISTS instead.
    EXPECT_EQ(store_.Copy(u"\\My Documents\\a.txt", u"\\Temp\\B.TXT", true),
              static_cast<DWORD>(ERROR_FILE_EXISTS));
    Write(u"\\My Documents\\a.txt", "A2");
    EXPECT_EQ(store_.Copy(u"\\My Documents\\a.txt", u"\\Temp\\b.txt", false),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Read(u"\\Temp\\b.txt"), "A2");

    // Move never overwrites, unlike Copy with failIfExists false.
    EXPECT_EQ(store_.Move(u"\\Temp\\b.txt", u"\\My Documents\\a.txt"),
              static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(store_.Move(u"\\Temp\\b.txt", u"\\My Documents\\c.txt"),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(store_.Move(u"\\My Documents\\C.txt", u"\\My Documents\\C.TXT"),
              static_cast<DWORD>(ERROR_SUCCESS))
        << "a change of case is a rename";
    EXPECT_EQ(Find(u"\\My Documents\\c*"), std::vector<std::u16string>{u"C.TXT"});
    // b.txt was already moved away.
    EXPECT_EQ(store_.Move(u"\\Temp\\b.txt", u"\\Temp\\d.txt"),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // CreateFolder makes only the last name; \Temp\x does not exist yet.
    EXPECT_EQ(store_.CreateFolder(u"\\Temp\\x\\y"), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(store_.CreateFolder(u"\\Temp\\x"), static_cast<DWORD>(ERROR_SUCCESS));
    Write(u"\\Temp\\x\\f", "");
    EXPECT_EQ(store_.RemoveFolder(u"\\Temp\\x"), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_EQ(store_.RemoveFolder(u"\\Temp\\x\\f"), static_cast<DWORD>(ERROR_DIRECTORY));
    // Whole folders move with their contents; the delete then reaches the file case-blind.
    EXPECT_EQ(store_.Move(u"\\Temp\\x", u"\\My Documents\\x"), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(store_.Delete(u"\\My Documents\\X\\F"), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(store_.RemoveFolder(u"\\My Documents\\x"), static_cast<DWORD>(ERROR_SUCCESS));
    // The root itself cannot be removed.
    EXPECT_EQ(store_.RemoveFolder(u"\\"), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(ObjectStoreTest, FindMatchesWildcardsInNameOrder) {
    ASSERT_EQ(store_.CreateFolder(u"\\Program Files\\skin"), static_cast<DWORD>(ERROR_SUCCESS));
    for (const char16_t* name :
         {u"default.bmp", u"Blue.BMP", u"blue.txt", u"a.bmp.bak", u"z.bmp"}) {
        Write(std::u16string(u"\\Program Files\\skin\\") + name, "BM");
    }
    ASSERT_EQ(store_.CreateFolder(u"\\Program Files\\skin\\sub.bmp"),
              static_cast<DWORD>(ERROR_SUCCESS));
    // "*.bmp" matches case-blind ("Blue.BMP") and matches folders ("sub.bmp"). It does not match
    // "a.bmp.bak", whose name does not end in ".bmp". The order is case-blind, so "Blue" comes
    // before "default".
    EXPECT_EQ(Find(u"\\Program Files\\skin\\*.bmp"),
              (std::vector<std::u16string>{u"Blue.BMP", u"default.bmp", u"sub.bmp", u"z.bmp"}));
    EXPECT_EQ(Find(u"\\program files\\SKIN\\blue.*"),
              (std::vector<std::u16string>{u"Blue.BMP", u"blue.txt"}));
    // "?" stands for exactly one character, so only the one-letter name matches.
    EXPECT_EQ(Find(u"\\Program Files\\skin\\?.bmp"), std::vector<std::u16string>{u"z.bmp"});

    HANDLE handle = nullptr;
    WIN32_FIND_DATAW data{};
    ASSERT_EQ(store_.FindFirst(u"\\Program Files\\skin\\sub*", handle, data),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    store_.FindClose(handle);
    ASSERT_EQ(store_.FindFirst(u"\\Program Files\\skin\\z.bmp", handle, data),
              static_cast<DWORD>(ERROR_SUCCESS));
    // The file holds "BM", two bytes.
    EXPECT_EQ(data.nFileSizeLow, 2u);
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(store_.FindClose(handle), static_cast<DWORD>(ERROR_SUCCESS));
    // A closed handle is forgotten, so closing it again is ERROR_INVALID_HANDLE.
    EXPECT_EQ(store_.FindClose(handle), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // No match in an existing folder is FILE_NOT_FOUND; a missing folder is PATH_NOT_FOUND.
    EXPECT_EQ(store_.FindFirst(u"\\Program Files\\skin\\*.gif", handle, data),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(store_.FindFirst(u"\\Program Files\\nothing\\*.bmp", handle, data),
              static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(ObjectStoreTest, ResetToFactoryWipesUserFiles) {
    Write(u"\\Windows\\iseal.dat", "x");
    ASSERT_EQ(store_.CreateFolder(u"\\Program Files\\Inkseal"), static_cast<DWORD>(ERROR_SUCCESS));
    Write(u"\\Program Files\\Inkseal\\InkLogin.exe", "x");
    // \Temp is removed so that the reset must lay it again.
    ASSERT_EQ(store_.RemoveFolder(u"\\Temp"), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE handle = nullptr;
    WIN32_FIND_DATAW data{};
    ASSERT_EQ(store_.FindFirst(u"\\*", handle, data), static_cast<DWORD>(ERROR_SUCCESS));

    ASSERT_EQ(store_.ResetToFactory(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Attributes(u"\\Windows\\iseal.dat"), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(Find(u"\\Program Files\\*").empty());
    EXPECT_EQ(Find(u"\\*"), (std::vector<std::u16string>{u"My Documents", u"Program Files", u"Temp",
                                                         u"Windows"}));
    EXPECT_EQ(Find(u"\\Windows\\*"), std::vector<std::u16string>{u"coredll.dll"});
    EXPECT_EQ(store_.FindNext(handle, data), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// Neither \Program Files\Inkseal nor its skin folder exists yet, so Put must make both.
TEST_F(ObjectStoreTest, PutMakesFoldersAndReplacesWhole) {
    const std::filesystem::path host = folder_.path() / "module.so";
    {
        std::ofstream out(host, std::ios::binary);
        out << "ELF";
    }
    ASSERT_EQ(store_.Put(host, u"\\Program Files\\Inkseal\\skin\\default.bmp"),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Read(u"\\Program Files\\Inkseal\\skin\\default.bmp"), "ELF");
    // Put replaces even the read-only placeholder.
    ASSERT_EQ(store_.Put(host, u"\\Windows\\coredll.dll"), static_cast<DWORD>(ERROR_SUCCESS));
    std::filesystem::path resolved;
    bool exists = false;
    // The lookup is case-blind and returns the host's own spelling of each name.
    ASSERT_EQ(store_.HostPath(u"\\WINDOWS\\COREDLL.DLL", resolved, &exists),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(resolved, folder_.path() / "store" / "Windows" / "coredll.dll");
    EXPECT_TRUE(exists);
    ASSERT_EQ(store_.HostPath(u"\\WINDOWS\\new.dll", resolved, &exists),
              static_cast<DWORD>(ERROR_SUCCESS));
    // A missing last name keeps the spelling given ("new.dll"), while the folder takes the host's
    // ("Windows").
    EXPECT_EQ(resolved, folder_.path() / "store" / "Windows" / "new.dll");
    EXPECT_FALSE(exists);
    EXPECT_EQ(store_.HostPath(u"\\Nowhere\\new.dll", resolved),
              static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // A missing host file fails before anything is made in the store.
    EXPECT_EQ(store_.Put(folder_.path() / "missing", u"\\Temp\\x"),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(Find(u"\\Temp\\*").empty()) << "no half-written file is left";
}

// The store holds no more than its capacity, whoever writes: a program's
// stream, a copy within the store, a file from the host (an endless one
// included). A write that does not fit fails whole and leaves nothing.
TEST_F(ObjectStoreTest, NoWriteGoesPastTheCapacity) {
    store_.SetCapacity(100'000);
    // The factory image and the store's files use some of the 100,000 bytes, so the room is a
    // little less; the test needs at least 60,000.
    const uint64_t room = store_.Room();
    ASSERT_GT(room, 60'000u);

    // A stream: what fits is written, the rest fails with ENOSPC.
    FILE* f = store_.Open(u"\\Temp\\big.bin", u"wb");
    ASSERT_NE(f, nullptr);
    const std::string block(10'000, 'x');
    size_t written = 0;
    // Blocks of 10,000 bytes are written until one is short. The 1,000,000 bound ends the loop
    // even if no write ever fails.
    while (fwrite(block.data(), 1, block.size(), f) == block.size() && written < 1'000'000) {
        written += block.size();
    }
    EXPECT_EQ(errno, ENOSPC);
    fclose(f);
    // written counts only whole blocks, so it cannot exceed the room.
    EXPECT_LE(written, room);
    EXPECT_LE(store_.Room(), room);
    // Rewriting a file in place takes no new room; truncating gives it back.
    Write(u"\\Temp\\big.bin", "small");
    // The file now holds 5 bytes, so at most 5 bytes of the room stay used.
    EXPECT_GE(store_.Room(), room - 5);

    // Copies from the host: a file larger than the room, and one that never
    // ends; neither leaves anything.
    const std::filesystem::path large = folder_.path() / "large.bin";
    { std::ofstream create(large); }
    // A 200,000-byte file, twice the capacity.
    std::filesystem::resize_file(large, 200'000);
    // /dev/zero never ends, so Put must stop at the room instead of at end of file. In both cases
    // it fails with ERROR_DISK_FULL and leaves no file.
    for (const std::filesystem::path& host : {large, std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(host.string());
        EXPECT_EQ(store_.Put(host, u"\\My Documents\\copy.bin"), DWORD(ERROR_DISK_FULL));
        DWORD attributes = 0;
        EXPECT_EQ(store_.GetAttributes(u"\\My Documents\\copy.bin", attributes),
                  DWORD(ERROR_FILE_NOT_FOUND));
    }
    EXPECT_GE(store_.Room(), room - 5);

    // A copy within the store counts too.
    Write(u"\\Temp\\half.bin", std::string(room * 2 / 3, 'h'));
    EXPECT_EQ(store_.Copy(u"\\Temp\\half.bin", u"\\Temp\\again.bin", true), DWORD(ERROR_DISK_FULL));
    // Replacing a file counts only what it adds.
    EXPECT_EQ(store_.Copy(u"\\Temp\\half.bin", u"\\Temp\\half.bin", false), DWORD(ERROR_SUCCESS));
}

}  // namespace
}  // namespace device
