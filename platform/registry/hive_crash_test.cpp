// Kills a process that writes the hive without pause, many times over, and
// checks that every hive left behind is whole: the last confirmed state or the
// one being written, never anything else.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "registry/registry.h"

namespace device {
namespace {

constexpr size_t kPayloadSize = 64 * 1024;

// Each step's payload differs from the last in every byte and holds the step in its first four
// bytes, so a reopened value shows both its step and whether it was written whole.
std::vector<BYTE> Payload(uint32_t step) {
    std::vector<BYTE> data(kPayloadSize);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<BYTE>(step * 31 + i);
    }
    std::memcpy(data.data(), &step, 4);
    return data;
}

// Step 0 means no payload value exists yet, as with the fresh hive of the first round.
uint32_t StepOf(const Registry& registry) {
    const auto value = registry.Get(HKEY_CURRENT_USER, u"Crash", u"payload");
    if (!value) {
        return 0;
    }
    uint32_t step = 0;
    std::memcpy(&step, value->data.data(), 4);
    return step;
}

[[noreturn]] void WriteForever(const std::filesystem::path& hive, int confirmations) {
    Registry registry(hive);
    // Starting from the step on disk keeps steps rising across rounds, because each child reopens
    // the hive the previous one left.
    for (uint32_t step = StepOf(registry) + 1;; ++step) {
        if (registry.Set(HKEY_CURRENT_USER, u"Crash", {u"payload", REG_BINARY, Payload(step)}) ==
            ERROR_SUCCESS) {
            // A step is sent on the pipe only after Set has returned success.
            if (write(confirmations, &step, sizeof step) != sizeof step) {
                _exit(1);
            }
        }
    }
}

TEST(HiveCrashTest, KilledWriterLeavesTheOldOrTheNewState) {
    std::string pattern = testing::TempDir() + "hive_crash_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path hive = folder / "hive";
    std::mt19937 random(20261213);
    uint32_t confirmed = 0;

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteForever(hive, pipeFds[1]);
        }
        close(pipeFds[1]);
        // Let the writer confirm a step, then kill it at a random moment of the
        // following ones (a step takes a few milliseconds).
        if (read(pipeFds[0], &confirmed, sizeof confirmed) == sizeof confirmed) {
            // A random spin of 0 to 3000 microseconds places the kill at varying points within the
            // following writes.
            const auto delay =
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
            const auto until = std::chrono::steady_clock::now() + delay;
            while (std::chrono::steady_clock::now() < until) {
            }
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        uint32_t step = 0;
        // Once the child is dead, no process holds the write end, so draining the pipe reads every
        // confirmed step and then stops.
        while (read(pipeFds[0], &step, sizeof step) == sizeof step) {
            confirmed = step;
        }
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        Registry reopened(hive);
        // recovered() false means the file decoded and was not set aside.
        ASSERT_FALSE(reopened.recovered());
        const uint32_t found = StepOf(reopened);
        // The child may have finished one more Set whose confirmation never reached the pipe, so
        // the disk may be one step ahead.
        ASSERT_TRUE(found == confirmed || found == confirmed + 1)
            << "confirmed " << confirmed << ", found " << found;
        // Comparing the whole payload catches a value that mixes two steps' bytes.
        EXPECT_EQ(reopened.Get(HKEY_CURRENT_USER, u"Crash", u"payload")->data, Payload(found));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace device
