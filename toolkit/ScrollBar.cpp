#include "ScrollBar.h"

#include "ControlWindow.h"
#include "Outlines.h"
#include "Palette.h"
#include "ResourceIcon.h"
#include "ScrollGeometry.h"
#include "ToolkitOptions.h"
#include "WindowRegistry.h"

namespace {

// The programs that make one bar at most keep its thumb once per process.
ScrollThumb g_sharedThumb = {0, kThumbTopMinimum, 0, 0};

constexpr WORD kGripIcon = 179;
constexpr WORD kUpReleasedIcon = 183;
constexpr WORD kUpPressedIcon = 182;
constexpr WORD kDownReleasedIcon = 181;
constexpr WORD kDownPressedIcon = 180;

HDC SnapshotOf(HDC screen, int left, int top, int cx, int cy, HBITMAP* bitmap) {
    HDC image = CreateCompatibleDC(screen);
    *bitmap = CreateCompatibleBitmap(screen, cx, cy);
    SelectObject(image, *bitmap);
    BitBlt(image, 0, 0, cx, cy, screen, left, top, SRCCOPY);
    return image;
}

}  // namespace

ScrollBar::ScrollBar(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx, int cy,
                     HWND parentWindow, HINSTANCE module)
    : window(nullptr),
      instance(module),
      classAtom(0),
      page(0),
      total(0),
      width(cx),
      height(cy),
      position(0),
      thumbImage(nullptr),
      thumbBitmap(nullptr),
      trackImage(nullptr),
      trackBitmap(nullptr),
      topUpArrow(nullptr),
      bottomUpArrow(nullptr),
      downArrow(nullptr),
      initialPosition(0),
      thumb{0, kThumbTopMinimum, 0, 0},
      dragAnchorY(0),
      dragCurrentY(0),
      tapY(0),
      dragging(FALSE),
      repeatThread(nullptr),
      repeatMessage(0),
      parent(parentWindow),
      name(controlName),
      style(windowStyle),
      x(left),
      y(top),
      listener(nullptr),
      arrowNames{} {}

ScrollBar::~ScrollBar() {
    EndRepeat();
    delete topUpArrow;
    delete bottomUpArrow;
    delete downArrow;
    if (thumbImage != nullptr) {
        DeleteDC(thumbImage);
        DeleteObject(thumbBitmap);
    }
    if (trackImage != nullptr) {
        DeleteDC(trackImage);
        DeleteObject(trackBitmap);
    }
    DestroyControlWindow(&window, &classAtom, name, instance);
}

ScrollThumb& ScrollBar::Thumb() const {
    if (kSingleScrollBar) {
        return g_sharedThumb;
    }
    return thumb;
}

int ScrollBar::ThumbTop() const {
    return Thumb().top;
}

void ScrollBar::SetListener(ScrollListener* scrollListener) {
    listener = scrollListener;
}

HWND ScrollBar::Create(BOOL visible, int totalRows, int pageRows, int initial) {
    total = totalRows;
    page = pageRows;
    initialPosition = initial;
    const ControlPlacement placement = {name, style, x, y, width, height, parent, instance};
    window =
        CreateControlWindow(placement, &ScrollBar::WindowProc, nullptr, this, visible, &classAtom);
    return window;
}

