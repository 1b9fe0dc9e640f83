/*
 * Provides the on-screen keyboard. It has five constant rows of keys measured in width units, a
 * window procedure that turns pen taps into typed characters or cursor keys, and the handling of
 * the desktop button that opens and closes it. KeyRect is the one source of key geometry: hit
 * testing and painting both use it, so taps land on the keys as drawn. OnButton decides whether a
 * desktop tap hit the button while the foreground window wants it shown. Toggle then shows or
 * hides an existing panel window or starts the built-in panel process. That process's PanelMain
 * registers the class, creates the window and runs its message loop.
 */
#include "shell/input_panel.h"

#include <array>
#include <mutex>

#include "gwes/control_drawing.h"
#include "gwes/gwes.h"
#include "gwes/standard_controls.h"
#include "kernel/machine_core.h"
#include "shell/desktop_painter.h"
#include "shell/shell.h"

namespace device {

namespace {

constexpr std::u16string_view kPanelPath = u"\\Windows\\inputpanel.exe";
constexpr COLORREF kBackground = RGB(160, 160, 160);
constexpr COLORREF kFrame = RGB(96, 96, 96);
constexpr COLORREF kKeyFace = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

using K = PanelKeyKind;

// Width is in layout units, 2 by default. An empty label means the key shows its character.
constexpr PanelKey Char(char16_t plain, char16_t shifted, int width = 2,
                        std::u16string_view label = {}) {
    return PanelKey{K::Character, plain, shifted, label, width};
}
constexpr PanelKey Letter(char16_t lower) {
    // For a to z, subtracting 32 gives the ASCII capital: 'q' (0x71) becomes 'Q' (0x51).
    return Char(lower, static_cast<char16_t>(lower - 32));
}
constexpr PanelKey Special(PanelKeyKind kind, std::u16string_view label, int width) {
    return PanelKey{kind, 0, 0, label, width};
}

// Every row adds up to 30 units. For example, this one is 13 keys of 2 plus Bksp at 4, and the
// bottom row is 3 + 3 + 18 + 6.
constexpr PanelKey kRow0[] = {Char(u'`', u'~'), Char(u'1', u'!'),
                              Char(u'2', u'@'), Char(u'3', u'#'),
                              Char(u'4', u'$'), Char(u'5', u'%'),
                              Char(u'6', u'^'), Char(u'7', u'&'),
                              Char(u'8', u'*'), Char(u'9', u'('),
                              Char(u'0', u')'), Char(u'-', u'_'),
                              Char(u'=', u'+'), Char(u'\b', u'\b', 4, u"Bksp")};
constexpr PanelKey kRow1[] = {Char(u'\t', u'\t', 3, u"Tab"),
                              Letter(u'q'),
                              Letter(u'w'),
                              Letter(u'e'),
                              Letter(u'r'),
                              Letter(u't'),
                              Letter(u'y'),
                              Letter(u'u'),
                              Letter(u'i'),
                              Letter(u'o'),
                              Letter(u'p'),
                              Char(u'[', u'{'),
                              Char(u']', u'}'),
                              Char(u'\\', u'|', 3)};
constexpr PanelKey kRow2[] = {Special(K::Caps, u"CAP", 4),
                              Letter(u'a'),
                              Letter(u's'),
                              Letter(u'd'),
                              Letter(u'f'),
                              Letter(u'g'),
                              Letter(u'h'),
                              Letter(u'j'),
                              Letter(u'k'),
                              Letter(u'l'),
                              Char(u';', u':'),
                              Char(u'\'', u'"'),
                              Char(u'\r', u'\r', 4, u"Enter")};
constexpr PanelKey kRow3[] = {Special(K::Shift, u"Shift", 5),
                              Letter(u'z'),
                              Letter(u'x'),
                              Letter(u'c'),
                              Letter(u'v'),
                              Letter(u'b'),
                              Letter(u'n'),
                              Letter(u'm'),
                              Char(u',', u'<'),
                              Char(u'.', u'>'),
                              Char(u'/', u'?'),
                              Special(K::Shift, u"Shift", 5)};
constexpr PanelKey kRow4[] = {Special(K::Left, u"<", 3), Special(K::Right, u">", 3),
                              Char(u' ', u' ', 18, u""), Special(K::Delete, u"Del", 6)};

// Indexed by row number. It needs exactly kRows rows, which the array size enforces.
constexpr std::array<std::span<const PanelKey>, InputPanel::kRows> kRowsOfKeys = {
    kRow0, kRow1, kRow2, kRow3, kRow4};

// Only a to z are affected by caps lock. Digits and punctuation follow shift alone.
bool IsLetter(const PanelKey& key) {
    return key.kind == K::Character && key.plain >= u'a' && key.plain <= u'z';
}

struct KeyPlace {
    size_t row;
    size_t index;
    bool operator==(const KeyPlace&) const = default;
};

// A linear search over KeyRect in window coordinates. It gives no key for a point outside every
// key, such as one past the end of a row.
std::optional<KeyPlace> KeyAt(LONG x, LONG y) {
    for (size_t row = 0; row < InputPanel::kRows; ++row) {
        for (size_t index = 0; index < kRowsOfKeys[row].size(); ++index) {
            if (RectContains(InputPanel::KeyRect(row, index), x, y)) {
                return KeyPlace{row, index};
            }
        }
    }
    return std::nullopt;
}

// The panel's window: the keys, the shift and caps states, and the key
// under the pen, shown pressed until the pen lifts.
class PanelWindow {
  public:
    PanelWindow(WindowSystem& system, HWND) : system_(system) {}

    LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_LBUTTONDOWN:
                // A press outside every key leaves pressed_ empty, so the release types nothing.
                pressed_ =
                    KeyAt(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
                // Capture keeps the release coming to this window even if the pen leaves the
                // panel.
                system_.SetCapture(hwnd);
                system_.InvalidateRect(hwnd, nullptr, false);
                return 0;
            case WM_LBUTTONUP: {
                const std::optional<KeyPlace> released =
                    KeyAt(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
                system_.ReleaseCapture();
                // A key is typed only when the pen lifts on the key it went down on, so sliding
                // off a key cancels it.
                if (pressed_ && released == pressed_) {
                    Press(kRowsOfKeys[pressed_->row][pressed_->index]);
                }
                pressed_.reset();
                system_.InvalidateRect(hwnd, nullptr, false);
                return 0;
            }
            case WM_PAINT:
                Paint(hwnd);
                return 0;
            case WM_CLOSE:
                // Closed by the button only, which hides it.
                return 0;
            default:
                return system_.DefWindowProc(hwnd, message, wParam, lParam);
        }
    }

  private:
    void Press(const PanelKey& key) {
        switch (key.kind) {
            case K::Character: {
                // For letters, caps and shift cancel each other: with both on, 'a' types 'a'. With
                // caps alone, '1' still types '1'.
                const bool upper = IsLetter(key) ? shift_ != caps_ : shift_;
                system_.TypeCharacter(upper ? key.shifted : key.plain);
                // Shift lasts for one character only; caps stays on until tapped again.
                shift_ = false;
                break;
            }
            case K::Shift:
                shift_ = !shift_;
                break;
            case K::Caps:
                caps_ = !caps_;
                break;
            case K::Left:
            case K::Right:
            case K::Delete: {
                // Cursor keys and Delete go out as a key down immediately followed by a key up.
                const UINT vk = key.kind == K::Left    ? VK_LEFT
                                : key.kind == K::Right ? VK_RIGHT
                                                       : VK_DELETE;
                system_.KeyDown(vk);
                system_.KeyUp(vk);
                break;
            }
        }
    }

    std::u16string Label(const PanelKey& key) const {
        // A given label always wins, and special keys show only their label. A character key shows
        // the character it would type now, so the letters on the caps follow shift and caps.
        if (!key.label.empty() || key.kind != K::Character) {
            return std::u16string(key.label);
        }
        const bool upper = IsLetter(key) ? shift_ != caps_ : shift_;
        return std::u16string(1, upper ? key.shifted : key.plain);
    }

    bool ShownDown(const PanelKey& key, KeyPlace place) const {
        // Shift is matched by kind, so both Shift keys show down together while shift is on.
        return (pressed_ && *pressed_ == place) || (key.kind == K::Shift && shift_) ||
               (key.kind == K::Caps && caps_);
    }

