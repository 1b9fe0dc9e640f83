// Where the rows of a popup list lie, in its client coordinates.
#pragma once

// The row under y for rows of `rowHeight` starting at y = 2.
constexpr int PopupRowAt(int y, int rowHeight) {
    return (y - 2) / rowHeight;
}

// The hit area: the client rectangle shrunk by 5 pixels on every side.
constexpr bool InPopupHitArea(int x, int y, int width, int height) {
    return x >= 5 && x <= width - 5 && y >= 5 && y < height - 5;
}
