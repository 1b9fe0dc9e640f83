#include "OkWarningDialog.h"

#include "ControlWindow.h"
#include "DialogButton.h"
#include "ResourceIcon.h"
#include "WindowRegistry.h"

namespace {

constexpr UINT kOkWarningMessage = 3033;

}  // namespace

OkWarningDialog::OkWarningDialog(LPCWSTR controlName, DWORD windowStyle, HWND ownerWindow,
                                 HINSTANCE module, UINT commandId)
    : instance(module),
      command(commandId),
      okButton(nullptr),
      window(nullptr),
      owner(ownerWindow),
      name(controlName),
      style(windowStyle),
      classAtom(0) {}

OkWarningDialog::~OkWarningDialog() {
    delete okButton;
    DestroyControlWindow(&window, &classAtom, name, instance);
}

HWND OkWarningDialog::Create(BOOL visible) {
    const ControlPlacement placement = {name, style, 4, 186, 232, 130, owner, instance};
    window = CreateControlWindow(placement, &OkWarningDialog::WindowProc, nullptr, this, visible,
                                 &classAtom);
    return window;
}

void OkWarningDialog::Paint(HDC dc) {
    DrawResourceIcon(dc, instance, 120, 0, 0, 232, 130);
    MakeDialogButtonOnce(okButton,
                         {u"Ok WarnDlg Button", DialogCorner::TopLeft, 167, 107, 59, 18,
                          kOkWarningMessage, 116, 117, 0, TRUE},
                         window, instance);
}

LRESULT CALLBACK OkWarningDialog::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    OkWarningDialog* dialog = static_cast<OkWarningDialog*>(g_windowRegistry.Find(hwnd));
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
        case kOkWarningMessage:
            PostMessageW(dialog->owner, kOkWarningMessage, 0, 0);
            return 0;
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
}
