#include "InfoDialog.h"

#include "ControlWindow.h"
#include "DialogButton.h"
#include "DrawLabel.h"
#include "FramedPanel.h"
#include "Palette.h"
#include "ResourceIcon.h"
#include "WindowRegistry.h"

namespace {

constexpr UINT kCloseInfoMessage = 3026;

}  // namespace

InfoDialog::InfoDialog(LPCWSTR controlName, DWORD windowStyle, HWND ownerWindow, HINSTANCE module,
                       UINT commandId)
    : instance(module),
      command(commandId),
      closeButton(nullptr),
      window(nullptr),
      owner(ownerWindow),
      name(controlName),
      style(windowStyle),
      classAtom(0) {}

InfoDialog::~InfoDialog() {
    delete closeButton;
    DestroyControlWindow(&window, &classAtom, name, instance);
}

HWND InfoDialog::Create(BOOL visible) {
    RECT area = {};
    GetClientRect(owner, &area);
    const ControlPlacement placement = {
        name, style, 0, 0, area.right - area.left, area.bottom - area.top, owner, instance};
    // Created hidden, raised above its siblings, then shown as asked.
    window =
        CreateControlWindow(placement, &InfoDialog::WindowProc, nullptr, this, FALSE, &classAtom);
    if (window != nullptr) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ShowWindow(window, visible ? SW_SHOWNORMAL : SW_HIDE);
    }
    return window;
}

void InfoDialog::Paint(HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    DrawFramedPanel(dc, client);
    DrawResourceIcon(dc, instance, 229, 70, 6, 16, 16);
    DrawLabel(dc, u"Information", TRUE, 90, 7, kBlack);
    DrawResourceIcon(dc, instance, 186, 29, 40, 32, 32);
    DrawLabel(dc, u"Inkseal Standard", TRUE, 75, 50, kBlack);
    DrawLabel(dc, u"Version: 2.51", FALSE, 35, 80, kBlack);
    DrawLabel(dc, u"Build: 040307.09", FALSE, 35, 95, kBlack);
    MakeDialogButtonOnce(closeButton,
                         CloseButtonLook(u"Close InfoDlg Button", DialogCorner::BottomRight, 21, 21,
                                         kCloseInfoMessage),
                         window, instance);
}

LRESULT CALLBACK InfoDialog::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    InfoDialog* dialog = static_cast<InfoDialog*>(g_windowRegistry.Find(hwnd));
    if (dialog == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            dialog->Paint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case kCloseInfoMessage:
            PostMessageW(dialog->owner, dialog->command, 0, 0);
            return 0;
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
}
