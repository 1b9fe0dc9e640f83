/*
 * A full-screen 240 x 320 preview. Create loads the picture from the file before creating the
 * frame, PaintFace copies the picture onto the face, and the destructor deletes it.
 */
#include "toolkit/PreviewDialog.h"

#include "toolkit/CopyBitmap.h"
#include "aygshell.h"

namespace {

constexpr UINT kClosePreviewMessage = 9024;

}  // namespace

PreviewDialog::PreviewDialog(LPCWSTR name, DWORD style, HWND owner, HINSTANCE instance,
                             UINT command)
    : FramedDialog({name, style, 0, 0, 240, 320, owner, instance}),
      answers_{{CloseButtonLook(u"Close PreviewDlg Button", DialogCorner::TopLeft, 220, 300,
                                kClosePreviewMessage),
                command, 0}} {}

PreviewDialog::~PreviewDialog() {
    if (picture_ != nullptr) {
        DeleteObject(picture_);
    }
}

HWND PreviewDialog::Create(BOOL visible, LPCWSTR path) {
    picture_ = SHLoadDIBitmap(path);
    // With the null brush nothing is filled under the face, and PaintFace draws the picture over
    // the whole 240 x 320 area.
    return CreateFrame(visible, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
}

void PreviewDialog::PaintFace(HDC dc) {
    // When the file could not be loaded, nothing is drawn.
    if (picture_ != nullptr) {
        CopyBitmap(dc, 0, 0, 240, 320, picture_, 0, 0);
    }
}
