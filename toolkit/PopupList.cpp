/*
 * Stores items up to a fixed capacity and paints them itself over a white frame. A press is
 * tracked as a highlight: pen down in the hit area captures the pointer and highlights, moves
 * follow or clear the highlight, and lifting releases capture and acts on the row under the pen.
 * Rows are rowHeight_ high from y = 2. PopupRowAt maps a y to a row, and both HoverAt and ClickAt
 * check that the row exists and is enabled before acting.
 */
#include "toolkit/PopupList.h"

#include "toolkit/ClippedBox.h"
#include "toolkit/DrawLabel.h"
#include "toolkit/Palette.h"
#include "toolkit/PopupGeometry.h"
#include "toolkit/ResourceIcon.h"

PopupList::PopupList(LPCWSTR name, DWORD style, int x, int y, int width, int height, HWND parent,
                     HINSTANCE instance, int capacity)
    : ChoiceList({name, style, x, y, width, height, parent, instance}), capacity_(capacity) {
    // AddItem never goes past the capacity, so the vector does not reallocate while items are
    // added.
    items_.reserve(capacity);
}

void PopupList::AddItem(LPCWSTR text, UINT command, WORD icon, BOOL disabled) {
    // Items beyond the capacity are dropped without notice.
    if (Count() >= capacity_) {
        return;
    }
    items_.push_back({icon, text, command, disabled});
}

HWND PopupList::Create(BOOL visible, int rowHeight) {
    rowHeight_ = rowHeight;
    return CreateControl(&WindowProc<PopupList>, visible);
}

void PopupList::PaintItems() {
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    for (int i = 0; i < Count(); ++i) {
        // Text starts at x = 10, or at x = 28 when an icon is drawn. Row i's icon is drawn at y =
        // i * rowHeight_ + 3 and its text at y = i * rowHeight_ + 4; row 2 with height 18 gives 39
        // and 40.
        int textX = 10;
        if (items_[i].icon != 0) {
            DrawResourceIcon(dc, Instance(), items_[i].icon, 4, i * rowHeight_ + 3, 16, 16);
            textX = 28;
        }
        DrawLabel(dc, items_[i].text, FALSE, textX, i * rowHeight_ + 4,
                  items_[i].disabled ? kDisabledItemGrey : kBlack);
    }
    ReleaseDC(Window(), dc);
}

void PopupList::PaintRow(int row, BOOL highlight) {
    HDC dc = GetDC(Window());
    if (dc == nullptr) {
        return;
    }
    // The box covers from 2 + row * height to the next row's start; for row 1 at height 18 that is
    // y = 20 to 38.
    FillClippedBox(dc, 2, 2 + row * rowHeight_, Width() - 2, 2 + (row + 1) * rowHeight_,
                   highlight ? kHighlightBlue : kWhite);
    int textX = 10;
    if (items_[row].icon != 0) {
        DrawResourceIcon(dc, Instance(), items_[row].icon, 4, row * rowHeight_ + 3, 14, 14);
        textX = 28;
    }
    // A highlighted row shows white text on blue.
    DrawLabel(dc, items_[row].text, FALSE, textX, row * rowHeight_ + 4,
              highlight ? kWhite : kBlack);
    ReleaseDC(Window(), dc);
}

void PopupList::HoverAt(int, int py) {
    // For py = 40 and a row height of 18, the row is (40 - 2) / 18 = 2.
    const int row = PopupRowAt(py, rowHeight_);
    // Rows past the items cannot be highlighted; the screens size the list so
    // that the hit area holds only rows that exist.
    if (row < 0 || row >= Count() || row == highlighted_ || items_[row].disabled) {
        return;
    }
    // The old row is repainted plain before the new one is highlighted, so at most one row is
    // highlighted at a time; comparing with highlighted_ stops repeated moves over the same row
    // from repainting.
    if (highlighted_ >= 0) {
        PaintRow(highlighted_, FALSE);
    }
    highlighted_ = row;
    PaintRow(row, TRUE);
}

// Runs when the pen leaves the hit area; -1 means no row is highlighted.
void PopupList::ClearHover() {
    if (highlighted_ >= 0) {
        PaintRow(highlighted_, FALSE);
        highlighted_ = -1;
    }
}

void PopupList::ClickAt(int, int py) {
    const int row = PopupRowAt(py, rowHeight_);
    if (row < 0 || row >= Count() || items_[row].disabled) {
        return;
    }
    // The row index goes in wParam, so the parent can tell apart rows that share a command.
    PostMessageW(Parent(), items_[row].command, static_cast<WPARAM>(row), 0);
}

LRESULT PopupList::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const int px = PointerX(lParam);
    const int py = PointerY(lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Window(), &ps);
            RECT client;
            GetClientRect(Window(), &client);
            HGDIOBJ previous = SelectObject(dc, GetStockObject(WHITE_BRUSH));
            RoundRect(dc, client.left, client.top, client.right, client.bottom, 3, 3);
            SelectObject(dc, previous);
            EndPaint(Window(), &ps);
            // PaintItems draws through its own DC after EndPaint, so the items land on top of the
            // frame just drawn.
            PaintItems();
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (InPopupHitArea(px, py, Width(), Height())) {
                // Capture keeps moves and the lift coming here when the pen strays outside the
                // window, so ClearHover and the release still run.
                SetCapture(Window());
                HoverAt(px, py);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (InPopupHitArea(px, py, Width(), Height())) {
                HoverAt(px, py);
            } else {
                ClearHover();
            }
            return 0;
        case WM_LBUTTONUP:
            // Capture is released on every lift; a lift outside the hit area posts nothing.
            ReleaseCapture();
            if (InPopupHitArea(px, py, Width(), Height())) {
                ClickAt(px, py);
            }
            return 0;
        default:
            return DefaultMessage(message, wParam, lParam, TRUE);
    }
}
