/*
 * Translates and clips every pixel write. The constructor trims each clip rectangle to the surface
 * and drops empty ones, so later code only has to test clip membership. Logical coordinates are
 * shifted by the origin into device space using long arithmetic. Plot tests a point against the
 * clip pieces, and FillSpan intersects a row with them. FillRect narrows its rows with
 * VisibleBounds before handing each row to FillSpan. Restricted builds a narrower canvas over the
 * same surface.
 */
#include "gdi/canvas.h"

#include <algorithm>

namespace device {

Canvas::Canvas(Surface& surface, POINT origin, const std::vector<RECT>& clip)
    : surface_(&surface), origin_(origin) {
    clip_.reserve(clip.size());
    for (const RECT& r : clip) {
        // On a 240 x 320 surface, the clip {-10, 5, 300, 400} becomes {0, 5, 240, 320}.
        const RECT inside{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0),
                          std::min<LONG>(r.right, surface.Width()),
                          std::min<LONG>(r.bottom, surface.Height())};
        // A rectangle wholly off the surface ends up empty and is dropped. Every stored piece is
        // therefore non-empty and lies inside the surface, so writes need no further bounds
        // checks.
        if (inside.left < inside.right && inside.top < inside.bottom)
            clip_.push_back(inside);
    }
}

bool Canvas::Visible(int x, int y) const {
    // Using long keeps origin plus an extreme int coordinate from overflowing.
    const long dx = static_cast<long>(x) + origin_.x;
    const long dy = static_cast<long>(y) + origin_.y;
    return std::any_of(clip_.begin(), clip_.end(), [&](const RECT& r) {
        return dx >= r.left && dx < r.right && dy >= r.top && dy < r.bottom;
    });
}

Canvas Canvas::Restricted(const RECT& rect) const {
    // In long: a logical rectangle may reach to the ends of LONG.
    const long left = static_cast<long>(rect.left) + origin_.x;
    const long top = static_cast<long>(rect.top) + origin_.y;
    const long right = static_cast<long>(rect.right) + origin_.x;
    const long bottom = static_cast<long>(rect.bottom) + origin_.y;
    std::vector<RECT> clip;
    for (const RECT& r : clip_) {
        // Each piece is the intersection of a clip piece with the rectangle shifted into device
        // space. Pieces left empty are dropped.
        const RECT piece{static_cast<LONG>(std::max<long>(r.left, left)),
                         static_cast<LONG>(std::max<long>(r.top, top)),
                         static_cast<LONG>(std::min<long>(r.right, right)),
                         static_cast<LONG>(std::min<long>(r.bottom, bottom))};
        if (piece.left < piece.right && piece.top < piece.bottom)
            clip.push_back(piece);
    }
    // The origin is kept, so callers go on using the same logical coordinates.
    return Canvas(*surface_, origin_, clip);
}

RECT Canvas::VisibleBounds() const {
    // With no visible pieces, the result is an empty rectangle, so FillRect runs no rows.
    if (clip_.empty())
        return RECT{0, 0, 0, 0};
    // Starting from the first piece means the union needs no sentinel values.
    RECT bounds = clip_.front();
    for (const RECT& r : clip_) {
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    // The union is shifted back to logical coordinates. For example, the piece {10, 20, 50, 60}
    // with origin (10, 20) gives {0, 0, 40, 40}.
    return RECT{bounds.left - origin_.x, bounds.top - origin_.y, bounds.right - origin_.x,
                bounds.bottom - origin_.y};
}

void Canvas::Plot(int x, int y, uint32_t pixel) {
    // Clip pieces lie inside the surface, so a visible point is always a valid surface index.
    if (Visible(x, y))
        surface_->At(x + origin_.x, y + origin_.y) = pixel;
}

void Canvas::FillSpan(int y, int x0, int x1, uint32_t pixel) {
    ForEachVisibleSpan(y, x0, x1, [&](int dy, int from, int to) {
        std::fill(surface_->Row(dy) + from, surface_->Row(dy) + to, pixel);
    });
}

void Canvas::FillRect(const RECT& rect, uint32_t pixel) {
    // Rows outside the union of the clip are skipped up front. FillSpan still clips each row per
    // piece, so a row in a gap between pieces writes nothing.
    const RECT visible = VisibleBounds();
    const LONG top = std::max(rect.top, visible.top);
    const LONG bottom = std::min(rect.bottom, visible.bottom);
    for (LONG y = top; y < bottom; ++y) FillSpan(y, rect.left, rect.right, pixel);
}

}  // namespace device
