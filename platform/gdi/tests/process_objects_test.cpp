// The drawing objects a process made go when it ends, however it ends, and
// only they: stock objects and other processes' stay.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "gdi/gdi.h"
#include "gdi/process_objects.h"
#include "host/device_internals.h"
#include "windows.h"

namespace device {
namespace {

constexpr char16_t kProgram[] = u"\\Windows\\gdt.exe";
// What the test program keeps: a DC, its bitmap, a pen, a font, a brush.
constexpr size_t kKept = 5;

class ProcessObjectsTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "gdi-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        device_ = std::make_unique<Device>(folder_ / "state");
        ASSERT_TRUE(device_->Put(GDT_PROGRAM, kProgram));
    }
    void TearDown() override {
        device_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    size_t Objects() {
        Gdi& gdi = MachineOf(*device_).gdi();
        std::lock_guard lock(gdi.Mutex());
        return gdi.Objects().Size();
    }

    std::filesystem::path folder_;
    std::unique_ptr<Device> device_;
};

enum class End { Returns, Reboot, TerminateThread };

struct EndCase {
    const char* name;
    End end;
};

void PrintTo(const EndCase& end, std::ostream* out) {
    *out << end.name;
}

class ProcessEndTest : public ProcessObjectsTest, public testing::WithParamInterface<EndCase> {};

TEST_P(ProcessEndTest, LeavesNoDrawingObjects) {
    // A first boot's own drawing objects, if any, are the baseline.
    ASSERT_TRUE(device_->Reboot(false));
    const size_t before = Objects();
    const bool returns = GetParam().end == End::Returns;
    HANDLE thread = nullptr;
    std::unique_ptr<GuestBinding> guest;
    if (GetParam().end == End::TerminateThread) {
        guest = device_->Join();
        PROCESS_INFORMATION started{};
        ASSERT_TRUE(CreateProcessW(kProgram, u"sleep", nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   nullptr, &started));
        thread = started.hThread;
        CloseHandle(started.hProcess);
    } else {
        ASSERT_TRUE(device_->Start(kProgram, returns ? u"return" : u"sleep"));
    }
    ASSERT_TRUE(device_->RunUntilIdle());
    ASSERT_TRUE(device_->LogContains("made"));
    if (!returns) {
        EXPECT_EQ(Objects(), before + kKept);
    }
    switch (GetParam().end) {
        case End::Returns:
            break;
        case End::Reboot:
            ASSERT_TRUE(device_->Reboot(false));
            break;
        case End::TerminateThread:
            EXPECT_TRUE(TerminateThread(thread, 9));
            ASSERT_TRUE(device_->RunUntilIdle());
            EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
            CloseHandle(thread);
            break;
    }
    EXPECT_EQ(Objects(), before);
}

INSTANTIATE_TEST_SUITE_P(Ends, ProcessEndTest,
                         testing::Values(EndCase{"WinMainReturns", End::Returns},
                                         EndCase{"Reboot", End::Reboot},
                                         EndCase{"TerminateThread", End::TerminateThread}),
                         [](const auto& end) { return std::string(end.param.name); });

TEST_F(ProcessObjectsTest, WhatAProcessDeletesLeavesItsRecord) {
    auto guest = device_->Join();
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(DeleteObject(CreateSolidBrush(RGB(i % 256, 0, 0))));
        EXPECT_TRUE(DeleteDC(CreateCompatibleDC(nullptr)));
    }
    EXPECT_EQ(RecordedForCaller(), 0u);
    HPEN kept = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_EQ(RecordedForCaller(), 1u);
    // Stock objects are nobody's: deleting one changes nothing.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(RecordedForCaller(), 1u);
    EXPECT_TRUE(DeleteObject(kept));
    EXPECT_EQ(RecordedForCaller(), 0u);
}

// Objects handed to another process that deletes them stay on their maker's
// record only until it is next looked through, so it never grows without
// bound.
TEST_F(ProcessObjectsTest, ObjectsDeletedElsewhereDoNotPileUpOnTheRecord) {
    auto guest = device_->Join();
    Gdi& gdi = MachineOf(*device_).gdi();
    for (int round = 0; round < 10; ++round) {
        std::vector<HBRUSH> made;
        for (int i = 0; i < 100; ++i) {
            made.push_back(CreateSolidBrush(RGB(round, i, 0)));
        }
        // As another process's DeleteObject would.
        std::lock_guard lock(gdi.Mutex());
        for (HBRUSH brush : made) {
            gdi.Objects().Remove(brush);
        }
    }
    EXPECT_LE(RecordedForCaller(), 200u);
}

// A bitmap its ended maker left selected into another process's DC: the
// handle went with its maker, the DC still draws on the bitmap, and deleting
// the DC lets the bitmap go.
TEST_F(ProcessObjectsTest, ABitmapSelectedElsewhereOutlivesItsProcess) {
    const size_t before = Objects();
    auto guest = device_->Join(u"\\Windows\\painter.exe");
    HDC dc = CreateCompatibleDC(nullptr);
    std::promise<HBITMAP> made;
    std::promise<void> selected;
    std::thread maker([&] {
        auto other = device_->Join(u"\\Windows\\maker.exe");
        made.set_value(CreateBitmap(8, 8, 1, 32, nullptr));
        selected.get_future().wait();
    });
    HBITMAP bitmap = made.get_future().get();
    EXPECT_NE(SelectObject(dc, bitmap), nullptr);
    selected.set_value();
    maker.join();
    EXPECT_EQ(Objects(), before + 1) << "the DC stays, the bitmap's handle went";
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SetPixel(dc, 2, 3, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(dc, 2, 3), RGB(10, 20, 30));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(Objects(), before);
}

}  // namespace
}  // namespace device
