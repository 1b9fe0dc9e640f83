/*
 * A framed box whose list child is made lazily. SetRows and Create only store the rows and the
 * number of visible rows, and the first WM_PAINT creates the TextList and hands them on. Until
 * then GetSelected answers from the stored row. Taps on the border and row choices reported by the
 * list both become the command posted to the parent.
 */
#include "toolkit/ListTable.h"

ListTable::ListTable(LPCWSTR name, DWORD style, int x, int y, int width, int height, HWND parent,
                     HINSTANCE instance, UINT command)
    : Control({name, style, x, y, width, height, parent, instance}), command_(command) {}

// Only stores the values; they reach the list at the first paint, and calls made after that paint
// do not reach it.
void ListTable::SetRows(const void* rows, size_t recordSize, int selected, int count) {
    rows_ = rows;
    rowSize_ = recordSize;
    selected_ = selected;
    rowCount_ = count;
}

HWND ListTable::Create(BOOL visible, int rowsShown) {
    visibleRows_ = rowsShown;
    return CreateControl(&WindowProc<ListTable>, visible);
}

int ListTable::GetSelected() const {
    // Once the list exists, its own selection is the answer.
    return list_ != nullptr ? list_->Selected() : selected_;
}

void ListTable::Paint(HDC dc) {
    RECT client;
    GetClientRect(Window(), &client);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    RoundRect(dc, client.left, client.top, client.right, client.bottom, 3, 3);
    SelectObject(dc, previous);
    // The list is made once; later paints redraw only the white frame. It sits 1 pixel inside the
    // border, 2 pixels narrower than the table and 18 high.
    if (list_ == nullptr) {
        list_ = std::make_unique<TextList>(u"Skins List Table", WS_CHILD | WS_VISIBLE, 1, 1,
                                           Width() - 2, 18, Window(), Instance(), visibleRows_);
        list_->SetRows(rows_, rowSize_, selected_, rowCount_);
        list_->Create(TRUE);
    }
}

LRESULT ListTable::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Window(), &ps);
            Paint(dc);
            EndPaint(Window(), &ps);
            return 0;
        }
        // A row chosen in the list and a tap on the table's own border post the same command with
        // (0, 0).
        case kRowChosenMessage:
        case WM_LBUTTONDOWN:
            PostMessageW(Parent(), command_, 0, 0);
            return 0;
        default:
            return DefaultMessage(message, wParam, lParam, TRUE);
    }
}
