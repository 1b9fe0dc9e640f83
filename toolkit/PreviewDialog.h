// A full-screen preview of a bitmap file with a close button; the close
// button posts the dialog's command (0, 0) to the owner. The picture belongs
// to the dialog and is deleted with it.
#pragma once

#include "toolkit/FramedDialog.h"
#include "windows.h"

class PreviewDialog : public FramedDialog {
  public:
    PreviewDialog(LPCWSTR name, DWORD style, HWND owner, HINSTANCE instance, UINT command);
    ~PreviewDialog() override;

    // A file that cannot be loaded leaves the preview without a picture.
    HWND Create(BOOL visible, LPCWSTR path);
    BOOL HasPicture() const { return picture_ != nullptr; }

  private:
    void PaintFace(HDC dc) override;
    std::span<const DialogAnswer> Answers() const override { return answers_; }

    HBITMAP picture_ = nullptr;
    const DialogAnswer answers_[1];
};
