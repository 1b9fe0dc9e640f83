/*
 * Builds and runs one modal message box. The constructor sizes the box from the text. Run creates
 * a topmost popup of the registered class and routes its messages to the object on its stack
 * through a window handler. It also lists the box with the host's MessageBoxList under the table
 * lock. The owner is disabled while the modal loop runs, until a button sets the result or the
 * window goes. Then the list entry is removed, the owner re-enabled, the handler cleared and the
 * window destroyed, in that order.
 */
#include "gwes/message_box_window.h"

#include <algorithm>

#include "gwes/control_drawing.h"
#include "gwes/message_box_icon.h"
#include "gwes/window_system.h"
#include "wingdi.h"

namespace device {

namespace {

// Any id not listed, IDOK included, reads OK.
const char16_t* Label(int button) {
    switch (button) {
        case IDCANCEL:
            return u"Cancel";
        case IDABORT:
            return u"Abort";
        case IDRETRY:
            return u"Retry";
        case IDIGNORE:
            return u"Ignore";
        case IDYES:
            return u"Yes";
        case IDNO:
            return u"No";
        default:
            return u"OK";
    }
}

// Always eight uppercase digits, most significant first, so 0x24 gives 0x00000024.
std::u16string HexCode(UINT value) {
    static const char16_t digits[] = u"0123456789ABCDEF";
    std::u16string text = u"0x";
    for (int shift = 28; shift >= 0; shift -= 4) {
        text += digits[(value >> shift) & 0xF];
    }
    return text;
}

}  // namespace

void MessageBoxWindow::RegisterClass(WindowSystem& system) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &MessageBoxWindow::Proc;
    cls.lpszClassName = kClassName;
    system.RegisterSystemClass(cls);
}

// Only the type bits choose; MB_OK and any type not listed give a single OK button.
std::vector<int> MessageBoxWindow::ButtonsOf(UINT style) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
    }
}

MessageBoxWindow::MessageBoxWindow(WindowSystem& system, std::u16string_view text,
                                   std::u16string_view caption, UINT style)
    : system_(system), text_(text), caption_(caption), style_(style), buttons_(ButtonsOf(style)) {
    // The picture takes the left of the box, so the text has fewer
    // characters a line beside it and at least the picture's height.
    const bool icon = MessageBoxIcon::Has(style_);
    const size_t lineLength = icon ? kLineLengthBesideIcon : kLineLength;
    size_t lines = 0;
    size_t column = 0;
    // Lines are counted by characters, not by drawn widths; a newline or a full line starts a new
    // one. Forty characters at 32 a line make the 33rd start a new line, so lines is 1, and 2
    // after the step below.
    for (char16_t c : text_) {
        if (c == u'\n' || column == lineLength) {
            ++lines;
            column = 0;
        }
        if (c != u'\n') {
            ++column;
        }
    }
    // Room for at least two lines is kept.
    lines = std::max<size_t>(lines + 1, 2);
    const int textHeight = static_cast<int>(lines) * kLineHeight;
    // Height is caption, a margin of 8, the taller of text and picture, 8, buttons, then 8. Two
    // lines without a picture give 22+8+30+8+22+8 = 98.
    const int height = kCaptionHeight + 8 + std::max(textHeight, icon ? MessageBoxIcon::kSize : 0) +
                       8 + kButtonHeight + 8;
    // Centred in the span from 26 to 320 and across 240. With height 98, top is 26 + (294-98)/2 =
    // 124, and left is (240-220)/2 = 10. A box too tall for the span starts at 26.
    const int top = 26 + std::max(0, (320 - 26 - height) / 2);
    box_ = RECT{(240 - kWidth) / 2, top, (240 - kWidth) / 2 + kWidth, top + height};
}

RECT MessageBoxWindow::ButtonRect(size_t index) const {
    const int count = static_cast<int>(buttons_.size());
    // Equal gaps between and outside the buttons. Two buttons give a gap of (220-120)/3 = 33, so
    // lefts are 33 and 126.
    const int gap = (kWidth - count * kButtonWidth) / (count + 1);
    const int left = gap + static_cast<int>(index) * (kButtonWidth + gap);
    const int top = (box_.bottom - box_.top) - 8 - kButtonHeight;
    return RECT{left, top, left + kButtonWidth, top + kButtonHeight};
}

