// The template file through the device's file calls: where it lies, and that
// only a file that opens for update and holds three well-formed samples loads.
#include "engine/window/TemplateFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/tests/SampleBuilder.h"
#include "engine/TemplateText.h"
#include "base/faulty_host_files.h"
#include "host/device.h"

namespace {

// Each test gets a fresh temporary folder holding a device whose state lies in `state`. It also
// gets a guest binding joined to that device, and the tests' file calls reach the device through
// it.
class TemplateFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, hence `data()`, and it gives each test a folder of
        // its own.
        std::string pattern = testing::TempDir() + "template_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        device_ = std::make_unique<device::Device>(folder_ / "state");
        guest_ = device_->Join();
        ASSERT_NE(guest_, nullptr);
    }
    // The binding is released before the device it joins, and only then is the folder removed.
    void TearDown() override {
        guest_.reset();
        device_.reset();
        std::filesystem::remove_all(folder_);
    }
    // The host file is written in binary mode, so the line ends reach the device exactly as given;
    // the CRLF case depends on this.
    void PutText(const std::string& text) {
        const std::filesystem::path host = folder_ / "iseal.dat";
        std::ofstream(host, std::ios::binary) << text;
        ASSERT_TRUE(device_->Put(host, u"\\Windows\\iseal.dat"));
    }
    // Two templates that differ in every sample.
    static void TwoTemplates(SampleSet& first, SampleSet& second) {
        for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
            FillWave(first[slot], 120 + slot, slot * 0.3);
            FillWave(second[slot], 200 + slot, slot * 0.2);
        }
    }
    // The same samples as `first` in TwoTemplates: 120, 121 and 122 points.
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

// Every '\n' becomes "\r\n" and other characters are kept, so both texts hold the same template.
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
        // Only the enrolled slots come from the file; the probe slot stays empty.
        EXPECT_EQ((*set)[SampleSet::kProbe].pointCount, 0);
    }
}

// Rejected inputs are a missing file, an empty file, half of a good template, a good one followed
// by an extra record, a stray line ahead of a good one, and 300 KiB of one character. A good
// template marked read-only is also rejected, because the file must open for update.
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
    TwoTemplates(first, second);
    ASSERT_TRUE(WriteTemplateFile(u"\\Windows\\iseal.dat", first));
    EXPECT_EQ(device_->Get(u"\\Windows\\iseal.dat"), FormatTemplate(first));
    ASSERT_TRUE(WriteTemplateFile(u"\\Windows\\iseal.dat", second));
    EXPECT_EQ(device_->Get(u"\\Windows\\iseal.dat"), FormatTemplate(second));
    // The scratch name is gone after a successful write.
    EXPECT_FALSE(device_->Get(u"\\Windows\\iseal.dat.new").has_value());

    // A write that cannot finish (its scratch name is taken by a folder)
    // leaves the template it would have replaced.
    ASSERT_TRUE(CreateDirectoryW(u"\\Windows\\iseal.dat.new", nullptr));
    // The folder at the scratch name makes the write fail, and the earlier template stays intact.
    EXPECT_FALSE(WriteTemplateFile(u"\\Windows\\iseal.dat", first));
    EXPECT_EQ(device_->Get(u"\\Windows\\iseal.dat"), FormatTemplate(second));
    ASSERT_TRUE(RemoveDirectoryW(u"\\Windows\\iseal.dat.new"));

    EXPECT_TRUE(DeleteTemplateFile(u"\\Windows\\iseal.dat"));
    EXPECT_FALSE(device_->Get(u"\\Windows\\iseal.dat").has_value());
    // Deleting a template that is already gone still counts as success.
    EXPECT_TRUE(DeleteTemplateFile(u"\\Windows\\iseal.dat")) << "nothing left to delete";
}

