/*
 * Shows rows of caller-owned records as text, painting only the rows from topRow_ down that fit in
 * the window. The first paint that finds more rows than fit creates a child scroll bar at the
 * right edge and makes the list its listener. After that, each scroll report moves the drawn rows
 * with a block copy and draws only the rows that come into view. topRow_ is shared state: OnScroll
 * sets it, and DrawRow, Paint and Tap all work relative to it.
 */
#include "toolkit/TextList.h"

#include "toolkit/DrawLabel.h"
#include "toolkit/Palette.h"

TextList::TextList(LPCWSTR name, DWORD style, int x, int y, int width, int height, HWND parent,
                   HINSTANCE instance, int visibleRows)
    : Control({name, style, x, y, width, height, parent, instance}), visibleRows_(visibleRows) {}

void TextList::SetRows(const void* rows, size_t recordSize, int selected, int count) {
    rows_ = static_cast<const BYTE*>(rows);
    rowSize_ = recordSize;
    selected_ = selected;
    rowCount_ = count;
}

HWND TextList::Create(BOOL visible) {
    // The height given at construction is replaced by an exact fit for visibleRows_ rows, e.g. 5
    // rows give 90 pixels.
    Place(X(), Y(), Width(), visibleRows_ * kTextRowHeight);
    return CreateControl(&WindowProc<TextList>, visible);
}

LPCWSTR TextList::RowText(int row) const {
    // Records lie rowSize_ bytes apart, so row 3 of 16-byte records starts 48 bytes in; only the
    // leading text pointer is read.
    return reinterpret_cast<const TextRow*>(rows_ + static_cast<size_t>(row) * rowSize_)->text;
}

void TextList::DrawRow(HDC dc, int row, RowLook look) {
    // Rows past the bottom of the window draw nothing; the cleared area stops 18 pixels short of
    // the right edge, where the scroll bar sits.
    if (row >= topRow_ + visibleRows_) {
        return;
    }
    const int top = (row - topRow_) * kTextRowHeight;
    const RECT area = {0, top, Width() - 18, top + kTextRowHeight};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The selected row is drawn in red with the flag TRUE whatever the look; other rows get TRUE
    // only for a Chosen look.
    if (row == selected_) {
        DrawLabel(dc, RowText(row), TRUE, 11, top + 1, kRed);
    } else {
        DrawLabel(dc, RowText(row), look == RowLook::Chosen, 11, top + 1, kBlack);
    }
}

void TextList::Paint() {
    HDC dc = GetDC(Window());
    if (dc != nullptr) {
        RECT client;
        GetClientRect(Window(), &client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        for (int i = 0; i < visibleRows_ && topRow_ + i < rowCount_; ++i) {
            DrawRow(dc, topRow_ + i, RowLook::Plain);
        }
        ReleaseDC(Window(), dc);
    }
    // The bar is made once, and only when the rows overflow; total is rowCount_, page is
    // visibleRows_, and its position is the list's top row, starting at 0.
    if (rowCount_ > visibleRows_ && scrollBar_ == nullptr) {
        RECT client;
        GetClientRect(Window(), &client);
        swprintf(barName_, u"%s scroll ctl", Name());
        scrollBar_ = std::make_unique<ScrollBar>(barName_, WS_CHILD | WS_VISIBLE, client.right - 16,
                                                 client.top + 1, 15, client.bottom - client.top - 2,
                                                 Window(), Instance());
        scrollBar_->SetListener(this);
        scrollBar_->Create(TRUE, rowCount_, visibleRows_, 0);
    }
}

void TextList::Tap(int py) {
    // Example: py 40 with topRow_ 3 gives 40 / 18 + 3 = row 5.
    const int row = py / kTextRowHeight + topRow_;
    if (row >= rowCount_) {
        return;
    }
    HDC dc = GetDC(Window());
    if (dc != nullptr) {
        // This is drawn before selected_ changes, so DrawRow compares against the old selection: a
        // new row shows as Chosen, while the already selected row is redrawn red.
        DrawRow(dc, row, RowLook::Chosen);
        ReleaseDC(Window(), dc);
    }
    selected_ = row;
    PostMessageW(Parent(), kRowChosenMessage, 0, 0);
}

void TextList::OnScroll(UINT, int newTop) {
    // topRow_ moves even when no DC is obtained, so the next full Paint still uses the new top.
    const int d = newTop - topRow_;
    topRow_ = newTop;
    if (d == 0) {
        return;
    }
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    const int shift = d * kTextRowHeight;
    // Example: d 2 moves the picture up 36 pixels, then draws the two bottom rows, stopping at
    // rowCount_.
    if (d > 0) {
        BitBlt(dc, 0, 0, Width() - 18, Height() - shift, dc, 0, shift, SRCCOPY);
        for (int r = topRow_ + visibleRows_ - d; r < topRow_ + visibleRows_ && r < rowCount_; ++r) {
            DrawRow(dc, r, RowLook::Plain);
        }
    } else {
        // Scrolling back moves the picture down by -shift and redraws the -d rows now at the top.
        BitBlt(dc, 0, -shift, Width() - 18, Height() + shift, dc, 0, 0, SRCCOPY);
        for (int r = topRow_; r < topRow_ - d; ++r) {
            DrawRow(dc, r, RowLook::Plain);
        }
    }
    ReleaseDC(Window(), dc);
}

LRESULT TextList::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Validating the update region first keeps WM_PAINT from repeating; Paint then draws
            // through its own DC.
            BeginPaint(Window(), &ps);
            EndPaint(Window(), &ps);
            Paint();
            return 0;
        }
        case WM_LBUTTONDOWN:
            Tap(PointerY(lParam));
            return 0;
        // Moves and releases are swallowed, so a row is chosen on press alone.
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            return 0;
        default:
            return DefaultMessage(message, wParam, lParam, TRUE);
    }
}
