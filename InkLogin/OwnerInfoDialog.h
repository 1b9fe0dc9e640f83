// The owner card: the owner's photo, name, company, telephone and e-mail
// over the lower part of the login screen, with a close box. A child of the
// main window; its close box sends MSG_OWNER_INFO_TOGGLE to the main window.
#pragma once

#include "IconButton.h"
#include "windows.h"

class OwnerInfoDialog {
  public:
    // `name` is class name and title and must outlive the dialog.
    OwnerInfoDialog(LPCWSTR dialogName, DWORD windowStyle, HWND parentWindow, HINSTANCE module);
    // Deletes the close box, destroys the window, unregisters the class and
    // leaves the window registry.
    virtual ~OwnerInfoDialog();
    OwnerInfoDialog(const OwnerInfoDialog&) = delete;
    OwnerInfoDialog& operator=(const OwnerInfoDialog&) = delete;

    // The five texts, kept by pointer (they live in the program's owner
    // record); all null when there is no owner information. The address is
    // kept but not shown.
    void SetTexts(LPCWSTR ownerName, LPCWSTR ownerCompany, LPCWSTR ownerAddress,
                  LPCWSTR ownerTelephone, LPCWSTR ownerEmail);
    // At (2, 172), 236 x 146. None when a window of the same name exists (it
    // is brought forward instead) or the window cannot be made. The photo is
    // "photo.bmp" in `photoFolder`, which must outlive the dialog.
    HWND Create(BOOL visible, LPCWSTR photoFolder);

    HWND Window() const { return window; }

  private:
    // Draws when there is a DC; makes the close box if it is missing.
    void Paint(HDC dc);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance;
    HWND parent;
    IconButton* closeButton;
    LPCWSTR folder;
    LPCWSTR name, company, address, telephone, email;
    HWND window;
    LPCWSTR windowName;
    DWORD style;
    ATOM classAtom;
};
