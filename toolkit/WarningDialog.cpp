#include "WarningDialog.h"

#include "ControlWindow.h"
#include "DialogButton.h"
#include "ResourceIcon.h"
#include "WindowRegistry.h"

namespace {

constexpr UINT kCancelMessage = 10025;
constexpr UINT kOkMessage = 10026;

}  // namespace

WarningDialog::WarningDialog(LPCWSTR controlName, DWORD windowStyle, HWND ownerWindow,
                             HINSTANCE module, UINT commandId)
    : instance(module),
      command(commandId),
      kind(0),
      cancelButton(nullptr),
      okButton(nullptr),
      window(nullptr),
      owner(ownerWindow),
      name(controlName),
      style(windowStyle),
      classAtom(0) {}

WarningDialog::~WarningDialog() {
    delete cancelButton;
    delete okButton;
    DestroyControlWindow(&window, &classAtom, name, instance);
}

HWND WarningDialog::Create(BOOL visible, int pictureKind) {
    kind = pictureKind;
    const ControlPlacement placement = {name, style, 0, 0, 240, 320, owner, instance};
    window = CreateControlWindow(placement, &WarningDialog::WindowProc, nullptr, this, visible,
                                 &classAtom);
    return window;
}

void WarningDialog::Paint(HDC dc) {
    if (kind == 0) {
        DrawResourceIcon(dc, instance, 172, 2, 188, 236, 130);
    } else if (kind == 3) {
        DrawResourceIcon(dc, instance, 191, 2, 188, 236, 130);
    }
    MakeDialogButtonOnce(cancelButton,
                         {u"WarnDlg Cancel Button", DialogCorner::TopLeft, 134, 294, 47, 18,
                          kCancelMessage, 110, 112, 111, FALSE},
                         window, instance);
    MakeDialogButtonOnce(okButton,
                         {u"WarnDlg Ok Button", DialogCorner::TopLeft, 185, 294, 47, 18, kOkMessage,
                          166, 168, 167, FALSE},
                         window, instance);
}

LRESULT CALLBACK WarningDialog::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WarningDialog* dialog = static_cast<WarningDialog*>(g_windowRegistry.Find(hwnd));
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
        case WM_LBUTTONDOWN: {
            const int px = PointerX(lParam);
            const int py = PointerY(lParam);
            const BOOL inMessage = px >= 2 && px <= 238 && py >= 188 && py <= 318;
            if (!inMessage) {
                PostMessageW(dialog->owner, dialog->command, 0, 0);
            }
            return 0;
        }
        case kCancelMessage:
            PostMessageW(dialog->owner, dialog->command, 0, 0);
            return 0;
        case kOkMessage:
            PostMessageW(dialog->owner, dialog->command, 1, 0);
            return 0;
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
}
