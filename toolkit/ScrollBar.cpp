/*
 * Draws a vertical bar from two cached snapshots, the track and the thumb, which are taken at the
 * first paint and reused by every later redraw; after that first paint the three arrow buttons are
 * made. The position changes through arrow steps, through pages (taps on the track above or below
 * the thumb) and through thumb drags. Each of these moves position_ and the thumb top together and
 * reports the change to the listener. Holding an arrow or the track starts a thread that keeps
 * posting the same step or page message back to the bar until the arrow posts kStopRepeatMessage
 * or the pen lifts.
 */
#include "toolkit/ScrollBar.h"

#include "toolkit/Outlines.h"
#include "toolkit/Palette.h"
#include "toolkit/ResourceIcon.h"
#include "toolkit/ScrollGeometry.h"
#include "toolkit/ToolkitOptions.h"
#include "toolkit/ToolkitIcons.h"

namespace {

// The programs that make one bar at most keep its thumb once per process.
ScrollThumb g_sharedThumb = {0, kThumbTopMinimum, 0, 0};

// Copies a cx x cy piece of what was just drawn at (left, top) into a new memory DC holding a new
// bitmap; the caller keeps both and deletes them.
HDC SnapshotOf(HDC screen, int left, int top, int cx, int cy, HBITMAP* bitmap) {
    HDC image = CreateCompatibleDC(screen);
    *bitmap = CreateCompatibleBitmap(screen, cx, cy);
    SelectObject(image, *bitmap);
    BitBlt(image, 0, 0, cx, cy, screen, left, top, SRCCOPY);
    return image;
}

}  // namespace

ScrollBar::ScrollBar(LPCWSTR name, DWORD style, int x, int y, int width, int height, HWND parent,
                     HINSTANCE instance)
    : Control({name, style, x, y, width, height, parent, instance}),
      thumb_{0, kThumbTopMinimum, 0, 0} {}

ScrollBar::~ScrollBar() {
    // Any repeat thread is stopped first, because it keeps posting to this bar's window.
    EndRepeat();
    if (thumbImage_ != nullptr) {
        DeleteDC(thumbImage_);
        DeleteObject(thumbBitmap_);
    }
    if (trackImage_ != nullptr) {
        DeleteDC(trackImage_);
        DeleteObject(trackBitmap_);
    }
}

// Every read and write of the thumb goes through here, so with kSingleScrollBar all bars share one
// top, height and range.
ScrollThumb& ScrollBar::Thumb() const {
    if (kSingleScrollBar) {
        return g_sharedThumb;
    }
    return thumb_;
}

int ScrollBar::ThumbTop() const {
    return Thumb().top;
}

void ScrollBar::SetListener(ScrollListener* listener) {
    listener_ = listener;
}

// Only stores the range, page and start position; the first paint uses them.
HWND ScrollBar::Create(BOOL visible, int total, int page, int initial) {
    total_ = total;
    page_ = page;
    initialPosition_ = initial;
    return CreateControl(&WindowProc<ScrollBar>, visible);
}

