// A full-screen preview of a bitmap file with a close button; the close
// button posts the dialog's command (0, 0) to the owner. The picture belongs
// to the dialog and is deleted with it.
#pragma once

#include "IconButton.h"
#include "windows.h"

class PreviewDialog {
  public:
    PreviewDialog(LPCWSTR controlName, DWORD windowStyle, HWND ownerWindow, HINSTANCE module,
                  UINT commandId);
    virtual ~PreviewDialog();
    PreviewDialog(const PreviewDialog&) = delete;
    PreviewDialog& operator=(const PreviewDialog&) = delete;

    // A file that cannot be loaded leaves the preview without a picture.
    HWND Create(BOOL visible, LPCWSTR path);
    HWND Window() const { return window; }
    BOOL HasPicture() const { return picture != nullptr; }

  private:
    void Paint(HDC dc);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance;
    UINT command;
    IconButton* closeButton;
    HBITMAP picture;
    HWND window;
    HWND owner;
    LPCWSTR name;
    DWORD style;
    ATOM classAtom;
};
