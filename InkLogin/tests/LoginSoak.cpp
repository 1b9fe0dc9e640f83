// Soaks, run by hand (not part of the test suite; see InkLogin/README.md):
//   inklogin_soak --gtest_filter=LoginSoak.Storm    [INKLOGIN_SOAK_EVENTS, default 1000000]
//   inklogin_soak --gtest_filter=LoginSoak.Resets   [INKLOGIN_SOAK_RESETS, default 1000]
// Storm: seeded random input at the lock screen (the storm test's, much
// longer, with the local time also set back and forth over years and the
// device switched off and on, the protection installed as the configuration
// program's exit installs it), with its bypass detectors after every 25
// actions; prints the events per second and the bypasses found. Resets: the lock screen started and
// its process ended from outside by a reboot, again and again; prints the host memory in use after
// each hundred, to show what a process's end leaves behind.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <malloc.h>

#include "InkLogin/tests/LoginDevice.h"
#include "InkLogin/tests/LoginStorm.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of heap bytes in use (its allocator replaces malloc's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace inklogin_test {
namespace {

uint64_t Setting(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::strtoull(text, nullptr, 10) : fallback;
}

// Host heap bytes in use.
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

using LoginSoak = LoginDevice;

TEST_F(LoginSoak, Storm) {
    const uint64_t target = Setting("INKLOGIN_SOAK_EVENTS", 1000000);
    const uint32_t seed = static_cast<uint32_t>(Setting("INKLOGIN_SOAK_SEED", 20261213));
    SetNumber(u"maxAttempts", 3);
    SetNumber(u"timeLock", 3);
    InstallProtection();
    DWORD login = StartLogin();
    HWND window = LoginWindow();
    ASSERT_NE(window, nullptr);
    Storm storm(*device, seed);
    storm.SetClockJumps(true);
    storm.SetPowerCycles(true);
    uint64_t actions = 0;
    uint64_t bypasses = 0;
    const auto start = std::chrono::steady_clock::now();
    while (storm.events() < target) {
        ASSERT_TRUE(storm.Step()) << "action " << actions;
        if (++actions % 25 != 0) {
            continue;
        }
        std::vector<std::string> found = LockScreenBypasses(*device, login, window);
        found.insert(found.end(), storm.powerFaults().begin(), storm.powerFaults().end());
        for (const std::string& what : found) {
            std::printf("bypass after %llu events: %s\n",
                        static_cast<unsigned long long>(storm.events()), what.c_str());
        }
        if (!found.empty()) {
            ++bypasses;
            break;
        }
        if (actions % 4000 == 0) {
            std::printf("%llu events\n", static_cast<unsigned long long>(storm.events()));
            std::fflush(stdout);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "storm: seed %u, %llu events in %llu actions, %.0f s, %.0f events/s, %llu bypasses,"
        " %d failed attempts, %llu power cycles (%d lock screens the prompt started)\n",
        seed, static_cast<unsigned long long>(storm.events()),
        static_cast<unsigned long long>(actions), seconds, storm.events() / seconds,
        static_cast<unsigned long long>(bypasses), LogCount("failed.wav"),
        static_cast<unsigned long long>(storm.powerCycles()),
        LogCount("started: \\Program Files\\Inkseal\\InkLogin.exe") - 1);
    EXPECT_EQ(bypasses, 0u);
}

TEST_F(LoginSoak, Resets) {
    const uint64_t cycles = Setting("INKLOGIN_SOAK_RESETS", 1000);
    size_t baseline = 0;
    for (uint64_t cycle = 1; cycle <= cycles; ++cycle) {
        const DWORD login = StartLogin();
        ASSERT_NE(LoginWindow(), nullptr) << "cycle " << cycle;
        Tap(kCardCloseBox);
        ASSERT_TRUE(device->Reboot(false)) << "cycle " << cycle;
        ASSERT_FALSE(device->IsRunning(login));
        if (cycle == 10) {
            baseline = HeapInUse();
        }
        if (cycle % 100 == 0 || cycle == 20 || cycle == 30) {
            const size_t now = HeapInUse();
            const size_t objects = device->DrawingObjects();
            // The event log keeps every line by design: its share of the
            // growth is told apart.
            size_t logBytes = 0;
            const std::vector<device::LogLine> lines = device->Log();
            for (const device::LogLine& line : lines) {
                logBytes += line.text.size();
            }
            std::printf(
                "after %llu reboots: %zu drawing objects, %zu bytes in use, %+lld since reboot 10"
                " (%lld a reboot); event log %zu lines, %zu bytes of text\n",
                static_cast<unsigned long long>(cycle), objects, now,
                static_cast<long long>(now) - static_cast<long long>(baseline),
                (static_cast<long long>(now) - static_cast<long long>(baseline)) /
                    static_cast<long long>(cycle - 10),
                lines.size(), logBytes);
            std::fflush(stdout);
        }
    }
}

}  // namespace
}  // namespace inklogin_test
