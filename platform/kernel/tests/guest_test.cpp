/*
 * Checks that a host thread joined to the device calls the platform API as the process it joined.
 * Module lookups, library loads, local memory, harness-set status and store figures, and the
 * manual clock are all read back through that API. Each test keeps its binding for its body, and
 * destroying the binding ends the joined process.
 */
#include "device_fixture.h"
#include "windows.h"

namespace device {
namespace {

using GuestTest = DeviceTest;

TEST_F(GuestTest, AJoinedThreadCallsTheApiAsItsProcess) {
    DWORD process = 0;
    {
        auto guest = device_->Join(u"\\Windows\\ktlib.dll", true);
        ASSERT_NE(guest, nullptr);
        process = guest->ProcessId();
        EXPECT_EQ(GetCurrentProcessId(), process);
        EXPECT_TRUE(device_->IsRunning(process));
        HINSTANCE self = GetModuleHandleW(nullptr);
        EXPECT_EQ(self, guest->Instance());
        auto twice = reinterpret_cast<int (*)(int)>(GetProcAddress(self, u"Twice"));
        ASSERT_NE(twice, nullptr);
        // This is the first call in this copy of the library: 2 × 1 plus 100 × 1 call gives 102.
        EXPECT_EQ(twice(1), 102);
        WCHAR path[MAX_PATH];
        // The returned length leaves out the terminator, so it is the 18 characters of
        // \Windows\ktlib.dll.
        ASSERT_EQ(GetModuleFileNameW(nullptr, path, MAX_PATH), 18u);
        EXPECT_EQ(std::u16string(path), u"\\Windows\\ktlib.dll");
        // Truncated, terminated.
        EXPECT_EQ(GetModuleFileNameW(nullptr, path, 5), 4u);
        EXPECT_EQ(std::u16string(path), u"\\Win");
        // A second join of the same thread is refused.
        EXPECT_EQ(device_->Join(), nullptr);
    }
    // Leaving the block destroyed the binding, which ended the joined process with exit code 0 and
    // left the thread in no process.
    EXPECT_FALSE(device_->IsRunning(process));
    EXPECT_EQ(ExitCodeOf(process), 0);
    EXPECT_EQ(GetCurrentProcessId(), 0u);
}

// Module names compare as the store's file names do, Latin-1 letters
// included: two spellings of one file are one library, loaded once.
TEST_F(GuestTest, ALibraryIsOneModuleUnderAnyCaseOfItsName) {
    ASSERT_TRUE(device_->Put(KT_LIBRARY, u"\\Windows\\\u00C4pfel.dll"));
    auto guest = device_->Join();
    HINSTANCE library = LoadLibraryW(u"\\Windows\\\u00C4pfel.dll");
    ASSERT_NE(library, nullptr);
    // Each of these LoadLibraryW calls finds the module loaded above and counts one more load.
    EXPECT_EQ(LoadLibraryW(u"\\windows\\\u00E4PFEL.DLL"), library);
    EXPECT_EQ(LoadLibraryW(u"\u00E4pfel.dll"), library);
    EXPECT_EQ(GetModuleHandleW(u"\u00E4pfel.dll"), library);
    // Three loads need three frees, since the GetModuleHandleW call adds none; after the loop the
    // module is gone.
    for (int loads = 0; loads < 3; ++loads) {
        EXPECT_TRUE(FreeLibrary(library));
    }
    EXPECT_EQ(GetModuleHandleW(u"\u00C4pfel.dll"), nullptr);
}

TEST_F(GuestTest, LocalMemory) {
    auto guest = device_->Join();
    auto* zeroed = static_cast<unsigned char*>(LocalAlloc(LPTR, 64));
    ASSERT_NE(zeroed, nullptr);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(zeroed[i], 0);
    }
    EXPECT_EQ(LocalFree(zeroed), nullptr);
    int notOurs = 0;
    // A pointer LocalAlloc never returned is not freed, and LocalFree hands it back.
    EXPECT_EQ(LocalFree(&notOurs), &notOurs);
    // Left allocated: freed when the process ends (LeakSanitizer would tell).
    EXPECT_NE(LocalAlloc(LMEM_FIXED, 32), nullptr);
}

TEST_F(GuestTest, StatusFiguresComeFromTheHarness) {
    auto guest = device_->Join();
    SYSTEM_POWER_STATUS_EX power{};
    ASSERT_TRUE(GetSystemPowerStatusEx(&power, TRUE));
    EXPECT_LE(power.BatteryLifePercent, 100);
    // 255 is the unknown value; it reaches the harness directly, not through the API.
    power.BatteryLifePercent = BATTERY_PERCENTAGE_UNKNOWN;
    device_->SetPower(power);
    MEMORYSTATUS memory{};
    memory.dwMemoryLoad = 71;
    device_->SetMemory(memory);

    SYSTEM_POWER_STATUS_EX seenPower{};
    ASSERT_TRUE(GetSystemPowerStatusEx(&seenPower, TRUE));
    EXPECT_EQ(seenPower.BatteryLifePercent, 255);
    MEMORYSTATUS seenMemory{};
    GlobalMemoryStatus(&seenMemory);
    EXPECT_EQ(seenMemory.dwMemoryLoad, 71u);
    // dwLength was left zero, so GlobalMemoryStatus fills it in itself.
    EXPECT_EQ(seenMemory.dwLength, sizeof(MEMORYSTATUS));
}

// The store's figures are the ones its writes are held to: the size is its
// capacity, and what is free is exactly what the next file may take.
TEST_F(GuestTest, StoreFiguresAreWhatTheStoreHolds) {
    auto guest = device_->Join();
    // Reads the figures anew on each call, so each check sees the latest capacity and writes.
    const auto figures = [] {
        STORE_INFORMATION store{};
        EXPECT_TRUE(GetStoreInformation(&store));
        return store;
    };
    const STORE_INFORMATION fresh = figures();
    EXPECT_EQ(fresh.dwStoreSize, kStoreCapacity);
    EXPECT_EQ(fresh.dwFreeSize, device_->Space().room);
    EXPECT_LT(fresh.dwFreeSize, fresh.dwStoreSize);

    ASSERT_EQ(device_->PutData(std::string(100'000, 'x'), u"\\My Documents\\a.bin"), ERROR_SUCCESS);
    EXPECT_EQ(figures().dwFreeSize, fresh.dwFreeSize - 100'000);

    // This is what the store holds now. For example, capacity 1,000,000 with 600,000 free gives
    // used 500,000 after a.bin, and a capacity of used + 50 then leaves exactly 50 free.
    const uint64_t used = fresh.dwStoreSize - fresh.dwFreeSize + 100'000;
    device_->SetStoreCapacity(used + 50);
    EXPECT_EQ(figures().dwStoreSize, used + 50);
    EXPECT_EQ(figures().dwFreeSize, 50u);
    // One byte more than is free is refused with ERROR_DISK_FULL, while the next line's 50 bytes
    // fit exactly.
    EXPECT_EQ(device_->PutData(std::string(51, 'x'), u"\\My Documents\\b.bin"),
              DWORD(ERROR_DISK_FULL));
    EXPECT_EQ(device_->PutData(std::string(50, 'x'), u"\\My Documents\\b.bin"), ERROR_SUCCESS);
    EXPECT_EQ(figures().dwFreeSize, 0u);

    // A store holding more than a smaller capacity has nothing free.
    device_->SetStoreCapacity(used);
    EXPECT_EQ(figures().dwStoreSize, used);
    EXPECT_EQ(figures().dwFreeSize, 0u);
}

TEST_F(GuestTest, SleepOfAGuestMovesTheManualClock) {
    auto guest = device_->Join();
    // Sleep on a guest moves the manual clock by its 2000 ms, from 0 to 2000, and the debug line
    // below is stamped with that tick.
    Sleep(2000);
    EXPECT_EQ(GetTickCount(), 2000u);
    OutputDebugStringW(u"after the nap\r\n");
    EXPECT_EQ(TickOf("debug: after the nap"), 2000);
}

}  // namespace
}  // namespace device
