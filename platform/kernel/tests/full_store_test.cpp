// A program that writes past the store's end through the C runtime's
// buffered streams: the device goes on, the file holds every byte that fits,
// fwrite's count falls short, and fclose fails with ENOSPC, so nothing is lost
// without the program being told.
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "device_fixture.h"

namespace device {
namespace {

constexpr char16_t kFillProgram[] = u"\\Windows\\kt_fill.exe";
constexpr char16_t kFilled[] = u"\\My Documents\\fill.bin";
// Less than one of the largest writes, many of the smallest.
constexpr uint64_t kRoom = 2'500'000;

// What the fill program logged.
struct Outcome {
    unsigned long long reported = 0;
    int flushed = 0;
    int flushError = 0;
    int closed = 0;
    int closeError = 0;
};

class FullStoreTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        ASSERT_TRUE(device_->Put(KT_FILL_PROGRAM, kFillProgram));
    }

    // Leaves `room` bytes free in the store.
    void LeaveRoom(uint64_t room) {
        const StoreSpace space = device_->Space();
        device_->SetStoreCapacity(space.capacity - space.room + room);
    }

    std::optional<Outcome> Fill(std::u16string_view command) {
        const std::optional<DWORD> process = device_->Start(kFillProgram, command);
        EXPECT_TRUE(process.has_value());
        EXPECT_TRUE(device_->RunUntilIdle());
        EXPECT_EQ(ExitCodeOf(process.value_or(0)), 0);
        // The last run's line: the log holds every run of the test.
        std::optional<Outcome> last;
        for (const LogLine& line : device_->Log()) {
            Outcome outcome;
            if (std::sscanf(line.text.c_str(), "debug: fill: reported %llu flush %d %d close %d %d",
                            &outcome.reported, &outcome.flushed, &outcome.flushError,
                            &outcome.closed, &outcome.closeError) == 5) {
                last = outcome;
            }
        }
        return last;
    }
};

TEST_F(FullStoreTest, WritesPastTheEndAreReportedAndKeepWhatFits) {
    struct Case {
        const char* what;
        const char16_t* command;
        // Whether the write that falls short goes to the store as fwrite
        // takes it, with no buffered bytes before it, so that fwrite's count
        // is exact.
        bool exact;
    };
    const Case cases[] = {
        {"4,000,000-byte writes", u"fill 4000000 b", true},
        {"64 KB writes", u"fill 65536 b", true},
        {"1,000-byte writes through the buffer", u"fill 1000 b", false},
        {"text lines through the buffer", u"fill 1000 t", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device_->Delete(kFilled);
        LeaveRoom(kRoom);
        const std::optional<Outcome> outcome = Fill(c.command);
        ASSERT_TRUE(outcome.has_value());
        const std::string held = device_->Get(kFilled).value_or("");
        ASSERT_FALSE(held.empty());
        // The program's bytes: a text file holds "\r\n" for each "\n".
        const uint64_t stored = held.size() - uint64_t(std::ranges::count(held, '\r'));
        if (c.exact) {
            EXPECT_EQ(outcome->reported, stored);
        } else {
            // A buffer's worth at most was counted and then found no room.
            EXPECT_GE(outcome->reported, stored);
            EXPECT_LE(outcome->reported, stored + BUFSIZ);
        }
        // Every byte that fits is kept; a line end is never cut in half.
        EXPECT_GE(held.size() + 1, kRoom);
        EXPECT_NE(held.back(), '\r');
        EXPECT_EQ(device_->Space().room, kRoom - held.size());
        EXPECT_EQ(outcome->closed, EOF);
        EXPECT_EQ(outcome->closeError, ENOSPC);
    }
}

// Bytes the stream's buffer took are stored by fflush, which says so when
// they do not fit, and fclose says it again.
TEST_F(FullStoreTest, AFlushThatDoesNotFitFails) {
    LeaveRoom(100);
    const std::optional<Outcome> outcome = Fill(u"flush 1000");
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->reported, 1000u);
    EXPECT_EQ(outcome->flushed, EOF);
    EXPECT_EQ(outcome->flushError, ENOSPC);
    EXPECT_EQ(outcome->closed, EOF);
    EXPECT_EQ(outcome->closeError, ENOSPC);
    EXPECT_EQ(device_->Get(kFilled).value_or("").size(), 100u);
}

// A stream that never ran out of room closes cleanly.
TEST_F(FullStoreTest, AWriteThatFitsClosesCleanly) {
    LeaveRoom(kRoom);
    const std::optional<Outcome> outcome = Fill(u"flush 1000");
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->reported, 1000u);
    EXPECT_EQ(outcome->flushed, 0);
    EXPECT_EQ(outcome->closed, 0);
    EXPECT_EQ(device_->Get(kFilled).value_or("").size(), 1000u);
}

}  // namespace
}  // namespace device
