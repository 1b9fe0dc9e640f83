/*
 * Builds and runs modal dialogs from a DialogTemplate. Run converts template units to pixels,
 * creates the top-level window and one child per item, then disables the owner, sends
 * WM_INITDIALOG and runs the modal loop until the dialog has ended or its window is gone.
 * DialogHandler passes each message to the DLGPROC stored under DWL_DLGPROC and falls back to
 * DefDialogProc. ControlHandler turns a button release inside the control into WM_COMMAND for its
 * parent.
 */
#include "gwes/dialog_box.h"

#include "gwes/window_system.h"

namespace device {

namespace {

// DS_CENTER: the dialog is centred on the screen.
constexpr DWORD kCentred = 0x0800;

LRESULT DialogHandler(WindowSystem& system, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::optional<LONG_PTR> proc = system.WindowLong(hwnd, DWL_DLGPROC);
    if (proc && *proc != 0) {
        BOOL handled = reinterpret_cast<DLGPROC>(*proc)(hwnd, message, wParam, lParam);
        if (handled) {
            // For WM_INITDIALOG the procedure's own BOOL is the result; any other handled message
            // returns what the procedure stored under DWL_MSGRESULT, or 0 if nothing is there.
            return message == WM_INITDIALOG ? handled
                                            : system.WindowLong(hwnd, DWL_MSGRESULT).value_or(0);
        }
    }
    // Reached when there is no procedure or it returned FALSE.
    return system.DefDialogProc(hwnd, message, wParam, lParam);
}

LRESULT ControlHandler(WindowSystem& system, bool button, HWND hwnd, UINT message, WPARAM wParam,
                       LPARAM lParam) {
    if (button && message == WM_LBUTTONUP) {
        std::optional<RECT> client = system.ClientRect(hwnd);
        // LOWORD and HIWORD are unsigned, so a release left of or above the control arrives as a
        // large value (-1 as 65535) and falls outside the client rect.
        const LONG x = LOWORD(lParam);
        const LONG y = HIWORD(lParam);
        if (client && RectContains(*client, x, y)) {
            const LONG_PTR id = system.WindowLong(hwnd, GWL_ID).value_or(0);
            // The id is cut to 16 bits and sent with notification code 0; lParam carries the
            // button's own handle.
            system.SendMessage(system.Parent(hwnd), WM_COMMAND,
                               MAKEWPARAM(static_cast<WORD>(id), 0),
                               reinterpret_cast<LPARAM>(hwnd));
        }
        // A button consumes every WM_LBUTTONUP, inside or not; everything else goes to
        // DefWindowProc.
        return 0;
    }
    return system.DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK DialogBox::ClassProc(HWND, UINT, WPARAM, LPARAM) {
    // Only WM_CREATE, before the window gets its handler, comes here.
    return 0;
}

// Both classes share ClassProc and differ only by name.
void DialogBox::RegisterClasses(WindowSystem& system) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &DialogBox::ClassProc;
    cls.lpszClassName = kClassName;
    system.RegisterSystemClass(cls);
    cls.lpszClassName = kControlClassName;
    system.RegisterSystemClass(cls);
}

INT_PTR DialogBox::Run(WindowSystem& system, HINSTANCE instance, const DialogTemplate& dialog,
                       HWND owner, DLGPROC proc, LPARAM param) {
    const int width = PixelsX(dialog.cx);
    const int height = PixelsY(dialog.cy);
    POINT at{PixelsX(dialog.x), PixelsY(dialog.y)};
    // Centring ignores the template position and the owner; a 100-unit-wide dialog is 150 pixels
    // wide and lands at (kScreenWidth - 150) / 2.
    if ((dialog.style & kCentred) != 0) {
        at =
            POINT{(WindowTree::kScreenWidth - width) / 2, (WindowTree::kScreenHeight - height) / 2};
    } else if (std::optional<POINT> origin = system.ClientOrigin(owner)) {
        at.x += origin->x;
        at.y += origin->y;
    }
    const bool ownClass = !dialog.class_name.empty();
    // WS_VISIBLE is stripped so the dialog stays hidden until WM_INITDIALOG has run, and WS_CHILD
    // so it is top-level.
    const DWORD style = dialog.style & ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD);
    HWND hwnd = system.CreateWindow(
        dialog.exstyle, ownClass ? dialog.class_name.c_str() : kClassName, dialog.caption.c_str(),
        style, at.x, at.y, width, height, owner, nullptr, instance, nullptr);
    if (hwnd == nullptr) {
        return -1;
    }
    system.MakeDialog(hwnd, proc);
    if (!ownClass) {
        // A template with its own class keeps that class's procedure; the lambda holds system by
        // reference, so the WindowSystem must outlive the window.
        system.SetWindowHandler(hwnd, [&system](HWND w, UINT m, WPARAM wp, LPARAM lp) {
            return DialogHandler(system, w, m, wp, lp);
        });
    }
    HWND first = nullptr;
    for (const DialogItem& item : dialog.items) {
        // Every predefined-class item shares kControlClassName; only the button atom gets click
        // behaviour, and other items use their own class name.
        const bool standard = item.class_atom != 0;
        HWND control = system.CreateWindow(
            item.exstyle, standard ? kControlClassName : item.class_name.c_str(), item.text.c_str(),
            item.style | WS_CHILD, PixelsX(item.x), PixelsY(item.y), PixelsX(item.cx),
            PixelsY(item.cy), hwnd, reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)),
            instance, nullptr);
        // An item that fails to create is skipped, not fatal.
        if (control != nullptr && standard) {
            const bool button = item.class_atom == kButtonAtom;
            system.SetWindowHandler(control,
                                    [&system, button](HWND w, UINT m, WPARAM wp, LPARAM lp) {
                                        return ControlHandler(system, button, w, m, wp, lp);
                                    });
        }
        if (first == nullptr) {
            first = control;
        }
    }
    // Remembered so that only an owner this call disabled is enabled again.
    const bool ownerWasEnabled = owner != nullptr && system.IsWindowEnabled(owner);
    if (ownerWasEnabled) {
        system.EnableWindow(owner, false);
    }
    // Sent once every control exists; the procedure may call EndDialog already here.
    system.SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!system.DialogEnded(hwnd) && (dialog.style & WS_VISIBLE) != 0) {
        system.ShowWindow(hwnd, SW_SHOW);
    }
    // The loop also stops if the window was destroyed; DialogResult then finds nothing and the
    // result falls back to 0.
    system.RunModalLoop([&] { return system.DialogEnded(hwnd) || !system.IsWindow(hwnd); }, hwnd);
    const INT_PTR result = system.DialogResult(hwnd).value_or(0);
    if (ownerWasEnabled) {
        system.EnableWindow(owner, true);
    }
    system.DestroyWindow(hwnd);
    return result;
}

}  // namespace device
