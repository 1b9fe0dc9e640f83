/*
 * Unit tests of Shell's bookkeeping, each on a fresh Shell: who holds the hardware buttons and the
 * display, which taskbar parts a window's full-screen flags leave showing, and the list of
 * notification icons. They also cover the lookup of hardware buttons by name. Windows here are
 * made-up handle values from Window, compared only by value.
 */
#include "shell/shell.h"

#include <gtest/gtest.h>

#include "aygshell.h"
#include "shell/hardware_button.h"
#include "shellapi.h"

namespace device {
namespace {

// Turns a small number into a distinct made-up handle, e.g. Window(2) is the value 8; for any n of
// 1 or more the result is a non-null multiple of 4.
HWND Window(uintptr_t n) {
    return reinterpret_cast<HWND>(n * 4);
}

TEST(ShellTest, OneHolderOfTheButtonsAtATime) {
    Shell shell;
    // Holder 7 may open again with either flag, while 8 is refused as long as 7 holds. Closing is
    // accepted only from the holder, after which the holder reads 0.
    EXPECT_TRUE(shell.OpenInput(7, false));
    EXPECT_TRUE(shell.OpenInput(7, true));   // the holder again
    EXPECT_FALSE(shell.OpenInput(8, true));  // another, while 7 lives
    EXPECT_EQ(shell.InputHolder(), 7u);
    EXPECT_FALSE(shell.CloseInput(8));
    EXPECT_TRUE(shell.CloseInput(7));
    EXPECT_EQ(shell.InputHolder(), 0u);
    EXPECT_FALSE(shell.CloseInput(7));

    // A holder that ended without giving the buttons back loses them.
    EXPECT_TRUE(shell.OpenInput(7, false));
    // Unlike the earlier refusal of 8, which passed true, 9 passes false and takes the buttons
    // over from 7.
    EXPECT_TRUE(shell.OpenInput(9, false));
    EXPECT_EQ(shell.InputHolder(), 9u);
}

TEST(ShellTest, ButtonsAreFoundByTheirNamesInAnyCase) {
    // Each name maps to a button or to none: exact, lower, upper and mixed case all match, while a
    // prefix, a name with non-ASCII bytes and the empty name find nothing.
    const struct {
        const char* name;
        std::optional<HardwareButton> button;
    } cases[] = {
        {"App1", HardwareButton::App1},
        {"app1", HardwareButton::App1},
        {"RECORD", HardwareButton::Record},
        {"aCtIoN", HardwareButton::Action},
        {"App", std::nullopt},
        {"\xC3\x84pp1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindHardwareButton(c.name), c.button) << c.name;
    }
}

TEST(ShellTest, OneHolderOfTheDisplayAtATime) {
    Shell shell;
    EXPECT_TRUE(shell.OpenDisplay(Window(1), 7, false));
    // While window 1 is shown, a request passing true is refused; the same holder passing false
    // then takes over, and closing clears the window to null.
    EXPECT_FALSE(shell.OpenDisplay(Window(2), 8, true));
    EXPECT_EQ(shell.DisplayWindow(), Window(1));
    EXPECT_TRUE(shell.OpenDisplay(Window(2), 8, false));
    EXPECT_EQ(shell.DisplayHolder(), 8u);
    EXPECT_TRUE(shell.CloseDisplay(8));
    EXPECT_EQ(shell.DisplayWindow(), nullptr);
}

TEST(ShellTest, TheStripFollowsTheForegroundWindowsWishes) {
    struct Case {
        DWORD flags;
        TaskbarParts parts;
    };
    // All three hide flags hide every part, and SHFS_HIDESTARTICON alone hides only the third
    // part. When SHFS_SHOWTASKBAR is given together with SHFS_HIDETASKBAR, it wins. Window(2)
    // never stated wishes, so it gets the default TaskbarParts.
    const Case cases[] = {
        {SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON, {false, false, false}},
        {SHFS_HIDESTARTICON, {true, true, false}},
        {SHFS_HIDETASKBAR | SHFS_SHOWTASKBAR, {true, true, true}},
        {0, {true, true, true}},
    };
    for (const Case& c : cases) {
        Shell shell;
        shell.SetFullScreen(Window(1), c.flags);
        EXPECT_EQ(shell.PartsFor(Window(1)), c.parts) << c.flags;
        EXPECT_EQ(shell.PartsFor(Window(2)), TaskbarParts{});
    }
    Shell shell;
    EXPECT_TRUE(shell.SetFullScreen(Window(1), SHFS_HIDETASKBAR | SHFS_HIDESTARTICON));
    // False because the taskbar is already hidden, so the call changes nothing.
    EXPECT_FALSE(shell.SetFullScreen(Window(1), SHFS_HIDETASKBAR));  // nothing new
    EXPECT_TRUE(shell.SetFullScreen(Window(1), SHFS_SHOWTASKBAR));
    // SHOWTASKBAR brings back the first two parts, but the start icon hidden by the earlier call
    // stays hidden: wishes build on each other rather than replace.
    EXPECT_EQ(shell.PartsFor(Window(1)), (TaskbarParts{true, true, false}));
    // A window that goes takes its wishes along.
    shell.ForgetWindow(Window(1));
    // A forgotten window reads the same as one never seen.
    EXPECT_EQ(shell.PartsFor(Window(1)), TaskbarParts{});
}

TEST(ShellTest, NotificationIcons) {
    Shell shell;
    TrayIcon icon{Window(1), 5001, 3125, nullptr, u"tip"};
    EXPECT_TRUE(shell.AddIcon(icon));
    // A second add with the same window and id is refused.
    EXPECT_FALSE(shell.AddIcon(icon));
    icon.callback_message = 99;
    icon.tip = u"new";
    EXPECT_TRUE(shell.ModifyIcon(icon, NIF_TIP));
    ASSERT_EQ(shell.Icons().size(), 1u);
    EXPECT_EQ(shell.Icons()[0].tip, u"new");
    // With only NIF_TIP given, the tip changes but the callback message stays 3125, although the
    // passed icon holds 99.
    EXPECT_EQ(shell.Icons()[0].callback_message, 3125u);
    // Icons are found by window and id together, so the right id under another window misses.
    EXPECT_FALSE(shell.DeleteIcon(Window(2), 5001));
    EXPECT_TRUE(shell.DeleteIcon(Window(1), 5001));
    EXPECT_FALSE(shell.DeleteIcon(Window(1), 5001));
    EXPECT_FALSE(shell.ModifyIcon(icon, NIF_TIP));
}

}  // namespace
}  // namespace device
