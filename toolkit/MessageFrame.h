// A framed box with a title (its name), an icon, a message and a close button
// that posts 3025 (0, 0) to the owner.
#pragma once

#include "IconButton.h"
#include "windows.h"

class MessageFrame {
  public:
    MessageFrame(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx, int cy,
                 HWND ownerWindow, HINSTANCE module);
    virtual ~MessageFrame();
    MessageFrame(const MessageFrame&) = delete;
    MessageFrame& operator=(const MessageFrame&) = delete;

    // The text shown from the next paint on; it stays the caller's and must
    // outlive the frame or the next SetMessage.
    void SetMessage(LPCWSTR text);
    HWND Create(BOOL visible);
    HWND Window() const { return window; }

  private:
    void Paint(HDC dc);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance;
    LPCWSTR messageText;
    LPCWSTR name;
    int x, y, width, height;
    IconButton* closeButton;
    HWND window;
    HWND owner;
    DWORD style;
    ATOM classAtom;
};
