/*
 * Builds and runs the signature page window. Create reads the stored template only when
 * TemplateTrusted allows it, then makes the window. The first WM_PAINT draws the skin and creates
 * every child, hands the loaded sample set to the pad, and locks the page when a template was
 * loaded. Taps on the page surface go through Tap to the tab strip, the protection check box or
 * the comparison row. The buttons, the pad and the dialogs post private messages, which
 * HandleMessage passes to Handle. The flags clickable_, popupOpen_ and deleteAsk_ decide which
 * taps are answered, and they are checked in that order.
 */
#include "InkConfig/SignaturePage.h"

#include "toolkit/CopyBitmap.h"
#include "toolkit/DrawLabel.h"
#include "toolkit/ResourceIcon.h"
#include "InkConfig/InkConfigResources.h"
#include "InkConfig/SignatureArt.h"
#include "InkConfig/SignatureMessages.h"
#include "engine/window/TemplateFile.h"
#include "settings/TrustedFiles.h"

namespace {

constexpr int kPageWidth = 240;
constexpr int kPageHeight = 320;

// Everything one skin button needs: its window name, its place and size on the page, the icon
// resources for its three faces (0 where no disabled face is given) and the message it posts when
// pressed.
struct ButtonLook {
    LPCWSTR name;
    int x, y, width, height;
    WORD released, pressed, disabled;
    UINT command;
};

constexpr ButtonLook kAccuracyLook = {
    u"Accuracy Button",       151, 70, 67, 18, IDI_ACCURACY, IDI_ACCURACY_PRESSED, 0,
    MSG_ACCURACY_POPUP_TOGGLE};
// Login, register and test share one place, and so do cancel and delete. Show later picks which of
// them is visible, and MakeButton keeps the first one made in front.
constexpr ButtonLook kLoginLook = {
    u"InkLogin Button", 4, 227, 47, 18, IDI_LOGIN, IDI_LOGIN_PRESSED, IDI_LOGIN_DISABLED,
    MSG_SIGN_LOGIN};
constexpr ButtonLook kRegisterLook = {u"Sign Regist Button",
                                      4,
                                      227,
                                      47,
                                      18,
                                      IDI_REGISTER,
                                      IDI_REGISTER_PRESSED,
                                      IDI_REGISTER_DISABLED,
                                      MSG_SIGN_REGISTER};
constexpr ButtonLook kTestLook = {
    u"Test Button", 4, 227, 47, 18, IDI_TEST, IDI_TEST_PRESSED, IDI_TEST_DISABLED, MSG_SIGN_TEST};
constexpr ButtonLook kClearLook = {
    u"Clear Button", 54, 227, 47, 18, IDI_CLEAR, IDI_CLEAR_PRESSED, IDI_CLEAR_DISABLED,
    MSG_SIGN_CLEAR};
constexpr ButtonLook kCancelLook = {
    u"Cancel Button", 104, 227, 47, 18, IDI_CANCEL, IDI_CANCEL_PRESSED, IDI_CANCEL_DISABLED,
    MSG_SIGN_CANCEL};
constexpr ButtonLook kDeleteLook = {
    u"Delete Button", 104, 227, 47, 18, IDI_DELETE, IDI_DELETE_PRESSED, IDI_DELETE_DISABLED,
    MSG_SIGN_DELETE};
constexpr ButtonLook kDoneLook = {
    u"Done Button", 185, 227, 51, 18, IDI_DONE, IDI_DONE_PRESSED, IDI_DONE_DISABLED, MSG_SIGN_DONE};
constexpr ButtonLook kInfoLook = {
    u"Info Tab Signature Button", 197, 300, 16, 16, IDI_INFO, IDI_INFO_PRESSED, 0, MSG_INFO_TOGGLE};
constexpr ButtonLook kCloseLook = {u"Close Tab Signature Button",
                                   220,
                                   300,
                                   16,
                                   16,
                                   IDI_CLOSE,
                                   IDI_CLOSE_PRESSED,
                                   0,
                                   MSG_SIGNATURE_TAB};

// The protection check box is 14 by 12 pixels. Its tap area in Tap is wider, x 12 to 198 and y 253
// to 268, so taps to the right of the box also switch it.
constexpr RECT kCheckBox = {12, 255, 12 + 14, 255 + 12};
// The comparison's row, between the title and the accuracy level; its value
// sits above the accuracy box.
constexpr RECT kComparisonRow = {12, 48, 218, 64};
constexpr int kComparisonValueX = 155;
constexpr COLORREF kComparisonLabel = RGB(0x1f, 0x2f, 0x6f);

// Makes a button with its face from the page skin at its own place, unless
// it is there already. The button made first stays in front of those that
// share its place: each new one goes under its earlier siblings.
void MakeButton(std::unique_ptr<IconButton>& button, const ButtonLook& look, HWND page,
                HINSTANCE instance, HBITMAP skin, BOOL shown, BOOL active) {
    // Paint runs this on every WM_PAINT, so this early return is what makes each button only once.
    if (button != nullptr) {
        return;
    }
    button = std::make_unique<IconButton>(look.name, WS_CHILD | WS_VISIBLE, look.x, look.y,
                                          look.width, look.height, page, instance, look.command);
    button->SetIcons(0, 0, look.width, look.height, look.released, look.pressed, look.disabled);
    button->SetBackground(skin, 0, 0);
    button->SetFill(FALSE);
    // When the window cannot be made, the button object is kept but is neither restacked nor
    // disabled.
    if (button->Create(shown) == nullptr) {
        return;
    }
    SetWindowPos(button->Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (!active) {
        button->Disable();
    }
}

}  // namespace

// Any level other than 1 or 2 reads "high", which matches the constructor's clamp of stray levels
// to 0.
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

// Example: a stored accuracy of 5 or -1 becomes level 0, shown as "high".
SignaturePage::SignaturePage(LPCWSTR name, DWORD style, HWND parent, HINSTANCE instance,
                             int accuracy, BOOL protection)
    : Control({name, style, 0, 0, kPageWidth, kPageHeight, parent, instance}),
      securityEnable_(protection),
      // A stored level outside the three is taken as the strictest.
      level_(accuracy >= 0 && accuracy <= 2 ? accuracy : 0) {
    // The template's path is fixed when the page is built. Create, OnDone and OnDelete all use
    // this same buffer.
    TemplatePath(templatePath_);
}

void SignaturePage::SetSounds(LPCWSTR successPath, LPCWSTR failurePath) {
    // The copy stops at MAX_PATH - 1 characters and never writes the last element, which keeps the
    // zero from the field's initializer. A longer path is cut but stays terminated, and a null
    // path stores an empty one.
    wcsncpy(successSound_, successPath != nullptr ? successPath : u"", MAX_PATH - 1);
    wcsncpy(failureSound_, failurePath != nullptr ? failurePath : u"", MAX_PATH - 1);
}

HWND SignaturePage::Create(BOOL visible, HBITMAP skin, BOOL templatePresent) {
    skin_ = skin;
    // A template that is not the one this program wrote reads as a damaged
    // one: a new enrolment, not a login against another signature.
    if (templatePresent && TemplateTrusted()) {
        // loadedSet_ only holds the samples until CreateChildren moves them into the pad at the
        // first paint. A null result leaves templateLoaded_ FALSE, so the page opens for
        // enrolment.
        loadedSet_ = ReadTemplateFile(templatePath_);
        templateLoaded_ = loadedSet_ != nullptr;
    }
    // Returns whatever CreateControl returns, either the window or null.
    return CreateControl(&WindowProc<SignaturePage>, visible);
}

void SignaturePage::Paint(HDC dc) {
    // Without a skin a plain white page is drawn, and the buttons get the null skin as their
    // background.
    if (skin_ != nullptr) {
        CopyBitmap(dc, 0, 0, kPageWidth, kPageHeight, skin_, 0, 0);
    } else {
        const RECT page = {0, 0, kPageWidth, kPageHeight};
        FillRect(dc, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // Children are made while painting rather than in Create, so they exist only after the first
    // WM_PAINT. The handlers that use accuracyButton_, closeButton_ or the pad are only reached
    // through messages from these children.
    CreateChildren();
    DrawCheckBox(dc);
    DrawComparisonRow(dc);
    MakeButton(infoButton_, kInfoLook, Window(), Instance(), skin_, TRUE, TRUE);
    MakeButton(closeButton_, kCloseLook, Window(), Instance(), skin_, TRUE, TRUE);
}

void SignaturePage::CreateChildren() {
    // This is read before the accuracy button is made, so it is TRUE on the first paint only.
    // Later paints skip LockUntilLogin and keep whatever state the handlers have set.
    const BOOL firstPaint = accuracyButton_ == nullptr;
    if (accuracyButton_ == nullptr) {
        MakeButton(accuracyButton_, kAccuracyLook, Window(), Instance(), skin_, TRUE, TRUE);
        accuracyButton_->SetLabel(10, 1, AccuracyText(level_), RGB(0, 0, 0), RGB(255, 0, 0),
                                  RGB(200, 200, 200), FALSE);
    }
    if (recognizer_ == nullptr) {
        recognizer_ = std::make_unique<SignRecognizer>(u"Sign Reconizer", WS_CHILD | WS_VISIBLE,
                                                       Window(), Instance());
        recognizer_->SetBackground(skin_);
        // The loaded samples reach the pad only once. Without a template the pad starts empty for
        // a new enrolment.
        if (recognizer_->Create(TRUE, templateLoaded_ ? std::move(loadedSet_) : nullptr) !=
            nullptr) {
            SetWindowPos(recognizer_->Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
    }
    // Login and done start hidden and inactive, and delete starts hidden but active. Register,
    // test, clear and cancel start shown but inactive until the pad reports a signature.
    MakeButton(loginButton_, kLoginLook, Window(), Instance(), skin_, FALSE, FALSE);
    MakeButton(registerButton_, kRegisterLook, Window(), Instance(), skin_, TRUE, FALSE);
    MakeButton(testButton_, kTestLook, Window(), Instance(), skin_, TRUE, FALSE);
    MakeButton(clearButton_, kClearLook, Window(), Instance(), skin_, TRUE, FALSE);
    MakeButton(cancelButton_, kCancelLook, Window(), Instance(), skin_, TRUE, FALSE);
    MakeButton(deleteButton_, kDeleteLook, Window(), Instance(), skin_, FALSE, TRUE);
    MakeButton(doneButton_, kDoneLook, Window(), Instance(), skin_, FALSE, FALSE);
    if (firstPaint && templateLoaded_) {
        LockUntilLogin();
    }
}

// Among the lower-left buttons only login is left visible, and Tap stops answering, so the check
// box, the comparison row and the tabs do not react until OnLogin succeeds. Delete and done are
// still hidden from CreateChildren.
void SignaturePage::LockUntilLogin() {
    Show(loginButton_, TRUE);
    accuracyButton_->Disable();
    Show(registerButton_, FALSE);
    Show(testButton_, FALSE);
    Show(clearButton_, FALSE);
    Show(cancelButton_, FALSE);
    clickable_ = FALSE;
}

void SignaturePage::SetComparison(int comparison, BOOL shown) {
    // Any value other than kComparisonDtw is stored as kComparisonWalk, so Comparison only ever
    // returns one of the two.
    comparison_ = comparison == kComparisonDtw ? kComparisonDtw : kComparisonWalk;
    comparisonShown_ = shown;
}

void SignaturePage::DrawComparisonRow(HDC dc) const {
    // Tap also ignores this area while the row is hidden.
    if (!comparisonShown_) {
        return;
    }
    DrawLabel(dc, u"Comparison", FALSE, kComparisonRow.left, kComparisonRow.top, kComparisonLabel);
    DrawLabel(dc, comparison_ == kComparisonDtw ? u"elastic" : u"walk", FALSE, kComparisonValueX,
              kComparisonRow.top, RGB(0, 0, 0));
}

// Only reached while the page answers taps: never before the owner has
// signed in on a stored template, so a claimant cannot pick the comparison
// a forgery passes.
void SignaturePage::ToggleComparison() {
    comparison_ = comparison_ == kComparisonDtw ? kComparisonWalk : kComparisonDtw;
    // Only the row is invalidated, without erasing. The next Paint copies the skin over it,
    // clipped to the row, before it draws the new value.
    InvalidateRect(Window(), &kComparisonRow, FALSE);
}

void SignaturePage::DrawCheckBox(HDC dc) const {
    DrawResourceIcon(dc, Instance(), securityEnable_ ? IDI_TICKED : IDI_UNTICKED, kCheckBox.left,
                     kCheckBox.top, kCheckBox.right - kCheckBox.left,
                     kCheckBox.bottom - kCheckBox.top);
}

// The protection can only be switched on for a signature that exists: one
// saved in this run or one the owner has just signed in with.
void SignaturePage::ToggleCheckBox() {
    // Example: on a fresh page, before done has saved a template, taps on the box do nothing.
    // After OnDone or a successful OnLogin they switch it.
    if (!enrolmentDone_ && !templateLoaded_) {
        return;
    }
    securityEnable_ = !securityEnable_;
    // The box is redrawn at once through its own device context instead of being invalidated. When
    // there is a skin, its pixels under the box are copied back first, so the new icon does not
    // land on the old one.
    HDC dc = GetDC(Window());
    if (dc != nullptr) {
        if (skin_ != nullptr) {
            CopyBitmap(dc, kCheckBox.left, kCheckBox.top, kCheckBox.right - kCheckBox.left,
                       kCheckBox.bottom - kCheckBox.top, skin_, kCheckBox.left, kCheckBox.top);
        }
        DrawCheckBox(dc);
        ReleaseDC(Window(), dc);
    }
}

void SignaturePage::Tap(int x, int y) {
    // While a signature is being drawn, or before login, every tap on the page surface is dropped.
    if (!clickable_) {
        return;
    }
    // The order matters. With the accuracy list open, any tap closes it. With the delete dialog
    // up, any tap posts MSG_SIGN_DELETE with answer 0, which OnDelete takes as declining.
    if (popupOpen_) {
        PostMessageW(Window(), MSG_ACCURACY_POPUP_TOGGLE, 0, 0);
    } else if (deleteAsk_) {
        PostMessageW(Window(), MSG_SIGN_DELETE, 0, 0);
    } else if (x >= 1 && x <= 71 && y >= 277 && y <= 292) {
        PostMessageW(Parent(), MSG_SIGNATURE_TAB, kTabOptions, 0);
    } else if (x >= 146 && x <= 217 && y >= 277 && y <= 292) {
        PostMessageW(Parent(), MSG_SIGNATURE_TAB, kTabThird, 0);
    } else if (x >= 12 && x <= 198 && y >= 253 && y <= 268) {
        ToggleCheckBox();
    } else if (comparisonShown_ && x >= kComparisonRow.left && x <= kComparisonRow.right &&
               y >= kComparisonRow.top && y <= kComparisonRow.bottom) {
        ToggleComparison();
    }
}

void SignaturePage::PlaySound(LPCWSTR path) const {
    // Plays asynchronously from a file path, so the handlers carry on at once while the sound
    // runs.
    sndPlaySoundW(path, SND_ASYNC | SND_FILENAME);
}

void SignaturePage::Show(const std::unique_ptr<IconButton>& button, BOOL shown) {
    // A button that was never made, or whose window failed, is skipped.
    if (button != nullptr && button->Window() != nullptr) {
        ShowWindow(button->Window(), shown ? SW_SHOW : SW_HIDE);
    }
}

LRESULT SignaturePage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Window(), &ps);
            Paint(dc);
            EndPaint(Window(), &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            Tap(PointerX(lParam), PointerY(lParam));
            return 0;
        // Every private message goes to Handle with its wParam only; lParam is not passed on.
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
            return Handle(message, wParam);
        default:
            return DefaultMessage(message, wParam, lParam, TRUE);
    }
}
