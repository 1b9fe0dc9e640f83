/*
 * Fills the parent's whole client area with the information box and paints its fixed title,
 * picture and product text. Create sizes the frame from the parent before creating it. The single
 * answer ties the close button's own message to the command given to the constructor.
 */
#include "toolkit/InfoDialog.h"

#include "toolkit/DrawLabel.h"
#include "toolkit/FramedPanel.h"
#include "toolkit/Palette.h"
#include "toolkit/ResourceIcon.h"
#include "toolkit/ToolkitIcons.h"

namespace {

// Message the close button posts inside the dialog; the answer pairs it with the creator's
// command.
constexpr UINT kCloseInfoMessage = 3026;

}  // namespace

InfoDialog::InfoDialog(LPCWSTR name, DWORD style, HWND owner, HINSTANCE instance, UINT command)
    : FramedDialog({name, style, 0, 0, 0, 0, owner, instance}),
      answers_{{CloseButtonLook(u"Close InfoDlg Button", DialogCorner::BottomRight, 21, 21,
                                kCloseInfoMessage),
                command, 0}} {}

HWND InfoDialog::Create(BOOL visible) {
    RECT area = {};
    GetClientRect(Parent(), &area);
    // The box takes the parent's client size at (0, 0); a 240 x 294 client area gives a 240 x 294
    // box.
    Place(0, 0, area.right - area.left, area.bottom - area.top);
    // Created hidden, raised above its siblings, then shown as asked.
    HWND window = CreateFrame(FALSE);
    if (window != nullptr) {
        // With SWP_NOMOVE | SWP_NOSIZE only the z-order changes.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ShowWindow(window, visible ? SW_SHOWNORMAL : SW_HIDE);
    }
    return window;
}

// The panel is painted first so that icons and labels land on top of it; all positions are fixed
// client coordinates.
void InfoDialog::PaintFace(HDC dc) {
    RECT client;
    GetClientRect(Window(), &client);
    DrawFramedPanel(dc, client);
    DrawResourceIcon(dc, Instance(), IDI_INFO_TITLE, 70, 6, 16, 16);
    DrawLabel(dc, u"Information", TRUE, 90, 7, kBlack);
    DrawResourceIcon(dc, Instance(), IDI_INFO_PICTURE, 29, 40, 32, 32);
    DrawLabel(dc, u"Inkseal Standard", TRUE, 75, 50, kBlack);
    DrawLabel(dc, u"Version: 2.51", FALSE, 35, 80, kBlack);
    DrawLabel(dc, u"Build: 040307.09", FALSE, 35, 95, kBlack);
}