int MessageBoxWindow::Run(WindowSystem& system, HWND owner, std::u16string_view text,
                          std::u16string_view caption, UINT style) {
    MessageBoxWindow box(system, text, caption, style);
    system.Host().LogEvent("message box",
                           box.caption_ + u": " + box.text_ + u" [" + HexCode(style) + u"]");
    const RECT r = box.box_;
    HWND hwnd = system.CreateWindow(WS_EX_TOPMOST, kClassName, box.caption_.c_str(), WS_POPUP,
                                    r.left, r.top, r.right - r.left, r.bottom - r.top, owner,
                                    nullptr, nullptr, nullptr);
    if (hwnd == nullptr) {
        return 0;
    }
    // The handler holds the stack object by reference, so it must be cleared before Run returns.
    system.SetWindowHandler(hwnd, [&box](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return box.Handle(window, message, wParam, lParam);
    });
    {
        // The host reads the list under the table lock, so adding and removing take it.
        std::unique_lock<std::mutex> lock(system.Host().TableLock());
        system.messageBoxes_.Add(OpenMessageBox{hwnd, system.Host().CurrentThread(), box.caption_,
                                                box.text_, style, box.buttons_});
    }
    // Only an owner that was enabled is disabled and later re-enabled, so an already disabled
    // owner stays disabled.
    const bool ownerWasEnabled = owner != nullptr && system.IsWindowEnabled(owner);
    if (ownerWasEnabled) {
        system.EnableWindow(owner, false);
    }
    system.ShowWindow(hwnd, SW_SHOW);
    system.SetForegroundWindow(hwnd);
    // If the window ends without a button, result_ stays 0.
    system.RunModalLoop([&] { return box.result_ != 0 || !system.IsWindow(hwnd); });
    {
        std::unique_lock<std::mutex> lock(system.Host().TableLock());
        system.messageBoxes_.Remove(hwnd);
    }
    if (ownerWasEnabled) {
        system.EnableWindow(owner, true);
    }
    // Cleared before DestroyWindow, so messages during destruction reach Proc and not the object
    // about to leave scope.
    system.SetWindowHandler(hwnd, nullptr);
    system.DestroyWindow(hwnd);
    return box.result_;
}

LRESULT CALLBACK MessageBoxWindow::Proc(HWND, UINT, WPARAM, LPARAM) {
    // Only messages before the box's handler is set (WM_CREATE) and after it
    // is cleared (WM_DESTROY) come here; neither needs anything.
    return 0;
}

LRESULT MessageBoxWindow::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            // Ids that are not this box's buttons leave result_ as it is.
            int id = LOWORD(wParam);
            if (std::find(buttons_.begin(), buttons_.end(), id) != buttons_.end()) {
                result_ = id;
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            // Client coordinates come from lParam's unsigned low and high words. A release on no
            // button changes nothing.
            const LONG x = LOWORD(lParam);
            const LONG y = HIWORD(lParam);
            for (size_t i = 0; i < buttons_.size(); ++i) {
                if (RectContains(ButtonRect(i), x, y)) {
                    result_ = buttons_[i];
                }
            }
            return 0;
        }
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        // WM_CLOSE is not passed to DefWindowProc, so the box ends only through a button or its
        // window's end.
        case WM_CLOSE:
            return 0;
        default:
            return system_.DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void MessageBoxWindow::Paint(HWND hwnd) {
    // The device's plain look: a black frame, a dark caption bar with white
    // text, the message in black on white, framed buttons in a row.
    const PaintScope paint(system_, hwnd);
    HDC hdc = paint.dc();
    if (hdc == nullptr) {
        return;
    }
    const int width = box_.right - box_.left;
    const int height = box_.bottom - box_.top;
    FillFramed(hdc, RECT{0, 0, width, height}, plain::kInk, plain::kPaper);
    FillSolid(hdc, RECT{1, 1, width - 1, kCaptionHeight}, RGB(0, 0, 128));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, plain::kPaper);
    RECT caption{6, 1, width - 6, kCaptionHeight};
    DrawTextW(hdc, caption_.c_str(), -1, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(hdc, plain::kInk);
    int textLeft = 8;
    if (MessageBoxIcon::Has(style_)) {
        MessageBoxIcon::Paint(hdc, 8, kCaptionHeight + 8, style_, plain::kPaper);
        textLeft += MessageBoxIcon::kSize + 8;
    }
    // The text runs from below the caption to 8 above the buttons. DrawTextW wraps it at words,
    // and DT_NOPREFIX shows & as typed.
    RECT body{textLeft, kCaptionHeight + 8, width - 8, ButtonRect(0).top - 8};
    DrawTextW(hdc, text_.c_str(), -1, &body, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        RECT button = ButtonRect(i);
        FillFramed(hdc, button, plain::kInk, plain::kFace);
        DrawTextW(hdc, Label(buttons_[i]), -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

}  // namespace device
