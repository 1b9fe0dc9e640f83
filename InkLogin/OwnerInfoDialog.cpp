#include "OwnerInfoDialog.h"

#include "ControlWindow.h"
#include "CopyBitmap.h"
#include "DrawLabel.h"
#include "LoginMessages.h"
#include "ResourceIcon.h"
#include "WindowRegistry.h"
#include "aygshell.h"

namespace {

constexpr int kCardLeft = 2, kCardTop = 172, kCardWidth = 236, kCardHeight = 146;
constexpr WORD IDI_OWNER_CARD = 168;
constexpr WORD IDI_CLOSE = 110, IDI_CLOSE_PRESSED = 112, IDI_CLOSE_DISABLED = 111;
constexpr int kPhotoX = 13, kPhotoY = 37, kPhotoWidth = 60, kPhotoHeight = 64;
constexpr int kTextX = 82;
constexpr COLORREF kNameBlue = RGB(24, 80, 149);
constexpr COLORREF kUnknownGrey = RGB(155, 155, 155);
constexpr COLORREF kCardInk = RGB(0, 0, 0);

struct CardLine {
    int y;
    LPCWSTR unknown;
};
constexpr CardLine kNameLine = {36, u"unknown name"};
constexpr CardLine kCompanyLine = {56, u"unknown company"};
constexpr CardLine kTelephoneLine = {72, u"unknown telephone"};
constexpr CardLine kEmailLine = {88, u"unknown email"};

// The top-left 60 x 64 pixels of the photo file; the file is read at every
// paint, and a missing one leaves the card's placeholder.
void DrawPhoto(HDC dc, LPCWSTR folder) {
    WCHAR path[MAX_PATH];
    swprintf(path, u"%s\\photo.bmp", folder);
    HBITMAP photo = SHLoadDIBitmap(path);
    if (photo == nullptr) {
        return;
    }
    CopyBitmap(dc, kPhotoX, kPhotoY, kPhotoWidth, kPhotoHeight, photo, 0, 0);
    DeleteObject(photo);
}

}  // namespace

OwnerInfoDialog::OwnerInfoDialog(LPCWSTR dialogName, DWORD windowStyle, HWND parentWindow,
                                 HINSTANCE module)
    : instance(module),
      parent(parentWindow),
      closeButton(nullptr),
      folder(u""),
      name(nullptr),
      company(nullptr),
      address(nullptr),
      telephone(nullptr),
      email(nullptr),
      window(nullptr),
      windowName(dialogName),
      style(windowStyle),
      classAtom(0) {}

OwnerInfoDialog::~OwnerInfoDialog() {
    delete closeButton;
    DestroyControlWindow(&window, &classAtom, windowName, instance);
}

void OwnerInfoDialog::SetTexts(LPCWSTR ownerName, LPCWSTR ownerCompany, LPCWSTR ownerAddress,
                               LPCWSTR ownerTelephone, LPCWSTR ownerEmail) {
    name = ownerName;
    company = ownerCompany;
    address = ownerAddress;
    telephone = ownerTelephone;
    email = ownerEmail;
}

HWND OwnerInfoDialog::Create(BOOL visible, LPCWSTR photoFolder) {
    folder = photoFolder;
    const ControlPlacement placement = {windowName, style,   kCardLeft,  kCardTop,
                                        kCardWidth,     kCardHeight, parent, instance};
    window = CreateControlWindow(placement, &OwnerInfoDialog::WindowProc,
                                 static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), this, visible,
                                 &classAtom);
    return window;
}

void OwnerInfoDialog::Paint(HDC dc) {
    if (dc != nullptr) {
        DrawResourceIcon(dc, instance, IDI_OWNER_CARD, 0, 0, kCardWidth, kCardHeight);
        DrawPhoto(dc, folder);
        // The record either holds all five texts or none.
        const BOOL present = name != nullptr;
        DrawLabel(dc, present ? name : kNameLine.unknown, present, kTextX, kNameLine.y,
                  present ? kNameBlue : kUnknownGrey);
        const CardLine lines[] = {kCompanyLine, kTelephoneLine, kEmailLine};
        const LPCWSTR texts[] = {company, telephone, email};
        for (int i = 0; i < 3; ++i) {
            DrawLabel(dc, present ? texts[i] : lines[i].unknown, FALSE, kTextX, lines[i].y,
                      present ? kCardInk : kUnknownGrey);
        }
    }
    if (closeButton == nullptr) {
        closeButton = new IconButton(u"Close OwnerInfo Button", WS_CHILD | WS_VISIBLE, 214, 124, 16,
                                     16, window, instance, MSG_OWNER_INFO_TOGGLE);
        closeButton->SetIcons(0, 0, 16, 16, IDI_CLOSE, IDI_CLOSE_PRESSED, IDI_CLOSE_DISABLED);
        closeButton->Create(TRUE);
    }
}

LRESULT CALLBACK OwnerInfoDialog::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    OwnerInfoDialog* dialog = static_cast<OwnerInfoDialog*>(g_windowRegistry.Find(hwnd));
    if (dialog == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            dialog->Paint(BeginPaint(hwnd, &ps));
            EndPaint(hwnd, &ps);
            return 0;
        }
        case MSG_OWNER_INFO_TOGGLE:
            PostMessageW(dialog->parent, MSG_OWNER_INFO_TOGGLE, 0, 0);
            return 0;
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
}
