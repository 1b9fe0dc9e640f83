/*
 * Rectangle helpers and a region kept as a list of non-overlapping rectangles with exclusive right
 * and bottom edges. Add subtracts the existing region from the new rectangle so only uncovered
 * pieces join, which keeps Area exact. Subtract splits each rectangle into at most four pieces
 * around the cut, and Intersect clips pairwise. The list is never merged or sorted, so the same
 * pixels can be held as different rectangle lists.
 */
#include "gwes/rect_region.h"

#include <algorithm>

namespace device {

bool RectEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT RectIntersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (RectEmpty(r)) {
        // Every empty intersection becomes all zeros.
        return RECT{0, 0, 0, 0};
    }
    return r;
}

bool RectContains(const RECT& rect, LONG x, LONG y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

RectRegion::RectRegion(const RECT& rect) {
    Add(rect);
}

RECT RectRegion::Bounds() const {
    if (rects_.empty()) {
        return RECT{0, 0, 0, 0};
    }
    // Seeded from the first rectangle rather than zeros, so a region far from the origin does not
    // stretch to (0, 0).
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool RectRegion::Contains(LONG x, LONG y) const {
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const RECT& r) { return RectContains(r, x, y); });
}

long RectRegion::Area() const {
    long area = 0;
    for (const RECT& r : rects_) {
        // Each pixel is counted once only because Add keeps the rectangles disjoint.
        area += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
    }
    return area;
}

void RectRegion::Add(const RECT& rect) {
    if (RectEmpty(rect)) {
        return;
    }
    // Keep the rectangles disjoint: add only the parts not yet covered.
    RectRegion fresh;
    fresh.rects_.push_back(rect);
    // fresh starts as the one rectangle; subtracting this region leaves only its uncovered pieces.
    fresh.Subtract(*this);
    rects_.insert(rects_.end(), fresh.rects_.begin(), fresh.rects_.end());
}

void RectRegion::Add(const RectRegion& other) {
    for (const RECT& r : other.rects_) {
        Add(r);
    }
}

void RectRegion::Subtract(const RECT& cut) {
    if (RectEmpty(cut)) {
        return;
    }
    std::vector<RECT> out;
    out.reserve(rects_.size() + 4);
    for (const RECT& r : rects_) {
        RECT overlap = RectIntersection(r, cut);
        if (RectEmpty(overlap)) {
            out.push_back(r);
            continue;
        }
        // Up to four pieces: the bands above and below the cut, then the parts
        // left and right of it within the cut's rows.
        if (r.top < overlap.top) {
            out.push_back(RECT{r.left, r.top, r.right, overlap.top});
        }
        if (overlap.bottom < r.bottom) {
            out.push_back(RECT{r.left, overlap.bottom, r.right, r.bottom});
        }
        if (r.left < overlap.left) {
            out.push_back(RECT{r.left, overlap.top, overlap.left, overlap.bottom});
        }
        if (overlap.right < r.right) {
            out.push_back(RECT{overlap.right, overlap.top, r.right, overlap.bottom});
        }
    }
    rects_ = std::move(out);
}

void RectRegion::Subtract(const RectRegion& other) {
    // Cutting one rectangle at a time removes the union of the other region.
    for (const RECT& r : other.rects_) {
        Subtract(r);
    }
}

void RectRegion::Intersect(const RECT& rect) {
    std::vector<RECT> out;
    for (const RECT& r : rects_) {
        RECT overlap = RectIntersection(r, rect);
        if (!RectEmpty(overlap)) {
            out.push_back(overlap);
        }
    }
    rects_ = std::move(out);
}

// Pairwise overlaps of two disjoint sets are themselves disjoint, so the result keeps the rule.
void RectRegion::Intersect(const RectRegion& other) {
    std::vector<RECT> out;
    for (const RECT& a : rects_) {
        for (const RECT& b : other.rects_) {
            RECT overlap = RectIntersection(a, b);
            if (!RectEmpty(overlap)) {
                out.push_back(overlap);
            }
        }
    }
    rects_ = std::move(out);
}

void RectRegion::Offset(LONG dx, LONG dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

}  // namespace device
