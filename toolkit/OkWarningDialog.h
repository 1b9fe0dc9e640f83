// A 232 x 130 box at (4, 186) with a picture and one Ok button; Ok posts
// 3033 (0, 0) to the owner.
#pragma once

#include "toolkit/FramedDialog.h"
#include "windows.h"

class OkWarningDialog : public FramedDialog {
  public:
    // The box always answers 3033: `command` is not used.
    OkWarningDialog(LPCWSTR name, DWORD style, HWND owner, HINSTANCE instance, UINT command);

    HWND Create(BOOL visible);

  private:
    void PaintFace(HDC dc) override;
    std::span<const DialogAnswer> Answers() const override;
};