// A temporary beside the template is never a template: the reader neither
// takes it nor gives it the template's name (the two programs would then see
// different templates), and the next write deletes it.
TEST_F(TemplateFileTest, ALeftoverTemporaryIsNeverReadAndTheNextWriteDeletesIt) {
    const std::filesystem::path host = folder_ / "leftover";
    std::ofstream(host, std::ios::binary) << GoodTemplate();
    ASSERT_TRUE(device_->Put(host, u"\\Windows\\iseal.dat.new"));
    // The leftover at the scratch name is neither read nor renamed into place.
    EXPECT_EQ(ReadTemplateFile(u"\\Windows\\iseal.dat"), nullptr);
    EXPECT_FALSE(device_->Get(u"\\Windows\\iseal.dat").has_value());
    EXPECT_TRUE(device_->Get(u"\\Windows\\iseal.dat.new").has_value());

    SampleSet first;
    SampleSet second;
    TwoTemplates(first, second);
    for (const SampleSet* samples : {&first, &second}) {
        // A leftover is put back before each write; the write still succeeds and removes it.
        ASSERT_TRUE(device_->Put(host, u"\\Windows\\iseal.dat.new"));
        ASSERT_TRUE(WriteTemplateFile(u"\\Windows\\iseal.dat", *samples));
        EXPECT_EQ(device_->Get(u"\\Windows\\iseal.dat"), FormatTemplate(*samples));
        EXPECT_FALSE(device_->Get(u"\\Windows\\iseal.dat.new").has_value());
    }
}

// The write under every fault of the host's file calls: a failed write, sync
// or rename at each of its calls, and a power cut at every call. After the
// power comes back the device opens and the template reads as the old one or
// the new one, never torn, never missing.
TEST_F(TemplateFileTest, EveryFaultLeavesTheOldOrTheNewTemplate) {
    using Fault = device::FaultyHostFiles::Fault;
    SampleSet first;
    SampleSet second;
    TwoTemplates(first, second);
    ASSERT_TRUE(WriteTemplateFile(u"\\Windows\\iseal.dat", first));
    // The device is closed before its state is copied, so the snapshot at `start` holds `first` as
    // written.
    guest_.reset();
    device_.reset();
    const std::filesystem::path state = folder_ / "state";
    const std::filesystem::path start = folder_ / "start";
    std::filesystem::copy(state, start, std::filesystem::copy_options::recursive);

    // What `fault` at `nth` leaves, once the device is open again.
    auto run = [&](Fault fault, int nth, device::FaultyHostFiles::Counts* counts) {
        std::filesystem::remove_all(state);
        std::filesystem::copy(start, state, std::filesystem::copy_options::recursive);
        device::FaultyHostFiles files(state);
        bool written = false;
        {
            device::Device faulty(state, device::ClockMode::Manual, files);
            auto guest = faulty.Join();
            files.Arm(fault, nth);
            written = WriteTemplateFile(u"\\Windows\\iseal.dat", second);
            if (counts) {
                *counts = files.Made();
            }
        }
        files.RestorePower();
        device::Device reopened(state);
        auto guest = reopened.Join();
        std::unique_ptr<SampleSet> read = ReadTemplateFile(u"\\Windows\\iseal.dat");
        const std::string text = read ? FormatTemplate(*read) : "missing";
        // A write reported done before a power cut must survive the cut.
        if (written && fault == Fault::kPowerCut) {
            EXPECT_EQ(text, FormatTemplate(second)) << "a write reported done was lost at " << nth;
        }
        return text == FormatTemplate(first) ? 1 : text == FormatTemplate(second) ? 2 : 0;
    };
    device::FaultyHostFiles::Counts all;
    // The fault-free run counts the calls of each kind and must leave the new template.
    ASSERT_EQ(run(Fault::kNone, 0, &all), 2);
    struct Plan {
        Fault fault;
        int calls;
    };
    int points = 0;
    int olds = 0;
    for (const Plan& plan :
         {Plan{Fault::kPowerCut, all.calls}, Plan{Fault::kFailWrite, all.writes},
          Plan{Fault::kFailSync, all.syncs}, Plan{Fault::kFailRename, all.renames}}) {
        // Each fault is tried at each call of its kind, from the first to the last.
        for (int nth = 1; nth <= plan.calls; ++nth) {
            const int outcome = run(plan.fault, nth, nullptr);
            ++points;
            olds += outcome == 1;
            EXPECT_NE(outcome, 0) << "fault " << int(plan.fault) << " at " << nth;
        }
    }
    // At least one fault must leave the old template, which shows that the faults struck before
    // the write took effect.
    EXPECT_GT(olds, 0);
    std::printf("template: %d points (calls %d, writes %d, syncs %d, renames %d), %d old\n", points,
                all.calls, all.writes, all.syncs, all.renames, olds);
}

}  // namespace
