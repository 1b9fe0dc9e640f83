/*
 * The Settings window: Show creates it and lists the built-in entries, then every applet of each
 * *.cpl library that opens, drawn three to a row. Each Entry points either at a BuiltinApplet or
 * at a library together with the applet's position in it, so the libraries must outlive the
 * entries. Release clears the entries before freeing the libraries; it runs on closing and again
 * on destruction. Scrolling moves firstRow_, which Cell reads to place or hide every entry.
 */
#include "shell/control_panel.h"

#include <algorithm>
#include <string>

#include "base/utf.h"
#include "kernel/machine_core.h"
#include "shell/builtin_applets.h"
#include "shell/shell_paint.h"
#include "shell/shell_session.h"

namespace device {

namespace {

namespace paint = shell_paint;

// A failed search gives an empty list; directories are skipped and the paths are sorted, so
// libraries load and show in name order whatever order the search returns.
std::vector<std::u16string> LibrariesInWindows() {
    std::vector<std::u16string> paths;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(u"\\Windows\\*.cpl", &found);
    if (search == INVALID_HANDLE_VALUE) {
        return paths;
    }
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            paths.push_back(std::u16string(u"\\Windows\\") + found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::ranges::sort(paths);
    return paths;
}

}  // namespace

ControlPanel::ControlPanel(ShellSession& session) : ShellWindow(session, kClass) {}

ControlPanel::~ControlPanel() {
    Release();
}

RECT ControlPanel::Cell(size_t index) const {
    // Example: with firstRow_ 0, index 4 is row 1, column 1, so it spans x 80 to 160 and starts
    // one cell height, 66, below the band's bottom plus 4.
    const size_t row = index / kColumns;
    if (row < firstRow_ || row >= firstRow_ + kVisibleRows) {
        return {0, 0, 0, 0};
    }
    const LONG left = static_cast<LONG>(index % kColumns) * kCellWidth;
    const LONG top = paint::kBandHeight + 4 + static_cast<LONG>(row - firstRow_) * kCellHeight;
    return {left, top, left + kCellWidth, top + kCellHeight};
}

size_t ControlPanel::RowCount() const {
    return (entries_.size() + kColumns - 1) / kColumns;
}

void ControlPanel::Scroll(int rows) {
    // last is the highest first row that still fills the window: with 5 rows, 5 - 3 = 2. The sum
    // is taken in signed long, so a step above row 0 clamps to 0 instead of wrapping.
    const size_t last = RowCount() > kVisibleRows ? RowCount() - kVisibleRows : 0;
    const long wanted = static_cast<long>(firstRow_) + rows;
    const size_t next = static_cast<size_t>(std::clamp(wanted, 0L, static_cast<long>(last)));
    // Redraws only when the first row actually moves.
    if (next != firstRow_) {
        firstRow_ = next;
        Redraw();
    }
}

bool ControlPanel::Show() {
    // When the window cannot be created, nothing is listed.
    if (!Create(0, paint::kWorkArea, u"Settings")) {
        return false;
    }
    for (const BuiltinApplet& builtin : BuiltinApplets()) {
        entries_.push_back({&builtin, nullptr, 0});
    }
    LoadLibraries();
    Redraw();
    return true;
}

void ControlPanel::LoadLibraries() {
    for (const std::u16string& path : LibrariesInWindows()) {
        // Libraries that fail to open are left out. Entries are added only after the loading loop,
        // each holding its library's raw pointer, which stays put when the vector of unique_ptrs
        // grows.
        if (auto library = CplLibrary::Open(session_.machine(), path, Window())) {
            libraries_.push_back(std::move(library));
        }
    }
    for (const auto& library : libraries_) {
        for (size_t i = 0; i < library->Applets().size(); ++i) {
            entries_.push_back({nullptr, library.get(), i});
        }
    }
}

void ControlPanel::Paint(HDC dc) {
    paint::Fill(dc, {0, 0, 240, paint::kWorkArea.bottom - paint::kWorkArea.top}, paint::kWhite);
    paint::TitleBand(dc, 240, u"Settings", true);
    // The arrows appear only when the rows overflow, greyed where no more rows lie that way.
    if (RowCount() > kVisibleRows) {
        const bool canGoUp = firstRow_ > 0;
        const bool canGoDown = firstRow_ + kVisibleRows < RowCount();
        paint::Frame(dc, kUpBox, canGoUp ? paint::kWhite : paint::kGrey);
        paint::Frame(dc, kDownBox, canGoDown ? paint::kWhite : paint::kGrey);
        paint::Arrow(dc, kUpBox, true, canGoUp ? paint::kWhite : paint::kGrey);
        paint::Arrow(dc, kDownBox, false, canGoDown ? paint::kWhite : paint::kGrey);
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        const RECT cell = Cell(i);
        // A zero-width cell is an entry scrolled out of sight.
        if (cell.right == cell.left) {
            continue;
        }
        // The 32-pixel icon is centred in the 80-pixel cell, 24 pixels in, and the name is set
        // under it from 38 pixels down.
        const int iconX = static_cast<int>(cell.left) + (kCellWidth - 32) / 2;
        const int iconY = static_cast<int>(cell.top) + 4;
        std::u16string name;
        if (const BuiltinApplet* builtin = entries_[i].builtin) {
            builtin->paint_icon(dc, iconX, iconY, false);
            name = builtin->name;
        } else {
            const CplLibrary::Applet& applet = entries_[i].library->Applets()[entries_[i].applet];
            // A library applet without an icon gets the shell's generic program picture.
            if (applet.icon) {
                DrawIconEx(dc, iconX, iconY, applet.icon, 32, 32, 0, nullptr, DI_NORMAL);
            } else {
                paint::ProgramIcon(dc, iconX, iconY);
            }
            name = applet.name;
        }
        paint::Text(dc, {cell.left + 2, cell.top + 38, cell.right - 2, cell.bottom}, name,
                    paint::kInk, DT_CENTER | DT_WORDBREAK, false, 11);
    }
}

void ControlPanel::Tap(POINT point) {
    // The ok box is tested first, before the arrows and the cells.
    if (paint::Inside(paint::kOkBox, point)) {
        Close();
        return;
    }
    // Without rows to scroll the arrows are not drawn, and Scroll stays put.
    if (paint::Inside(kUpBox, point)) {
        Scroll(-1);
        return;
    }
    if (paint::Inside(kDownBox, point)) {
        Scroll(1);
        return;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!paint::Inside(Cell(i), point)) {
            continue;
        }
        if (const BuiltinApplet* builtin = entries_[i].builtin) {
            session_.machine().Log("settings: open " + ToUtf8(builtin->name));
            builtin->open(session_);
        } else {
            // A library entry is run by its position in that library's list of applets.
            entries_[i].library->Run(entries_[i].applet);
        }
        return;
    }
}

void ControlPanel::Key(UINT virtualKey) {
    if (virtualKey == VK_UP || virtualKey == VK_DOWN) {
        Scroll(virtualKey == VK_UP ? -1 : 1);
    }
}

void ControlPanel::Closing() {
    Release();
}

void ControlPanel::Release() {
    // Entries go first, since they hold pointers into the libraries about to be freed; a second
    // call, from the destructor after Closing, finds both lists empty.
    entries_.clear();
    // The last library opened is the first to go.
    while (!libraries_.empty()) {
        libraries_.pop_back();
    }
}

}  // namespace device
