#include "gwes/dialog_manager.h"

#include <algorithm>
#include <vector>

#include "gwes/window_system.h"

namespace device {

bool DialogManager::MakeDialog(HWND hwnd, DLGPROC proc) {
    Window* w = tree_.Find(hwnd);
    if (w == nullptr || proc == nullptr) {
        return false;
    }
    w->dialogProc = proc;
    return true;
}

bool DialogManager::EndDialog(HWND hwnd, INT_PTR result) {
    Window* w = tree_.Find(hwnd);
    if (w == nullptr || w->dialogProc == nullptr) {
        return false;
    }
    w->dialogEnded = true;
    w->dialogResult = result;
    if (w->thread != host_.CurrentThread()) {
        // Wake the dialog's modal loop so that it sees the end.
        queues_.Post(w->thread, MSG{hwnd, WM_NULL, 0, 0, host_.Now(), POINT{0, 0}});
    }
    return true;
}

bool DialogManager::DialogEnded(HWND hwnd) const {
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    return w != nullptr && w->dialogEnded;
}

std::optional<INT_PTR> DialogManager::DialogResult(HWND hwnd) const {
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    if (w == nullptr || !w->dialogEnded) {
        return std::nullopt;
    }
    return w->dialogResult;
}

LRESULT DialogManager::DefDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // A dialog is closed by its procedure through EndDialog, never destroyed
        // under its modal loop; closing it asks for Cancel.
        system_.PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    return system_.DefWindowProc(hwnd, message, wParam, lParam);
}

bool DialogManager::IsDialogMessage(HWND dialog, const MSG& msg) {
    if (dialog == nullptr || msg.hwnd == nullptr || !system_.IsWindow(dialog)) {
        return false;
    }
    // Only the dialog and the controls inside it: an owned window is not
    // part of it.
    HWND within = msg.hwnd;
    while (within != nullptr && within != dialog) {
        const LONG_PTR style = system_.WindowLong(within, GWL_STYLE).value_or(0);
        within = (style & WS_CHILD) != 0 ? system_.Parent(within) : nullptr;
    }
    if (within == nullptr) {
        return false;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
        // Shift as it was when the Tab was pressed, not as it is now.
        bool shift = false;
        {
            GwesLock lock(host_.TableLock());
            shift = queues_.Of(host_.CurrentThread()).KeyWasDown(VK_SHIFT);
        }
        HWND next = NextTabItem(dialog, system_.Focus(), shift);
        if (next != nullptr) {
            system_.SetFocus(next);
            // As the dialog manager does, an edit reached by Tab selects
            // its text; this edit keeps no selection, so its caret goes to
            // the end of the text.
            if (system_.ClassName(next).value_or(u"") == u"Edit") {
                system_.SendMessage(next, EM_SETSEL, 0, static_cast<LPARAM>(-1));
            }
        }
        return true;
    }
    if (msg.message == WM_CHAR && msg.wParam == VK_TAB) {
        return true;  // the Tab was the dialog's, never a control's text
    }
    system_.TranslateMessage(msg);
    system_.DispatchMessage(msg);
    return true;
}

HWND DialogManager::NextTabItem(HWND dialog, HWND from, bool previous) const {
    // Children are listed front first; the tab order is the order the
    // controls were made in, the back one first.
    std::vector<HWND> order = system_.Children(dialog);
    std::reverse(order.begin(), order.end());
    while (from != nullptr && system_.Parent(from) != dialog && system_.Parent(from) != nullptr) {
        from = system_.Parent(from);  // the control holding the focus
    }
    const auto at = std::find(order.begin(), order.end(), from);
    const size_t count = order.size();
    const size_t start =
        at == order.end() ? (previous ? 0 : count - 1) : static_cast<size_t>(at - order.begin());
    for (size_t step = 1; step <= count; ++step) {
        const size_t index = previous ? (start + count * 2 - step) % count : (start + step) % count;
        HWND candidate = order[index];
        const LONG_PTR style = system_.WindowLong(candidate, GWL_STYLE).value_or(0);
        if ((style & WS_TABSTOP) != 0 && system_.IsWindowVisible(candidate) &&
            system_.IsWindowEnabled(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

}  // namespace device
