// The scroll bar's arithmetic: a track of height H between a 14-pixel top
// arrow and two 14-pixel bottom arrows, a thumb of height T whose top runs
// from 14 to M. All divisions truncate toward zero.
#pragma once

constexpr int kThumbTopMinimum = 14;

// T = (H - 42) * page / total, at least 8.
constexpr int ThumbHeight(int barHeight, int page, int total) {
    const int t = total > 0 ? (barHeight - 42) * page / total : barHeight - 42;
    return t < 8 ? 8 : t;
}

// M = 14 + H - T - 42.
constexpr int ThumbTopMaximum(int barHeight, int thumbHeight) {
    return kThumbTopMinimum + barHeight - thumbHeight - 42;
}

// The thumb's top edge for a list position.
constexpr int ThumbTopFor(int position, int total, int page, int topMaximum) {
    const int range = total - page;
    if (range <= 0) {
        return kThumbTopMinimum;
    }
    return kThumbTopMinimum + (topMaximum - kThumbTopMinimum) * position / range;
}

// The list position for a thumb top edge.
constexpr int PositionFor(int thumbTop, int total, int page, int topMaximum) {
    const int travel = topMaximum - kThumbTopMinimum;
    if (travel <= 0) {
        return 0;
    }
    return (total - page) * (thumbTop - kThumbTopMinimum) / travel;
}
