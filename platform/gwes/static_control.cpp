// "Static": text on the parent's background (WM_CTLCOLORSTATIC lets the
// parent choose the brush and the text colour), wrapped at word breaks.
#include "gwes/control_drawing.h"
#include "gwes/standard_controls.h"

namespace device {

namespace {

class StaticControl {
  public:
    // The window handle is not kept; each message brings its own.
    StaticControl(WindowSystem& system, HWND) : system_(system) {}

    LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_CREATE:
                return 0;
            case WM_SETTEXT: {
                // The default procedure stores the text first; the whole client area is then
                // repainted with erase, since shorter text would leave old pixels.
                const LRESULT done = system_.DefWindowProc(hwnd, message, wParam, lParam);
                system_.InvalidateRect(hwnd, nullptr, true);
                return done;
            }
            case WM_ENABLE:
                // Enabling or disabling changes the ink colour, so the control repaints.
                system_.InvalidateRect(hwnd, nullptr, true);
                return 0;
            case WM_PAINT:
                Paint(hwnd);
                return 0;
            default:
                return system_.DefWindowProc(hwnd, message, wParam, lParam);
        }
    }

  private:
    void Paint(HWND hwnd) {
        const PaintScope paint(system_, hwnd);
        HDC hdc = paint.dc();
        // Without a DC from the paint scope nothing is drawn.
        if (hdc == nullptr) {
            return;
        }
        RECT client = system_.ClientRect(hwnd).value_or(RECT{});
        SetTextColor(hdc, system_.IsWindowEnabled(hwnd) ? plain::kInk : plain::kGreyInk);
        // Asked after the default ink is set, so a text colour the parent sets on hdc in its
        // WM_CTLCOLORSTATIC answer wins.
        if (HBRUSH brush = ParentBrush(system_, hwnd, WM_CTLCOLORSTATIC, hdc)) {
            FillRect(hdc, &client, brush);
        } else {
            FillSolid(hdc, client, plain::kPaper);
        }
        const DWORD style = static_cast<DWORD>(system_.WindowLong(hwnd, GWL_STYLE).value_or(0));
        // Only the type bits choose alignment: SS_CENTER centres, SS_RIGHT right-aligns, and any
        // other type falls back to left.
        const DWORD kind = style & SS_TYPEMASK;
        UINT format = DT_WORDBREAK | DT_NOPREFIX;
        format |= kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
        const std::u16string text = system_.WindowText(hwnd).value_or(u"");
        // Transparent, so the glyphs leave the fill just drawn around them.
        SetBkMode(hdc, TRANSPARENT);
        // A length of -1 makes DrawTextW measure the null-terminated string itself.
        DrawTextW(hdc, text.c_str(), -1, &client, format);
    }

    WindowSystem& system_;
};

}  // namespace

void RegisterStaticClass(WindowSystem& system) {
    RegisterControlClass<StaticControl>(system, u"Static");
}

}  // namespace device
