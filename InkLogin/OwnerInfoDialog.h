// The owner card: the owner's photo, name, company, telephone and e-mail
// over the lower part of the login screen, with a close box. A child of the
// main window; its close box sends MSG_OWNER_INFO_TOGGLE to the main window.
#pragma once

#include "toolkit/FramedDialog.h"
#include "windows.h"

class OwnerInfoDialog : public FramedDialog {
  public:
    // `name` is class name and title and must outlive the dialog.
    OwnerInfoDialog(LPCWSTR name, DWORD style, HWND parent, HINSTANCE instance);

    // The five texts, kept by pointer (they live in the program's owner
    // record); all null when there is no owner information. The address is
    // kept but not shown.
    void SetTexts(LPCWSTR name, LPCWSTR company, LPCWSTR address, LPCWSTR telephone, LPCWSTR email);
    // At (2, 172), 236 x 146. None when a window of the same name exists (it
    // is brought forward instead) or the window cannot be made. The photo is
    // "photo.bmp" in `photoFolder`, which must outlive the dialog.
    HWND Create(BOOL visible, LPCWSTR photoFolder);

  private:
    // Draws when there is a DC; the close box is made after it.
    void PaintFace(HDC dc) override;
    std::span<const DialogAnswer> Answers() const override;

    LPCWSTR folder_ = u"";
    LPCWSTR name_ = nullptr, company_ = nullptr, address_ = nullptr, telephone_ = nullptr,
            email_ = nullptr;
};
