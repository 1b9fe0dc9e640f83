/*
 * Draws the owner card, a framed child window whose face is an icon resource drawn at the card's
 * size. Over it go the top-left of a photo bitmap, loaded from a folder at each paint, and four
 * text lines showing either the owner's texts or grey placeholders. SetTexts keeps only the
 * pointers and Create keeps the folder pointer, so those strings must outlive the dialog. Answers
 * gives the base class one answer, the close box.
 */
#include "InkLogin/OwnerInfoDialog.h"

#include "toolkit/CopyBitmap.h"
#include "toolkit/DrawLabel.h"
#include "InkLogin/InkLoginResources.h"
#include "InkLogin/LoginMessages.h"
#include "toolkit/Palette.h"
#include "toolkit/ResourceIcon.h"
#include "aygshell.h"

namespace {

// The card's rectangle on the screen, handed to the frame; PaintFace draws the face icon at (0, 0)
// with the same width and height, so the icon fills the card.
constexpr int kCardLeft = 2, kCardTop = 172, kCardWidth = 236, kCardHeight = 146;
// Photo place in card coordinates. DrawPhoto copies only this much from the bitmap's top-left
// corner, so a larger photo is cropped.
constexpr int kPhotoX = 13, kPhotoY = 37, kPhotoWidth = 60, kPhotoHeight = 64;
// Left edge of every text line, 9 pixels right of the photo, which ends at 13 + 60 = 73.
constexpr int kTextX = 82;
constexpr COLORREF kNameBlue = RGB(24, 80, 149);
constexpr COLORREF kUnknownGrey = RGB(155, 155, 155);

// One text line of the card: its y and the grey placeholder drawn when there is no owner record.
struct CardLine {
    int y;
    LPCWSTR unknown;
};
// Lines start at y 36 and sit 16 to 20 pixels apart.
constexpr CardLine kNameLine = {36, u"unknown name"};
constexpr CardLine kCompanyLine = {56, u"unknown company"};
constexpr CardLine kTelephoneLine = {72, u"unknown telephone"};
constexpr CardLine kEmailLine = {88, u"unknown email"};

// The close box sends the toggle to the card, which passes it on to the
// main window.
constexpr DialogAnswer kOwnerCardAnswers[] = {
    {{u"Close OwnerInfo Button", DialogCorner::TopLeft, 214, 124, 16, 16, MSG_OWNER_INFO_TOGGLE,
      IDI_CLOSE, IDI_CLOSE_PRESSED, IDI_CLOSE_DISABLED, TRUE},
     MSG_OWNER_INFO_TOGGLE,
     0}};

// The top-left 60 x 64 pixels of the photo file; the file is read at every
// paint, and a missing one leaves the card's placeholder.
void DrawPhoto(HDC dc, LPCWSTR folder) {
    WCHAR path[MAX_PATH];
    swprintf(path, u"%s\\photo.bmp", folder);
    HBITMAP photo = SHLoadDIBitmap(path);
    // A missing or unloadable file draws nothing, so the face icon's own photo area stays visible.
    if (photo == nullptr) {
        return;
    }
    CopyBitmap(dc, kPhotoX, kPhotoY, kPhotoWidth, kPhotoHeight, photo, 0, 0);
    // The bitmap is made at each paint and freed right after the copy, so nothing is held between
    // paints.
    DeleteObject(photo);
}

}  // namespace

OwnerInfoDialog::OwnerInfoDialog(LPCWSTR name, DWORD style, HWND parent, HINSTANCE instance)
    : FramedDialog({name, style, kCardLeft, kCardTop, kCardWidth, kCardHeight, parent, instance}) {}

void OwnerInfoDialog::SetTexts(LPCWSTR name, LPCWSTR company, LPCWSTR address, LPCWSTR telephone,
                               LPCWSTR email) {
    // Only pointers are stored, so later changes to the owner record show at the next paint.
    name_ = name;
    company_ = company;
    address_ = address;
    telephone_ = telephone;
    email_ = email;
}

HWND OwnerInfoDialog::Create(BOOL visible, LPCWSTR photoFolder) {
    // Stored before the frame is made so that paints of the new window use this folder rather than
    // the empty default.
    folder_ = photoFolder;
    // A null brush erases nothing; the face icon covers the whole card instead.
    return CreateFrame(visible, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
}

void OwnerInfoDialog::PaintFace(HDC dc) {
    if (dc == nullptr) {
        return;
    }
    DrawResourceIcon(dc, Instance(), IDI_OWNER_CARD, 0, 0, kCardWidth, kCardHeight);
    DrawPhoto(dc, folder_);
    // The record either holds all five texts or none.
    const BOOL present = name_ != nullptr;
    // When present, the name is drawn in blue with TRUE as the flag; otherwise the grey
    // placeholder is drawn with FALSE.
    DrawLabel(dc, present ? name_ : kNameLine.unknown, present, kTextX, kNameLine.y,
              present ? kNameBlue : kUnknownGrey);
    // address_ has no line here, so it is stored but never drawn.
    const CardLine lines[] = {kCompanyLine, kTelephoneLine, kEmailLine};
    const LPCWSTR texts[] = {company_, telephone_, email_};
    for (int i = 0; i < 3; ++i) {
        // Present texts are drawn in kBlack and absent ones in grey, all with FALSE as the flag.
        DrawLabel(dc, present ? texts[i] : lines[i].unknown, FALSE, kTextX, lines[i].y,
                  present ? kBlack : kUnknownGrey);
    }
}

std::span<const DialogAnswer> OwnerInfoDialog::Answers() const {
    // The static array becomes a one-element span that stays valid for the program's lifetime.
    return kOwnerCardAnswers;
}
