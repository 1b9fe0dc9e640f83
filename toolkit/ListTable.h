// A white framed box on a page that hosts a TextList, made at the table's
// first paint. Posts its command (0, 0) to the page when a row was chosen and
// when its own border is tapped.
#pragma once

#include "TextList.h"
#include "windows.h"

class ListTable {
  public:
    ListTable(LPCWSTR controlName, DWORD windowStyle, int left, int top, int cx, int cy,
              HWND parentWindow, HINSTANCE module, UINT commandId);
    virtual ~ListTable();
    ListTable(const ListTable&) = delete;
    ListTable& operator=(const ListTable&) = delete;

    // Handed on to the list (see TextList::SetRows).
    void SetRows(const void* rowRecords, size_t recordSize, int selectedRow, int rows);
    HWND Create(BOOL visible, int rowsShown);
    // The list's selected row; before the first paint, the row given to SetRows.
    int GetSelected() const;

    HWND Window() const { return window; }
    TextList* List() const { return list; }

  private:
    void Paint(HDC dc);

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UINT command;
    int x, y, width, height;
    HINSTANCE instance;
    TextList* list;
    int visibleRows;
    HWND window;
    HWND parent;
    LPCWSTR name;
    DWORD style;
    const void* rows;
    size_t rowSize;
    int selected;
    int rowCount;
    ATOM classAtom;
};
