// "Edit": one line of text with a caret. The text is the window's text, so
// GetWindowText, WM_GETTEXT and WM_SETTEXT work on it as on any window;
// ES_PASSWORD shows one mask character per character typed.
#include <algorithm>
#include <limits>
#include <cstdlib>
#include <string>

#include "gwes/control_drawing.h"
#include "gwes/standard_controls.h"

namespace device {

namespace {

// Upper bound for limit_; EM_LIMITTEXT clamps any larger request to it.
constexpr size_t kMostText = 30000;
constexpr int kPadding = 2;

// The per-control state is the caret index, limit, mask character, read-only flag and scroll
// offset; the text itself is reread from the window text on every use.
class EditControl {
  public:
    // A mask character of 0 means the text is shown as typed.
    EditControl(WindowSystem& system, HWND hwnd)
        : system_(system), passwordChar_((Style(hwnd) & ES_PASSWORD) != 0 ? u'*' : char16_t{0}) {}

    LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    DWORD Style(HWND hwnd) const {
        return static_cast<DWORD>(system_.WindowLong(hwnd, GWL_STYLE).value_or(0));
    }
    std::u16string Text(HWND hwnd) const { return system_.WindowText(hwnd).value_or(u""); }
    // What the box shows: the text, or one mask character for each of its characters.
    std::u16string Shown(HWND hwnd) const {
        std::u16string text = Text(hwnd);
        if (passwordChar_ != 0) {
            std::fill(text.begin(), text.end(), passwordChar_);
        }
        return text;
    }
    bool HasFocus(HWND hwnd) const { return system_.Focus() == hwnd; }
    // Callers move caret_ before calling this; it stores the text, repaints and sends EN_CHANGE.
    void Changed(HWND hwnd, std::u16string text) {
        system_.SetWindowText(hwnd, text);
        system_.InvalidateRect(hwnd, nullptr, true);
        NotifyParent(system_, hwnd, EN_CHANGE);
    }
    void Character(HWND hwnd, char16_t ch);
    void Key(HWND hwnd, UINT key);
    size_t CaretAt(HWND hwnd, LONG x);
    void Paint(HWND hwnd);
    // Where the text starts, relative to the inner box, for a text this wide.
    int TextLeft(HWND hwnd, int innerWidth, int textWidth) const;
    // Inside the one-pixel frame plus kPadding on each side: a client rect from 0 to 100 gives an
    // inner box from 3 to 97.
    RECT Inner(HWND hwnd) const {
        const RECT client = system_.ClientRect(hwnd).value_or(RECT{});
        return RECT{client.left + 1 + kPadding, client.top + 1, client.right - 1 - kPadding,
                    client.bottom - 1};
    }

