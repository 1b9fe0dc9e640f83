// Waiting calls across device threads: sends, modal boxes, timers while blocked.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "window_system_fixture.h"

namespace device {
namespace {

// Runs a message loop on its own device thread (2 of process 2) around one
// window, until the quit message.
class LoopThread {
  public:
    // The new thread enters as device thread 2 of process 2, registers the "Loop" class with
    // RecordingProc and creates the window. It then publishes the handle under mutex_ and runs its
    // loop. The constructor blocks until window_ is set, so Window() is valid once construction
    // returns.
    LoopThread(FakeGwesHost& host, WindowSystem& system) : system_(system) {
        thread_ = std::thread([this, &host] {
            host.Enter(2, 2);
            WNDCLASSW cls{};
            cls.lpfnWndProc = &RecordingProc;
            cls.lpszClassName = u"Loop";
            system_.RegisterClass(cls);
            HWND w = system_.CreateWindow(0, u"Loop", u"Loop", 0, 0, 0, 10, 10, nullptr, nullptr,
                                          nullptr, nullptr);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                window_ = w;
            }
            ready_.notify_all();
            MSG msg{};
            // The loop stops when ReceiveMessage returns false or hands back WM_QUIT.
            while (system_.ReceiveMessage(&msg, MessageFilter{}, true, true) &&
                   msg.message != WM_QUIT) {
                system_.DispatchMessage(msg);
            }
        });
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&] { return window_ != nullptr; });
    }
    ~LoopThread() {
        // The quit goes to device thread 2, the id this thread entered as, and the join waits for
        // the loop to end.
        system_.PostThreadMessage(2, WM_QUIT, 0, 0);
        thread_.join();
    }
    // Read without the lock; after the constructor returns window_ no longer changes.
    HWND Window() const { return window_; }

  private:
    WindowSystem& system_;
    std::mutex mutex_;
    std::condition_variable ready_;
    HWND window_ = nullptr;
    std::thread thread_;
};

TEST_F(WindowSystemTest, SendingToAnotherThreadWaitsForItsLoopToHandleIt) {
    LoopThread loop(host_, system_);
    // Clears the messages logged while the window was created, so only this test's messages are
    // counted.
    Recording().log.Clear();
    WCHAR buffer[16];
    // The test thread is not thread 2, so the send waits until the loop thread dispatches
    // WM_GETTEXT; the result is 4, the length of "Loop".
    LRESULT length =
        system_.SendMessage(loop.Window(), WM_GETTEXT, 16, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(length, 4);
    EXPECT_EQ(std::u16string(buffer), u"Loop");
    std::vector<Received> got = Recording().log.Of(WM_GETTEXT);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, loop.Window());
}

TEST_F(WindowSystemTest, MessagesPostedFromAnotherThreadArriveInOrder) {
    LoopThread loop(host_, system_);
    Recording().log.Clear();
    for (UINT n = 0; n < 50; ++n) {
        // The 50 posts cycle through message numbers 5027 to 5030, and wParam carries n, which
        // fixes the expected order.
        system_.PostMessage(loop.Window(), 5027 + (n % 4), n, 0);
    }
    // Returns once the loop thread is blocked again with nothing ready, which means all 50
    // messages have been dispatched.
    host_.AwaitWaiting(1);
    std::vector<Received> got = Recording().log.Of(0);
    ASSERT_EQ(got.size(), 50u);
    for (UINT n = 0; n < 50; ++n) {
        EXPECT_EQ(got[n].wParam, n);
        EXPECT_EQ(got[n].message, 5027 + (n % 4));
    }
}

TEST_F(WindowSystemTest, ModalMessageBoxBlocksItsThreadUntilAnswered) {
    int answer = -1;
    std::thread program([&] {
        host_.Enter(3, 3);
        answer = system_.MessageBox(nullptr,
                                    u"There is no Signatrue data.Make a new Signature at Inkseal "
                                    u"configure.",
                                    u"Signature Data Error",
                                    MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
    });
    // The box's thread is now blocked inside MessageBox, so `answer` is still unset.
    host_.AwaitWaiting(1);
    std::vector<OpenMessageBox> boxes = system_.OpenMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Signature Data Error");
    EXPECT_EQ(boxes[0].buttons, std::vector<int>{IDOK});
    EXPECT_EQ(system_.ForegroundWindow(), boxes[0].window);
    EXPECT_EQ(answer, -1);
    // Pressing a button the box does not have returns false and leaves the box open.
    EXPECT_FALSE(system_.PressMessageBoxButton(boxes[0].window, IDCANCEL));
    EXPECT_TRUE(system_.PressMessageBoxButton(boxes[0].window, IDOK));
    program.join();
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(system_.OpenMessageBoxes().empty());
    EXPECT_FALSE(system_.IsWindow(boxes[0].window));
    auto events = host_.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].first, "message box");
    // The event detail starts with the caption followed by ": ", 22 characters in all.
    EXPECT_EQ(events[0].second.substr(0, 22), u"Signature Data Error: ");
}

TEST_F(WindowSystemTest, MessageBoxAnswersATapOnItsButton) {
    int answer = -1;
    std::thread program([&] {
        host_.Enter(3, 3);
        answer = system_.MessageBox(nullptr, u"Delete?", u"Inkseal", MB_YESNO);
    });
    host_.AwaitWaiting(1);
    std::vector<OpenMessageBox> boxes = system_.OpenMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].buttons, (std::vector<int>{IDYES, IDNO}));
    // A MessageBoxWindow built with the same text and flags gives the same button layout.
    // ButtonRect(1) is the second button, No, in client coordinates, so it is shifted by the box's
    // client origin to get screen coordinates.
    MessageBoxWindow layout(system_, u"Delete?", u"Inkseal", MB_YESNO);
    RECT no = layout.ButtonRect(1);
    POINT origin = *system_.ClientOrigin(boxes[0].window);
    system_.PenDown(origin.x + no.left + 5, origin.y + no.top + 5);
    system_.PenUp(origin.x + no.left + 5, origin.y + no.top + 5);
    program.join();
    EXPECT_EQ(answer, IDNO);
}

// The fake clock starts at 1000, so the 500 ms timer falls due at 1500 and then at 2000. Each
// AwaitWaiting lets the loop handle any tick and block again before `ticks` is read. `ticks` is
// atomic because the test thread reads it while the program thread writes it.
TEST_F(WindowSystemTest, BlockedLoopWakesWhenItsTimerComesDue) {
    std::atomic<int> ticks = 0;
    std::thread program([&] {
        host_.Enter(3, 3);
        HWND w = Make(0, RECT{0, 0, 10, 10});
        system_.SetTimer(w, 1, 500, nullptr);
        MSG msg{};
        while (system_.ReceiveMessage(&msg, MessageFilter{}, true, true)) {
            if (msg.message == WM_TIMER && ++ticks == 2) {
                system_.DestroyWindow(w);
                return;
            }
        }
    });
    host_.AwaitWaiting(1);
    EXPECT_EQ(ticks, 0);
    // At 1499 the timer is still 1 ms short, so the loop stays blocked.
    host_.Advance(499);
    host_.AwaitWaiting(1);
    EXPECT_EQ(ticks, 0);
    host_.Advance(1);
    host_.AwaitWaiting(1);
    EXPECT_EQ(ticks, 1);
    // At 2000 the second tick comes; the thread destroys its window and returns, which lets join
    // complete.
    host_.Advance(500);
    program.join();
    EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace device
