// What the signature page does with the messages of its buttons, its
// accuracy list, its two dialogs and its pad.
#include "InkConfig/SignatureArt.h"
#include "InkConfig/SignatureMessages.h"
#include "InkConfig/SignaturePage.h"
#include "engine/window/TemplateFile.h"
#include "settings/TrustedFiles.h"

namespace {

// The number of rows in the accuracy list, which match the three levels AccuracyText names, 0 to
// 2.
constexpr int kAccuracyLevels = 3;

// Brings an overlay above the page's other children, which MakeButton and CreateChildren push to
// the bottom. A null window is ignored.
void Raise(HWND window) {
    if (window != nullptr) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

}  // namespace

// Every message returns 0, and unknown ones are dropped.
LRESULT SignaturePage::Handle(UINT message, WPARAM wParam) {
    switch (message) {
        case MSG_INFO_TOGGLE:
            OnInfoToggle();
            break;
        case MSG_ACCURACY_POPUP_TOGGLE:
            OnAccuracyPopupToggle();
            break;
        case MSG_ACCURACY_CHOSEN:
            OnAccuracyChosen(wParam);
            break;
        case MSG_SIGNATURE_TAB:
            // The page's own close button posts MSG_SIGNATURE_TAB to the page, which passes it up
            // as kTabClose so the main window ends the program.
            PostMessageW(Parent(), MSG_SIGNATURE_TAB, kTabClose, 0);
            break;
        case MSG_SIGN_REGISTER:
            OnRegister();
            break;
        case MSG_SIGN_CLEAR:
            OnClear();
            break;
        case MSG_SIGN_CANCEL:
            OnCancel();
            break;
        case MSG_SIGN_DONE:
            OnDone();
            break;
        case MSG_SIGN_TEST:
            OnTest();
            break;
        case MSG_SIGN_DELETE:
            OnDelete(wParam);
            break;
        case MSG_SIGN_LOGIN:
            OnLogin();
            break;
        case MSG_SIGN_BEGIN:
            OnSignBegin(wParam);
            break;
        case MSG_ENROL_CONSISTENT:
            OnEnrolConsistent(wParam);
            break;
        case MSG_ENROL_INCONSISTENT:
            OnEnrolInconsistent(wParam);
            break;
        default:
            break;
    }
    return 0;
}

// Does not touch the other buttons; each caller sets those itself.
void SignaturePage::GiveBackPage() {
    accuracyButton_->Enable();
    closeButton_->Enable();
    clickable_ = TRUE;
}

void SignaturePage::OnInfoToggle() {
    infoButton_->PaintReleased();
    // The button's face is always released, but the info overlay is requested only while the page
    // answers taps.
    if (clickable_) {
        PostMessageW(Parent(), MSG_INFO_TOGGLE, 0, 0);
    }
}

void SignaturePage::OnAccuracyPopupToggle() {
    accuracyButton_->PaintReleased();
    // Closing gives capture back to the pad and re-enables close. The list object is destroyed
    // along with its window.
    if (popupOpen_) {
        popupOpen_ = FALSE;
        popup_.reset();
        recognizer_->EnableCapture();
        closeButton_->Enable();
        return;
    }
    // While the list is open, the pad stops capturing and close is disabled, so no signature can
    // start and the page cannot be left with the list open.
    popupOpen_ = TRUE;
    popup_ = std::make_unique<PopupList>(u"Accuracy Popup", WS_CHILD | WS_VISIBLE, 151, 87, 67, 58,
                                         Window(), Instance(), kAccuracyLevels);
    for (int row = 0; row < kAccuracyLevels; ++row) {
        // Each row posts MSG_ACCURACY_CHOSEN, and OnAccuracyChosen receives the row index as
        // wParam.
        popup_->AddItem(AccuracyText(row), MSG_ACCURACY_CHOSEN, 0, FALSE);
    }
    popup_->Create(TRUE, 18);
    Raise(popup_->Window());
    recognizer_->DisableCapture();
    closeButton_->Disable();
}

void SignaturePage::OnAccuracyChosen(WPARAM row) {
    // The list closes whatever row arrived. Only rows 0 to 2 change the level, so a stray row 5
    // leaves both the level and the label as they were.
    PostMessageW(Window(), MSG_ACCURACY_POPUP_TOGGLE, 0, 0);
    if (row < kAccuracyLevels) {
        level_ = static_cast<int>(row);
        accuracyButton_->SetText(AccuracyText(level_));
    }
}

void SignaturePage::OnSignBegin(WPARAM slot) {
    // The pad reports which sample slot is being drawn. From here until a clear, cancel, test or
    // done gives the page back, taps, the accuracy button and close are all locked.
    count_ = static_cast<int>(slot);
    clearButton_->Enable();
    registerButton_->Enable();
    cancelButton_->Enable();
    testButton_->Enable();
    loginButton_->Enable();
    doneButton_->Disable();
    accuracyButton_->Disable();
    closeButton_->Disable();
    clickable_ = FALSE;
}

void SignaturePage::OnRegister() {
    recognizer_->AcceptSample();
    // count_ counts accepted samples. OnClear and OnCancel read it to decide whether anything is
    // left to undo.
    ++count_;
    registerButton_->Disable();
    clearButton_->Disable();
    cancelButton_->Enable();
}

void SignaturePage::OnClear() {
    recognizer_->ClearCurrentSample();
    clearButton_->Disable();
    registerButton_->Disable();
    testButton_->Disable();
    // Example: clearing the very first sample (count_ 0) disables cancel and gives the page back.
    // Clearing a later try after two accepted samples (count_ 2) keeps cancel enabled and the page
    // locked.
    if (count_ < 1) {
        cancelButton_->Disable();
    } else {
        cancelButton_->Enable();
    }
    if (count_ == 0 || enrolmentDone_) {
        GiveBackPage();
    }
}

void SignaturePage::OnCancel() {
    cancelButton_->PaintReleased();
    // Starts enrolment over from nothing: the pad drops every sample, test and done are hidden,
    // and register comes back inactive.
    recognizer_->ResetAll();
    count_ = 0;
    Show(testButton_, FALSE);
    Show(doneButton_, FALSE);
    Show(registerButton_, TRUE);
    registerButton_->Disable();
    clearButton_->Disable();
    cancelButton_->Disable();
    GiveBackPage();
}

void SignaturePage::OnEnrolConsistent(WPARAM slot) {
    // Once the pad judges the samples consistent, test replaces register in their shared place and
    // delete appears in cancel's place.
    count_ = static_cast<int>(slot);
    clearButton_->Enable();
    cancelButton_->Enable();
    Show(registerButton_, FALSE);
    Show(testButton_, TRUE);
    Show(deleteButton_, TRUE);
}

void SignaturePage::OnEnrolInconsistent(WPARAM answer) {
    // The same message arrives twice: first from the pad, which opens the dialog, then from the
    // dialog with its answer, and mismatchAsk_ tells the two apart. A non-zero answer cancels the
    // enrolment; zero carries on as if the samples matched, with slot 0.
    if (mismatchAsk_) {
        mismatchDialog_.reset();
        mismatchAsk_ = FALSE;
        if (answer != 0) {
            PostMessageW(Window(), MSG_SIGN_CANCEL, 0, 0);
        } else {
            PostMessageW(Window(), MSG_ENROL_CONSISTENT, 0, 0);
        }
        return;
    }
    mismatchAsk_ = TRUE;
    mismatchDialog_ = std::make_unique<WarningDialog>(u"Warning Dialog", WS_CHILD | WS_VISIBLE,
                                                      Window(), Instance(), MSG_ENROL_INCONSISTENT);
    mismatchDialog_->Create(TRUE, kMismatchPicture);
    Raise(mismatchDialog_->Window());
}

void SignaturePage::OnTest() {
    // Checks the current signature at the chosen level and comparison. During enrolment a first
    // success offers done; after enrolment only the sound reports the result.
    if (recognizer_->Verify(level_, comparison_)) {
        PlaySound(successSound_);
        if (!enrolmentDone_) {
            Show(doneButton_, TRUE);
            doneButton_->Enable();
        }
    } else {
        PlaySound(failureSound_);
    }
    testButton_->Disable();
    clearButton_->Disable();
    cancelButton_->Enable();
    if (enrolmentDone_) {
        GiveBackPage();
    }
}

void SignaturePage::OnDone() {
    doneButton_->PaintReleased();
    // Nothing counts as saved unless the template is on the store: a failed
    // write keeps the page where it was, with done still there to try again.
    // The template first, its digest second: a crash between them leaves a
    // template that does not match its record, which every reader refuses,
    // never a record that vouches for a file it was not made from.
    if (!WriteTemplateFile(templatePath_, recognizer_->Samples()) ||
        !RecordFileDigest(PK_TEMPLATE_DIGEST, templatePath_)) {
        PlaySound(failureSound_);
        return;
    }
    // From here on the template is saved: the pad goes into test mode, the page answers taps
    // again, and cancel and done are hidden.
    recognizer_->EnableCapture();
    recognizer_->Engine().testMode = true;
    enrolmentDone_ = TRUE;
    clickable_ = TRUE;
    recognizer_->Repaint();
    Show(cancelButton_, FALSE);
    Show(doneButton_, FALSE);
    accuracyButton_->Enable();
    closeButton_->Enable();
}

void SignaturePage::OnDelete(WPARAM answer) {
    deleteButton_->PaintReleased();
    // This works in two phases like the mismatch dialog. The delete button opens the dialog, then
    // the dialog's answer, or any tap on the page, arrives here with deleteAsk_ set.
    if (!deleteAsk_) {
        deleteAsk_ = TRUE;
        deleteDialog_ = std::make_unique<WarningDialog>(u"Warning Dialog", WS_CHILD | WS_VISIBLE,
                                                        Window(), Instance(), MSG_SIGN_DELETE);
        deleteDialog_->Create(TRUE, kDeletePicture);
        Raise(deleteDialog_->Window());
        return;
    }
    if (answer != 0) {
        // This must run before enrolmentDone_ and templateLoaded_ are cleared below, because
        // ToggleCheckBox refuses to switch once neither is set. It keeps protection from staying
        // on with no template.
        if (securityEnable_) {
            ToggleCheckBox();
        }
        recognizer_->ResetAll();
        // The file and its digest record are removed together.
        DeleteTemplateFile(templatePath_);
        ForgetDigestRecord(PK_TEMPLATE_DIGEST);
        Show(testButton_, FALSE);
        Show(deleteButton_, FALSE);
        Show(registerButton_, TRUE);
        Show(cancelButton_, TRUE);
        registerButton_->Disable();
        clearButton_->Disable();
        cancelButton_->Disable();
        closeButton_->Enable();
        count_ = 0;
        clickable_ = TRUE;
        enrolmentDone_ = FALSE;
        templateLoaded_ = FALSE;
    } else {
        // Declining clears only the pending sample; the stored template and its record stay.
        recognizer_->ClearCurrentSample();
        clearButton_->Disable();
        testButton_->Disable();
        GiveBackPage();
    }
    // Both answers end with the dialog gone, so the next delete asks again.
    deleteDialog_.reset();
    deleteAsk_ = FALSE;
}

void SignaturePage::OnLogin() {
    loginButton_->PaintReleased();
    // A success unlocks the page: login mode ends, the login button gives way to test, clear and
    // delete, and taps, the accuracy button and close answer again.
    if (recognizer_->Verify(level_, comparison_)) {
        PlaySound(successSound_);
        recognizer_->EnableCapture();
        SignatureEngine& engine = recognizer_->Engine();
        engine.testMode = true;
        enrolmentDone_ = TRUE;
        clickable_ = TRUE;
        engine.loginMode = false;
        recognizer_->ClearCurrentSample();
        recognizer_->Repaint();
        Show(loginButton_, FALSE);
        Show(testButton_, TRUE);
        Show(clearButton_, TRUE);
        Show(deleteButton_, TRUE);
        testButton_->Disable();
        clearButton_->Disable();
        accuracyButton_->Enable();
        closeButton_->Enable();
    } else {
        PlaySound(failureSound_);
        // On failure the page stays locked with login disabled until the pad's next MSG_SIGN_BEGIN
        // enables it for another try, and close is left as the way out.
        loginButton_->Disable();
        closeButton_->Enable();
    }
}