void ScrollBar::PaintBar(HDC dc) {
    ScrollThumb& t = Thumb();
    // Later paints blit the cached track; the first paint draws the grey track with its edge lines
    // and takes a snapshot of it.
    if (trackImage_ != nullptr) {
        BitBlt(dc, 0, 0, 15, Height(), trackImage_, 0, 0, SRCCOPY);
    } else {
        RECT client;
        GetClientRect(Window(), &client);
        HBRUSH brush = CreateSolidBrush(kDisabledGrey);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        HPEN pen = CreatePen(PS_SOLID, 1, kTrackEdgeGrey);
        HGDIOBJ previous = SelectObject(dc, pen);
        DrawSegment(dc, client.left, client.top + 2, client.left, client.bottom - 2);
        DrawSegment(dc, client.right - 1, client.top + 2, client.right - 1, client.bottom - 2);
        SelectObject(dc, previous);
        DeleteObject(pen);
        trackImage_ = SnapshotOf(dc, 0, 0, Width(), Height(), &trackBitmap_);
    }
    // Once the thumb is cached, its top is recomputed from position_ and the cached image is
    // blitted there.
    if (thumbImage_ != nullptr) {
        t.top = ThumbTopFor(position_, total_, page_, t.topMaximum);
        BitBlt(dc, 0, t.top, 15, t.height, thumbImage_, 0, 0, SRCCOPY);
        return;
    }
    // On the first paint the thumb's height and range come from the bar height and the page/total
    // ratio, and the thumb is drawn at the minimum top so that the snapshot is taken from there.
    t.height = ThumbHeight(Height(), page_, total_);
    t.topMinimum = kThumbTopMinimum;
    t.topMaximum = ThumbTopMaximum(Height(), t.height);
    t.top = kThumbTopMinimum;
    HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    RoundRect(dc, 0, kThumbTopMinimum, 15, kThumbTopMinimum + t.height, 2, 2);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    // The 13-pixel grip is centred; a 40-pixel thumb gets it at kThumbTopMinimum + 13. Thumbs
    // under 15 pixels get no grip.
    if (t.height >= 15) {
        DrawResourceIcon(dc, Instance(), IDI_SCROLL_GRIP, 1, kThumbTopMinimum + (t.height - 13) / 2,
                         13, 13);
    }
    thumbImage_ = SnapshotOf(dc, 0, kThumbTopMinimum, 15, t.height, &thumbBitmap_);
    // A start position is applied only after the snapshot was taken at the top: the track is
    // blitted back over that first thumb and the thumb is redrawn at its place. Clearing
    // initialPosition_ makes this run once.
    if (initialPosition_ > 0) {
        t.top = ThumbTopFor(initialPosition_, total_, page_, t.topMaximum);
        BitBlt(dc, 0, 0, 15, Height(), trackImage_, 0, 0, SRCCOPY);
        BitBlt(dc, 0, t.top, 15, t.height, thumbImage_, 0, 0, SRCCOPY);
        position_ = initialPosition_;
        initialPosition_ = 0;
    }
}

void ScrollBar::MakeArrows() {
    // The arrows are made once; every later paint returns here.
    if (arrows_[0] != nullptr) {
        return;
    }
    if (kSingleScrollBar) {
        // With one bar per process the names are fixed; otherwise each name is built from the
        // bar's own name.
        wcscpy(arrowNames_[0], u"ScrollUp Button");
        wcscpy(arrowNames_[1], u"ScrollUpBottom Button");
        wcscpy(arrowNames_[2], u"ScrollDown Button");
    } else {
        swprintf(arrowNames_[0], u"%s ScrollUp", Name());
        swprintf(arrowNames_[1], u"%s ScrollUpBottom", Name());
        swprintf(arrowNames_[2], u"%s ScrollDown", Name());
    }
    struct ArrowPlace {
        int y;
        UINT command;
        WORD released, pressed;
    };
    // There are two up arrows, one at the top and one just above the down arrow; a 200-high bar
    // puts them at y = 0, 171 and 185.
    const ArrowPlace places[3] = {
        {0, kStepUpMessage, IDI_SCROLL_UP, IDI_SCROLL_UP_PRESSED},
        {Height() - 29, kStepUpMessage, IDI_SCROLL_UP, IDI_SCROLL_UP_PRESSED},
        {Height() - 15, kStepDownMessage, IDI_SCROLL_DOWN, IDI_SCROLL_DOWN_PRESSED},
    };
    for (int i = 0; i < 3; ++i) {
        arrows_[i] =
            std::make_unique<RepeatButton>(arrowNames_[i], WS_CHILD | WS_VISIBLE, 0, places[i].y,
                                           15, 15, Window(), Instance(), places[i].command);
        arrows_[i]->SetIcons(0, 0, 15, 15, places[i].released, places[i].pressed, 0);
    }
    for (const std::unique_ptr<RepeatButton>& arrow : arrows_) {
        arrow->Create(TRUE);
    }
}

