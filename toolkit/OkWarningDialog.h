// A 232 x 130 box at (4, 186) with a picture and one Ok button; Ok posts
// 3033 (0, 0) to the owner.
#pragma once

#include "IconButton.h"
#include "windows.h"

class OkWarningDialog {
  public:
    OkWarningDialog(LPCWSTR controlName, DWORD windowStyle, HWND ownerWindow, HINSTANCE module,
                    UINT commandId);
    virtual ~OkWarningDialog();
    OkWarningDialog(const OkWarningDialog&) = delete;
    OkWarningDialog& operator=(const OkWarningDialog&) = delete;

    HWND Create(BOOL visible);
    HWND Window() const { return window; }

  private:
    void Paint(HDC dc);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance;
    UINT command;
    IconButton* okButton;
    HWND window;
    HWND owner;
    LPCWSTR name;
    DWORD style;
    ATOM classAtom;
};
