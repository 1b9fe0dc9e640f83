/*
 * Tests Registry on its own, with its hive file in a temporary folder. Each test works through
 * handles and often rebuilds the Registry from the same file to show what the file holds. The
 * helpers build value bytes and list names by enumerating until the first error. The cases cover
 * exact value round trips, buffer sizes, names that ignore case, creation order, deletion, the
 * factory contents, damaged files, the depth limit, failed writes and the capacity limit.
 */
#include "registry/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "registry/factory_hive.h"
#include "registry/hive_codec.h"

namespace device {
namespace {

// Each int is cut to one byte, so Bytes({1}) is a single byte.
std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (const int v : values) {
        bytes.push_back(static_cast<BYTE>(v));
    }
    return bytes;
}

// Copies one unit past the view, which must be a NUL in memory, as it is for the literals used
// here; u"" gives 2 bytes.
std::vector<BYTE> TextBytes(std::u16string_view text) {
    const auto* p = reinterpret_cast<const BYTE*>(text.data());
    return std::vector<BYTE>(p, p + (text.size() + 1) * 2);
}

class RegistryTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "registry_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        hiveFile_ = folder_ / "hive";
        // No hive file exists yet, so each test starts from the factory registry.
        registry_ = std::make_unique<Registry>(hiveFile_);
    }
    void TearDown() override {
        registry_.reset();
        std::filesystem::remove_all(folder_);
    }
    // A warm reboot: the registry is read again from its file.
    void Reboot() {
        registry_.reset();
        registry_ = std::make_unique<Registry>(hiveFile_);
        // A reboot reads a file this registry wrote, so it must never count as recovered; this
        // checks that every write left an intact hive.
        ASSERT_FALSE(registry_->recovered());
    }
    HKEY Create(HKEY root, const char16_t* path) {
        HKEY key = nullptr;
        EXPECT_EQ(registry_->CreateKey(root, path, &key, nullptr), ERROR_SUCCESS);
        return key;
    }
    std::vector<std::u16string> SubkeyNames(HKEY key) {
        std::vector<std::u16string> names;
        WCHAR name[256];
        // Goes index by index until the first failure, normally ERROR_NO_MORE_ITEMS, and resets
        // chars each round because EnumKey returns the name's length in it.
        for (DWORD i = 0;; ++i) {
            DWORD chars = 256;
            if (registry_->EnumKey(key, i, name, &chars) != ERROR_SUCCESS) {
                return names;
            }
            // chars holds the length without the NUL, so the name is copied at its exact length.
            names.emplace_back(name, chars);
        }
    }
    std::vector<std::u16string> ValueNames(HKEY key) {
        std::vector<std::u16string> names;
        WCHAR name[256];
        for (DWORD i = 0;; ++i) {
            DWORD chars = 256;
            if (registry_->EnumValue(key, i, name, &chars, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS) {
                return names;
            }
            names.emplace_back(name, chars);
        }
    }

    std::filesystem::path folder_;
    std::filesystem::path hiveFile_;
    std::unique_ptr<Registry> registry_;
};