void ScrollBar::Redraw() {
    // Before the first paint there are no snapshots to draw.
    if (trackImage_ == nullptr || thumbImage_ == nullptr) {
        return;
    }
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    const ScrollThumb& t = Thumb();
    BitBlt(dc, 0, 0, 15, Height(), trackImage_, 0, 0, SRCCOPY);
    BitBlt(dc, 0, t.top, 15, t.height, thumbImage_, 0, 0, SRCCOPY);
    ReleaseDC(Window(), dc);
}

void ScrollBar::Tell() {
    // Without a listener, moves go unreported.
    if (listener_ != nullptr) {
        listener_->OnScroll(kScrolledMessage, position_);
    }
}

void ScrollBar::Step(UINT message) {
    ScrollThumb& t = Thumb();
    const int delta = message == kStepUpMessage ? -1 : 1;
    // position_ stays within 0 to total_ - page_; with total 50 and page 10, down steps stop at
    // 40. The repeat starts even at an end, so a held arrow keeps posting without moving.
    const BOOL canMove = delta < 0 ? position_ > 0 : position_ < total_ - page_;
    if (canMove) {
        position_ += delta;
        t.top = ThumbTopFor(position_, total_, page_, t.topMaximum);
        Redraw();
        Tell();
    }
    StartRepeat(message);
}

// Moves like Step but reports nothing to the listener and starts no repeat.
void ScrollBar::QuietStep(int delta) {
    ScrollThumb& t = Thumb();
    const BOOL canMove = delta < 0 ? position_ > 0 : position_ < total_ - page_;
    if (canMove) {
        position_ += delta;
        t.top = ThumbTopFor(position_, total_, page_, t.topMaximum);
        Redraw();
    }
}

void ScrollBar::Page(UINT message) {
    ScrollThumb& t = Thumb();
    // Paging up happens only while the thumb top is still below the tap, so a held page stops once
    // the thumb reaches the pen. From position 15 with page 10 one page up gives 5, and the next
    // gives 0.
    if (message == kPageUpMessage && t.top > tapY_) {
        position_ = position_ - page_ < 0 ? 0 : position_ - page_;
        t.top = ThumbTopFor(position_, total_, page_, t.topMaximum);
        if (t.top < t.topMinimum) {
            t.top = t.topMinimum;
        }
        Redraw();
        Tell();
    } else if (message == kPageDownMessage && t.top + t.height < tapY_) {
        // Paging down stops at total_ - page_; with total 50 and page 10, position 35 becomes 40,
        // not 45.
        position_ = position_ + page_ > total_ - page_ ? total_ - page_ : position_ + page_;
        t.top = ThumbTopFor(position_, total_, page_, t.topMaximum);
        if (t.top > t.topMaximum) {
            t.top = t.topMaximum;
        }
        Redraw();
        Tell();
    }
    StartRepeat(message);
}

void ScrollBar::StartRepeat(UINT message) {
    // Only one repeat thread runs at a time. The thread's own posts come back through Step or Page
    // and end here without starting another.
    if (repeatThread_ != nullptr) {
        return;
    }
    repeatMessage_ = message;
    repeatThread_ = CreateThread(nullptr, 0, &ScrollBar::RepeatThread, this, 0, nullptr);
}

void ScrollBar::EndRepeat() {
    if (repeatThread_ == nullptr) {
        return;
    }
    DWORD exitCode = 0;
    GetExitCodeThread(repeatThread_, &exitCode);
    // The thread loops forever, so it is ended from outside and waited for before its handle is
    // closed.
    TerminateThread(repeatThread_, exitCode);
    WaitForSingleObject(repeatThread_, INFINITE);
    CloseHandle(repeatThread_);
    repeatThread_ = nullptr;
    // Steps the thread queued before it ended would start it again: drop them.
    if (Window() != nullptr) {
        MSG stale;
        while (PeekMessageW(&stale, Window(), kStepUpMessage, kStepDownMessage, PM_REMOVE) ||
               PeekMessageW(&stale, Window(), kPageUpMessage, kPageDownMessage, PM_REMOVE)) {
        }
    }
}

