// The information box over the owner's client area: product name, version
// and build, with a close button that posts the dialog's command (0, 0).
#pragma once

#include "toolkit/FramedDialog.h"
#include "windows.h"

class InfoDialog : public FramedDialog {
  public:
    InfoDialog(LPCWSTR name, DWORD style, HWND owner, HINSTANCE instance, UINT command);

    HWND Create(BOOL visible);

  private:
    void PaintFace(HDC dc) override;
    std::span<const DialogAnswer> Answers() const override { return answers_; }

    const DialogAnswer answers_[1];
};
