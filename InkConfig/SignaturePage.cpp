#include "SignaturePage.h"

#include "ControlWindow.h"
#include "CopyBitmap.h"
#include "ResourceIcon.h"
#include "SignatureArt.h"
#include "SignatureMessages.h"
#include "TemplateFile.h"
#include "WindowRegistry.h"

namespace {

constexpr int kPageWidth = 240;
constexpr int kPageHeight = 320;

struct ButtonLook {
    LPCWSTR name;
    int x, y, width, height;
    WORD released, pressed, disabled;
    UINT command;
};

constexpr ButtonLook kAccuracyLook = {
    u"Accuracy Button",       151, 70, 67, 18, kIconAccuracy, kIconAccuracyPressed, 0,
    MSG_ACCURACY_POPUP_TOGGLE};
constexpr ButtonLook kLoginLook = {
    u"InkLogin Button", 4, 227, 47, 18, kIconLogin, kIconLoginPressed, kIconLoginDisabled,
    MSG_SIGN_LOGIN};
constexpr ButtonLook kRegisterLook = {u"Sign Regist Button",
                                      4,
                                      227,
                                      47,
                                      18,
                                      kIconRegister,
                                      kIconRegisterPressed,
                                      kIconRegisterDisabled,
                                      MSG_SIGN_REGISTER};
constexpr ButtonLook kTestLook = {
    u"Test Button", 4, 227, 47, 18, kIconTest, kIconTestPressed, kIconTestDisabled, MSG_SIGN_TEST};
constexpr ButtonLook kClearLook = {
    u"Clear Button", 54, 227, 47, 18, kIconClear, kIconClearPressed, kIconClearDisabled,
    MSG_SIGN_CLEAR};
constexpr ButtonLook kCancelLook = {
    u"Cancel Button", 104, 227, 47, 18, kIconCancel, kIconCancelPressed, kIconCancelDisabled,
    MSG_SIGN_CANCEL};
constexpr ButtonLook kDeleteLook = {
    u"Delete Button", 104, 227, 47, 18, kIconDelete, kIconDeletePressed, kIconDeleteDisabled,
    MSG_SIGN_DELETE};
constexpr ButtonLook kDoneLook = {
    u"Done Button",    185,          227, 51, 18, kIconDone, kIconDonePressed,
    kIconDoneDisabled, MSG_SIGN_DONE};
constexpr ButtonLook kInfoLook = {u"Info Tab Signature Button",
                                  197,
                                  300,
                                  16,
                                  16,
                                  kIconInfo,
                                  kIconInfoPressed,
                                  0,
                                  MSG_INFO_TOGGLE};
constexpr ButtonLook kCloseLook = {u"Close Tab Signature Button",
                                   220,
                                   300,
                                   16,
                                   16,
                                   kIconClose,
                                   kIconClosePressed,
                                   0,
                                   MSG_SIGNATURE_TAB};

constexpr RECT kCheckBox = {12, 255, 12 + 14, 255 + 12};

// Makes a button with its face from the page skin at its own place, unless
// it is there already. The button made first stays in front of those that
// share its place: each new one goes under its earlier siblings.
void MakeButton(IconButton*& button, const ButtonLook& look, HWND page, HINSTANCE instance,
                HBITMAP skin, BOOL shown, BOOL active) {
    if (button != nullptr) {
        return;
    }
    button = new IconButton(look.name, WS_CHILD | WS_VISIBLE, look.x, look.y, look.width,
                            look.height, page, instance, look.command);
    button->SetIcons(0, 0, look.width, look.height, look.released, look.pressed, look.disabled);
    button->SetBackground(skin, 0, 0);
    button->SetFill(FALSE);
    if (button->Create(shown) == nullptr) {
        return;
    }
    SetWindowPos(button->Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (!active) {
        button->Disable();
    }
}

}  // namespace

LPCWSTR AccuracyText(int level) {
    switch (level) {
        case 1:
            return u"middle";
        case 2:
            return u"low";
        default:
            return u"high";
    }
}

SignaturePage::SignaturePage(LPCWSTR pageName, DWORD windowStyle, HWND parentWindow,
                             HINSTANCE module, int accuracy, BOOL protection)
    : instance(module),
      closeButton(nullptr),
      infoButton(nullptr),
      templateLoaded(FALSE),
      clickable(TRUE),
      securityEnable(protection),
      skin(nullptr),
      recognizer(nullptr),
      accuracyButton(nullptr),
      registerButton(nullptr),
      clearButton(nullptr),
      cancelButton(nullptr),
      doneButton(nullptr),
      testButton(nullptr),
      deleteButton(nullptr),
      loginButton(nullptr),
      // A stored level outside the three is taken as the strictest.
      level(accuracy >= 0 && accuracy <= 2 ? accuracy : 0),
      count(0),
      enrolmentDone(FALSE),
      popupOpen(FALSE),
      popup(nullptr),
      successSound(),
      failureSound(),
      deleteAsk(FALSE),
      deleteDialog(nullptr),
      mismatchAsk(FALSE),
      mismatchDialog(nullptr),
      window(nullptr),
      parent(parentWindow),
      name(pageName),
      style(windowStyle),
      classAtom(0),
      templatePath() {
    TemplatePath(templatePath);
}

SignaturePage::~SignaturePage() {
    delete popup;
    delete deleteDialog;
    delete mismatchDialog;
    delete infoButton;
    delete closeButton;
    delete accuracyButton;
    delete recognizer;
    delete registerButton;
    delete clearButton;
    delete cancelButton;
    delete doneButton;
    delete testButton;
    delete deleteButton;
    delete loginButton;
    DestroyControlWindow(&window, &classAtom, name, instance);
}

void SignaturePage::SetSounds(LPCWSTR successPath, LPCWSTR failurePath) {
    wcsncpy(successSound, successPath != nullptr ? successPath : u"", MAX_PATH - 1);
    wcsncpy(failureSound, failurePath != nullptr ? failurePath : u"", MAX_PATH - 1);
}

HWND SignaturePage::Create(BOOL visible, HBITMAP skinBitmap, BOOL templatePresent) {
    skin = skinBitmap;
    if (templatePresent) {
        loadedSet = ReadTemplateFile(templatePath);
        templateLoaded = loadedSet != nullptr;
    }
    const ControlPlacement placement = {name,       style,       0,      0,
                                        kPageWidth, kPageHeight, parent, instance};
    window = CreateControlWindow(placement, &SignaturePage::WindowProc, nullptr, this, visible,
                                 &classAtom);
    return window;
}

void SignaturePage::Paint(HDC dc) {
    if (skin != nullptr) {
        CopyBitmap(dc, 0, 0, kPageWidth, kPageHeight, skin, 0, 0);
    } else {
        const RECT page = {0, 0, kPageWidth, kPageHeight};
        FillRect(dc, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    CreateChildren();
    DrawCheckBox(dc);
    MakeButton(infoButton, kInfoLook, window, instance, skin, TRUE, TRUE);
    MakeButton(closeButton, kCloseLook, window, instance, skin, TRUE, TRUE);
}

void SignaturePage::CreateChildren() {
    const BOOL firstPaint = accuracyButton == nullptr;
    if (accuracyButton == nullptr) {
        MakeButton(accuracyButton, kAccuracyLook, window, instance, skin, TRUE, TRUE);
        accuracyButton->SetLabel(10, 1, AccuracyText(level), RGB(0, 0, 0), RGB(255, 0, 0),
                                 RGB(200, 200, 200), FALSE);
    }
    if (recognizer == nullptr) {
        recognizer = new SignRecognizer(u"Sign Reconizer", WS_CHILD | WS_VISIBLE, window, instance);
        recognizer->SetBackground(skin);
        if (recognizer->Create(TRUE, templateLoaded ? std::move(loadedSet) : nullptr) != nullptr) {
            SetWindowPos(recognizer->Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
    }
    MakeButton(loginButton, kLoginLook, window, instance, skin, FALSE, FALSE);
    MakeButton(registerButton, kRegisterLook, window, instance, skin, TRUE, FALSE);
    MakeButton(testButton, kTestLook, window, instance, skin, TRUE, FALSE);
    MakeButton(clearButton, kClearLook, window, instance, skin, TRUE, FALSE);
    MakeButton(cancelButton, kCancelLook, window, instance, skin, TRUE, FALSE);
    MakeButton(deleteButton, kDeleteLook, window, instance, skin, FALSE, TRUE);
    MakeButton(doneButton, kDoneLook, window, instance, skin, FALSE, FALSE);
    if (firstPaint && templateLoaded) {
        LockUntilLogin();
    }
}

void SignaturePage::LockUntilLogin() {
    Show(loginButton, TRUE);
    accuracyButton->Disable();
    Show(registerButton, FALSE);
    Show(testButton, FALSE);
    Show(clearButton, FALSE);
    Show(cancelButton, FALSE);
    clickable = FALSE;
}

void SignaturePage::DrawCheckBox(HDC dc) const {
    DrawResourceIcon(dc, instance, securityEnable ? kIconTicked : kIconUnticked, kCheckBox.left,
                     kCheckBox.top, kCheckBox.right - kCheckBox.left,
                     kCheckBox.bottom - kCheckBox.top);
}

// The protection can only be switched on for a signature that exists: one
// saved in this run or one the owner has just signed in with.
void SignaturePage::ToggleCheckBox() {
    if (!enrolmentDone && !templateLoaded) {
        return;
    }
    securityEnable = !securityEnable;
    HDC dc = GetDC(window);
    if (dc != nullptr) {
        if (skin != nullptr) {
            CopyBitmap(dc, kCheckBox.left, kCheckBox.top, kCheckBox.right - kCheckBox.left,
                       kCheckBox.bottom - kCheckBox.top, skin, kCheckBox.left, kCheckBox.top);
        }
        DrawCheckBox(dc);
        ReleaseDC(window, dc);
    }
}

void SignaturePage::Tap(int x, int y) {
    if (!clickable) {
        return;
    }
    if (popupOpen) {
        PostMessageW(window, MSG_ACCURACY_POPUP_TOGGLE, 0, 0);
    } else if (deleteAsk) {
        PostMessageW(window, MSG_SIGN_DELETE, 0, 0);
    } else if (x >= 1 && x <= 71 && y >= 277 && y <= 292) {
        PostMessageW(parent, MSG_SIGNATURE_TAB, kTabOptions, 0);
    } else if (x >= 146 && x <= 217 && y >= 277 && y <= 292) {
        PostMessageW(parent, MSG_SIGNATURE_TAB, kTabThird, 0);
    } else if (x >= 12 && x <= 198 && y >= 253 && y <= 268) {
        ToggleCheckBox();
    }
}

void SignaturePage::PlaySound(LPCWSTR path) const {
    sndPlaySoundW(path, SND_ASYNC | SND_FILENAME);
}

void SignaturePage::Show(IconButton* button, BOOL shown) {
    if (button != nullptr && button->Window() != nullptr) {
        ShowWindow(button->Window(), shown ? SW_SHOW : SW_HIDE);
    }
}

LRESULT CALLBACK SignaturePage::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    SignaturePage* page = static_cast<SignaturePage*>(g_windowRegistry.Find(hwnd));
    if (page == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            page->Paint(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            page->Tap(PointerX(lParam), PointerY(lParam));
            return 0;
        case MSG_INFO_TOGGLE:
        case MSG_ACCURACY_POPUP_TOGGLE:
        case MSG_ACCURACY_CHOSEN:
        case MSG_SIGNATURE_TAB:
        case MSG_SIGN_REGISTER:
        case MSG_SIGN_CLEAR:
        case MSG_SIGN_CANCEL:
        case MSG_SIGN_DONE:
        case MSG_SIGN_TEST:
        case MSG_SIGN_DELETE:
        case MSG_SIGN_LOGIN:
        case MSG_SIGN_BEGIN:
        case MSG_ENROL_CONSISTENT:
        case MSG_ENROL_INCONSISTENT:
            return page->Handle(message, wParam);
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
}
