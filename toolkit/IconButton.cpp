#include "IconButton.h"

#include "ControlWindow.h"
#include "CopyBitmap.h"
#include "DrawLabel.h"
#include "Palette.h"
#include "ResourceIcon.h"
#include "ToolkitOptions.h"
#include "WindowRegistry.h"

namespace {

// Set while the captured pointer is outside the button that holds the
// capture; shared by all buttons because only one holds the capture.
BOOL g_pointerLeft = FALSE;

}  // namespace

IconButton::IconButton(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx, int cy,
                       HWND parentWindow, HINSTANCE module, UINT commandId)
    : window(nullptr),
      parent(parentWindow),
      instance(module),
      name(controlName),
      style(windowStyle),
      pressed(FALSE),
      x(left),
      y(top),
      width(cx),
      height(cy),
      command(commandId),
      background(nullptr),
      backgroundX(0),
      backgroundY(0),
      enabled(TRUE),
      classAtom(0),
      iconLeft(0),
      iconTop(0),
      iconRight(0),
      iconBottom(0),
      releasedIcon(0),
      pressedIcon(0),
      disabledIcon(0),
      label(nullptr),
      releasedColour(kBlack),
      pressedColour(kBlack),
      disabledColour(kBlack),
      labelX(0),
      labelY(0),
      heading(FALSE),
      fill(TRUE) {}

IconButton::~IconButton() {
    delete[] label;
    DestroyControlWindow(&window, &classAtom, name, instance);
}

void IconButton::SetIcons(int l, int t, int r, int b, WORD released, WORD pressedId,
                          WORD disabled) {
    iconLeft = l;
    iconTop = t;
    iconRight = r;
    iconBottom = b;
    releasedIcon = released;
    pressedIcon = pressedId;
    disabledIcon = disabled;
}

void IconButton::SetBackground(HBITMAP bitmap, int dx, int dy) {
    background = bitmap;
    backgroundX = dx;
    backgroundY = dy;
}

void IconButton::SetFill(BOOL flag) {
    fill = flag;
}

void IconButton::CopyLabel(LPCWSTR text) {
    delete[] label;
    label = new WCHAR[kLabelCapacity]();
    wcsncpy(label, text, kLabelCapacity - 1);
}

void IconButton::SetLabel(int lx, int ly, LPCWSTR text, COLORREF released, COLORREF pressedText,
                          COLORREF disabled, BOOL headingFont) {
    labelX = lx;
    labelY = ly;
    releasedColour = released;
    pressedColour = pressedText;
    disabledColour = disabled;
    heading = headingFont;
    CopyLabel(text);
}

void IconButton::SetText(LPCWSTR text) {
    CopyLabel(text);
}

void IconButton::Enable() {
    enabled = TRUE;
    PaintReleased();
}

void IconButton::Disable() {
    enabled = FALSE;
    PaintReleased();
}

HWND IconButton::Create(BOOL visible) {
    const ControlPlacement placement = {name, style, x, y, width, height, parent, instance};
    window =
        CreateControlWindow(placement, &IconButton::WindowProc, nullptr, this, visible, &classAtom);
    return window;
}

void IconButton::DrawIcon(HDC dc, WORD id) const {
    DrawResourceIcon(dc, instance, id, iconLeft, iconTop, iconRight - iconLeft,
                     iconBottom - iconTop);
}

void IconButton::PaintReleased() {
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    if (background != nullptr) {
        CopyBitmap(dc, 0, 0, width, height, background, x + backgroundX, y + backgroundY);
    } else if (fill && kFlatFaceWithoutBackground) {
        HBRUSH brush = CreateSolidBrush(kPanelColour);
        const RECT face = {0, 0, width, height};
        FillRect(dc, &face, brush);
        DeleteObject(brush);
    }
    if (enabled) {
        DrawIcon(dc, releasedIcon);
        if (label != nullptr) {
            DrawLabel(dc, label, heading, labelX, labelY, releasedColour);
        }
    } else {
        if (disabledIcon != 0) {
            DrawIcon(dc, disabledIcon);
        } else if (kDisabledShowsReleasedIcon) {
            DrawIcon(dc, releasedIcon);
        }
        if (label != nullptr) {
            DrawLabel(dc, label, heading, labelX, labelY, disabledColour);
        }
    }
    ReleaseDC(window, dc);
    pressed = FALSE;
}

void IconButton::PaintPressed() {
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    DrawIcon(dc, pressedIcon);
    if (label != nullptr) {
        DrawLabel(dc, label, heading, labelX, labelY, pressedColour);
    }
    ReleaseDC(window, dc);
    pressed = TRUE;
}

void IconButton::Activate() {
    PostMessageW(parent, command, 0, 0);
}

LRESULT CALLBACK IconButton::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    IconButton* button = static_cast<IconButton*>(g_windowRegistry.Find(hwnd));
    if (button == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            if (button->pressed) {
                button->PaintPressed();
            } else {
                button->PaintReleased();
            }
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (button->enabled) {
                button->PaintPressed();
                SetCapture(hwnd);
            } else if (kPostDisabledTaps) {
                PostMessageW(button->parent, WM_LBUTTONDOWN, 0, 0);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (button->enabled && (button->pressed || g_pointerLeft)) {
                if (PointerX(lParam) > button->width || PointerY(lParam) > button->height) {
                    button->PaintReleased();
                    g_pointerLeft = TRUE;
                } else {
                    button->PaintPressed();
                    g_pointerLeft = FALSE;
                }
            }
            return 0;
        case WM_LBUTTONUP:
            if (button->enabled) {
                g_pointerLeft = FALSE;
                ReleaseCapture();
                if (button->pressed) {
                    button->Activate();
                } else {
                    button->PaintReleased();
                }
            }
            return 0;
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, FALSE);
    }
}