TEST_F(RegistryTest, EveryTypeAndWidthReadsBackExactlyAfterReboot) {
    struct Case {
        const char16_t* name;
        DWORD type;
        std::vector<BYTE> data;
    };
    // Covers widths a type normally lacks (DWORDs of 2 and 1 bytes), empty data and an unknown
    // type number: the registry keeps the type and bytes exactly as written.
    const std::vector<Case> cases = {
        {u"text", REG_SZ, TextBytes(u"default.bmp")},
        {u"empty text", REG_SZ, TextBytes(u"")},
        {u"expand", REG_EXPAND_SZ, TextBytes(u"%windir%")},
        {u"dword", REG_DWORD, Bytes({0x2C, 0x01, 0, 0})},
        {u"dword2", REG_DWORD, Bytes({0xE6, 0x07})},
        {u"dword1", REG_DWORD, Bytes({1})},
        {u"binary1", REG_BINARY, Bytes({0})},
        {u"binary0", REG_BINARY, {}},
        {u"binary768", REG_BINARY, std::vector<BYTE>(768, 0xA5)},
        {u"multi", REG_MULTI_SZ, TextBytes(std::u16string_view(u"a\0bc\0", 5))},
        {u"none", REG_NONE, Bytes({7, 8, 9})},
        {u"big", REG_DWORD_BIG_ENDIAN, Bytes({0, 0, 1, 0})},
        {u"qword", REG_QWORD, Bytes({1, 2, 3, 4, 5, 6, 7, 8})},
        {u"odd type", 0x1234, Bytes({1, 2, 3})},
    };
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Test");
    for (const Case& c : cases) {
        ASSERT_EQ(registry_->SetValue(key, c.name, c.type, c.data.data(),
                                      static_cast<DWORD>(c.data.size())),
                  ERROR_SUCCESS)
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    }
    Reboot();
    ASSERT_EQ(registry_->OpenKey(HKEY_CURRENT_USER, u"Software\\Test", &key), ERROR_SUCCESS);
    for (const Case& c : cases) {
        // type starts at 99, so a query that leaves it alone fails the check.
        DWORD type = 99;
        DWORD size = 0;
        ASSERT_EQ(registry_->QueryValue(key, c.name, &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        ASSERT_EQ(size, c.data.size());
        // Four guard bytes of 0xEE after the value reveal any write past size.
        std::vector<BYTE> data(size + 4, 0xEE);
        ASSERT_EQ(registry_->QueryValue(key, c.name, nullptr, data.data(), &size), ERROR_SUCCESS);
        EXPECT_EQ(std::vector<BYTE>(data.begin(), data.begin() + size), c.data);
        EXPECT_EQ(data[size], 0xEE) << "wrote past the value";
    }
}

TEST_F(RegistryTest, QueryReportsSizesAndRefusesShortBuffers) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Test");
    const std::vector<BYTE> owner(768, 0x41);
    ASSERT_EQ(registry_->SetValue(key, u"Owner", REG_BINARY, owner.data(), 768), ERROR_SUCCESS);

    DWORD size = 0;
    EXPECT_EQ(registry_->QueryValue(key, u"Owner", nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 768u);

    std::vector<BYTE> small(100, 0);
    size = 100;
    // A 100-byte buffer for a 768-byte value: refused, with the needed size returned.
    EXPECT_EQ(registry_->QueryValue(key, u"Owner", nullptr, small.data(), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 768u);
    EXPECT_EQ(small, std::vector<BYTE>(100, 0)) << "a refused read leaves the buffer alone";

    DWORD type = 0;
    EXPECT_EQ(registry_->QueryValue(key, u"Owner", &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    // A data buffer without a size pointer is refused.
    EXPECT_EQ(registry_->QueryValue(key, u"Owner", nullptr, small.data(), nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(registry_->QueryValue(key, u"Missing", nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, NamesIgnoreLetterCaseAndKeepTheirFirstSpelling) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, u"Software\\Apps\\Éclair");
    const DWORD one = 1;
    const DWORD two = 2;
    ASSERT_EQ(
        registry_->SetValue(key, u"maxAttempts", REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4),
        ERROR_SUCCESS);
    // The second spelling overwrites the same value, and the name keeps the spelling it was
    // created with.
    ASSERT_EQ(
        registry_->SetValue(key, u"MAXATTEMPTS", REG_DWORD, reinterpret_cast<const BYTE*>(&two), 4),
        ERROR_SUCCESS);
    EXPECT_EQ(ValueNames(key), std::vector<std::u16string>{u"maxAttempts"});

    HKEY same = nullptr;
    // Each component matches regardless of case, even the accented first letter.
    ASSERT_EQ(registry_->OpenKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\apps\\éCLAIR", &same),
              ERROR_SUCCESS);
    DWORD read = 0;
    DWORD size = 4;
    ASSERT_EQ(
        registry_->QueryValue(same, u"MaxAttempts", nullptr, reinterpret_cast<BYTE*>(&read), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(read, 2u);
}

TEST_F(RegistryTest, DefaultValueIsTheEmptyName) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Shell\\Keys\\40C1");
    const auto command = TextBytes(u"\"\\Program Files\\Menu.exe\"");
    // A null name addresses the default value, which Get reaches through the empty name.
    ASSERT_EQ(registry_->SetValue(key, nullptr, REG_SZ, command.data(),
                                  static_cast<DWORD>(command.size())),
              ERROR_SUCCESS);
    const auto stored =
        registry_->Get(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Shell\\Keys\\40C1", u"");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->data, command);
}

TEST_F(RegistryTest, CreateReportsWhetherTheKeyIsNew) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(registry_->CreateKey(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd", &key,
                                   &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    HKEY again = nullptr;
    ASSERT_EQ(registry_->CreateKey(HKEY_CURRENT_USER, u"software\\brightmoor\\inksealstd", &again,
                                   &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    // Opening the same key twice gives two distinct handles, each counted and closed on its own.
    EXPECT_NE(key, again);
    EXPECT_EQ(registry_->openHandles(), 2u);
    EXPECT_EQ(registry_->CloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(registry_->CloseKey(again), ERROR_SUCCESS);
    EXPECT_EQ(registry_->openHandles(), 0u);
}

TEST_F(RegistryTest, BadHandlesPathsAndNamesAreRefused) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Software");
    ASSERT_EQ(registry_->CloseKey(key), ERROR_SUCCESS);
    HKEY result = nullptr;
    const std::u16string longName(256, u'x');
    EXPECT_EQ(registry_->CloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(registry_->OpenKey(key, nullptr, &result), ERROR_INVALID_HANDLE);
    EXPECT_EQ(registry_->OpenKey(HKEY_CURRENT_USER, u"Nowhere", &result), ERROR_FILE_NOT_FOUND);
    // An empty component between backslashes, a trailing backslash and a 256-unit component are
    // each refused; a 255-unit name is accepted, as the capacity test relies on.
    EXPECT_EQ(registry_->CreateKey(HKEY_CURRENT_USER, u"a\\\\b", &result, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(registry_->CreateKey(HKEY_CURRENT_USER, u"a\\", &result, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(registry_->CreateKey(HKEY_CURRENT_USER, longName.c_str(), &result, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(registry_->SetValue(HKEY_CURRENT_USER, longName.c_str(), REG_NONE, nullptr, 0),
              ERROR_INVALID_PARAMETER);
    // Null data with a nonzero size is refused.
    EXPECT_EQ(registry_->SetValue(HKEY_CURRENT_USER, u"x", REG_BINARY, nullptr, 4),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(registry_->Get(HKEY_CURRENT_USER, u"a", u""), std::nullopt)
        << "a refused path leaves no key behind";
}

TEST_F(RegistryTest, EnumerationKeepsCreationOrderAcrossReboots) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Order");
    // Each name serves both as a subkey and as a value, created in the order b, A, c.
    for (const char16_t* name : {u"b", u"A", u"c"}) {
        registry_->CloseKey(Create(key, name));
        ASSERT_EQ(registry_->SetValue(key, name, REG_NONE, nullptr, 0), ERROR_SUCCESS);
    }
    ASSERT_EQ(registry_->DeleteKey(key, u"A"), ERROR_SUCCESS);
    // The value is deleted as "a", which matches "A"; once A is made again, both lists end with
    // it: b, c, A.
    ASSERT_EQ(registry_->DeleteValue(key, u"a"), ERROR_SUCCESS);
    registry_->CloseKey(Create(key, u"A"));
    ASSERT_EQ(registry_->SetValue(key, u"A", REG_NONE, nullptr, 0), ERROR_SUCCESS);
    const std::vector<std::u16string> expected = {u"b", u"c", u"A"};
    EXPECT_EQ(SubkeyNames(key), expected);
    EXPECT_EQ(ValueNames(key), expected);

    Reboot();
    ASSERT_EQ(registry_->OpenKey(HKEY_CURRENT_USER, u"Order", &key), ERROR_SUCCESS);
    EXPECT_EQ(SubkeyNames(key), expected);
    EXPECT_EQ(ValueNames(key), expected);
}

TEST_F(RegistryTest, EnumerationReportsShortBuffersAndTheEnd) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Order");
    registry_->CloseKey(Create(key, u"four"));
    const DWORD value = 7;
    ASSERT_EQ(
        registry_->SetValue(key, u"seven", REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
        ERROR_SUCCESS);
    WCHAR name[8];
    DWORD chars = 4;
    // "four" has 4 units, so a room of 4 leaves none for the NUL; with 5 it fits and chars reports
    // 4.
    EXPECT_EQ(registry_->EnumKey(key, 0, name, &chars), ERROR_MORE_DATA) << "no room for the NUL";
    chars = 5;
    EXPECT_EQ(registry_->EnumKey(key, 0, name, &chars), ERROR_SUCCESS);
    EXPECT_EQ(chars, 4u);
    EXPECT_EQ(std::u16string(name), u"four");
    chars = 8;
    EXPECT_EQ(registry_->EnumKey(key, 1, name, &chars), ERROR_NO_MORE_ITEMS);

    DWORD type = 0;
    DWORD data = 0;
    DWORD size = 2;
    chars = 8;
    // A 2-byte buffer for a 4-byte DWORD; the refused call sets size to 4, so the call below
    // succeeds.
    EXPECT_EQ(
        registry_->EnumValue(key, 0, name, &chars, &type, reinterpret_cast<BYTE*>(&data), &size),
        ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(
        registry_->EnumValue(key, 0, name, &chars, &type, reinterpret_cast<BYTE*>(&data), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"seven");
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(data, 7u);
    chars = 8;
    EXPECT_EQ(registry_->EnumValue(key, 1, name, &chars, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, DeletedValuesAndKeysStayDeletedAfterReboot) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd");
    const DWORD one = 1;
    for (const char16_t* name : {u"MHWKey", u"SecurityEnable", u"Accuracy"}) {
        ASSERT_EQ(registry_->SetValue(key, name, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4),
                  ERROR_SUCCESS);
    }
    // The handle points two levels into the subtree that is deleted below.
    HKEY child = Create(key, u"Child\\Grandchild");
    ASSERT_EQ(registry_->DeleteValue(key, u"mhwkey"), ERROR_SUCCESS);
    ASSERT_EQ(registry_->DeleteValue(key, u"MHWKey"), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(registry_->DeleteKey(key, u"Child"), ERROR_SUCCESS) << "removes the whole subtree";
    // A handle on a deleted key gives ERROR_KEY_DELETED, unlike a closed handle's
    // ERROR_INVALID_HANDLE.
    EXPECT_EQ(registry_->SetValue(child, u"x", REG_NONE, nullptr, 0), ERROR_KEY_DELETED);
    EXPECT_EQ(registry_->DeleteKey(key, u"Child"), ERROR_FILE_NOT_FOUND);
    // An empty subkey name is refused rather than deleting the key itself.
    EXPECT_EQ(registry_->DeleteKey(key, u""), ERROR_INVALID_PARAMETER);

    Reboot();
    ASSERT_EQ(registry_->OpenKey(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd", &key),
              ERROR_SUCCESS);
    EXPECT_EQ(ValueNames(key), (std::vector<std::u16string>{u"SecurityEnable", u"Accuracy"}));
    EXPECT_TRUE(SubkeyNames(key).empty());
}

TEST_F(RegistryTest, DeleteKeyTakesAPathBelowTheHandle) {
    HKEY software = Create(HKEY_CURRENT_USER, u"Software");
    registry_->CloseKey(Create(software, u"A\\B\\C"));
    // The path reaches two levels below the handle; only B and what lies under it go, and A stays,
    // now empty.
    EXPECT_EQ(registry_->DeleteKey(software, u"A\\B"), ERROR_SUCCESS);
    HKEY a = nullptr;
    ASSERT_EQ(registry_->OpenKey(software, u"a", &a), ERROR_SUCCESS);
    EXPECT_TRUE(SubkeyNames(a).empty());
}

TEST_F(RegistryTest, FactoryRegistryHasTheShellKeys) {
    HKEY keys = nullptr;
    ASSERT_EQ(registry_->OpenKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Shell\\Keys", &keys),
              ERROR_SUCCESS);
    EXPECT_EQ(SubkeyNames(keys),
              (std::vector<std::u16string>{u"40C1", u"40C2", u"40C3", u"40C4", u"40C5"}));
    for (const char16_t* button : {u"40C1", u"40C2", u"40C3", u"40C4"}) {
        HKEY key = nullptr;
        ASSERT_EQ(registry_->OpenKey(keys, button, &key), ERROR_SUCCESS);
        DWORD type = 0;
        DWORD size = 0;
        ASSERT_EQ(registry_->QueryValue(key, u"ResetCmd", &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        std::vector<BYTE> reset(size);
        std::vector<BYTE> command(size);
        ASSERT_EQ(registry_->QueryValue(key, u"ResetCmd", nullptr, reset.data(), &size),
                  ERROR_SUCCESS);
        // size from the first query is reused here, so it must fit both values; for 40C1 to 40C4
        // the default value equals ResetCmd.
        ASSERT_EQ(registry_->QueryValue(key, u"", nullptr, command.data(), &size), ERROR_SUCCESS);
        EXPECT_EQ(reset, command);
    }
    EXPECT_FALSE(
        registry_->Get(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Shell\\Keys\\40C5", u"ResetCmd"));
    // These keys are in the factory hive but hold no values.
    for (const auto& [root, path] : std::vector<std::pair<HKEY, const char16_t*>>{
             {HKEY_LOCAL_MACHINE, u"ControlPanel\\Password"},
             {HKEY_CURRENT_USER, u"ControlPanel\\Owner"},
             {HKEY_CURRENT_USER,
              u"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Shell"}}) {
        HKEY key = nullptr;
        EXPECT_EQ(registry_->OpenKey(root, path, &key), ERROR_SUCCESS);
        EXPECT_TRUE(ValueNames(key).empty());
    }
}

TEST_F(RegistryTest, ResetToFactoryWipesValuesAndHandles) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd");
    ASSERT_EQ(registry_->Set(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password",
                             {u"Redirect", REG_SZ, TextBytes(u"\\Windows\\Inkseal.cpl")}),
              ERROR_SUCCESS);
    ASSERT_EQ(registry_->ResetToFactory(), ERROR_SUCCESS);
    // After a reset an old handle is invalid, not merely on a deleted key.
    EXPECT_EQ(registry_->SetValue(key, u"x", REG_NONE, nullptr, 0), ERROR_INVALID_HANDLE);
    EXPECT_EQ(registry_->openHandles(), 0u);
    // The reboot shows the reset reached the file too.
    Reboot();
    EXPECT_FALSE(registry_->Get(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password", u"Redirect"));
    EXPECT_EQ(registry_->OpenKey(HKEY_CURRENT_USER, u"Software\\Brightmoor", &key),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, DamagedHiveIsSetAsideAndTheFactoryRegistryUsed) {
    ASSERT_EQ(registry_->Set(HKEY_CURRENT_USER, u"Software\\Test",
                             {u"v", REG_DWORD, Bytes({1, 0, 0, 0})}),
              ERROR_SUCCESS);
    registry_.reset();
    std::ifstream in(hiveFile_, std::ios::binary);
    // The hive's good bytes are read only after the registry is gone.
    const std::vector<BYTE> good((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    in.close();

    auto flipped = good;
    // A single changed bit in the middle and one extra byte at the end must each be detected as
    // damage.
    flipped[good.size() / 2] ^= 0x10;
    auto wrongMagic = good;
    wrongMagic[0] = 'X';
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const std::vector<Case> cases = {
        {"empty file", {}},
        {"garbage", std::vector<BYTE>(100, 0x5A)},
        {"truncated", std::vector<BYTE>(good.begin(), good.end() - 3)},
        {"header only", std::vector<BYTE>(good.begin(), good.begin() + 16)},
        {"flipped bit", flipped},
        {"wrong magic", wrongMagic},
        {"trailing bytes",
         [&] {
             auto longer = good;
             longer.push_back(0);
             return longer;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner scope closes the stream, so the file is complete before the registry reads
            // it.
            std::ofstream out(hiveFile_, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.bytes.data()),
                      static_cast<std::streamsize>(c.bytes.size()));
        }
        Registry registry(hiveFile_);
        EXPECT_TRUE(registry.recovered());
        EXPECT_FALSE(registry.Get(HKEY_CURRENT_USER, u"Software\\Test", u"v"));
        EXPECT_TRUE(
            registry.Get(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Shell\\Keys\\40C1", u""));
        std::ifstream bad(folder_ / "hive.bad", std::ios::binary);
        const std::vector<BYTE> kept((std::istreambuf_iterator<char>(bad)),
                                     std::istreambuf_iterator<char>());
        // hive.bad holds exactly the damaged bytes; each case replaces the one before.
        EXPECT_EQ(kept, c.bytes) << "the damaged file is kept aside";
        // A second registry on the same file loads cleanly, because recovery wrote the factory
        // hive back.
        EXPECT_FALSE(Registry(hiveFile_).recovered()) << "the factory hive was written back";
    }
}

TEST_F(RegistryTest, DeeplyNestedHiveIsRefusedNotOverflowed) {
    Hive deep = Hive::Empty();
    RegistryKey* key = deep.roots[0].get();
    // Runs kMaxKeyDepth + 1 rounds, a chain one level deeper than allowed, so decoding must refuse
    // it rather than descend without limit.
    for (size_t depth = 0; depth <= kMaxKeyDepth; ++depth) {
        auto child = std::make_shared<RegistryKey>();
        child->name.assign(1, u'k');
        key->subkeys.push_back(child);
        key = child.get();
    }
    EXPECT_FALSE(DecodeHive(EncodeHive(deep)).has_value());

    HKEY at = HKEY_CURRENT_USER;
    // Through handles, kMaxKeyDepth levels below the root are accepted; one more is refused.
    for (size_t depth = 0; depth < kMaxKeyDepth; ++depth) {
        HKEY next = nullptr;
        ASSERT_EQ(registry_->CreateKey(at, u"k", &next, nullptr), ERROR_SUCCESS);
        at = next;
    }
    HKEY tooDeep = nullptr;
    EXPECT_EQ(registry_->CreateKey(at, u"k", &tooDeep, nullptr), ERROR_INVALID_PARAMETER);
    // The reboot checks that a hive exactly at the depth limit still loads.
    Reboot();
}

TEST_F(RegistryTest, FailedWriteIsReportedAndUndone) {
    // A folder where the temporary file should go makes every write fail.
    std::filesystem::create_directory(folder_ / "hive:new");
    HKEY key = nullptr;
    // The failed create is undone, so the key cannot be opened afterwards.
    EXPECT_EQ(registry_->CreateKey(HKEY_CURRENT_USER, u"New", &key, nullptr),
              ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(registry_->OpenKey(HKEY_CURRENT_USER, u"New", &key), ERROR_FILE_NOT_FOUND);
    HKEY owner = nullptr;
    ASSERT_EQ(registry_->OpenKey(HKEY_CURRENT_USER, u"ControlPanel\\Owner", &owner), ERROR_SUCCESS);
    const BYTE on = 1;
    EXPECT_EQ(registry_->SetValue(owner, u"PowrPass", REG_BINARY, &on, 1),
              ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(registry_->QueryValue(owner, u"PowrPass", nullptr, nullptr, nullptr),
              ERROR_FILE_NOT_FOUND);
    HKEY keys = nullptr;
    ASSERT_EQ(registry_->OpenKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Shell\\Keys", &keys),
              ERROR_SUCCESS);
    // The failed delete is undone: all five buttons remain, in their order.
    EXPECT_EQ(registry_->DeleteKey(keys, u"40C3"), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(SubkeyNames(keys),
              (std::vector<std::u16string>{u"40C1", u"40C2", u"40C3", u"40C4", u"40C5"}));
    // The keys Set made on the way are undone as well, so A is missing.
    EXPECT_EQ(registry_->Set(HKEY_CURRENT_USER, u"A\\B", {u"v", REG_NONE, {}}),
              ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(registry_->OpenKey(HKEY_CURRENT_USER, u"A", &key), ERROR_FILE_NOT_FOUND);

    // With the folder gone writes succeed again; the reboot shows New never reached the file.
    std::filesystem::remove(folder_ / "hive:new");
    Reboot();
    EXPECT_EQ(registry_->OpenKey(HKEY_CURRENT_USER, u"New", &key), ERROR_FILE_NOT_FOUND);
}

// The hive holds no more than its capacity: a change that would pass it is
// refused and leaves nothing, in memory or in the file; what does not grow
// the hive is still done, and what a deletion frees can be used again.
TEST_F(RegistryTest, TheHiveHoldsNoMoreThanItsCapacity) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Test");
    const std::vector<BYTE> block(600, 0x5A);
    const std::vector<BYTE> grown(1001, 0x5A);
    // A value of 600 bytes leaves less room than any change below takes.
    registry_->SetCapacity(registry_->Size() + 1000);
    // Capacity is the starting size plus 1000, so after this 600-byte value less than 400 bytes
    // stay free.
    ASSERT_EQ(registry_->SetValue(key, u"first", REG_BINARY, block.data(), 600), ERROR_SUCCESS);
    const uint64_t full = registry_->Size();

    const std::u16string longName(255, u'k');
    HKEY made = nullptr;
    struct Refused {
        const char* what;
        std::function<LONG()> change;
    };
    // Growing first from 600 to 1001 bytes alone needs 401 more.
    const Refused refused[] = {
        {"a new value",
         [&] { return registry_->SetValue(key, u"other", REG_BINARY, block.data(), 600); }},
        {"a value grown in place",
         [&] { return registry_->SetValue(key, u"first", REG_BINARY, grown.data(), 1001); }},
        {"a new key", [&] { return registry_->CreateKey(key, longName.c_str(), &made, nullptr); }},
        {"new keys with a value",
         [&] {
             return registry_->Set(HKEY_CURRENT_USER, u"A\\" + longName, {u"v", REG_BINARY, block});
         }},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.change(), ERROR_NOT_ENOUGH_MEMORY);
        // Neither the size nor the file changed: the refused change was never written.
        EXPECT_EQ(registry_->Size(), full);
        EXPECT_EQ(std::filesystem::file_size(hiveFile_), full);
    }
    const auto nothingLeft = [&] {
        DWORD size = 0;
        EXPECT_EQ(registry_->QueryValue(key, u"other", nullptr, nullptr, nullptr),
                  ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(registry_->QueryValue(key, u"first", nullptr, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(size, 600u);
        EXPECT_EQ(SubkeyNames(key), std::vector<std::u16string>{});
        HKEY absent = nullptr;
        EXPECT_EQ(registry_->OpenKey(HKEY_CURRENT_USER, u"A", &absent), ERROR_FILE_NOT_FOUND);
    };
    nothingLeft();
    // After the reboot the same holds, so this reads the file itself.
    Reboot();
    ASSERT_EQ(registry_->OpenKey(HKEY_CURRENT_USER, u"Software\\Test", &key), ERROR_SUCCESS);
    nothingLeft();

    // Above its capacity, the hive still takes what does not grow it.
    registry_->SetCapacity(full - 1);
    const std::vector<BYTE> changed(600, 0xA5);
    // Capacity is now one byte below the hive's size; rewriting 600 bytes as 600 does not grow it,
    // so it is made.
    EXPECT_EQ(registry_->SetValue(key, u"first", REG_BINARY, changed.data(), 600), ERROR_SUCCESS);
    // 601 bytes would grow the hive by one, so it is refused.
    EXPECT_EQ(registry_->SetValue(key, u"first", REG_BINARY, grown.data(), 601),
              ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(registry_->DeleteValue(key, u"first"), ERROR_SUCCESS);
    // "other" is as long as "first" and holds one byte less, so the hive ends at full - 1, exactly
    // its capacity.
    EXPECT_EQ(registry_->SetValue(key, u"other", REG_BINARY, block.data(), 599), ERROR_SUCCESS);
    EXPECT_EQ(registry_->Size(), full - 1);
}

}  // namespace
}  // namespace device