void ScrollBar::PaintBar(HDC dc) {
    ScrollThumb& t = Thumb();
    if (trackImage != nullptr) {
        BitBlt(dc, 0, 0, 15, height, trackImage, 0, 0, SRCCOPY);
    } else {
        RECT client;
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(kDisabledGrey);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        HPEN pen = CreatePen(PS_SOLID, 1, kTrackEdgeGrey);
        HGDIOBJ previous = SelectObject(dc, pen);
        DrawSegment(dc, client.left, client.top + 2, client.left, client.bottom - 2);
        DrawSegment(dc, client.right - 1, client.top + 2, client.right - 1, client.bottom - 2);
        SelectObject(dc, previous);
        DeleteObject(pen);
        trackImage = SnapshotOf(dc, 0, 0, width, height, &trackBitmap);
    }
    if (thumbImage != nullptr) {
        t.top = ThumbTopFor(position, total, page, t.topMaximum);
        BitBlt(dc, 0, t.top, 15, t.height, thumbImage, 0, 0, SRCCOPY);
        return;
    }
    t.height = ThumbHeight(height, page, total);
    t.topMinimum = kThumbTopMinimum;
    t.topMaximum = ThumbTopMaximum(height, t.height);
    t.top = kThumbTopMinimum;
    HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    RoundRect(dc, 0, kThumbTopMinimum, 15, kThumbTopMinimum + t.height, 2, 2);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    if (t.height >= 15) {
        DrawResourceIcon(dc, instance, kGripIcon, 1, kThumbTopMinimum + (t.height - 13) / 2, 13,
                         13);
    }
    thumbImage = SnapshotOf(dc, 0, kThumbTopMinimum, 15, t.height, &thumbBitmap);
    if (initialPosition > 0) {
        t.top = ThumbTopFor(initialPosition, total, page, t.topMaximum);
        BitBlt(dc, 0, 0, 15, height, trackImage, 0, 0, SRCCOPY);
        BitBlt(dc, 0, t.top, 15, t.height, thumbImage, 0, 0, SRCCOPY);
        position = initialPosition;
        initialPosition = 0;
    }
}

void ScrollBar::MakeArrows() {
    if (topUpArrow != nullptr) {
        return;
    }
    if (kSingleScrollBar) {
        wcscpy(arrowNames[0], u"ScrollUp Button");
        wcscpy(arrowNames[1], u"ScrollUpBottom Button");
        wcscpy(arrowNames[2], u"ScrollDown Button");
    } else {
        swprintf(arrowNames[0], u"%s ScrollUp", name);
        swprintf(arrowNames[1], u"%s ScrollUpBottom", name);
        swprintf(arrowNames[2], u"%s ScrollDown", name);
    }
    const DWORD arrowStyle = WS_CHILD | WS_VISIBLE;
    topUpArrow =
        new RepeatButton(arrowNames[0], arrowStyle, 0, 0, 15, 15, window, instance, kStepUpMessage);
    bottomUpArrow = new RepeatButton(arrowNames[1], arrowStyle, 0, height - 29, 15, 15, window,
                                     instance, kStepUpMessage);
    downArrow = new RepeatButton(arrowNames[2], arrowStyle, 0, height - 15, 15, 15, window,
                                 instance, kStepDownMessage);
    topUpArrow->SetIcons(0, 0, 15, 15, kUpReleasedIcon, kUpPressedIcon, 0);
    bottomUpArrow->SetIcons(0, 0, 15, 15, kUpReleasedIcon, kUpPressedIcon, 0);
    downArrow->SetIcons(0, 0, 15, 15, kDownReleasedIcon, kDownPressedIcon, 0);
    topUpArrow->Create(TRUE);
    bottomUpArrow->Create(TRUE);
    downArrow->Create(TRUE);
}

