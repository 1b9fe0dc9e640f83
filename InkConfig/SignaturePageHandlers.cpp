// What the signature page does with the messages of its buttons, its
// accuracy list, its two dialogs and its pad.
#include "SignatureArt.h"
#include "SignatureMessages.h"
#include "SignaturePage.h"
#include "TemplateFile.h"

namespace {

constexpr int kAccuracyLevels = 3;

void Raise(HWND window) {
    if (window != nullptr) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

}  // namespace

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
            PostMessageW(parent, MSG_SIGNATURE_TAB, kTabClose, 0);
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

void SignaturePage::GiveBackPage() {
    accuracyButton->Enable();
    closeButton->Enable();
    clickable = TRUE;
}

void SignaturePage::OnInfoToggle() {
    infoButton->PaintReleased();
    if (clickable) {
        PostMessageW(parent, MSG_INFO_TOGGLE, 0, 0);
    }
}

void SignaturePage::OnAccuracyPopupToggle() {
    accuracyButton->PaintReleased();
    if (popupOpen) {
        popupOpen = FALSE;
        delete popup;
        popup = nullptr;
        recognizer->EnableCapture();
        closeButton->Enable();
        return;
    }
    popupOpen = TRUE;
    popup = new PopupList(u"Accuracy Popup", WS_CHILD | WS_VISIBLE, 151, 87, 67, 58, window,
                          instance, kAccuracyLevels);
    for (int row = 0; row < kAccuracyLevels; ++row) {
        popup->AddItem(AccuracyText(row), MSG_ACCURACY_CHOSEN, 0, FALSE);
    }
    popup->Create(TRUE, 18);
    Raise(popup->Window());
    recognizer->DisableCapture();
    closeButton->Disable();
}

void SignaturePage::OnAccuracyChosen(WPARAM row) {
    PostMessageW(window, MSG_ACCURACY_POPUP_TOGGLE, 0, 0);
    if (row < kAccuracyLevels) {
        level = static_cast<int>(row);
        accuracyButton->SetText(AccuracyText(level));
    }
}

void SignaturePage::OnSignBegin(WPARAM slot) {
    count = static_cast<int>(slot);
    clearButton->Enable();
    registerButton->Enable();
    cancelButton->Enable();
    testButton->Enable();
    loginButton->Enable();
    doneButton->Disable();
    accuracyButton->Disable();
    closeButton->Disable();
    clickable = FALSE;
}

void SignaturePage::OnRegister() {
    recognizer->AcceptSample();
    ++count;
    registerButton->Disable();
    clearButton->Disable();
    cancelButton->Enable();
}

void SignaturePage::OnClear() {
    recognizer->ClearCurrentSample();
    clearButton->Disable();
    registerButton->Disable();
    testButton->Disable();
    if (count < 1) {
        cancelButton->Disable();
    } else {
        cancelButton->Enable();
    }
    if (count == 0 || enrolmentDone) {
        GiveBackPage();
    }
}

void SignaturePage::OnCancel() {
    cancelButton->PaintReleased();
    recognizer->ResetAll();
    count = 0;
    Show(testButton, FALSE);
    Show(doneButton, FALSE);
    Show(registerButton, TRUE);
    registerButton->Disable();
    clearButton->Disable();
    cancelButton->Disable();
    GiveBackPage();
}

void SignaturePage::OnEnrolConsistent(WPARAM slot) {
    count = static_cast<int>(slot);
    clearButton->Enable();
    cancelButton->Enable();
    Show(registerButton, FALSE);
    Show(testButton, TRUE);
    Show(deleteButton, TRUE);
}

void SignaturePage::OnEnrolInconsistent(WPARAM answer) {
    if (mismatchAsk) {
        delete mismatchDialog;
        mismatchDialog = nullptr;
        mismatchAsk = FALSE;
        if (answer != 0) {
            PostMessageW(window, MSG_SIGN_CANCEL, 0, 0);
        } else {
            PostMessageW(window, MSG_ENROL_CONSISTENT, 0, 0);
        }
        return;
    }
    mismatchAsk = TRUE;
    mismatchDialog = new WarningDialog(u"Warning Dialog", WS_CHILD | WS_VISIBLE, window, instance,
                                       MSG_ENROL_INCONSISTENT);
    mismatchDialog->Create(TRUE, kMismatchPicture);
    Raise(mismatchDialog->Window());
}

void SignaturePage::OnTest() {
    if (recognizer->Verify(level)) {
        PlaySound(successSound);
        if (!enrolmentDone) {
            Show(doneButton, TRUE);
            doneButton->Enable();
        }
    } else {
        PlaySound(failureSound);
    }
    testButton->Disable();
    clearButton->Disable();
    cancelButton->Enable();
    if (enrolmentDone) {
        GiveBackPage();
    }
}

void SignaturePage::OnDone() {
    doneButton->PaintReleased();
    // Nothing counts as saved unless the template is on the store: a failed
    // write keeps the page where it was, with done still there to try again.
    if (!WriteTemplateFile(templatePath, recognizer->Samples())) {
        PlaySound(failureSound);
        return;
    }
    recognizer->EnableCapture();
    recognizer->Engine().testMode = true;
    enrolmentDone = TRUE;
    clickable = TRUE;
    recognizer->Repaint();
    Show(cancelButton, FALSE);
    Show(doneButton, FALSE);
    accuracyButton->Enable();
    closeButton->Enable();
}

void SignaturePage::OnDelete(WPARAM answer) {
    deleteButton->PaintReleased();
    if (!deleteAsk) {
        deleteAsk = TRUE;
        deleteDialog = new WarningDialog(u"Warning Dialog", WS_CHILD | WS_VISIBLE, window, instance,
                                         MSG_SIGN_DELETE);
        deleteDialog->Create(TRUE, kDeletePicture);
        Raise(deleteDialog->Window());
        return;
    }
    if (answer != 0) {
        if (securityEnable) {
            ToggleCheckBox();
        }
        recognizer->ResetAll();
        DeleteTemplateFile(templatePath);
        Show(testButton, FALSE);
        Show(deleteButton, FALSE);
        Show(registerButton, TRUE);
        Show(cancelButton, TRUE);
        registerButton->Disable();
        clearButton->Disable();
        cancelButton->Disable();
        closeButton->Enable();
        count = 0;
        clickable = TRUE;
        enrolmentDone = FALSE;
        templateLoaded = FALSE;
    } else {
        recognizer->ClearCurrentSample();
        clearButton->Disable();
        testButton->Disable();
        GiveBackPage();
    }
    delete deleteDialog;
    deleteDialog = nullptr;
    deleteAsk = FALSE;
}

void SignaturePage::OnLogin() {
    loginButton->PaintReleased();
    if (recognizer->Verify(level)) {
        PlaySound(successSound);
        recognizer->EnableCapture();
        SignatureEngine& engine = recognizer->Engine();
        engine.testMode = true;
        enrolmentDone = TRUE;
        clickable = TRUE;
        engine.loginMode = false;
        recognizer->ClearCurrentSample();
        recognizer->Repaint();
        Show(loginButton, FALSE);
        Show(testButton, TRUE);
        Show(clearButton, TRUE);
        Show(deleteButton, TRUE);
        testButton->Disable();
        clearButton->Disable();
        accuracyButton->Enable();
        closeButton->Enable();
    } else {
        PlaySound(failureSound);
        loginButton->Disable();
        closeButton->Enable();
    }
}
