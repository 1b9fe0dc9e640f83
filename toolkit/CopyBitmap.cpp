#include "toolkit/CopyBitmap.h"

void CopyBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int sourceX,
                int sourceY, DWORD rop) {
    // The bitmap is selected into a memory DC compatible with `dc`, and the previous object is put
    // back before that DC is deleted, so the bitmap is left unselected.
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, bitmap);
    BitBlt(dc, x, y, width, height, source, sourceX, sourceY, rop);
    SelectObject(source, previous);
    DeleteDC(source);
}