    void Paint(HWND hwnd) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        // Validating the window stops a failed paint from being asked for again and again.
        if (hdc == nullptr) {
            system_.ValidateRect(hwnd, nullptr);
            return;
        }
        // The client area starts at 0,0 and has the size of kArea.
        FillSolid(hdc,
                  RECT{0, 0, InputPanel::kArea.right - InputPanel::kArea.left,
                       InputPanel::kArea.bottom - InputPanel::kArea.top},
                  kBackground);
        SetBkMode(hdc, TRANSPARENT);
        for (size_t row = 0; row < InputPanel::kRows; ++row) {
            for (size_t index = 0; index < kRowsOfKeys[row].size(); ++index) {
                const PanelKey& key = kRowsOfKeys[row][index];
                const bool down = ShownDown(key, KeyPlace{row, index});
                RECT cap = InputPanel::KeyRect(row, index);
                FillFramed(hdc, cap, kFrame, down ? kInk : kKeyFace);
                SetTextColor(hdc, down ? kKeyFace : kInk);
                const std::u16string label = Label(key);
                DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &cap,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
        }
        EndPaint(hwnd, &ps);
    }

    WindowSystem& system_;
    bool shift_ = false;
    bool caps_ = false;
    std::optional<KeyPlace> pressed_;
};

DWORD PanelMain() {
    WNDCLASSW cls{};
    // StatefulControlProc is given PanelWindow, whose state lives for the life of the window.
    cls.lpfnWndProc = &StatefulControlProc<PanelWindow>;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = InputPanel::kClassName;
    if (RegisterClassW(&cls) == 0) {
        return 1;
    }
    const RECT& area = InputPanel::kArea;
    // WS_EX_NOACTIVATE keeps a tap on the panel from making it the foreground window. SW_SHOWNA in
    // Toggle likewise shows it without activating it.
    if (CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, InputPanel::kClassName,
                        InputPanel::kTitle, WS_POPUP | WS_VISIBLE, area.left, area.top,
                        area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                        cls.hInstance, nullptr) == nullptr) {
        return 1;
    }
    MSG msg;
    // The loop ends on WM_QUIT (0) or an error (-1), and both return 0.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

}  // namespace

std::span<const PanelKey> InputPanel::Row(size_t row) {
    // An out-of-range row gives an empty span rather than an out-of-bounds read.
    return row < kRows ? kRowsOfKeys[row] : std::span<const PanelKey>{};
}

RECT InputPanel::KeyRect(size_t row, size_t index) {
    const std::span<const PanelKey> keys = Row(row);
    int left = 0;
    // Left is the sum of the earlier keys' widths. In row 1, 'q' (index 1) starts after Tab's 3
    // units and spans units 3 to 5, times kUnit, from y = kRowHeight.
    for (size_t i = 0; i < index && i < keys.size(); ++i) {
        left += keys[i].width;
    }
    // An index past the row's end gives a zero-width rectangle at the row's end, which contains no
    // point.
    const int width = index < keys.size() ? keys[index].width : 0;
    const auto top = static_cast<LONG>(row) * kRowHeight;
    return RECT{left * kUnit, top, (left + width) * kUnit, top + kRowHeight};
}

bool InputPanel::OnButton(MachineCore& machine, LONG x, LONG y) {
    // The rectangle test comes first, so taps elsewhere never take the kernel lock.
    if (!RectContains(DesktopPainter::kInputPanelButton, x, y)) {
        return false;
    }
    // The foreground window is read before the kernel lock is taken, as the desktop painter does.
    const HWND foreground = machine.Part<Gwes>().windows().ForegroundWindow();
    std::lock_guard lock(machine.kernel().Mutex());
    return machine.Part<Shell>().PartsFor(foreground).sip_button;
}

void InputPanel::Toggle(MachineCore& machine) {
    WindowSystem& windows = machine.Part<Gwes>().windows();
    if (HWND panel = windows.FindWindow(kClassName, kTitle)) {
        // The log line is chosen from visibility before the change, so it names what the call
        // does.
        machine.Log(windows.IsWindowVisible(panel) ? "input panel closed" : "input panel opened");
        windows.ShowWindow(panel, windows.IsWindowVisible(panel) ? SW_HIDE : SW_SHOWNA);
        return;
    }
    Kernel& kernel = machine.kernel();
    {
        std::lock_guard lock(kernel.Mutex());
        // A panel still starting has no window yet; it opens by itself.
        for (const std::shared_ptr<Process>& process : kernel.Processes()) {
            if (process->path == kPanelPath && !process->ending) {
                return;
            }
        }
    }
    // The start happens after the lock is released. "input panel opened" is logged only when a
    // process came of it.
    if (kernel.StartBuiltin(kPanelPath, u"", [] { return PanelMain(); }).process) {
        machine.Log("input panel opened");
    }
}

}  // namespace device
