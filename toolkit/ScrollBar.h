// A 15-pixel vertical scroll bar: a draggable thumb, up arrows at the top and
// bottom, a down arrow, page jumps on taps beside the thumb, and auto-repeat
// while an arrow or the track is held. The empty track and the thumb are kept
// as memory images from the first paint; moving the thumb is two block copies.
#pragma once

#include <memory>

#include "toolkit/Control.h"
#include "toolkit/RepeatButton.h"
#include "toolkit/ScrollListener.h"
#include "windows.h"

// Messages the bar's window handles (wParam 0, lParam 0).
constexpr UINT kStepUpMessage = 5027;
constexpr UINT kStepDownMessage = 5028;
constexpr UINT kPageUpMessage = 5030;
constexpr UINT kPageDownMessage = 5031;
constexpr UINT kQuietStepUpMessage = 5035;
constexpr UINT kQuietStepDownMessage = 5036;

// Repeating: the first repeat comes this long after the step, then one step
// every kRepeatPause milliseconds until the pen is lifted or leaves the arrow.
constexpr DWORD kRepeatDelay = 300;
constexpr DWORD kRepeatPause = 50;

// The thumb's height and the range of its top edge, in pixels.
struct ScrollThumb {
    int height;
    int topMinimum;
    int top;
    int topMaximum;
};

class ScrollBar : public Control {
  public:
    ScrollBar(LPCWSTR name, DWORD style, int x, int y, int width, int height, HWND parent,
              HINSTANCE instance);
    // Ends a running repeat thread and waits for it, so it never outlives the bar.
    ~ScrollBar() override;

    // Must be called before Create; the listener must outlive the bar.
    void SetListener(ScrollListener* listener);
    // The initial position is drawn at the first paint without telling the listener.
    HWND Create(BOOL visible, int total, int page, int initial);

    int Position() const { return position_; }
    int ThumbTop() const;
    BOOL Repeating() const { return repeatThread_ != nullptr; }

  private:
    friend class Control;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    ScrollThumb& Thumb() const;
    void PaintBar(HDC dc);
    void MakeArrows();
    void Redraw();
    void Step(UINT message);
    void QuietStep(int delta);
    void Page(UINT message);
    void Tell();
    void StartRepeat(UINT message);
    void EndRepeat();
    void PenDown(int py);
    void PenMove(int py);
    void PenUp();

    static DWORD WINAPI RepeatThread(LPVOID bar);

    int page_ = 0;
    int total_ = 0;
    int position_ = 0;
    int initialPosition_ = 0;
    // The empty track and the thumb as the first paint drew them.
    HDC thumbImage_ = nullptr;
    HBITMAP thumbBitmap_ = nullptr;
    HDC trackImage_ = nullptr;
    HBITMAP trackBitmap_ = nullptr;
    mutable ScrollThumb thumb_;
    int dragAnchorY_ = 0;
    int dragCurrentY_ = 0;
    int tapY_ = 0;
    BOOL dragging_ = FALSE;
    HANDLE repeatThread_ = nullptr;
    UINT repeatMessage_ = 0;
    ScrollListener* listener_ = nullptr;
    WCHAR arrowNames_[3][MAX_PATH] = {};
    std::unique_ptr<RepeatButton> arrows_[3];  // top up, bottom up, down
};
