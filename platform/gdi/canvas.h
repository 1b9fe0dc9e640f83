// What drawing through a device context may touch: a surface seen through an
// origin (logical (0, 0) lands on device `origin`) and a clip made of
// rectangles in device coordinates. Every write goes through here, so nothing
// outside the clip or the surface is ever touched.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/surface.h"
#include "windef.h"

namespace device {

class Canvas {
  public:
    // `clip` must outlive the canvas; its rectangles may reach past the
    // surface, and should not overlap (overlaps are drawn twice).
    Canvas(Surface& surface, POINT origin, const std::vector<RECT>& clip);

    Surface& Target() { return *surface_; }
    POINT Origin() const { return origin_; }

    bool Visible(int x, int y) const;
    // The same view, further limited to logical `rect`.
    Canvas Restricted(const RECT& rect) const;
    // The logical rectangle bounding everything that can be drawn.
    RECT VisibleBounds() const;
    void Plot(int x, int y, uint32_t pixel);
    // Paints logical pixels [x0, x1) of row y.
    void FillSpan(int y, int x0, int x1, uint32_t pixel);
    void FillRect(const RECT& rect, uint32_t pixel);

    // Calls visit(deviceY, deviceX0, deviceX1) for every visible piece of
    // logical pixels [x0, x1) of row y.
    template <typename Visit>
    void ForEachVisibleSpan(int y, int x0, int x1, Visit&& visit) const {
        const long dy = static_cast<long>(y) + origin_.y;
        const long dx0 = static_cast<long>(x0) + origin_.x;
        const long dx1 = static_cast<long>(x1) + origin_.x;
        for (const RECT& r : clip_) {
            if (dy < r.top || dy >= r.bottom)
                continue;
            const long from = dx0 > r.left ? dx0 : r.left;
            const long to = dx1 < r.right ? dx1 : r.right;
            if (from < to)
                visit(static_cast<int>(dy), static_cast<int>(from), static_cast<int>(to));
        }
    }

  private:
    Surface* surface_;
    POINT origin_;
    std::vector<RECT> clip_;
};

}  // namespace device
