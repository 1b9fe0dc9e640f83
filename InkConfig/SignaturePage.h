// The signature page: a full-screen child of the main window on which the
// owner enrols a signature (three samples, a confirming test, done), tests or
// deletes it, chooses the accuracy level and ticks the protection. With a
// stored template it opens locked: only a login signature is answered until
// the owner has signed in.
#pragma once

#include <memory>

#include "toolkit/Control.h"
#include "toolkit/IconButton.h"
#include "toolkit/PopupList.h"
#include "engine/window/SignRecognizer.h"
#include "toolkit/WarningDialog.h"
#include "windows.h"

// The accuracy button's text for a level: "high", "middle" or "low".
LPCWSTR AccuracyText(int level);

class SignaturePage : public Control {
  public:
    // `name` is class name and title and must outlive the page.
    SignaturePage(LPCWSTR name, DWORD style, HWND parent, HINSTANCE instance, int accuracy,
                  BOOL protection);

    // Full paths of the match and failure sounds; copied.
    void SetSounds(LPCWSTR successPath, LPCWSTR failurePath);
    // The skin stays the caller's. With `templatePresent` the stored template
    // is read and the page opens locked; a template that cannot be read any
    // more opens it for a new enrolment instead.
    HWND Create(BOOL visible, HBITMAP skin, BOOL templatePresent);

    // What the main window reads back each time it hides the page.
    BOOL SecurityEnable() const { return securityEnable_; }
    int Level() const { return level_; }
    // The comparison the test, confirming and login signatures use: the
    // login program's (`Comparison`). With `shown` (the product key holds
    // the value) the page adds a row on which the owner, once signed in,
    // switches it by a tap; without it the page looks as it always has.
    void SetComparison(int comparison, BOOL shown);
    int Comparison() const { return comparison_; }

  private:
    friend class Control;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void Paint(HDC dc);
    void CreateChildren();
    void LockUntilLogin();
    void DrawCheckBox(HDC dc) const;
    void ToggleCheckBox();
    void DrawComparisonRow(HDC dc) const;
    void ToggleComparison();
    void Tap(int x, int y);
    void PlaySound(LPCWSTR path) const;
    LRESULT Handle(UINT message, WPARAM wParam);

    void OnInfoToggle();
    void OnAccuracyPopupToggle();
    void OnAccuracyChosen(WPARAM row);
    void OnSignBegin(WPARAM slot);
    void OnRegister();
    void OnClear();
    void OnCancel();
    void OnEnrolConsistent(WPARAM slot);
    void OnEnrolInconsistent(WPARAM answer);
    void OnTest();
    void OnDone();
    void OnDelete(WPARAM answer);
    void OnLogin();

    // Accuracy button and close button answer again, and so does the page.
    void GiveBackPage();
    static void Show(const std::unique_ptr<IconButton>& button, BOOL shown);

    BOOL templateLoaded_ = FALSE;
    BOOL clickable_ = TRUE;
    BOOL securityEnable_;
    HBITMAP skin_ = nullptr;
    int level_;
    int comparison_ = 0;
    BOOL comparisonShown_ = FALSE;
    std::unique_ptr<SampleSet> loadedSet_;
    int count_ = 0;
    BOOL enrolmentDone_ = FALSE;
    BOOL popupOpen_ = FALSE;
    WCHAR successSound_[MAX_PATH] = {};
    WCHAR failureSound_[MAX_PATH] = {};
    BOOL deleteAsk_ = FALSE;
    BOOL mismatchAsk_ = FALSE;
    WCHAR templatePath_[MAX_PATH] = {};

    // The children, made at the first paint and kept; the overlays exist
    // only while open.
    std::unique_ptr<IconButton> loginButton_;
    std::unique_ptr<IconButton> deleteButton_;
    std::unique_ptr<IconButton> testButton_;
    std::unique_ptr<IconButton> doneButton_;
    std::unique_ptr<IconButton> cancelButton_;
    std::unique_ptr<IconButton> clearButton_;
    std::unique_ptr<IconButton> registerButton_;
    std::unique_ptr<SignRecognizer> recognizer_;
    std::unique_ptr<IconButton> accuracyButton_;
    std::unique_ptr<IconButton> closeButton_;
    std::unique_ptr<IconButton> infoButton_;
    std::unique_ptr<WarningDialog> mismatchDialog_;
    std::unique_ptr<WarningDialog> deleteDialog_;
    std::unique_ptr<PopupList> popup_;
};
