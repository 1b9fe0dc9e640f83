#include "PreviewDialog.h"

#include "ControlWindow.h"
#include "CopyBitmap.h"
#include "DialogButton.h"
#include "WindowRegistry.h"
#include "aygshell.h"

namespace {

constexpr UINT kClosePreviewMessage = 9024;

}  // namespace

PreviewDialog::PreviewDialog(LPCWSTR controlName, DWORD windowStyle, HWND ownerWindow,
                             HINSTANCE module, UINT commandId)
    : instance(module),
      command(commandId),
      closeButton(nullptr),
      picture(nullptr),
      window(nullptr),
      owner(ownerWindow),
      name(controlName),
      style(windowStyle),
      classAtom(0) {}

PreviewDialog::~PreviewDialog() {
    delete closeButton;
    if (picture != nullptr) {
        DeleteObject(picture);
    }
    DestroyControlWindow(&window, &classAtom, name, instance);
}

HWND PreviewDialog::Create(BOOL visible, LPCWSTR path) {
    picture = SHLoadDIBitmap(path);
    const ControlPlacement placement = {name, style, 0, 0, 240, 320, owner, instance};
    window = CreateControlWindow(placement, &PreviewDialog::WindowProc,
                                 static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), this, visible,
                                 &classAtom);
    return window;
}

void PreviewDialog::Paint(HDC dc) {
    if (picture != nullptr) {
        CopyBitmap(dc, 0, 0, 240, 320, picture, 0, 0);
    }
    MakeDialogButtonOnce(closeButton,
                         CloseButtonLook(u"Close PreviewDlg Button", DialogCorner::TopLeft, 220,
                                         300, kClosePreviewMessage),
                         window, instance);
}

LRESULT CALLBACK PreviewDialog::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PreviewDialog* dialog = static_cast<PreviewDialog*>(g_windowRegistry.Find(hwnd));
    if (dialog == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        dialog->Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == kClosePreviewMessage) {
        PostMessageW(dialog->owner, dialog->command, 0, 0);
        return 0;
    }
    return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
}
