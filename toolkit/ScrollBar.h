// A 15-pixel vertical scroll bar: a draggable thumb, up arrows at the top and
// bottom, a down arrow, page jumps on taps beside the thumb, and auto-repeat
// while an arrow or the track is held. The empty track and the thumb are kept
// as memory images from the first paint; moving the thumb is two block copies.
#pragma once

#include "RepeatButton.h"
#include "ScrollListener.h"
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

class ScrollBar {
  public:
    ScrollBar(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx, int cy,
              HWND parentWindow, HINSTANCE module);
    // Ends a running repeat thread and waits for it, so it never outlives the bar.
    virtual ~ScrollBar();
    ScrollBar(const ScrollBar&) = delete;
    ScrollBar& operator=(const ScrollBar&) = delete;

    // Must be called before Create; the listener must outlive the bar.
    void SetListener(ScrollListener* scrollListener);
    // The initial position is drawn at the first paint without telling the listener.
    HWND Create(BOOL visible, int totalRows, int pageRows, int initial);

    HWND Window() const { return window; }
    int Position() const { return position; }
    int ThumbTop() const;
    BOOL Repeating() const { return repeatThread != nullptr; }

  private:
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
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window;
    HINSTANCE instance;
    ATOM classAtom;
    int page;
    int total;
    int width, height;
    int position;
    HDC thumbImage;
    HBITMAP thumbBitmap;
    HDC trackImage;
    HBITMAP trackBitmap;
    RepeatButton* topUpArrow;
    RepeatButton* bottomUpArrow;
    RepeatButton* downArrow;
    int initialPosition;
    mutable ScrollThumb thumb;
    int dragAnchorY;
    int dragCurrentY;
    int tapY;
    BOOL dragging;
    HANDLE repeatThread;
    UINT repeatMessage;
    HWND parent;
    LPCWSTR name;
    DWORD style;
    int x, y;
    ScrollListener* listener;
    WCHAR arrowNames[3][MAX_PATH];
};
