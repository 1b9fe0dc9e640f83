// The template file through the device's file calls: where it lies, and that
// only a file that opens for update and holds three well-formed samples loads.
#include "TemplateFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../../tests/SampleBuilder.h"
#include "TemplateText.h"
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

}  // namespace
