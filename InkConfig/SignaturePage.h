// The signature page: a full-screen child of the main window on which the
// owner enrols a signature (three samples, a confirming test, done), tests or
// deletes it, chooses the accuracy level and ticks the protection. With a
// stored template it opens locked: only a login signature is answered until
// the owner has signed in.
#pragma once

#include "IconButton.h"
#include "PopupList.h"
#include "SignRecognizer.h"
#include "WarningDialog.h"
#include "windows.h"

// The accuracy button's text for a level: "high", "middle" or "low".
LPCWSTR AccuracyText(int level);

class SignaturePage {
  public:
    // `pageName` is class name and title and must outlive the page.
    SignaturePage(LPCWSTR pageName, DWORD windowStyle, HWND parentWindow, HINSTANCE module,
                  int accuracy, BOOL protection);
    virtual ~SignaturePage();
    SignaturePage(const SignaturePage&) = delete;
    SignaturePage& operator=(const SignaturePage&) = delete;

    // Full paths of the match and failure sounds; copied.
    void SetSounds(LPCWSTR successPath, LPCWSTR failurePath);
    // The skin stays the caller's. With `templatePresent` the stored template
    // is read and the page opens locked; a template that cannot be read any
    // more opens it for a new enrolment instead.
    HWND Create(BOOL visible, HBITMAP skinBitmap, BOOL templatePresent);

    // What the main window reads back each time it hides the page.
    BOOL SecurityEnable() const { return securityEnable; }
    int Level() const { return level; }
    HWND Window() const { return window; }

  private:
    void Paint(HDC dc);
    void CreateChildren();
    void LockUntilLogin();
    void DrawCheckBox(HDC dc) const;
    void ToggleCheckBox();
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
    static void Show(IconButton* button, BOOL shown);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance;
    IconButton* closeButton;
    IconButton* infoButton;
    BOOL templateLoaded;
    BOOL clickable;
    BOOL securityEnable;
    HBITMAP skin;
    SignRecognizer* recognizer;
    IconButton* accuracyButton;
    IconButton* registerButton;
    IconButton* clearButton;
    IconButton* cancelButton;
    IconButton* doneButton;
    IconButton* testButton;
    IconButton* deleteButton;
    IconButton* loginButton;
    int level;
    std::unique_ptr<SampleSet> loadedSet;
    int count;
    BOOL enrolmentDone;
    BOOL popupOpen;
    PopupList* popup;
    WCHAR successSound[MAX_PATH];
    WCHAR failureSound[MAX_PATH];
    BOOL deleteAsk;
    WarningDialog* deleteDialog;
    BOOL mismatchAsk;
    WarningDialog* mismatchDialog;
    HWND window;
    HWND parent;
    LPCWSTR name;
    DWORD style;
    ATOM classAtom;
    WCHAR templatePath[MAX_PATH];
};
