// A set of screen or client pixels held as disjoint rectangles. Rectangles
// exclude their right and bottom edges, as everywhere in the device.
#pragma once

#include <vector>

#include "windef.h"

namespace device {

class RectRegion {
  public:
    RectRegion() = default;
    explicit RectRegion(const RECT& rect);

    bool Empty() const { return rects_.empty(); }
    const std::vector<RECT>& Rects() const { return rects_; }
    // The smallest rectangle holding every pixel; all zero when empty.
    RECT Bounds() const;
    bool Contains(LONG x, LONG y) const;
    long Area() const;

    void Add(const RECT& rect);
    void Add(const RectRegion& other);
    void Subtract(const RECT& rect);
    void Subtract(const RectRegion& other);
    void Intersect(const RECT& rect);
    void Intersect(const RectRegion& other);
    void Offset(LONG dx, LONG dy);
    void Clear() { rects_.clear(); }

  private:
    std::vector<RECT> rects_;
};

bool RectEmpty(const RECT& rect);
RECT RectIntersection(const RECT& a, const RECT& b);
bool RectContains(const RECT& rect, LONG x, LONG y);

}  // namespace device
