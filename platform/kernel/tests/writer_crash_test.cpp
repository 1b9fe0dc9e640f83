// The registry hive and the password store under every fault of the host's
// file calls: a failed write, sync or rename at each of its calls and a power
// cut at every call. Whatever happens, the file read back afterwards holds
// the old state or the new one, never a torn or empty one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <functional>
#include <string>

#include "base/faulty_host_files.h"
#include "kernel/password_store.h"
#include "registry/registry.h"

namespace device {
namespace {

using Fault = FaultyHostFiles::Fault;

// One writer: what it writes (with the files it writes through) and what it
// reads back afterwards, as a text to compare.
struct Writer {
    // A label for SCOPED_TRACE and the printed summary.
    const char* name;
    std::function<void(const std::filesystem::path&, HostFiles&)> write_old;
    std::function<bool(const std::filesystem::path&, HostFiles&)> write_new;
    std::function<std::string(const std::filesystem::path&)> read;
};

// A missing value reads as "none", so its absence is part of the compared text.
std::string Text(const std::optional<RegistryValue>& value) {
    return value ? std::string(value->data.begin(), value->data.end()) : "none";
}

RegistryValue Bytes(const char16_t* name, const std::string& text) {
    return RegistryValue{name, REG_BINARY, {text.begin(), text.end()}};
}

// For the registry, the old state reads "old a|ooo|non" (c is missing, so "none" is cut to three
// letters) and the new state reads "old a|ooo|nnn". A hive that needed recovery reads as
// "damaged", which matches neither. For the password store, the old state reads "old active" and
// the new one "new active".
const Writer kWriters[] = {
    {"registry hive",
     [](const std::filesystem::path& folder, HostFiles& files) {
         Registry registry(folder / "registry.hive", files);
         registry.Set(HKEY_CURRENT_USER, u"Crash", Bytes(u"a", "old a"));
         registry.Set(HKEY_CURRENT_USER, u"Crash", Bytes(u"b", std::string(30000, 'o')));
     },
     [](const std::filesystem::path& folder, HostFiles& files) {
         Registry registry(folder / "registry.hive", files);
         return registry.Set(HKEY_CURRENT_USER, u"Crash\\Deeper",
                             Bytes(u"c", std::string(30000, 'n'))) == ERROR_SUCCESS;
     },
     [](const std::filesystem::path& folder) {
         Registry registry(folder / "registry.hive");
         if (registry.recovered()) {
             return std::string("damaged");
         }
         return Text(registry.Get(HKEY_CURRENT_USER, u"Crash", u"a")) + "|" +
                Text(registry.Get(HKEY_CURRENT_USER, u"Crash", u"b")).substr(0, 3) + "|" +
                Text(registry.Get(HKEY_CURRENT_USER, u"Crash\\Deeper", u"c")).substr(0, 3);
     }},
    {"password store",
     [](const std::filesystem::path& folder, HostFiles& files) {
         PasswordStore store(folder / "password", files);
         store.Set(u"", u"1234");
         store.Activate(true);
     },
     [](const std::filesystem::path& folder, HostFiles& files) {
         PasswordStore store(folder / "password", files);
         return store.Set(u"1234", u"98765");
     },
     [](const std::filesystem::path& folder) {
         PasswordStore store(folder / "password");
         return std::string(store.Check(u"1234")    ? "old"
                            : store.Check(u"98765") ? "new"
                                                    : "neither") +
                (store.Active() ? " active" : " inactive");
     }},
};

class WriterCrashTest : public ::testing::Test {
  protected:
    // mkdtemp fills in the Xs in place, so the folder name is unique for each test.
    void SetUp() override {
        std::string pattern = testing::TempDir() + "writer_crash_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(WriterCrashTest, EveryFaultLeavesTheOldOrTheNewState) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        // The old state is written through the plain system files, without faults.
        writer.write_old(folder_, SystemFiles());
        const std::string oldState = writer.read(folder_);
        // This snapshot of the old state is copied back before every faulted run, so each fault
        // starts from the same files.
        const std::filesystem::path start = folder_.string() + ".start";
        std::filesystem::remove_all(start);
        std::filesystem::copy(folder_, start, std::filesystem::copy_options::recursive);

        FaultyHostFiles::Counts all;
        {
            // A fault-free run counts how many file calls, writes, syncs and renames write_new
            // makes. Those counts bound the fault loops below.
            FaultyHostFiles files(folder_);
            ASSERT_TRUE(writer.write_new(folder_, files));
            all = files.Made();
        }
        const std::string newState = writer.read(folder_);
        // If the old and new states were the same, every fault would pass the check below.
        ASSERT_NE(oldState, newState);

        struct Plan {
            Fault fault;
            int calls;
        };
        int points = 0;
        for (const Plan& plan :
             {Plan{Fault::kPowerCut, all.calls + 1}, Plan{Fault::kFailWrite, all.writes},
              Plan{Fault::kFailSync, all.syncs}, Plan{Fault::kFailRename, all.renames}}) {
            for (int nth = 1; nth <= plan.calls; ++nth) {
                std::filesystem::remove_all(folder_);
                std::filesystem::copy(start, folder_, std::filesystem::copy_options::recursive);
                FaultyHostFiles files(folder_);
                files.Arm(plan.fault, nth);
                const bool reported = writer.write_new(folder_, files);
                // Power is restored before the state is read, and read opens the files without the
                // faulty wrapper.
                files.RestorePower();
                const std::string state = writer.read(folder_);
                ++points;
                EXPECT_TRUE(state == oldState || (state == newState))
                    << "fault " << int(plan.fault) << " at " << nth << ": " << state;
                // Once write_new has reported success, a power cut after that point must not lose
                // the new state.
                if (reported && plan.fault == Fault::kPowerCut) {
                    EXPECT_EQ(state, newState) << "a write reported done was lost at " << nth;
                }
            }
        }
        std::printf("%s: %d points (calls %d, writes %d, syncs %d, renames %d)\n", writer.name,
                    points, all.calls, all.writes, all.syncs, all.renames);
        std::filesystem::remove_all(start);
    }
}

}  // namespace
}  // namespace device
