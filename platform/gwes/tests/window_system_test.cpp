/*
 * These tests drive the WindowSystem through the fixture. Each one creates windows of the
 * recording class, feeds pen, key and timer events through the fake host and pumps the queues. It
 * then checks what the recording procedure logged, how windows are placed and stacked, and which
 * regions were repainted. Every test starts on thread 1 of process 1 with an empty log; some
 * switch the host's current thread to show per-process classes and per-thread window ownership.
 * Virtual time moves only through host_.Advance, so pen and timer stamps can be checked exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "window_system_fixture.h"

namespace device {
namespace {

TEST_F(WindowSystemTest, RegisteringALiveClassNameFailsUntilItIsUnregistered) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &RecordingProc;
    cls.lpszClassName = u"Accuracy Button";
    ATOM atom = system_.RegisterClass(cls);
    EXPECT_NE(atom, 0);
    // A live name is refused on a second registration, which returns 0, and so is the same name in
    // another case.
    EXPECT_EQ(system_.RegisterClass(cls), 0);
    cls.lpszClassName = u"ACCURACY button";
    EXPECT_EQ(system_.RegisterClass(cls), 0);
    // Latin-1 letters have a case too, as in every name of the device.
    cls.lpszClassName = u"\u00C4pfel";
    EXPECT_NE(system_.RegisterClass(cls), 0);
    cls.lpszClassName = u"\u00E4PFEL";
    // The Ä and ä forms fold to one name, so this second registration fails.
    EXPECT_EQ(system_.RegisterClass(cls), 0);
    // The name is set back so that the same WNDCLASSW can register in process 2 and again after
    // the unregistering.
    cls.lpszClassName = u"ACCURACY button";
    // Another process has classes of its own.
    FakeGwesHost& h = host_;
    h.Enter(1, 2);
    EXPECT_NE(system_.RegisterClass(cls), 0);
    // Back in process 1, the class registered at the start still holds the name.
    h.Enter(1, 1);
    // The atom is passed in place of a name pointer: it is widened to a pointer-sized integer and
    // cast, as MAKEINTATOM does.
    EXPECT_TRUE(system_.UnregisterClass(reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(atom))));
    EXPECT_NE(system_.RegisterClass(cls), 0);
    // A class with a null procedure is refused.
    cls.lpfnWndProc = nullptr;
    cls.lpszClassName = u"No Procedure";
    EXPECT_EQ(system_.RegisterClass(cls), 0);
}

TEST_F(WindowSystemTest, CreationSendsCreateAndDestructionGoesChildrenFirst) {
    HWND main = Make(WS_VISIBLE, RECT{0, 0, 240, 320});
    HWND child = Make(WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, main);
    HWND grandchild = Make(WS_CHILD, RECT{0, 0, 5, 5}, child);
    ASSERT_NE(grandchild, nullptr);
    // WM_CREATE is sent during CreateWindow itself, so three windows log three before any pump.
    EXPECT_EQ(Recording().log.Of(WM_CREATE).size(), 3u);
    EXPECT_EQ(system_.Parent(grandchild), child);
    // The grandchild lacks WS_VISIBLE; the child has it and so does its parent.
    EXPECT_FALSE(system_.IsWindowVisible(grandchild));
    EXPECT_TRUE(system_.IsWindowVisible(child));
    // A parent handle that names no window makes creation fail with null.
    EXPECT_EQ(Make(WS_CHILD, RECT{0, 0, 1, 1}, reinterpret_cast<HWND>(0x40)), nullptr);

    EXPECT_TRUE(system_.DestroyWindow(main));
    std::vector<Received> destroyed = Recording().log.Of(WM_DESTROY);
    ASSERT_EQ(destroyed.size(), 3u);
    // WM_DESTROY runs deepest first: grandchild, then child, then main.
    EXPECT_EQ(destroyed[0].hwnd, grandchild);
    EXPECT_EQ(destroyed[1].hwnd, child);
    EXPECT_EQ(destroyed[2].hwnd, main);
    EXPECT_FALSE(system_.IsWindow(child));
    // The handle is gone, so a second destroy returns false.
    EXPECT_FALSE(system_.DestroyWindow(main));
}

TEST_F(WindowSystemTest, DefaultPlacementCoversTheScreenBelowTheTaskbar) {
    // CW_USEDEFAULT in all four places gives a window 240 wide, from row 26 to the screen's bottom
    // at 320, leaving the top rows to the taskbar.
    HWND main =
        system_.CreateWindow(0, u"Test", u"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    RECT r = *system_.WindowRect(main);
    EXPECT_EQ(r.top, 26);
    EXPECT_EQ(r.bottom, 320);
    EXPECT_EQ(r.right, 240);
    system_.MoveWindow(main, r.left, r.top - 26, 240, 320, true);
    r = *system_.WindowRect(main);
    EXPECT_EQ(r.top, 0);
    // The client bottom equals the window bottom, so this style has no border eating into the
    // client area.
    EXPECT_EQ(system_.ClientRect(main)->bottom, 320);
    // The log was not cleared, so creation and the move together produced this single WM_SIZE.
    EXPECT_EQ(Recording().log.Of(WM_SIZE).size(), 1u);
}

TEST_F(WindowSystemTest, PostedMessagesArriveInOrderBeforePaintAndQuitAfterThem) {
    HWND main = Make(WS_VISIBLE, RECT{0, 0, 240, 320});
    // Two posted messages and then a quit are queued before anything is received.
    system_.PostMessage(main, 9124, 0, 0);
    system_.PostMessage(main, 9125, 1, 2);
    system_.PostQuitMessage(3);
    MSG msg{};
    std::vector<UINT> order;
    // ReceiveMessage returns true for WM_QUIT too, so this loop runs on past the quit until the
    // queue is empty, reaching the paint.
    while (system_.ReceiveMessage(&msg, MessageFilter{}, true, false)) {
        order.push_back(msg.message);
        system_.DispatchMessage(msg);
    }
    // The quit comes after the posted messages, and WM_PAINT is made only when nothing else waits.
    EXPECT_EQ(order, (std::vector<UINT>{9124, 9125, WM_QUIT, WM_PAINT}));
    // The default handling validated the window: no more WM_PAINT.
    EXPECT_FALSE(system_.ReceiveMessage(&msg, MessageFilter{}, true, false));
}

TEST_F(WindowSystemTest, PaintComesUntilTheWindowIsValidated) {
    HWND main = Make(WS_VISIBLE, RECT{0, 0, 100, 100});
    // Pumping handles the paint from creation, so the window starts valid.
    Pump();
    RECT part{10, 10, 20, 20};
    system_.InvalidateRect(main, &part, FALSE);
    MSG msg{};
    ASSERT_TRUE(system_.ReceiveMessage(&msg, MessageFilter{}, true, false));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    // Receiving WM_PAINT without dispatching it leaves the window invalid, so the same message
    // comes again.
    ASSERT_TRUE(system_.ReceiveMessage(&msg, MessageFilter{}, true, false));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    std::optional<PaintSession> paint = system_.BeginPaint(main);
    ASSERT_TRUE(paint);
    // BeginPaint validates the window. Its paint rect is the invalidated {10,10,20,20}, and the
    // clip is 10×10 = 100 pixels.
    EXPECT_EQ(paint->paintRect.left, 10);
    EXPECT_EQ(paint->area.clip.Area(), 100);
    EXPECT_FALSE(system_.ReceiveMessage(&msg, MessageFilter{}, true, false));
    // A hidden window is not painted.
    system_.ShowWindow(main, SW_HIDE);
    system_.InvalidateRect(main, nullptr, TRUE);
    EXPECT_FALSE(system_.ReceiveMessage(&msg, MessageFilter{}, true, false));
}

TEST_F(WindowSystemTest, UncoveredPixelsAreRepaintedByTheWindowsBelowAndTheDesktop) {
    std::vector<RectRegion> desktop;
    // The painter collects each dirty region the desktop is asked to repaint.
    system_.SetDesktopPainter([&](const RectRegion& dirty) {
        desktop.push_back(dirty);
        return true;
    });
    HWND below = Make(WS_VISIBLE, RECT{0, 0, 100, 100});
    HWND above = Make(WS_VISIBLE, RECT{50, 50, 150, 150});
    Pump();
    ASSERT_FALSE(desktop.empty());
    EXPECT_EQ(desktop[0].Area(), 240 * 320);  // all of it, at first
    desktop.clear();
    // `above` spans 50..150 on both axes. Hiding it gives `below` its 50×50 overlap and leaves the
    // other 100×100 − 50×50 = 7500 pixels to the desktop.
    system_.ShowWindow(above, SW_HIDE);
    std::optional<RECT> update = system_.UpdateRect(below);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->left, 50);
    EXPECT_EQ(update->top, 50);
    EXPECT_EQ(update->right, 100);
    ASSERT_EQ(desktop.size(), 1u);
    EXPECT_EQ(desktop[0].Area(), 100 * 100 - 50 * 50);
    Pump();
    // Moving a window repaints where it went and what it left.
    system_.MoveWindow(below, 10, 0, 100, 100, TRUE);
    EXPECT_EQ(system_.UpdateRect(below)->right, 100);
    EXPECT_EQ(desktop.back().Area(), 10 * 100);
}

TEST_F(WindowSystemTest, TheShellsSeamsOnTheDesktop) {
    std::vector<RectRegion> desktop;
    system_.SetDesktopPainter(
        [&](const RectRegion& dirty) {
            desktop.push_back(dirty);
            return true;
        },
        true);
    std::vector<POINT> taps;
    system_.SetDesktopTapListener([&](LONG x, LONG y) { taps.push_back(POINT{x, y}); });
    std::vector<HWND> gone;
    system_.SetWindowGoneListener([&](HWND hwnd) {
        gone.push_back(hwnd);
        // Returning an empty region adds nothing to repaint when a window goes.
        return RectRegion();
    });
    // `below` covers rows 26..320, so the desktop shows only the top strip of 240×26.
    HWND below = Make(WS_VISIBLE, RECT{0, 26, 240, 320});
    HWND above = Make(WS_VISIBLE, RECT{0, 100, 240, 200});
    Pump();
    desktop.clear();

    // A change of the desktop's look repaints only the desktop: the window
    // over part of it gets no update region (else a program re-applying its
    // wishes at every message would repaint forever).
    system_.InvalidateDesktop(RectRegion(RECT{0, 0, 240, 40}));
    ASSERT_EQ(desktop.size(), 1u);
    EXPECT_EQ(desktop[0].Area(), 240 * 26);
    const RECT update = *system_.UpdateRect(below);
    // A top at or below the bottom means an empty update rect.
    EXPECT_GE(update.top, update.bottom);

    // A tap that misses every window goes to the desktop's listener.
    system_.PenDown(5, 5);
    system_.PenUp(5, 5);
    // (5,5) lies in the uncovered strip. (5,150) falls inside `above` (rows 100..200), so it
    // yields no tap.
    system_.PenDown(5, 150);
    system_.PenUp(5, 150);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].y, 5);

    // Bringing `below` forward changes the foreground window: all of the
    // desktop that shows is repainted, though no window uncovered any of it.
    Pump();
    desktop.clear();
    system_.SetForegroundWindow(below);
    // The visible desktop is still only the 240×26 strip, and all of it is repainted.
    ASSERT_EQ(desktop.size(), 1u);
    EXPECT_EQ(desktop[0].Area(), 240 * 26);

    system_.DestroyWindow(above);
    // The gone listener was called once, with the destroyed window.
    EXPECT_EQ(gone, (std::vector<HWND>{above}));
}

TEST_F(WindowSystemTest, PenMessagesReachTheChildUnderThePenInClientCoordinates) {
    HWND main = Make(WS_VISIBLE, RECT{0, 0, 240, 320});
    // The pad's origin is (7,174), so screen (17,184) is client (10,10) and (20,190) is client
    // (13,16).
    HWND pad = Make(WS_CHILD | WS_VISIBLE, RECT{7, 174, 233, 290}, main);
    Pump();
    Recording().log.Clear();
    system_.PenDown(17, 184);
    system_.PenMove(20, 190);
    system_.PenUp(20, 190);
    system_.PenMove(30, 30);  // the pen is up: no message
    Pump();
    // Of(0) yields messages of every kind here, as the three kinds checked below show.
    std::vector<Received> got = Recording().log.Of(0);
    ASSERT_EQ(got.size(), 3u);
    const UINT expected[] = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP};
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].hwnd, pad);
        EXPECT_EQ(got[i].message, expected[i]);
    }
    EXPECT_EQ(got[0].lParam, MAKELPARAM(10, 10));
    // The down message carries MK_LBUTTON in wParam.
    EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(got[2].lParam, MAKELPARAM(13, 16));
}

TEST_F(WindowSystemTest, PenMessagesCarryTheTimeOfTheirEvent) {
    Make(WS_VISIBLE, RECT{0, 0, 240, 320});
    Pump();
    host_.Advance(500);  // now 1500
    struct Case {
        const char* what;
        std::optional<uint32_t> time;
        DWORD stamped;
    };
    // A time earlier than the last pen message's stamp is raised to it, so stamps never run
    // backwards. A missing or future time becomes now.
    const Case cases[] = {
        {"the event's own time", 1200, 1200},
        {"before the previous pen message: that one's", 1100, 1200},
        {"no time: now", std::nullopt, 1500},
        {"a time still to come: now", 1900, 1500},
    };
    for (const Case& c : cases) {
        system_.PenDown(10, 10, c.time);
        system_.PenUp(10, 10, c.time);
        // Each case sends a down and an up, and both carry the same stamp.
        for (UINT expected : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
            MSG msg{};
            ASSERT_TRUE(system_.ReceiveMessage(&msg, MessageFilter{}, true, false)) << c.what;
            ASSERT_EQ(msg.message, expected) << c.what;
            EXPECT_EQ(msg.time, c.stamped) << c.what;
        }
    }
    // Ticks wrap: an event just before the wrap, handed over just after it,
    // keeps its time.
    host_.Advance(0xFFFFFFFFu - 1500 + 10);  // now 9
    // 0xFFFFFFF0 lies 25 ticks before 9 in wrapping arithmetic, so it counts as past and is kept
    // rather than replaced by now.
    system_.PenDown(10, 10, 0xFFFFFFF0u);
    MSG msg{};
    ASSERT_TRUE(system_.ReceiveMessage(&msg, MessageFilter{}, true, false));
    EXPECT_EQ(msg.time, 0xFFFFFFF0u);
}

TEST_F(WindowSystemTest, CapturedPointerOutsideTheWindowWrapsAsUnsigned16Bit) {
    HWND main = Make(WS_VISIBLE, RECT{0, 0, 240, 320});
    HWND pad = Make(WS_CHILD | WS_VISIBLE, RECT{7, 174, 233, 290}, main);
    // The pen goes down inside the pad, which then takes the capture, so later moves reach it
    // wherever they land.
    system_.PenDown(10, 180);
    system_.SetCapture(pad);
    Pump();
    Recording().log.Clear();
    struct Case {
        LONG x, y;
        WORD clientX, clientY;
    };
    // Client coordinates are screen minus (7,174), truncated to 16 bits. For example, 6 − 7 = −1
    // gives 65535.
    const Case cases[] = {
        {6, 180, 65535, 6},       // one pixel left of the pad
        {10, 0, 3, 65536 - 174},  // above it, on another window
        {239, 319, 232, 145},     // right of and below it
        // Further away than 16 bits reach: the nearest point a message holds.
        {INT32_MIN, INT32_MAX, 0x8000, 0x7FFF},
        {INT32_MAX, INT32_MIN, 0x7FFF, 0x8000},
    };
    for (const Case& c : cases) {
        system_.PenMove(c.x, c.y);
    }
    system_.PenUp(0, 0);
    Pump();
    std::vector<Received> got = Recording().log.Of(0);
    constexpr size_t kMoves = std::size(cases);
    // The log was cleared after the pen down, so it holds the five moves and the up.
    ASSERT_EQ(got.size(), kMoves + 1);
    for (size_t i = 0; i < kMoves; ++i) {
        EXPECT_EQ(got[i].hwnd, pad);
        EXPECT_EQ(LOWORD(got[i].lParam), cases[i].clientX) << i;
        EXPECT_EQ(HIWORD(got[i].lParam), cases[i].clientY) << i;
    }
    EXPECT_EQ(got[kMoves].message, static_cast<UINT>(WM_LBUTTONUP));
    // The up at screen (0,0) is client (−7,−174) of the captured pad.
    EXPECT_EQ(got[kMoves].lParam, MAKELPARAM(-7, -174));
    system_.ReleaseCapture();
    // Releasing the capture leaves no window holding it.
    EXPECT_EQ(system_.Capture(), nullptr);
}

TEST_F(WindowSystemTest, DisabledChildPassesThePenToItsParent) {
    HWND main = Make(WS_VISIBLE, RECT{0, 0, 240, 320});
    HWND button = Make(WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, main);
    system_.EnableWindow(button, FALSE);
    EXPECT_FALSE(system_.IsWindowEnabled(button));
    Pump();
    Recording().log.Clear();
    system_.PenDown(20, 20);
    Pump();
    std::vector<Received> got = Recording().log.Of(WM_LBUTTONDOWN);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, main);
    // The pen at (20,20) lies on the disabled button, but the down goes to `main` in main's own
    // client coordinates.
    EXPECT_EQ(got[0].lParam, MAKELPARAM(20, 20));
}

TEST_F(WindowSystemTest, KeysGoToTheForegroundWindow) {
    HWND first = Make(WS_VISIBLE, RECT{0, 0, 240, 320});
    HWND second = Make(WS_VISIBLE, RECT{0, 0, 240, 320});
    // The most recently created top-level window becomes the foreground.
    EXPECT_EQ(system_.ForegroundWindow(), second);
    system_.SetForegroundWindow(first);
    Pump();
    Recording().log.Clear();
    system_.KeyDown('A');
    system_.KeyUp('A');
    MSG msg{};
    while (system_.ReceiveMessage(&msg, MessageFilter{}, true, false)) {
        // TranslateMessage queues the WM_CHAR behind the key-up already waiting. The character is
        // lowercase because Shift is up.
        system_.TranslateMessage(msg);
        system_.DispatchMessage(msg);
    }
    std::vector<Received> got = Recording().log.Of(0);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].hwnd, first);
    EXPECT_EQ(got[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(got[1].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(got[2].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(got[2].wParam, static_cast<WPARAM>(u'a'));
}

// The dialog manager's Tab: the controls with WS_TABSTOP in the order they
// were made, passing over hidden and disabled ones, round from the last to
// the first; Shift+Tab goes back. The Tab is the dialog's, never a
// control's character; other keys reach the control.
TEST_F(WindowSystemTest, TabMovesTheFocusAmongADialogsTabStops) {
    constexpr DWORD kStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    HWND page = Make(WS_VISIBLE, RECT{0, 26, 240, 320});
    // Only `name` and `company` can take the focus by Tab. `label` lacks WS_TABSTOP, `hidden`
    // lacks WS_VISIBLE, and `disabled` has WS_DISABLED.
    HWND name = Make(kStop, RECT{0, 0, 100, 20}, page);
    HWND label = Make(WS_CHILD | WS_VISIBLE, RECT{0, 20, 100, 40}, page);
    HWND hidden = Make(WS_CHILD | WS_TABSTOP, RECT{0, 40, 100, 60}, page);
    HWND disabled = Make(kStop | WS_DISABLED, RECT{0, 60, 100, 80}, page);
    HWND company = Make(kStop, RECT{0, 80, 100, 100}, page);
    HWND other = Make(WS_VISIBLE, RECT{0, 26, 240, 320});
    ASSERT_TRUE(label && hidden && disabled && other);
    system_.SetForegroundWindow(page);
    system_.SetFocus(name);
    Pump();

    // One key typed into the page, through IsDialogMessage as a modeless
    // dialog's loop does.
    const auto type = [&](char16_t ch) {
        system_.TypeCharacter(ch);
        MSG msg{};
        while (system_.ReceiveMessage(&msg, MessageFilter{}, true, false)) {
            // IsDialogMessage consumes the Tab, so it never reaches TranslateMessage and no tab
            // WM_CHAR is made.
            if (!system_.IsDialogMessage(page, msg)) {
                system_.TranslateMessage(msg);
                system_.DispatchMessage(msg);
            }
        }
    };
    Recording().log.Clear();
    type(u'\t');
    EXPECT_EQ(system_.Focus(), company);
    type(u'\t');
    // From the last tab stop, the focus wraps round to the first.
    EXPECT_EQ(system_.Focus(), name);
    system_.KeyDown(VK_SHIFT);
    // With Shift held, Tab goes back: from `name` it wraps to `company`.
    type(u'\t');
    EXPECT_EQ(system_.Focus(), company);
    system_.KeyUp(VK_SHIFT);
    // This pumps the Shift key-up, so the loop below sees every character logged.
    Pump();
    for (const Received& got : Recording().log.Of(WM_CHAR)) {
        EXPECT_NE(got.wParam, static_cast<WPARAM>(u'\t'));
    }
    Recording().log.Clear();
    type(u'x');
    const std::vector<Received> chars = Recording().log.Of(WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    // A non-Tab character reaches the focused control.
    EXPECT_EQ(chars[0].hwnd, company);

    // A message of another window is not the dialog's.
    MSG elsewhere{other, WM_KEYDOWN, VK_TAB, 0, 0, POINT{0, 0}};
    EXPECT_FALSE(system_.IsDialogMessage(page, elsewhere));
    // `other` has no tab stops, so there is no next item.
    EXPECT_EQ(system_.NextTabItem(other, nullptr, false), nullptr);
}

TEST_F(WindowSystemTest, TopmostWindowStaysAboveAWindowBroughtForward) {
    HWND login = Make(WS_VISIBLE, RECT{0, 0, 240, 320});
    // With SWP_NOSIZE and SWP_NOMOVE, only the z-order and topmost state change.
    system_.SetWindowPos(login, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    HWND other = Make(WS_VISIBLE, RECT{0, 26, 240, 320});
    system_.SetForegroundWindow(other);
    std::vector<HWND> order = system_.TopLevelWindows();
    ASSERT_EQ(order.size(), 2u);
    // TopLevelWindows lists windows front to back, and the topmost `login` stays first.
    EXPECT_EQ(order[0], login);
    // Demoting it lets the other window over it.
    system_.SetWindowPos(login, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    system_.SetForegroundWindow(other);
    EXPECT_EQ(system_.TopLevelWindows()[0], other);
    // Demoting the window cleared WS_EX_TOPMOST.
    EXPECT_EQ(*system_.WindowLong(login, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(WindowSystemTest, ForegroundWithTheLowBitBringsOwnedWindowsAlong) {
    HWND owner = Make(WS_VISIBLE, RECT{0, 0, 240, 320}, nullptr, u"Owner");
    // A top-level window given a parent gets an owner, not a child relation, yet Parent reports
    // that owner.
    HWND owned = Make(WS_VISIBLE, RECT{20, 20, 100, 100}, owner, u"Owned");
    HWND cover = Make(WS_VISIBLE, RECT{0, 0, 240, 320}, nullptr, u"Cover");
    EXPECT_EQ(system_.Parent(owned), owner);
    system_.SetForegroundWindow(owner);
    // A plain foreground call moves only the owner forward, leaving `owned` behind `cover`.
    EXPECT_EQ(system_.TopLevelWindows(), (std::vector<HWND>{owner, cover, owned}));
    system_.SetForegroundWindow(cover);
    // The handle with its low bit set brings the owned window along, above its owner, and makes it
    // the foreground window.
    auto withBit = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(owner) | 1);
    system_.SetForegroundWindow(withBit);
    EXPECT_EQ(system_.TopLevelWindows(), (std::vector<HWND>{owned, owner, cover}));
    EXPECT_EQ(system_.ForegroundWindow(), owned);
}

TEST_F(WindowSystemTest, FindWindowMatchesClassTitleOrBothAcrossProcesses) {
    host_.Enter(2, 2);
    WNDCLASSW cls{};
    cls.lpfnWndProc = &RecordingProc;
    cls.lpszClassName = u"INKLOGOUT";
    system_.RegisterClass(cls);
    // This window belongs to thread 2 of another process.
    HWND theirs = system_.CreateWindow(0, u"INKLOGOUT", u"InkLogout", 0, 0, 0, 10, 10, nullptr,
                                       nullptr, nullptr, nullptr);
    host_.Enter(1, 1);
    HWND mine = Make(0, RECT{0, 0, 10, 10}, nullptr, u"InkLogout");
    struct Case {
        LPCWSTR cls;
        LPCWSTR title;
        HWND expected;
    };
    const Case cases[] = {
        {u"INKLOGOUT", u"InkLogout", theirs}, {u"INKLOGOUT", nullptr, theirs},
        {nullptr, u"InkLogout", mine},        {u"Test", u"InkLogout", mine},
        {u"INKLOGOUT", u"Other", nullptr},    {u"Missing", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(system_.FindWindow(c.cls, c.title), c.expected);
    }
    // Its windows go with its thread.
    system_.ThreadEnded(2);
    // Ending thread 2 destroyed the windows it created.
    EXPECT_FALSE(system_.IsWindow(theirs));
    EXPECT_EQ(system_.FindWindow(u"INKLOGOUT", nullptr), nullptr);
}

TEST_F(WindowSystemTest, TimersFireAtTheirVirtualTimesThroughProcedureOrWindow) {
    HWND main = Make(WS_VISIBLE, RECT{0, 0, 240, 320});
    Pump();
    // Static because the TIMERPROC lambda must capture nothing to convert to a function pointer.
    static std::vector<UINT> procTicks;
    procTicks.clear();
    TIMERPROC proc = [](HWND, UINT, UINT id, DWORD) { procTicks.push_back(id); };
    EXPECT_EQ(system_.SetTimer(main, 10128, 1000, proc), 10128u);
    // A window timer keeps the id it was given.
    EXPECT_EQ(system_.SetTimer(main, 7, 300, nullptr), 7u);
    Recording().log.Clear();
    std::vector<std::pair<uint32_t, UINT>> fired;  // (time since start, id)
    const uint32_t start = host_.Now();
    // 20 steps of 100 ticks make 2000. Timer 7 fires every 300 (six times), and 10128 fires at
    // 1000 and 2000.
    for (int step = 0; step < 20; ++step) {
        host_.Advance(100);
        MSG msg{};
        while (system_.ReceiveMessage(&msg, MessageFilter{}, true, false)) {
            // Every due time is a multiple of 100, so the time at the end of the step equals the
            // due time.
            fired.emplace_back(host_.Now() - start, static_cast<UINT>(msg.wParam));
            system_.DispatchMessage(msg);
        }
    }
    const std::vector<std::pair<uint32_t, UINT>> expected{{300, 7},      {600, 7},     {900, 7},
                                                          {1000, 10128}, {1200, 7},    {1500, 7},
                                                          {1800, 7},     {2000, 10128}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(procTicks, (std::vector<UINT>{10128, 10128}));
    // The procedure timer's ticks went to `proc`, so only timer 7's six reached the window
    // procedure.
    EXPECT_EQ(Recording().log.Of(WM_TIMER).size(), 6u);
    EXPECT_TRUE(system_.KillTimer(main, 7));
    system_.DestroyWindow(main);
    // Destroying the window killed its remaining timer, so killing it now fails.
    EXPECT_FALSE(system_.KillTimer(main, 10128));
}

TEST_F(WindowSystemTest, WindowLongsAndTextKeepWhatIsSet) {
    HWND main = Make(WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, u"Title");
    // SetWindowLong returns the previous value, 0 here.
    EXPECT_EQ(*system_.SetWindowLong(main, GWL_USERDATA, 1234), 0);
    EXPECT_EQ(*system_.WindowLong(main, GWL_USERDATA), 1234);
    EXPECT_EQ(*system_.WindowLong(main, GWL_STYLE) & WS_VISIBLE, WS_VISIBLE);
    // DWL_USER is not available on a window that is not a dialog.
    EXPECT_FALSE(system_.WindowLong(main, DWL_USER));  // not a dialog
    // GWL_HINSTANCE cannot be set.
    EXPECT_FALSE(system_.SetWindowLong(main, GWL_HINSTANCE, 0));
    EXPECT_EQ(*system_.WindowText(main), u"Title");
    system_.SetWindowText(main, u"Other");
    WCHAR buffer[4];
    // A buffer of 4 holds 3 characters and the terminator, and the return is the 3 copied.
    EXPECT_EQ(system_.SendMessage(main, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_EQ(std::u16string(buffer), u"Oth");
}

TEST_F(WindowSystemTest, SoundsAndBeepsAreLogged) {
    std::vector<std::u16string> played;
    system_.SetSoundSink([&](const std::u16string& name, UINT) { played.push_back(name); });
    system_.PlaySound(u"\\Program Files\\Inkseal\\sound\\match.wav", SND_FILENAME | SND_ASYNC);
    // The beep is logged as a host event but not passed to the sound sink, so `played` holds only
    // the sound.
    system_.Beep(MB_ICONHAND);
    auto events = host_.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "sound");
    EXPECT_EQ(events[0].second, u"\\Program Files\\Inkseal\\sound\\match.wav");
    // The beep event records its type in decimal; MB_ICONHAND is 16.
    EXPECT_EQ(events[1].second, u"16");
    EXPECT_EQ(played.size(), 1u);
}

}  // namespace
}  // namespace device
