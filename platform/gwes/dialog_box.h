// Modal dialogs made from a dialog template: a top-level window of the
// device's dialog class (or the template's own class) with one child window
// per item, whose messages go to the dialog procedure first. Items of the
// standard control classes are plain child windows; a button item tells the
// dialog WM_COMMAND with its id when tapped. They draw nothing of their own.
#pragma once

#include "resources/dialog_template.h"
#include "winuser.h"

namespace device {

class WindowSystem;

class DialogBox {
  public:
    static constexpr const char16_t* kClassName = u"Device Dialog";
    static constexpr const char16_t* kControlClassName = u"Device Control";
    // The button class atom of dialog templates.
    static constexpr WORD kButtonAtom = 0x80;

    static void RegisterClasses(WindowSystem& system);
    // Runs the dialog on the calling thread until EndDialog; returns its
    // result, or -1 when the dialog cannot be created.
    static INT_PTR Run(WindowSystem& system, HINSTANCE instance, const DialogTemplate& dialog,
                       HWND owner, DLGPROC proc, LPARAM param);
    // Template dialog units to pixels, for the device's system font.
    static int PixelsX(int units) { return units * 6 / 4; }
    static int PixelsY(int units) { return units * 13 / 8; }

  private:
    static LRESULT CALLBACK ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace device
