// The skin catalogue read from a device's skin folder: its order, the
// "hollow" entry after the files, the chosen skin and the limits.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "InkConfig/SkinCatalogue.h"
#include "host/device.h"

namespace inkconfig_test {
namespace {

class SkinCatalogueTest : public testing::Test {
  protected:
    SkinCatalogueTest() {
        std::string pattern = testing::TempDir() + "skins_XXXXXX";
        folder_ = mkdtemp(pattern.data());
        device_ = std::make_unique<device::Device>(folder_ / "state");
        std::ofstream(folder_ / "file.bmp") << "BM";
    }
    ~SkinCatalogueTest() override {
        device_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    // Puts the files, in this order, into \App\skin (folders for names
    // ending in '\').
    void MakeFolder(const std::vector<std::u16string>& names) {
        for (const std::u16string& name : names) {
            if (name.ends_with(u'\\')) {
                auto guest = device_->Join();
                ASSERT_NE(guest, nullptr);
                CreateDirectoryW((u"\\App\\skin\\" + name).c_str(), nullptr);
            } else {
                ASSERT_TRUE(device_->Put(folder_ / "file.bmp", u"\\App\\skin\\" + name));
            }
        }
    }

    // Loads the catalogue with `skin` as the stored setting.
    void Load(const std::u16string& skin) {
        auto guest = device_->Join();
        ASSERT_NE(guest, nullptr);
        std::u16string setting = skin;
        setting.resize(MAX_PATH);
        LoadSkinCatalogue(&catalogue_, u"\\App", setting.data(), &index_);
        chosen_ = setting.c_str();
    }

    std::vector<std::u16string> Names() const {
        std::vector<std::u16string> names;
        for (int i = 0; i <= catalogue_.count; ++i) {
            names.emplace_back(catalogue_.entries[i].name);
            EXPECT_EQ(catalogue_.entries[i].text, catalogue_.entries[i].name);
        }
        return names;
    }

    std::filesystem::path folder_;
    std::unique_ptr<device::Device> device_;
    SkinCatalogue catalogue_ = {};
    int index_ = -1;
    std::u16string chosen_;
};

TEST_F(SkinCatalogueTest, FilesInSearchOrderThenHollowAndTheStoredSkinChosen) {
    MakeFolder({u"amber.bmp", u"default.bmp"});
    struct Case {
        std::u16string stored;
        int index;
        std::u16string chosen;
    };
    for (const Case& c : {Case{u"default.bmp", 1, u"default.bmp"},
                          Case{u"amber.bmp", 0, u"amber.bmp"}, Case{u"hollow", 0, u"amber.bmp"},
                          Case{u"Default.bmp", 0, u"amber.bmp"}, Case{u"", 0, u"amber.bmp"}}) {
        SCOPED_TRACE(std::string(c.stored.begin(), c.stored.end()));
        Load(c.stored);
        EXPECT_EQ(catalogue_.count, 2);
        EXPECT_EQ(Names(), (std::vector<std::u16string>{u"amber.bmp", u"default.bmp", u"hollow"}));
        EXPECT_EQ(index_, c.index);
        EXPECT_EQ(chosen_, c.chosen);
    }
}

TEST_F(SkinCatalogueTest, AnEmptyOrMissingFolderLeavesOnlyHollow) {
    Load(u"default.bmp");
    EXPECT_EQ(catalogue_.count, 0);
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"hollow"});
    EXPECT_EQ(index_, 0);
    EXPECT_EQ(chosen_, u"hollow");
}

TEST_F(SkinCatalogueTest, FoldersAndNamesTooLongForAnEntryAreLeftOut) {
    const std::u16string longName = std::u16string(60, u'n') + u".bmp";  // 64 characters
    const std::u16string longest = std::u16string(59, u'n') + u".bmp";   // 63 characters
    MakeFolder({u"dir.bmp\\", longName, longest, u"plain.bmp"});
    Load(longName);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{longest, u"plain.bmp", u"hollow"}));
    EXPECT_EQ(index_, 0);
    EXPECT_EQ(chosen_, longest);
}

TEST_F(SkinCatalogueTest, SixtyThreeFilesFitAndHollowFollowsThem) {
    std::vector<std::u16string> names;
    for (int i = 0; i < 70; ++i) {
        names.push_back(u"s" + std::u16string(1, char16_t(u'0' + i / 10)) +
                        char16_t(u'0' + i % 10) + u".bmp");
    }
    MakeFolder(names);
    Load(u"s62.bmp");
    EXPECT_EQ(catalogue_.count, 63);
    EXPECT_EQ(std::u16string(catalogue_.entries[62].name), u"s62.bmp");
    EXPECT_EQ(std::u16string(catalogue_.entries[63].name), u"hollow");
    EXPECT_EQ(index_, 62);
    Load(u"s63.bmp");
    EXPECT_EQ(index_, 0);
    EXPECT_EQ(chosen_, u"s00.bmp");
}

}  // namespace
}  // namespace inkconfig_test
