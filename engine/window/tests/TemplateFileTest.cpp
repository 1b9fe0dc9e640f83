// The template file through the device's file calls: where it lies, and that
// only a file that opens for update and holds three well-formed samples loads.
#include "engine/window/TemplateFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/tests/SampleBuilder.h"
#include "engine/TemplateText.h"
#include "host/device.h"

namespace {

class TemplateFileTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "template_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        device_ = std::make_unique<device::Device>(folder_ / "state");
        guest_ = device_->Join();
        ASSERT_NE(guest_, nullptr);
    }
    void TearDown() override {
        guest_.reset();
        device_.reset();
        std::filesystem::remove_all(folder_);
    }
    void PutText(const std::string& text) {
        const std::filesystem::path host = folder_ / "iseal.dat";
        std::ofstream(host, std::ios::binary) << text;
        ASSERT_TRUE(device_->Put(host, u"\\Windows\\iseal.dat"));
    }
    static std::string GoodTemplate() {
        SampleSet set;
        for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
            FillWave(set[slot], 120 + slot, slot * 0.3);
        }
        return FormatTemplate(set);
    }

    std::filesystem::path folder_;
    std::unique_ptr<device::Device> device_;
    std::unique_ptr<device::GuestBinding> guest_;
};

TEST_F(TemplateFileTest, LiesBesideTheSystemLibrary) {
    WCHAR path[MAX_PATH] = {};
    TemplatePath(path);
    EXPECT_EQ(std::u16string(path), u"\\Windows\\iseal.dat");
}

TEST_F(TemplateFileTest, ReadsTheThreeSamplesWithLineEndsOfEitherKind) {
    std::string crlf;
    for (const char c : GoodTemplate()) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    for (const std::string& text : {GoodTemplate(), crlf}) {
        PutText(text);
        const std::unique_ptr<SampleSet> set = ReadTemplateFile(u"\\Windows\\iseal.dat");
        ASSERT_NE(set, nullptr);
        EXPECT_EQ((*set)[0].pointCount, 120);
        EXPECT_EQ((*set)[2].pointCount, 122);
        EXPECT_EQ((*set)[1].points[50].t, 500);
        EXPECT_EQ((*set)[SampleSet::kProbe].pointCount, 0);
    }
}

TEST_F(TemplateFileTest, GivesNoneForAnythingButAnUpdatableWellFormedTemplate) {
    EXPECT_EQ(ReadTemplateFile(u"\\Windows\\iseal.dat"), nullptr) << "missing";

    const std::string good = GoodTemplate();
    const std::string cases[] = {
        "",
        good.substr(0, good.size() / 2),
        good + "3,0,0,0,0,1\n(0/0/0)(1/1/1)(2/2/2)\n",
        "(0/0/0)\n" + good,
        std::string(300 * 1024, '1'),
    };
    for (const std::string& text : cases) {
        PutText(text);
        EXPECT_EQ(ReadTemplateFile(u"\\Windows\\iseal.dat"), nullptr) << text.substr(0, 40);
    }

    PutText(good);
    ASSERT_TRUE(SetFileAttributesW(u"\\Windows\\iseal.dat", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(ReadTemplateFile(u"\\Windows\\iseal.dat"), nullptr) << "read-only";
}

TEST_F(TemplateFileTest, WriteReplacesTheTemplateWholeOrNotAtAll) {
    SampleSet first;
    SampleSet second;
    for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
        FillWave(first[slot], 120 + slot, slot * 0.3);
        FillWave(second[slot], 200 + slot, slot * 0.2);
    }
    ASSERT_TRUE(WriteTemplateFile(u"\\Windows\\iseal.dat", first));
    EXPECT_EQ(device_->Get(u"\\Windows\\iseal.dat"), FormatTemplate(first));
    ASSERT_TRUE(WriteTemplateFile(u"\\Windows\\iseal.dat", second));
    EXPECT_EQ(device_->Get(u"\\Windows\\iseal.dat"), FormatTemplate(second));
    EXPECT_FALSE(device_->Get(u"\\Windows\\iseal.dat.new").has_value());

    // A write that cannot finish (its scratch name is taken by a folder)
    // leaves the template it would have replaced.
    ASSERT_TRUE(CreateDirectoryW(u"\\Windows\\iseal.dat.new", nullptr));
    EXPECT_FALSE(WriteTemplateFile(u"\\Windows\\iseal.dat", first));
    EXPECT_EQ(device_->Get(u"\\Windows\\iseal.dat"), FormatTemplate(second));
    ASSERT_TRUE(RemoveDirectoryW(u"\\Windows\\iseal.dat.new"));

    EXPECT_TRUE(DeleteTemplateFile(u"\\Windows\\iseal.dat"));
    EXPECT_FALSE(device_->Get(u"\\Windows\\iseal.dat").has_value());
    EXPECT_TRUE(DeleteTemplateFile(u"\\Windows\\iseal.dat")) << "nothing left to delete";
}

}  // namespace
