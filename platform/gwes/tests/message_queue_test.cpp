/*
 * Unit-tests MessageQueue and TimerTable on their own, with no window system and no threads. The
 * queue tests cover posted messages taken in order or picked out by window and message filters,
 * peeking against removing, the one-time quit message, the limit on posted messages, and pending
 * sends that are completed when abandoned. The timer tests feed in explicit tick counts and check
 * due times, a single message when a timer runs late, restarting and killing a timer, fresh ids
 * and the minimum interval, and due times that wrap past 32 bits.
 */
#include "gwes/message_queue.h"

#include <gtest/gtest.h>

namespace device {
namespace {

HWND Handle(uintptr_t value) {
    return reinterpret_cast<HWND>(value);
}

TEST(MessageQueue, PostedMessagesComeInOrderAndFiltersSkipOthers) {
    MessageQueue queue;
    for (UINT n = 0; n < 3; ++n) {
        // Posts WM_USER to window 16, WM_USER+1 to window 32 and WM_USER+2 to window 16.
        queue.Post(MSG{Handle(n % 2 == 0 ? 16 : 32), WM_USER + n, 0, 0, 0, POINT{0, 0}});
    }
    // The window filter skips the older message for window 16 and removes WM_USER+1.
    EXPECT_EQ(queue.TakePosted(MessageFilter{Handle(32), 0, 0}, true)->message, WM_USER + 1);
    // With false the message is only looked at: the next call gets the same WM_USER and removes
    // it.
    EXPECT_EQ(queue.TakePosted(MessageFilter{}, false)->message, WM_USER);
    EXPECT_EQ(queue.TakePosted(MessageFilter{}, true)->message, WM_USER);
    // The range WM_USER..WM_USER matches nothing once WM_USER has been taken.
    EXPECT_FALSE(queue.TakePosted(MessageFilter{nullptr, WM_USER, WM_USER}, true));
    // Drops the one message left, WM_USER+2 for window 16.
    queue.DropPostedFor(Handle(16));
    EXPECT_FALSE(queue.HasPosted(MessageFilter{}));
}

TEST(MessageQueue, QuitComesOnceWithItsCode) {
    MessageQueue queue;
    queue.PostQuit(7);
    // The first call only peeks at the quit message, the second removes it, and after that there
    // is none.
    EXPECT_EQ(queue.TakeQuit(false)->wParam, 7u);
    EXPECT_EQ(queue.TakeQuit(true)->message, static_cast<UINT>(WM_QUIT));
    EXPECT_FALSE(queue.TakeQuit(true));
}

TEST(MessageQueue, RefusesPostsBeyondItsLimit) {
    MessageQueue queue;
    for (size_t i = 0; i < MessageQueue::kMaxPosted; ++i) {
        ASSERT_TRUE(queue.Post(MSG{}));
    }
    EXPECT_FALSE(queue.Post(MSG{}));
    EXPECT_EQ(queue.PostedCount(), MessageQueue::kMaxPosted);
}

TEST(MessageQueue, AbandonedSendsCompleteWithZero) {
    MessageQueue queue;
    auto sent = std::make_shared<SentMessage>();
    sent->result = 5;
    queue.Send(sent);
    // A pending send is marked done, and its result of 5 is replaced by 0.
    queue.AbandonSent();
    EXPECT_TRUE(sent->done);
    EXPECT_EQ(sent->result, 0);
}

TEST(TimerTable, TimersComeDueOnTimeAndOnceWhenLate) {
    TimerTable timers;
    const HWND w = Handle(16);
    // With a window given, the caller's id is kept; started at tick 0 with a 1000 ms interval, the
    // timer falls due at 1000.
    EXPECT_EQ(timers.Set(w, 10128, 1000, nullptr, 0), 10128u);
    EXPECT_EQ(*timers.NextDue(), 1000u);
    EXPECT_FALSE(timers.TakeDue(999, MessageFilter{}, true));
    std::optional<MSG> tick = timers.TakeDue(1000, MessageFilter{}, true);
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->wParam, 10128u);
    EXPECT_EQ(tick->hwnd, w);
    // Three intervals late: one message, and the next one an interval after.
    EXPECT_TRUE(timers.TakeDue(5000, MessageFilter{}, true));
    EXPECT_FALSE(timers.TakeDue(5000, MessageFilter{}, true));
    EXPECT_EQ(*timers.NextDue(), 6000u);
    // Setting it again restarts it.
    timers.Set(w, 10128, 1000, nullptr, 5500);
    EXPECT_EQ(*timers.NextDue(), 6500u);
    EXPECT_TRUE(timers.Kill(w, 10128));
    EXPECT_FALSE(timers.Kill(w, 10128));
    EXPECT_FALSE(timers.NextDue());
}

TEST(TimerTable, TimersWithoutWindowGetFreshIdsAndShortIntervalsAreRaised) {
    TimerTable timers;
    // Without a window, id 0 is replaced by a fresh nonzero id for each timer. Intervals of 0 and
    // 50 are both raised, so the earliest due time is kMinimumInterval after tick 0.
    UINT a = timers.Set(nullptr, 0, 0, nullptr, 0);
    UINT b = timers.Set(nullptr, 0, 50, nullptr, 0);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(*timers.NextDue(), TimerTable::kMinimumInterval);
}

TEST(TimerTable, DueTimesSurviveTheWrapOfTheTickCount) {
    TimerTable timers;
    // Due at 0xFFFFFFF0 + 100, which wraps to 0x54. At 0xFFFFFFFF and at 0x50 it is still short,
    // so comparisons must be modular.
    timers.Set(Handle(16), 1, 100, nullptr, 0xFFFFFFF0u);
    EXPECT_FALSE(timers.TakeDue(0xFFFFFFFFu, MessageFilter{}, true));
    EXPECT_FALSE(timers.TakeDue(0x50u, MessageFilter{}, true));
    EXPECT_TRUE(timers.TakeDue(0x54u, MessageFilter{}, true));
}

}  // namespace
}  // namespace device
