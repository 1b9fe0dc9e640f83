/*
 * Builds the Start menu's rows from the .lnk files of two folders plus a Settings entry, lays them
 * out top to bottom with a rule above the first row of each group, and paints them. A tap closes
 * the menu, then opens Settings or runs the shortcut through Launcher. Show collects the entries
 * again each time, so the menu matches the folders as they are when it opens.
 */
#include "shell/start_menu.h"

#include <algorithm>

#include "base/utf.h"
#include "kernel/machine_core.h"
#include "shell/launcher.h"
#include "shell/shell_paint.h"
#include "shell/shell_session.h"

namespace device {

namespace {

namespace paint = shell_paint;

// The extra pixels above a row that starts a group; Paint draws the rule inside this gap.
constexpr int kRule = 5;

std::vector<StartMenu::Entry> ShortcutsIn(const std::u16string& folder) {
    std::vector<StartMenu::Entry> entries;
    WIN32_FIND_DATAW found{};
    const std::u16string pattern = folder + u"\\*.lnk";
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return entries;
    }
    do {
        // A folder whose name happens to end in .lnk is not an entry.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            continue;
        }
        std::u16string name = found.cFileName;
        // Drops the four characters of ".lnk", so "Calc.lnk" is shown as "Calc".
        name.resize(name.size() - 4);
        entries.push_back({name, folder + u"\\" + found.cFileName});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Sorting ignores case, so "notes" and "Notes" sort as equals.
    std::ranges::sort(entries, [](const auto& a, const auto& b) {
        return _wcsicmp(a.name.c_str(), b.name.c_str()) < 0;
    });
    return entries;
}

}  // namespace

std::vector<StartMenu::Entry> StartMenu::Collect() {
    std::vector<Entry> entries = ShortcutsIn(u"\\Windows\\Start Menu");
    std::vector<Entry> programs = ShortcutsIn(u"\\Windows\\Start Menu\\Programs");
    // A rule goes above Programs only when top-level entries come before it. Settings gets one
    // whenever anything precedes it, so a menu with Settings alone has no rule.
    if (!programs.empty() && !entries.empty()) {
        programs.front().group_start = true;
    }
    entries.insert(entries.end(), programs.begin(), programs.end());
    entries.push_back({u"Settings", u"", !entries.empty()});
    return entries;
}

StartMenu::StartMenu(ShellSession& session) : ShellWindow(session, kClass) {}

bool StartMenu::Show() {
    entries_ = Collect();
    return Create(WS_EX_TOPMOST, {0, kTop, kWidth, kTop + Height()}, u"Start");
}

RECT StartMenu::RowRect(size_t index) const {
    LONG top = 2;
    // Each group start up to and including index adds 5, and each earlier row adds 22. For [A,
    // B(group), Settings(group)] at index 2: 2+22=24, +5+22=51, +5=56, so the row is {1, 56, 159,
    // 78}.
    for (size_t i = 0; i <= index && i < entries_.size(); ++i) {
        if (entries_[i].group_start) {
            top += kRule;
        }
        if (i < index) {
            top += kRowHeight;
        }
    }
    return {1, top, kWidth - 1, top + kRowHeight};
}

int StartMenu::Height() const {
    // The last row's bottom plus 3 for the frame; in the example above, 78+3=81.
    return entries_.empty() ? 4 : static_cast<int>(RowRect(entries_.size() - 1).bottom) + 3;
}

void StartMenu::Paint(HDC dc) {
    const RECT whole = {0, 0, kWidth, Height()};
    paint::Fill(dc, whole, paint::kWhite);
    paint::Frame(dc, whole, paint::kBand);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const RECT row = RowRect(i);
        if (entries_[i].group_start) {
            // The rule lies 2 to 3 pixels above the row, inside the kRule gap.
            paint::Fill(dc, {6, row.top - 3, kWidth - 6, row.top - 2}, paint::kGrey);
        }
        // An empty path is what marks the Settings entry.
        if (entries_[i].path.empty()) {
            paint::SettingsIcon(dc, 5, row.top + 3, true);
        } else {
            paint::ProgramIcon(dc, 5, row.top + 3, true);
        }
        paint::Text(dc, {26, row.top, row.right - 4, row.bottom}, entries_[i].name, paint::kInk);
    }
}

void StartMenu::Tap(POINT point) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!paint::Inside(RowRect(i), point)) {
            continue;
        }
        // The entry, the machine and the session are taken before Close, because Close leads to
        // WM_DESTROY and ScreenClosed; nothing after it reads the menu's own members.
        const Entry entry = entries_[i];
        MachineCore& machine = session_.machine();
        ShellSession& session = session_;
        Close();
        if (entry.path.empty()) {
            session.OpenSettings();
            return;
        }
        // A shortcut runs with no extra arguments. A failure only goes to the log, with Launcher's
        // error number.
        const Launcher::Result started = Launcher::Open(machine, entry.path, u"");
        if (!started.process) {
            machine.Log("start menu: cannot run " + ToUtf8(entry.path) + ": error " +
                        std::to_string(started.error));
        }
        return;
    }
}

}  // namespace device
