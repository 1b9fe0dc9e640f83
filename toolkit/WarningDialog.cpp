/*
 * A 240 x 320 framed dialog with Cancel and Ok in its lower right corner. Each answer pairs a
 * button with the owner's command and a value: 0 for Cancel, 1 for Ok. Create picks the picture
 * that PaintFace draws into the message area.
 */
#include "toolkit/WarningDialog.h"

#include "toolkit/ResourceIcon.h"
#include "toolkit/ToolkitIcons.h"

namespace {

constexpr UINT kCancelMessage = 10025;
constexpr UINT kOkMessage = 10026;

}  // namespace

WarningDialog::WarningDialog(LPCWSTR name, DWORD style, HWND owner, HINSTANCE instance,
                             UINT command)
    : FramedDialog({name, style, 0, 0, 240, 320, owner, instance}),
      command_(command),
      answers_{
          {{u"WarnDlg Cancel Button", DialogCorner::TopLeft, 134, 294, 47, 18, kCancelMessage,
            IDI_WARNING_CANCEL, IDI_WARNING_CANCEL_PRESSED, IDI_WARNING_CANCEL_DISABLED, FALSE},
           command,
           0},
          {{u"WarnDlg Ok Button", DialogCorner::TopLeft, 185, 294, 47, 18, kOkMessage,
            IDI_WARNING_OK, IDI_WARNING_OK_PRESSED, IDI_WARNING_OK_DISABLED, FALSE},
           command,
           1}} {}

HWND WarningDialog::Create(BOOL visible, int pictureKind) {
    // The kind is stored before the frame is created, so the first paint already sees it.
    kind_ = pictureKind;
    return CreateFrame(visible);
}

void WarningDialog::PaintFace(HDC dc) {
    if (kind_ == 0) {
        // The picture covers (2, 188) to (238, 318), the same area that Tap treats as the message.
        DrawResourceIcon(dc, Instance(), IDI_WARNING_DELETE, 2, 188, 236, 130);
    } else if (kind_ == 3) {
        DrawResourceIcon(dc, Instance(), IDI_WARNING_MISMATCH, 2, 188, 236, 130);
    }
}

void WarningDialog::Tap(int x, int y) {
    // Taps inside the message area do nothing; any other tap answers like Cancel.
    const BOOL inMessage = x >= 2 && x <= 238 && y >= 188 && y <= 318;
    if (!inMessage) {
        PostMessageW(Parent(), command_, 0, 0);
    }
}
