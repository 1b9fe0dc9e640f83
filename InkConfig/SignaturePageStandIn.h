// Stands where the signature page goes until the page itself is built: the
// same window ("Signature Tab", full screen over the options page), the same
// operations the main window calls, the tab strip and the close and info
// buttons. It shows the page's background and keeps the two settings the
// main window reads back, unchanged.
#pragma once

#include "IconButton.h"
#include "windows.h"

class SignaturePage {
  public:
    SignaturePage(LPCWSTR controlName, DWORD windowStyle, HWND parentWindow, HINSTANCE module,
                  int accuracy, BOOL securityEnable);
    virtual ~SignaturePage();
    SignaturePage(const SignaturePage&) = delete;
    SignaturePage& operator=(const SignaturePage&) = delete;

    // Both paths stay the caller's.
    void SetSounds(LPCWSTR successSound, LPCWSTR failureSound);
    // The bitmap stays the caller's.
    HWND Create(BOOL visible, HBITMAP skinBitmap, BOOL templatePresent);

    BOOL SecurityEnable() const { return securityEnable; }
    int Level() const { return level; }
    HWND Window() const { return window; }

  private:
    void Paint(HDC dc);
    void Tap(int px, int py);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance;
    IconButton* closeButton;
    IconButton* infoButton;
    BOOL templateLoaded;
    BOOL securityEnable;
    HBITMAP skin;
    int level;
    LPCWSTR successSound;
    LPCWSTR failureSound;
    HWND window;
    HWND parent;
    LPCWSTR name;
    DWORD style;
    ATOM classAtom;
};
