/*
 * Tests the modal DialogBox path using an in-memory dialog template and a dialog procedure that
 * writes what it receives into function-static DialogRun state. TemplateWithOkButton lays out one
 * dialog header and one button item, and TestDialogProc ends the dialog either inside
 * WM_INITDIALOG or on WM_COMMAND. The first test ends the dialog during initialisation and expects
 * no window to be left behind. The second runs DialogBox on its own device thread, waits until
 * that thread blocks, then taps the button with the pen and checks the result and the owner's
 * state.
 */
#include "gwes/dialog_box.h"

#include <gtest/gtest.h>

#include <thread>

#include "window_system_fixture.h"

namespace device {
namespace {

// A template with one OK button at (5, 40), 40 x 14 dialog units, laid out as
// the resource compiler writes it.
std::vector<WORD> TemplateWithOkButton(DWORD style) {
    std::vector<WORD> words;
    // Writes a DWORD as two WORDs, low half first, matching its little-endian layout in memory;
    // e.g. 0x50000000 becomes 0x0000 then 0x5000.
    auto dword = [&](DWORD v) {
        words.push_back(static_cast<WORD>(v & 0xFFFF));
        words.push_back(static_cast<WORD>(v >> 16));
    };
    // Appends the UTF-16 characters and then the terminating zero word.
    auto text = [&](std::u16string_view s) {
        words.insert(words.end(), s.begin(), s.end());
        words.push_back(0);
    };
    dword(style);
    dword(0);
    // The header runs to 11 words here, and the title "Ask" plus its terminator brings it to 15.
    words.insert(words.end(), {1, 10, 20, 100, 60});  // cdit, x, y, cx, cy
    words.insert(words.end(), {0, 0});                // no menu, the dialog class
    text(u"Ask");
    // Pads to an even word count so the item starts on a 4-byte boundary; in this template 15
    // words become 16.
    while (words.size() % 2 != 0) {
        words.push_back(0);
    }
    dword(WS_CHILD | WS_VISIBLE);
    dword(0);
    // Item fields in order: x, y, cx, cy and id, then 0xFFFF, which marks the class as an ordinal
    // rather than a name, followed by that ordinal.
    words.insert(words.end(), {5, 40, 40, 14, IDOK, 0xFFFF, 0x80});
    text(u"OK");
    words.push_back(0);  // no creation data
    return words;
}

// State shared between a test and TestDialogProc; it outlives each test, so every test resets it
// first.
struct DialogRun {
    std::vector<std::pair<UINT, LPARAM>> seen;
    bool endAtOnce = false;
};

DialogRun& Dialog() {
    static DialogRun run;
    return run;
}

// Ends the dialog with 7 during initialisation when endAtOnce is set, and with 42 on any
// WM_COMMAND. Returning FALSE leaves every other message to the dialog's default handling.
// Recording().system must already point at the fixture's window system.
BOOL CALLBACK TestDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowSystem& system = *Recording().system;
    if (message == WM_INITDIALOG) {
        Dialog().seen.emplace_back(message, lParam);
        if (Dialog().endAtOnce) {
            system.EndDialog(hwnd, 7);
        }
        return TRUE;
    }
    if (message == WM_COMMAND) {
        // Records the control id from LOWORD(wParam) in place of lParam, so the second test can
        // expect {WM_COMMAND, IDOK}.
        Dialog().seen.emplace_back(message, static_cast<LPARAM>(LOWORD(wParam)));
        system.EndDialog(hwnd, 42);
        return TRUE;
    }
    return FALSE;
}

TEST_F(WindowSystemTest, DialogEndedDuringInitReturnsWithoutShowing) {
    // Clears what the previous test left in the static state.
    Dialog() = DialogRun{};
    Dialog().endAtOnce = true;
    std::vector<WORD> dialog = TemplateWithOkButton(WS_POPUP | WS_VISIBLE);
    // EndDialog inside WM_INITDIALOG makes DialogBox return 7 straight away, with no modal loop.
    EXPECT_EQ(system_.DialogBox(nullptr, dialog.data(), nullptr, &TestDialogProc, 1), 7);
    ASSERT_EQ(Dialog().seen.size(), 1u);
    EXPECT_EQ(Dialog().seen[0], (std::pair<UINT, LPARAM>{WM_INITDIALOG, 1}));
    // The dialog is already gone, so no top-level window remains.
    EXPECT_TRUE(system_.TopLevelWindows().empty());
    // A null template fails with -1 and never reaches the dialog procedure.
    EXPECT_EQ(system_.DialogBox(nullptr, nullptr, nullptr, &TestDialogProc, 1), -1);
}

TEST_F(WindowSystemTest, DialogRunsModallyUntilItsButtonEndsIt) {
    Dialog() = DialogRun{};
    HWND owner = Make(WS_VISIBLE, RECT{0, 0, 240, 320});
    std::vector<WORD> dialog = TemplateWithOkButton(WS_POPUP | WS_VISIBLE | 0x0800);
    INT_PTR result = 0;
    // DialogBox blocks until the dialog ends, so it runs on a second host thread that enters as
    // device thread 1 of process 1.
    std::thread program([&] {
        host_.Enter(1, 1);
        result = system_.DialogBox(nullptr, dialog.data(), owner, &TestDialogProc, 0);
    });
    // Returns once the dialog thread is blocked in its modal wait with nothing ready.
    host_.AwaitWaiting(1);
    // The owner stays disabled for as long as the modal dialog is running.
    EXPECT_FALSE(system_.IsWindowEnabled(owner));
    HWND box = system_.ForegroundWindow();
    ASSERT_NE(box, owner);
    EXPECT_EQ(*system_.WindowText(box), u"Ask");
    HWND ok = system_.DialogItem(box, IDOK);
    ASSERT_NE(ok, nullptr);
    RECT r = *system_.WindowRect(ok);
    // The button's 40 dialog-unit width is converted to pixels through DialogBox::PixelsX.
    EXPECT_EQ(r.right - r.left, DialogBox::PixelsX(40));
    // A tap 2 pixels inside the button's corner produces WM_COMMAND with IDOK, and the procedure
    // then ends the dialog with 42.
    system_.PenDown(r.left + 2, r.top + 2);
    system_.PenUp(r.left + 2, r.top + 2);
    program.join();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(Dialog().seen.back(), (std::pair<UINT, LPARAM>{WM_COMMAND, IDOK}));
    // Ending the dialog enables the owner again and destroys the box.
    EXPECT_TRUE(system_.IsWindowEnabled(owner));
    EXPECT_FALSE(system_.IsWindow(box));
}

}  // namespace
}  // namespace device
