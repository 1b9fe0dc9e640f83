// Rows of text, 18 pixels each, the selected row in red. With more rows than
// fit it gives itself a scroll bar at its first paint. Choosing a row posts
// 6024 (0, 0) to the parent.
#pragma once

#include <memory>

#include "toolkit/Control.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/ScrollListener.h"
#include "windows.h"

constexpr UINT kRowChosenMessage = 6024;
constexpr int kTextRowHeight = 18;

// A row record: the list reads only its first member, the row's text.
struct TextRow {
    LPCWSTR text;
};

class TextList : public Control, public ScrollListener {
  public:
    TextList(LPCWSTR name, DWORD style, int x, int y, int width, int height, HWND parent,
             HINSTANCE instance, int visibleRows);

    // `rows` stays the caller's and must outlive the list; each record
    // starts with a pointer to its text and is `recordSize` bytes long.
    void SetRows(const void* rows, size_t recordSize, int selected, int count);
    HWND Create(BOOL visible);
    void OnScroll(UINT message, int newTop) override;

    int Selected() const { return selected_; }
    int TopRow() const { return topRow_; }
    ScrollBar* Bar() const { return scrollBar_.get(); }

  private:
    friend class Control;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    enum class RowLook { Plain, Chosen };
    LPCWSTR RowText(int row) const;
    void DrawRow(HDC dc, int row, RowLook look);
    void Paint();
    void Tap(int py);

    int topRow_ = 0;
    int rowCount_ = 0;
    const BYTE* rows_ = nullptr;
    size_t rowSize_ = sizeof(TextRow);
    int selected_ = 0;
    int visibleRows_;
    WCHAR barName_[MAX_PATH] = {};
    std::unique_ptr<ScrollBar> scrollBar_;
};