// Runs on its own thread and only posts messages. It waits kRepeatDelay, then posts the stored
// step or page message to the bar every kRepeatPause until EndRepeat terminates it. The window and
// the message are read once, at the start.
DWORD WINAPI ScrollBar::RepeatThread(LPVOID argument) {
    const ScrollBar* bar = static_cast<const ScrollBar*>(argument);
    const HWND target = bar->Window();
    const UINT message = bar->repeatMessage_;
    Sleep(kRepeatDelay);
    for (;;) {
        PostMessageW(target, message, 0, 0);
        Sleep(kRepeatPause);
    }
}

void ScrollBar::PenDown(int py) {
    const ScrollThumb& t = Thumb();
    SetCapture(Window());
    tapY_ = py;
    // A tap from the thumb's top to its bottom edge, both included, starts a drag; a tap above or
    // below posts a page message to this window. tapY_ is kept so that paging stops at the tap.
    if (tapY_ >= t.top && tapY_ <= t.top + t.height) {
        dragging_ = TRUE;
    } else if (tapY_ < t.top) {
        PostMessageW(Window(), kPageUpMessage, 0, 0);
    } else {
        PostMessageW(Window(), kPageDownMessage, 0, 0);
    }
}

void ScrollBar::PenMove(int py) {
    ScrollThumb& t = Thumb();
    if (!dragging_) {
        return;
    }
    // The first move after a tap only sets the anchor; 0 means no anchor, and PenUp resets it.
    if (dragAnchorY_ == 0) {
        dragAnchorY_ = py;
        return;
    }
    // Moves at or below the bottom of the thumb's lowest place are ignored.
    if (py >= t.topMaximum + t.height) {
        return;
    }
    dragCurrentY_ = py;
    // The thumb follows the pen's travel since the last move, clamped to its range. With top 30,
    // anchor 50 and pen 56, the top becomes 36, and the next move measures from 56.
    const int d = dragCurrentY_ - dragAnchorY_;
    // At either end, moves that push further out are ignored.
    if ((t.top == t.topMinimum && d <= 0) || (t.top == t.topMaximum && d >= 0)) {
        return;
    }
    t.top += d;
    if (t.top < t.topMinimum) {
        t.top = t.topMinimum;
    }
    if (t.top > t.topMaximum) {
        t.top = t.topMaximum;
    }
    Redraw();
    // The position is derived back from the clamped thumb top.
    position_ = PositionFor(t.top, total_, page_, t.topMaximum);
    Tell();
    dragAnchorY_ = dragCurrentY_;
}

void ScrollBar::PenUp() {
    // Any lift ends a drag, releases capture and stops a held page; arrow repeats also end through
    // kStopRepeatMessage from the button.
    dragging_ = FALSE;
    dragAnchorY_ = 0;
    ReleaseCapture();
    EndRepeat();
}

LRESULT ScrollBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Window(), &ps);
            PaintBar(dc);
            EndPaint(Window(), &ps);
            // MakeArrows returns at once after the first paint, so the buttons are created only
            // once.
            MakeArrows();
            return 0;
        }
        case kStepUpMessage:
        case kStepDownMessage:
            Step(message);
            return 0;
        // Posted by an arrow button when it is released or left.
        case kStopRepeatMessage:
            EndRepeat();
            return 0;
        case kPageUpMessage:
        case kPageDownMessage:
            Page(message);
            return 0;
        // Quiet steps move the thumb without reporting and never repeat.
        case kQuietStepUpMessage:
            QuietStep(-1);
            return 0;
        case kQuietStepDownMessage:
            QuietStep(1);
            return 0;
        case WM_LBUTTONDOWN:
            PenDown(PointerY(lParam));
            return 0;
        case WM_MOUSEMOVE:
            PenMove(PointerY(lParam));
            return 0;
        case WM_LBUTTONUP:
            PenUp();
            return 0;
        default:
            return DefaultMessage(message, wParam, lParam, TRUE);
    }
}
