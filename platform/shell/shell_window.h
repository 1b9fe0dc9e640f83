// A window of the shell's own thread (the Start menu, Settings, the built-in
// applets, the power-on password prompt): a C++ object behind a window of a
// class the shell registers for it, painted and tapped through virtuals.
#pragma once

#include <string>
#include <string_view>

#include "windows.h"

namespace device {

class ShellSession;

class ShellWindow {
  public:
    ShellWindow(const ShellWindow&) = delete;
    ShellWindow& operator=(const ShellWindow&) = delete;
    // Destroys the window if it is still open.
    virtual ~ShellWindow();

    HWND Window() const { return window_; }
    bool IsOpen() const { return window_ != nullptr; }
    // Destroys the window; the session drops the object later.
    void Close();
    void Redraw();

  protected:
    ShellWindow(ShellSession& session, std::u16string className);
    // Registers the class (once per process) and makes the window, shown.
    bool Create(DWORD exStyle, const RECT& place, std::u16string_view title);

    virtual void Paint(HDC dc) = 0;
    // A pen press lifted at `point` (client coordinates).
    virtual void Tap(POINT /*point*/) {}
    virtual void Character(WCHAR /*character*/) {}
    virtual void Key(UINT /*virtualKey*/) {}
    virtual void Timer(UINT_PTR /*id*/) {}
    // WM_COMMAND from a child control.
    virtual void Command(UINT /*id*/, UINT /*code*/) {}

    // A child control of a standard class ("Edit", "Button") at `place`.
    HWND AddControl(const char16_t* className, std::u16string_view text, DWORD style,
                    const RECT& place, UINT id);
    // The text of a child control.
    static std::u16string TextOf(HWND control);
    // The window is going (WM_DESTROY).
    virtual void Closing() {}

    ShellSession& session_;

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    std::u16string className_;
    HWND window_ = nullptr;
};

}  // namespace device
