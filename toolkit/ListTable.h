// A white framed box on a page that hosts a TextList, made at the table's
// first paint. Posts its command (0, 0) to the page when a row was chosen and
// when its own border is tapped.
#pragma once

#include <memory>

#include "toolkit/Control.h"
#include "toolkit/TextList.h"
#include "windows.h"

class ListTable : public Control {
  public:
    ListTable(LPCWSTR name, DWORD style, int x, int y, int width, int height, HWND parent,
              HINSTANCE instance, UINT command);

    // Handed on to the list (see TextList::SetRows).
    void SetRows(const void* rows, size_t recordSize, int selected, int count);
    HWND Create(BOOL visible, int rowsShown);
    // The list's selected row; before the first paint, the row given to SetRows.
    int GetSelected() const;

    TextList* List() const { return list_.get(); }

  private:
    friend class Control;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);

    UINT command_;
    int visibleRows_ = 0;
    const void* rows_ = nullptr;
    size_t rowSize_ = sizeof(TextRow);
    int selected_ = 0;
    int rowCount_ = 0;
    std::unique_ptr<TextList> list_;
};
