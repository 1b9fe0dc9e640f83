/*
 * Each call loads the icon at the requested size, draws it and destroys it, so no icon handle is
 * kept between calls.
 */
#include "toolkit/ResourceIcon.h"

void DrawResourceIcon(HDC dc, HINSTANCE instance, WORD id, int x, int y, int width, int height) {
    HICON icon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
    if (icon == nullptr) {
        return;
    }
    DrawIconEx(dc, x, y, icon, width, height, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
}