    WindowSystem& system_;
    // Index between characters; the text can change underneath, so each user clamps it to the text
    // size first.
    size_t caret_ = 0;
    size_t limit_ = kMostText;
    char16_t passwordChar_;
    bool readOnly_ = false;
    // Pixels of the text scrolled out on the left, so that the caret shows.
    int scroll_ = 0;
};

// Pixel width of the first count characters; 0 for none or when measuring fails.
int Width(HDC hdc, const std::u16string& text, size_t count) {
    SIZE size{};
    if (count == 0 || !GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(count), &size)) {
        return 0;
    }
    return size.cx;
}

LRESULT EditControl::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            readOnly_ = (Style(hwnd) & ES_READONLY) != 0;
            // The caret starts at the end of the initial text.
            caret_ = Text(hwnd).size();
            return 0;
        case WM_SETTEXT: {
            // DefWindowProc stores the text; then the caret moves to its end and scrolling resets.
            const LRESULT done = system_.DefWindowProc(hwnd, message, wParam, lParam);
            caret_ = Text(hwnd).size();
            scroll_ = 0;
            system_.InvalidateRect(hwnd, nullptr, true);
            return done;
        }
        case WM_CHAR:
            Character(hwnd, static_cast<char16_t>(wParam));
            return 0;
        case WM_KEYDOWN:
            Key(hwnd, static_cast<UINT>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
            if (!HasFocus(hwnd)) {
                system_.SetFocus(hwnd);
            }
            // Cast to SHORT so that a point left of the control stays negative.
            caret_ = CaretAt(hwnd, static_cast<SHORT>(LOWORD(lParam)));
            system_.InvalidateRect(hwnd, nullptr, true);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            system_.InvalidateRect(hwnd, nullptr, true);
            // Both repaint, since the caret is drawn only while focused.
            NotifyParent(system_, hwnd, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
            return 0;
        case WM_ENABLE:
            system_.InvalidateRect(hwnd, nullptr, true);
            return 0;
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case EM_LIMITTEXT:
            // 0 restores kMostText; 50000 becomes 30000. Text already longer is not cut.
            limit_ = wParam == 0 ? kMostText : std::min<size_t>(wParam, kMostText);
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(limit_);
        case EM_SETPASSWORDCHAR:
            passwordChar_ = static_cast<char16_t>(wParam);
            system_.InvalidateRect(hwnd, nullptr, true);
            return 0;
        case EM_GETPASSWORDCHAR:
            return passwordChar_;
        case EM_SETREADONLY:
            readOnly_ = wParam != 0;
            system_.InvalidateRect(hwnd, nullptr, true);
            return TRUE;
        case EM_GETSEL: {
            // No selection: both ends are the caret.
            const auto at = static_cast<DWORD>(caret_);
            if (wParam != 0) {
                *reinterpret_cast<DWORD*>(wParam) = at;
            }
            if (lParam != 0) {
                *reinterpret_cast<DWORD*>(lParam) = at;
            }
            return MAKELONG(at, at);
        }
        case EM_SETSEL: {
            // The caret goes to the end of the range; -1 means the end of the text.
            const size_t size = Text(hwnd).size();
            // Only the end (lParam) is used: (0, -1) puts the caret at the end, and (0, 500) on a
            // 10-character text puts it at 10.
            const auto end = static_cast<INT>(lParam);
            caret_ = end < 0 ? size : std::min<size_t>(static_cast<size_t>(end), size);
            system_.InvalidateRect(hwnd, nullptr, true);
            return 0;
        }
        default:
            return system_.DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void EditControl::Character(HWND hwnd, char16_t ch) {
    if (readOnly_) {
        return;
    }
    std::u16string text = Text(hwnd);
    caret_ = std::min(caret_, text.size());
    if (ch == u'\b') {
        if (caret_ > 0) {
            text.erase(--caret_, 1);
            Changed(hwnd, std::move(text));
        }
        return;
    }
    // Backspace was handled above; any other control character is dropped here.
    if (ch < 0x20 || ch == 0x7F) {
        return;  // Return, Tab, Escape: the owner's business
    }
    const DWORD style = Style(hwnd);
    // Non-digits are refused with a beep before the limit is checked.
    if ((style & ES_NUMBER) != 0 && (ch < u'0' || ch > u'9')) {
        system_.Beep(0);
        return;
    }
    // ASCII only: 'a' (0x61) minus 32 is 'A' (0x41).
    if ((style & ES_UPPERCASE) != 0 && ch >= u'a' && ch <= u'z') {
        ch = static_cast<char16_t>(ch - 32);
    } else if ((style & ES_LOWERCASE) != 0 && ch >= u'A' && ch <= u'Z') {
        ch = static_cast<char16_t>(ch + 32);
    }
    // A full box drops the character and sends EN_MAXTEXT.
    if (text.size() >= limit_) {
        NotifyParent(system_, hwnd, EN_MAXTEXT);
        return;
    }
    text.insert(caret_++, 1, ch);
    Changed(hwnd, std::move(text));
}

void EditControl::Key(HWND hwnd, UINT key) {
    const size_t size = Text(hwnd).size();
    const size_t before = caret_;
    switch (key) {
        case VK_LEFT:
            // Clamps before stepping: a caret at 12 in a 10-character text goes to 9.
            caret_ = caret_ == 0 ? 0 : std::min(caret_, size) - 1;
            break;
        case VK_RIGHT:
            caret_ = std::min(caret_ + 1, size);
            break;
        case VK_HOME:
            caret_ = 0;
            break;
        case VK_END:
            caret_ = size;
            break;
        case VK_DELETE:
            // Delete removes the character after the caret; the caret stays put.
            if (!readOnly_ && caret_ < size) {
                std::u16string text = Text(hwnd);
                text.erase(caret_, 1);
                Changed(hwnd, std::move(text));
            }
            return;
        default:
            return;
    }
    if (caret_ != before) {
        system_.InvalidateRect(hwnd, nullptr, true);
    }
}

// Alignment applies only to text narrower than the box; wider text is shifted by scroll_. Inner
// width 100, text 40: ES_CENTER gives 30, ES_RIGHT 60, and both bits together count as left.
int EditControl::TextLeft(HWND hwnd, int innerWidth, int textWidth) const {
    if (textWidth >= innerWidth) {
        return -scroll_;
    }
    const DWORD align = Style(hwnd) & (ES_CENTER | ES_RIGHT);
    if (align == ES_CENTER) {
        return (innerWidth - textWidth) / 2;
    }
    return align == ES_RIGHT ? innerWidth - textWidth : 0;
}

// Works on the shown text, so a masked box measures mask characters; it uses the scroll_ left by
// the last paint.
size_t EditControl::CaretAt(HWND hwnd, LONG x) {
    const std::u16string shown = Shown(hwnd);
    HDC hdc = GetDC(hwnd);
    if (hdc == nullptr) {
        return shown.size();
    }
    const RECT inner = Inner(hwnd);
    const int left =
        inner.left + TextLeft(hwnd, inner.right - inner.left, Width(hdc, shown, shown.size()));
    // The character boundary nearest the pen.
    size_t best = 0;
    LONG bestDistance = std::numeric_limits<LONG>::max();
    // Tries every boundary from 0 to the end; on a tie the earlier one is kept.
    for (size_t i = 0; i <= shown.size(); ++i) {
        const LONG distance = std::abs(left + Width(hdc, shown, i) - x);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    ReleaseDC(hwnd, hdc);
    return best;
}

void EditControl::Paint(HWND hwnd) {
    const PaintScope paint(system_, hwnd);
    HDC hdc = paint.dc();
    if (hdc == nullptr) {
        return;
    }
    const RECT client = system_.ClientRect(hwnd).value_or(RECT{});
    const bool enabled = system_.IsWindowEnabled(hwnd);
    // A disabled or read-only box uses the face colour.
    const COLORREF paper = enabled && !readOnly_ ? plain::kPaper : plain::kFace;
    FillFramed(hdc, client, enabled ? plain::kInk : plain::kGreyInk, paper);

    const std::u16string shown = Shown(hwnd);
    caret_ = std::min(caret_, shown.size());
    const RECT inner = Inner(hwnd);
    const int innerWidth = inner.right - inner.left;
    const int caretX = Width(hdc, shown, caret_);
    // A caret past the right edge scrolls it onto the last pixel: inner width 100, caretX 150
    // gives scroll_ 51. A caret left of view scrolls back leaving a third of the width before it:
    // caretX 40, width 90 gives 10.
    if (caretX - scroll_ > innerWidth - 1) {
        scroll_ = caretX - innerWidth + 1;
    } else if (caretX < scroll_) {
        scroll_ = std::max(0, caretX - innerWidth / 3);
    }
    SIZE cell{};
    // The height of "Ag" centres the line vertically.
    GetTextExtentPoint32W(hdc, u"Ag", 2, &cell);
    const int top = inner.top + (inner.bottom - inner.top - cell.cy) / 2;
    const int left = inner.left + TextLeft(hwnd, innerWidth, Width(hdc, shown, shown.size()));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, enabled ? plain::kInk : plain::kGreyInk);
    ExtTextOutW(hdc, left, top, ETO_CLIPPED, &inner, shown.c_str(), static_cast<UINT>(shown.size()),
                nullptr);
    if (HasFocus(hwnd) && enabled) {
        // A one-pixel caret, kept inside the inner box both ways.
        const LONG x = std::min<LONG>(left + caretX, inner.right - 1);
        FillSolid(hdc,
                  RECT{x, std::max<LONG>(top, inner.top), x + 1,
                       std::min<LONG>(top + cell.cy, inner.bottom)},
                  plain::kInk);
    }
}

}  // namespace

// The "Edit" name is the one IsDialogMessage checks before it sends EM_SETSEL.
void RegisterEditClass(WindowSystem& system) {
    RegisterControlClass<EditControl>(system, u"Edit");
}

}  // namespace device
