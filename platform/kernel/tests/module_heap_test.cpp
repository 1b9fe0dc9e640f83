// A process's C runtime allocates from its own heap, which goes when the
// process ends, however it ends. The sanitizer build is part of the proof:
// a block freed twice, in the wrong form or before the module's static
// destructors ran fails these tests, and so does any block left at exit.
#include <functional>

#include "device_fixture.h"
#include "kernel/process_heap.h"
#include "windows.h"

namespace device {
namespace {

constexpr char16_t kHeapProgram[] = u"\\Windows\\kt_heap.exe";

class ModuleHeapTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        ASSERT_TRUE(device_->Put(KT_HEAP_PROGRAM, kHeapProgram));
    }

    std::weak_ptr<ProcessHeap> HeapOf(DWORD process) {
        Kernel& kernel = MachineOf(*device_).kernel();
        std::lock_guard lock(kernel.Mutex());
        std::shared_ptr<Process> found = kernel.FindProcess(process);
        return found ? found->heap : nullptr;
    }

    size_t BlocksOf(const std::weak_ptr<ProcessHeap>& heap) {
        std::shared_ptr<ProcessHeap> held = heap.lock();
        return held ? held->BlockCount() : 0;
    }
};

TEST_F(ModuleHeapTest, EveryFormPairsUp) {
    std::optional<DWORD> process = device_->Start(kHeapProgram, u"pairs");
    ASSERT_TRUE(process.has_value());
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_EQ(ExitCodeOf(*process), 0);
}

TEST_F(ModuleHeapTest, ALibrarysBlocksBelongToItsProcess) {
    std::optional<DWORD> process = device_->Start(kHeapProgram, u"library");
    ASSERT_TRUE(process.has_value());
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_EQ(ExitCodeOf(*process), 0);
}

// What the program still holds when it ends goes with it, after its static
// destructor (which walks and frees a chain of its blocks) ran.
TEST_F(ModuleHeapTest, AProcessTakesItsBlocksWithItHoweverItEnds) {
    // Each ends the program from the guest that started it (the guest's
    // process holds the handles), or the guest first.
    using End = std::function<void(Device&, std::unique_ptr<GuestBinding>&, HANDLE mainThread)>;
    struct Ending {
        const char* how;
        const char16_t* command;
        End end;
    };
    const Ending endings[] = {
        {"its WinMain returns", u"leave", [](Device&, std::unique_ptr<GuestBinding>&, HANDLE) {}},
        {"TerminateThread", u"hold",
         [](Device&, std::unique_ptr<GuestBinding>&, HANDLE mainThread) {
             EXPECT_TRUE(TerminateThread(mainThread, 5));
         }},
        {"a reboot", u"hold",
         [](Device& device, std::unique_ptr<GuestBinding>& guest, HANDLE) {
             guest.reset();
             EXPECT_TRUE(device.Reboot(false));
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.how);
        std::unique_ptr<GuestBinding> guest = device_->Join();
        ASSERT_NE(guest, nullptr);
        PROCESS_INFORMATION started{};
        ASSERT_TRUE(CreateProcessW(kHeapProgram, ending.command, nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, nullptr, &started));
        const std::weak_ptr<ProcessHeap> heap = HeapOf(started.dwProcessId);
        ASSERT_FALSE(heap.expired());
        ASSERT_TRUE(device_->RunUntilIdle());
        EXPECT_GT(BlocksOf(heap), 100u);
        // Its main thread sleeps 10 ms while its worker makes its blocks.
        ASSERT_TRUE(device_->Advance(100));

        ending.end(*device_, guest, started.hThread);
        ASSERT_TRUE(device_->RunUntilIdle());
        EXPECT_FALSE(device_->IsRunning(started.dwProcessId));
        EXPECT_TRUE(heap.expired());
    }
}

TEST_F(ModuleHeapTest, TheDeviceGoingTakesTheBlocksOfItsProcesses) {
    std::optional<DWORD> process = device_->Start(kHeapProgram, u"hold");
    ASSERT_TRUE(process.has_value());
    const std::weak_ptr<ProcessHeap> heap = HeapOf(*process);
    ASSERT_TRUE(device_->RunUntilIdle());
    ASSERT_TRUE(device_->Advance(100));
    EXPECT_GT(BlocksOf(heap), 100u);
    device_.reset();
    EXPECT_TRUE(heap.expired());
}

}  // namespace
}  // namespace device
