// A framed box with a title (its name), an icon, a message and a close button
// that posts 3025 (0, 0) to the owner.
#pragma once

#include "toolkit/FramedDialog.h"
#include "windows.h"

class MessageFrame : public FramedDialog {
  public:
    MessageFrame(LPCWSTR name, DWORD style, int x, int y, int width, int height, HWND owner,
                 HINSTANCE instance);

    // The text shown from the next paint on; it stays the caller's and must
    // outlive the frame or the next SetMessage.
    void SetMessage(LPCWSTR text);
    HWND Create(BOOL visible);

  private:
    void PaintFace(HDC dc) override;
    std::span<const DialogAnswer> Answers() const override;

    LPCWSTR messageText_ = u"";
};
