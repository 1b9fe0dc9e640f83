// The signature pad: a child window on which the owner signs. It forwards
// every pen event to the engine, draws the ink at once, tells its parent when
// a signature begins (9124, wParam = slot) and when enrolment completes (9125
// consistent, 9126 not; wParam 3), and paints the prompts of its state.
//
// One source for both programs: built with SIGN_RECOGNIZER_LOGIN it is the
// login program's pad (its place and its paint), otherwise the configuration
// program's.
#pragma once

#include <memory>

#include "engine/CaptureSink.h"
#include "toolkit/Control.h"
#include "engine/SignatureEngine.h"
#include "windows.h"

constexpr UINT MSG_SIGN_BEGIN = 9124;
constexpr UINT MSG_ENROL_CONSISTENT = 9125;
constexpr UINT MSG_ENROL_INCONSISTENT = 9126;

class SignRecognizer : public Control, public CaptureSink {
  public:
    // `name` is class name and title and must outlive the pad.
    SignRecognizer(LPCWSTR name, DWORD style, HWND parent, HINSTANCE instance);

    // With a loaded template the pad signs onto the probe in login mode;
    // without one it enrols from slot 0. None when the window cannot be made.
    HWND Create(BOOL visible, std::unique_ptr<SampleSet> loaded);
    // The host's skin; the pad copies its own area of it as background.
    void SetBackground(HBITMAP bitmap);
    void EnableCapture();
    void DisableCapture();
    SampleSet& Samples();

    void RecordPoint(int x, int y, PenKind kind);
    void ClearCurrentSample();
    BOOL AcceptSample();
    void ResetAll();
    BOOL Verify(int accuracyLevel);
    // Verifies by `comparison` (kComparisonWalk or kComparisonDtw).
    BOOL Verify(int accuracyLevel, int comparison);

    // The state the host reads and sets (testMode, loginMode, verdict ...).
    SignatureEngine& Engine() { return engine_; }

    uint32_t TickCount() override;
    void DrawInk(PenKind kind, int32_t fromX, int32_t fromY, int32_t x, int32_t y) override;
    void SignBegin(int32_t slot) override;
    void EnrolmentComplete(bool consistent) override;
    void Repaint() override;

  private:
    friend class Control;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);

    HBITMAP background_ = nullptr;
    SignatureEngine engine_;
};
