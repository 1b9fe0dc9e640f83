// Modal dialogs and accelerator tables.
#include <algorithm>

#include "gwes/dialog_box.h"
#include "gwes/window_system.h"
#include "resources/dialog_template.h"
#include "resources/resource_lookup.h"

namespace device {

INT_PTR WindowSystem::DialogBox(HINSTANCE instance, const void* dialogTemplate, HWND owner,
                                DLGPROC proc, LPARAM param) {
    if (dialogTemplate == nullptr || proc == nullptr) {
        return -1;
    }
    std::optional<DialogTemplate> dialog = DialogTemplate::Read(dialogTemplate);
    if (!dialog) {
        return -1;
    }
    return DialogBox::Run(*this, instance, *dialog, owner, proc, param);
}

bool WindowSystem::MakeDialog(HWND hwnd, DLGPROC proc) {
    Lock lock = Acquire();
    Window* w = tree_.Find(hwnd);
    if (w == nullptr || proc == nullptr) {
        return false;
    }
    w->dialogProc = proc;
    return true;
}

bool WindowSystem::EndDialog(HWND hwnd, INT_PTR result) {
    Lock lock = Acquire();
    Window* w = tree_.Find(hwnd);
    if (w == nullptr || w->dialogProc == nullptr) {
        return false;
    }
    w->dialogEnded = true;
    w->dialogResult = result;
    if (w->thread != host_.CurrentThread()) {
        // Wake the dialog's modal loop so that it sees the end.
        PostLocked(w->thread, MSG{hwnd, WM_NULL, 0, 0, host_.Now(), POINT{0, 0}});
    }
    return true;
}

bool WindowSystem::DialogEnded(HWND hwnd) const {
    Lock lock = Acquire();
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    return w != nullptr && w->dialogEnded;
}

std::optional<INT_PTR> WindowSystem::DialogResult(HWND hwnd) const {
    Lock lock = Acquire();
    const Window* w = tree_.Find(WindowOfHandle(hwnd));
    if (w == nullptr || !w->dialogEnded) {
        return std::nullopt;
    }
    return w->dialogResult;
}

LRESULT WindowSystem::DefDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // A dialog is closed by its procedure through EndDialog, never destroyed
        // under its modal loop; closing it asks for Cancel.
        PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool WindowSystem::IsDialogMessage(HWND dialog, const MSG& msg) {
    if (dialog == nullptr || msg.hwnd == nullptr || !IsWindow(dialog)) {
        return false;
    }
    // Only the dialog and the controls inside it: an owned window is not
    // part of it.
    HWND within = msg.hwnd;
    while (within != nullptr && within != dialog) {
        const LONG_PTR style = WindowLong(within, GWL_STYLE).value_or(0);
        within = (style & WS_CHILD) != 0 ? Parent(within) : nullptr;
    }
    if (within == nullptr) {
        return false;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
        // Shift as it was when the Tab was pressed, not as it is now.
        bool shift = false;
        {
            Lock lock = Acquire();
            shift = QueueOf(host_.CurrentThread()).KeyWasDown(VK_SHIFT);
        }
        HWND next = NextTabItem(dialog, Focus(), shift);
        if (next != nullptr) {
            SetFocus(next);
            // As the dialog manager does, an edit reached by Tab selects
            // its text; this edit keeps no selection, so its caret goes to
            // the end of the text.
            if (ClassName(next).value_or(u"") == u"Edit") {
                SendMessage(next, EM_SETSEL, 0, static_cast<LPARAM>(-1));
            }
        }
        return true;
    }
    if (msg.message == WM_CHAR && msg.wParam == VK_TAB) {
        return true;  // the Tab was the dialog's, never a control's text
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return true;
}

HWND WindowSystem::NextTabItem(HWND dialog, HWND from, bool previous) const {
    // Children are listed front first; the tab order is the order the
    // controls were made in, the back one first.
    std::vector<HWND> order = Children(dialog);
    std::reverse(order.begin(), order.end());
    while (from != nullptr && Parent(from) != dialog && Parent(from) != nullptr) {
        from = Parent(from);  // the control holding the focus
    }
    const auto at = std::find(order.begin(), order.end(), from);
    const size_t count = order.size();
    const size_t start =
        at == order.end() ? (previous ? 0 : count - 1) : static_cast<size_t>(at - order.begin());
    for (size_t step = 1; step <= count; ++step) {
        const size_t index = previous ? (start + count * 2 - step) % count : (start + step) % count;
        HWND candidate = order[index];
        const LONG_PTR style = WindowLong(candidate, GWL_STYLE).value_or(0);
        if ((style & WS_TABSTOP) != 0 && IsWindowVisible(candidate) && IsWindowEnabled(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

HACCEL WindowSystem::LoadAccelerators(HINSTANCE instance, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    const WORD id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    std::span<const ACCEL> entries = FindAcceleratorTable(instance, id);
    if (entries.empty()) {
        return nullptr;
    }
    Lock lock = Acquire();
    auto handleOf = [](size_t index) {
        return reinterpret_cast<HACCEL>(static_cast<uintptr_t>(index + 1) << 2);
    };
    for (size_t i = 0; i < accelerators_.size(); ++i) {
        if (accelerators_[i].instance == instance && accelerators_[i].id == id) {
            return handleOf(i);
        }
    }
    accelerators_.push_back(
        AcceleratorTable{instance, id, std::vector<ACCEL>(entries.begin(), entries.end())});
    return handleOf(accelerators_.size() - 1);
}

bool WindowSystem::TranslateAccelerator(HWND hwnd, HACCEL table, const MSG& msg) {
    const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if (hwnd == nullptr || (!keyDown && msg.message != WM_CHAR)) {
        return false;
    }
    const BYTE modifiers =
        static_cast<BYTE>((KeyIsDown(VK_SHIFT) ? FSHIFT : 0) |
                          (KeyIsDown(VK_CONTROL) ? FCONTROL : 0) | (KeyIsDown(VK_MENU) ? FALT : 0));
    std::optional<WORD> command;
    {
        Lock lock = Acquire();
        const size_t index = (reinterpret_cast<uintptr_t>(table) >> 2) - 1;
        if (index >= accelerators_.size()) {
            return false;
        }
        for (const ACCEL& entry : accelerators_[index].entries) {
            const bool virtualKey = (entry.fVirt & FVIRTKEY) != 0;
            const bool matches = virtualKey
                                     ? keyDown && entry.key == msg.wParam &&
                                           (entry.fVirt & (FSHIFT | FCONTROL | FALT)) == modifiers
                                     : msg.message == WM_CHAR && entry.key == msg.wParam;
            if (matches) {
                command = entry.cmd;
                break;
            }
        }
    }
    if (!command) {
        return false;
    }
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(*command, 1), 0);
    return true;
}

}  // namespace device
