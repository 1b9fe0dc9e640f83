// A full-screen warning: a picture in the lower part with Cancel and Ok.
// Posts its command to the owner with wParam 1 for Ok, 0 for Cancel or a tap
// outside the message area.
#pragma once

#include "toolkit/FramedDialog.h"
#include "windows.h"

class WarningDialog : public FramedDialog {
  public:
    WarningDialog(LPCWSTR name, DWORD style, HWND owner, HINSTANCE instance, UINT command);

    // kind 0 shows picture 172, kind 3 picture 191, other kinds none.
    HWND Create(BOOL visible, int pictureKind);

  private:
    void PaintFace(HDC dc) override;
    std::span<const DialogAnswer> Answers() const override { return answers_; }
    void Tap(int x, int y) override;

    UINT command_;
    int kind_ = 0;
    const DialogAnswer answers_[2];
};