void ScrollBar::Redraw() {
    if (trackImage == nullptr || thumbImage == nullptr) {
        return;
    }
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    const ScrollThumb& t = Thumb();
    BitBlt(dc, 0, 0, 15, height, trackImage, 0, 0, SRCCOPY);
    BitBlt(dc, 0, t.top, 15, t.height, thumbImage, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
}

void ScrollBar::Tell() {
    if (listener != nullptr) {
        listener->OnScroll(kScrolledMessage, position);
    }
}

void ScrollBar::Step(UINT message) {
    ScrollThumb& t = Thumb();
    const int delta = message == kStepUpMessage ? -1 : 1;
    const BOOL canMove = delta < 0 ? position > 0 : position < total - page;
    if (canMove) {
        position += delta;
        t.top = ThumbTopFor(position, total, page, t.topMaximum);
        Redraw();
        Tell();
    }
    StartRepeat(message);
}

void ScrollBar::QuietStep(int delta) {
    ScrollThumb& t = Thumb();
    const BOOL canMove = delta < 0 ? position > 0 : position < total - page;
    if (canMove) {
        position += delta;
        t.top = ThumbTopFor(position, total, page, t.topMaximum);
        Redraw();
    }
}

void ScrollBar::Page(UINT message) {
    ScrollThumb& t = Thumb();
    if (message == kPageUpMessage && t.top > tapY) {
        position = position - page < 0 ? 0 : position - page;
        t.top = ThumbTopFor(position, total, page, t.topMaximum);
        if (t.top < t.topMinimum) {
            t.top = t.topMinimum;
        }
        Redraw();
        Tell();
    } else if (message == kPageDownMessage && t.top + t.height < tapY) {
        position = position + page > total - page ? total - page : position + page;
        t.top = ThumbTopFor(position, total, page, t.topMaximum);
        if (t.top > t.topMaximum) {
            t.top = t.topMaximum;
        }
        Redraw();
        Tell();
    }
    StartRepeat(message);
}

void ScrollBar::StartRepeat(UINT message) {
    if (repeatThread != nullptr) {
        return;
    }
    repeatMessage = message;
    repeatThread = CreateThread(nullptr, 0, &ScrollBar::RepeatThread, this, 0, nullptr);
}

void ScrollBar::EndRepeat() {
    if (repeatThread == nullptr) {
        return;
    }
    DWORD exitCode = 0;
    GetExitCodeThread(repeatThread, &exitCode);
    TerminateThread(repeatThread, exitCode);
    WaitForSingleObject(repeatThread, INFINITE);
    CloseHandle(repeatThread);
    repeatThread = nullptr;
    // Steps the thread queued before it ended would start it again: drop them.
    if (window != nullptr) {
        MSG stale;
        while (PeekMessageW(&stale, window, kStepUpMessage, kStepDownMessage, PM_REMOVE) ||
               PeekMessageW(&stale, window, kPageUpMessage, kPageDownMessage, PM_REMOVE)) {
        }
    }
}

DWORD WINAPI ScrollBar::RepeatThread(LPVOID argument) {
    const ScrollBar* bar = static_cast<const ScrollBar*>(argument);
    const HWND target = bar->window;
    const UINT message = bar->repeatMessage;
    Sleep(kRepeatDelay);
    for (;;) {
        PostMessageW(target, message, 0, 0);
        Sleep(kRepeatPause);
    }
}

void ScrollBar::PenDown(int py) {
    const ScrollThumb& t = Thumb();
    SetCapture(window);
    tapY = py;
    if (tapY >= t.top && tapY <= t.top + t.height) {
        dragging = TRUE;
    } else if (tapY < t.top) {
        PostMessageW(window, kPageUpMessage, 0, 0);
    } else {
        PostMessageW(window, kPageDownMessage, 0, 0);
    }
}

void ScrollBar::PenMove(int py) {
    ScrollThumb& t = Thumb();
    if (!dragging) {
        return;
    }
    if (dragAnchorY == 0) {
        dragAnchorY = py;
        return;
    }
    if (py >= t.topMaximum + t.height) {
        return;
    }
    dragCurrentY = py;
    const int d = dragCurrentY - dragAnchorY;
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
    position = PositionFor(t.top, total, page, t.topMaximum);
    Tell();
    dragAnchorY = dragCurrentY;
}

void ScrollBar::PenUp() {
    dragging = FALSE;
    dragAnchorY = 0;
    ReleaseCapture();
    EndRepeat();
}

LRESULT CALLBACK ScrollBar::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ScrollBar* bar = static_cast<ScrollBar*>(g_windowRegistry.Find(hwnd));
    if (bar == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            bar->PaintBar(dc);
            EndPaint(hwnd, &ps);
            bar->MakeArrows();
            return 0;
        }
        case kStepUpMessage:
        case kStepDownMessage:
            bar->Step(message);
            return 0;
        case kStopRepeatMessage:
            bar->EndRepeat();
            return 0;
        case kPageUpMessage:
        case kPageDownMessage:
            bar->Page(message);
            return 0;
        case kQuietStepUpMessage:
            bar->QuietStep(-1);
            return 0;
        case kQuietStepDownMessage:
            bar->QuietStep(1);
            return 0;
        case WM_LBUTTONDOWN:
            bar->PenDown(PointerY(lParam));
            return 0;
        case WM_MOUSEMOVE:
            bar->PenMove(PointerY(lParam));
            return 0;
        case WM_LBUTTONUP:
            bar->PenUp();
            return 0;
        default:
            return DefaultControlMessage(hwnd, message, wParam, lParam, TRUE);
    }
}
