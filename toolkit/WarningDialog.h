// A full-screen warning: a picture in the lower part with Cancel and Ok.
// Posts its command to the owner with wParam 1 for Ok, 0 for Cancel or a tap
// outside the message area.
#pragma once

#include "IconButton.h"
#include "windows.h"

class WarningDialog {
  public:
    WarningDialog(LPCWSTR controlName, DWORD windowStyle, HWND ownerWindow, HINSTANCE module,
                  UINT commandId);
    virtual ~WarningDialog();
    WarningDialog(const WarningDialog&) = delete;
    WarningDialog& operator=(const WarningDialog&) = delete;

    // kind 0 shows picture 172, kind 3 picture 191, other kinds none.
    HWND Create(BOOL visible, int pictureKind);
    HWND Window() const { return window; }

  private:
    void Paint(HDC dc);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance;
    UINT command;
    int kind;
    IconButton* cancelButton;
    IconButton* okButton;
    HWND window;
    HWND owner;
    LPCWSTR name;
    DWORD style;
    ATOM classAtom;
};
