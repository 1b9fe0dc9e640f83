// The information box over the owner's client area: product name, version
// and build, with a close button that posts the dialog's command (0, 0).
#pragma once

#include "IconButton.h"
#include "windows.h"

class InfoDialog {
  public:
    InfoDialog(LPCWSTR controlName, DWORD windowStyle, HWND ownerWindow, HINSTANCE module,
               UINT commandId);
    virtual ~InfoDialog();
    InfoDialog(const InfoDialog&) = delete;
    InfoDialog& operator=(const InfoDialog&) = delete;

    HWND Create(BOOL visible);
    HWND Window() const { return window; }

  private:
    void Paint(HDC dc);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance;
    UINT command;
    IconButton* closeButton;
    HWND window;
    HWND owner;
    LPCWSTR name;
    DWORD style;
    ATOM classAtom;
};
