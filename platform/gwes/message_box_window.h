// The device's modal message box: a topmost window of the device's own class
// with the caption, the text and a row of buttons, answered by a tap on a
// button or by the host pressing one.
#pragma once

#include <string>
#include <vector>

#include "winuser.h"

namespace device {

class WindowSystem;

class MessageBoxWindow {
  public:
    static constexpr const char16_t* kClassName = u"Device MessageBox";
    static constexpr int kWidth = 220;
    static constexpr int kCaptionHeight = 22;
    static constexpr int kLineHeight = 15;
    static constexpr int kButtonWidth = 60;
    static constexpr int kButtonHeight = 22;
    // Characters that fit on one line of text, for the box's height.
    static constexpr size_t kLineLength = 32;
    static constexpr size_t kLineLengthBesideIcon = 25;

    // The device's class for boxes; done once per window system.
    static void RegisterClass(WindowSystem& system);
    // The buttons a style asks for, left to right.
    static std::vector<int> ButtonsOf(UINT style);
    // Shows the box and runs its modal loop on the calling thread; returns the
    // button pressed, or 0 when the box could not be shown or the thread was
    // asked to quit.
    static int Run(WindowSystem& system, HWND owner, std::u16string_view text,
                   std::u16string_view caption, UINT style);

    MessageBoxWindow(WindowSystem& system, std::u16string_view text, std::u16string_view caption,
                     UINT style);

    // Button `index`'s rectangle in the box's client coordinates.
    RECT ButtonRect(size_t index) const;
    RECT BoxRect() const { return box_; }
    const std::vector<int>& Buttons() const { return buttons_; }
    const std::u16string& Text() const { return text_; }
    const std::u16string& Caption() const { return caption_; }
    int Result() const { return result_; }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HWND hwnd);

    WindowSystem& system_;
    std::u16string text_;
    std::u16string caption_;
    UINT style_;
    std::vector<int> buttons_;
    RECT box_{};
    int result_ = 0;
};

}  // namespace device
