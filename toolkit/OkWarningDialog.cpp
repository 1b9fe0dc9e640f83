/*
 * A fixed 232 x 130 warning box painted from one picture resource, with one Ok button. The
 * button's message and the answer are both 3033, so the command passed to the constructor is
 * ignored.
 */
#include "toolkit/OkWarningDialog.h"

#include "toolkit/ResourceIcon.h"
#include "toolkit/ToolkitIcons.h"

namespace {

constexpr UINT kOkWarningMessage = 3033;

// The button sits at (167, 107), 59 x 18 inside the box, with released and pressed icons and no
// disabled icon.
constexpr DialogAnswer kOkWarningAnswers[] = {
    {{u"Ok WarnDlg Button", DialogCorner::TopLeft, 167, 107, 59, 18, kOkWarningMessage,
      IDI_OK_WARNING_OK, IDI_OK_WARNING_OK_PRESSED, 0, TRUE},
     kOkWarningMessage,
     0}};

}  // namespace

OkWarningDialog::OkWarningDialog(LPCWSTR name, DWORD style, HWND owner, HINSTANCE instance, UINT)
    : FramedDialog({name, style, 4, 186, 232, 130, owner, instance}) {}

HWND OkWarningDialog::Create(BOOL visible) {
    return CreateFrame(visible);
}

void OkWarningDialog::PaintFace(HDC dc) {
    // The picture is stretched over the whole box.
    DrawResourceIcon(dc, Instance(), IDI_OK_WARNING_PANEL, 0, 0, 232, 130);
}

std::span<const DialogAnswer> OkWarningDialog::Answers() const {
    return kOkWarningAnswers;
}
