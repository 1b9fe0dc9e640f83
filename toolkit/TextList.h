// Rows of text, 18 pixels each, the selected row in red. With more rows than
// fit it gives itself a scroll bar at its first paint. Choosing a row posts
// 6024 (0, 0) to the parent.
#pragma once

#include "ScrollBar.h"
#include "ScrollListener.h"
#include "windows.h"

constexpr UINT kRowChosenMessage = 6024;
constexpr int kTextRowHeight = 18;

// A row record: the list reads only its first member, the row's text.
struct TextRow {
    LPCWSTR text;
};

class TextList : public ScrollListener {
  public:
    TextList(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx, int cy,
             HWND parentWindow, HINSTANCE module, int visible);
    virtual ~TextList();
    TextList(const TextList&) = delete;
    TextList& operator=(const TextList&) = delete;

    // `rowRecords` stays the caller's and must outlive the list; each record
    // starts with a pointer to its text and is `recordSize` bytes long.
    void SetRows(const void* rowRecords, size_t recordSize, int selectedRow, int rows);
    HWND Create(BOOL visible);
    void OnScroll(UINT message, int newTop) override;

    HWND Window() const { return window; }
    int Selected() const { return selected; }
    int TopRow() const { return topRow; }
    ScrollBar* Bar() const { return scrollBar; }

  private:
    enum class RowLook { Plain, Chosen };
    LPCWSTR RowText(int row) const;
    void DrawRow(HDC dc, int row, RowLook look);
    void Paint();
    void Tap(int py);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance;
    int topRow;
    int rowCount;
    ScrollBar* scrollBar;
    const BYTE* rows;
    size_t rowSize;
    int selected;
    ATOM classAtom;
    HWND window;
    HWND parent;
    LPCWSTR name;
    DWORD style;
    int x, y, width;
    int height;
    int visibleRows;
    WCHAR barName[MAX_PATH];
};
