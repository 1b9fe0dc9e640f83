/*
 * Copies or combines pixels from a source surface onto a canvas through a raster operation,
 * stretching by nearest pixel. Blit clips destination rows to the canvas's visible bounds and maps
 * each destination row and column to a source pixel with SourceOffset. Each visible span then goes
 * through the raster op, or takes the source pixel directly for a plain source copy. Source pixels
 * that fall off the source surface leave the destination pixel untouched, and when source and
 * target are one surface, reads come from a copy made first.
 */
#include "gdi/blitter.h"

#include <algorithm>

namespace device {
namespace {

// Source column or row for destination offset `i` of `destSize`, sampling
// the centre of the destination pixel.
long SourceOffset(long i, long destSize, long sourceSize) {
    // Samples the centre of each destination pixel: destination size 4 over source size 2 gives
    // offsets 0, 0, 1, 1, and equal sizes give i itself.
    return ((2 * i + 1) * sourceSize) / (2 * destSize);
}

}  // namespace

void Blit(Canvas& canvas, const RECT& dest, const BlitSource& source, RasterOp op,
          uint32_t pattern) {
    const long width = static_cast<long>(dest.right) - dest.left;
    const long height = static_cast<long>(dest.bottom) - dest.top;
    if (width <= 0 || height <= 0)
        return;
    const bool withSource = op.UsesSource() && source.surface != nullptr;
    const long sourceWidth = static_cast<long>(source.rect.right) - source.rect.left;
    const long sourceHeight = static_cast<long>(source.rect.bottom) - source.rect.top;
    if (withSource && (sourceWidth <= 0 || sourceHeight <= 0))
        return;

    // A copy within one surface reads a snapshot, so overlapping areas move
    // as a whole.
    const Surface* from = source.surface;
    Surface snapshot(0, 0);
    // Without the copy, an overlapping move would read pixels it had already overwritten.
    if (withSource && from == &canvas.Target()) {
        snapshot = *from;
        from = &snapshot;
    }
    Surface& target = canvas.Target();
    const POINT origin = canvas.Origin();
    const bool copy = withSource && op.IsSourceCopy();
    const RECT visible = canvas.VisibleBounds();
    // Rows are clipped as offsets from dest.top, so hidden rows are never sampled.
    const long firstRow = std::max(0L, static_cast<long>(visible.top) - dest.top);
    const long endRow = std::min(height, static_cast<long>(visible.bottom) - dest.top);
    for (long row = firstRow; row < endRow; ++row) {
        const int y = static_cast<int>(dest.top + row);
        long sy = 0;
        if (withSource) {
            // A source row off the source surface skips the whole destination row and leaves it as
            // it was.
            sy = source.rect.top + SourceOffset(row, height, sourceHeight) + source.origin.y;
            if (sy < 0 || sy >= from->Height())
                continue;
        }
        canvas.ForEachVisibleSpan(y, dest.left, dest.right, [&](int dy, int dx0, int dx1) {
            uint32_t* out = target.Row(dy);
            for (int dx = dx0; dx < dx1; ++dx) {
                uint32_t sourcePixel = 0;
                if (withSource) {
                    // Spans arrive in device coordinates, so the column is turned back into an
                    // offset within dest before sampling.
                    const long column = dx - origin.x - dest.left;
                    const long sx = source.rect.left + SourceOffset(column, width, sourceWidth) +
                                    source.origin.x;
                    if (sx < 0 || sx >= from->Width())
                        continue;
                    sourcePixel = from->At(static_cast<int>(sx), static_cast<int>(sy));
                }
                // A source copy writes the source pixel outright; other ops combine the pattern,
                // the source pixel and the current destination pixel.
                out[dx] = copy ? sourcePixel : op.Apply(pattern, sourcePixel, out[dx]);
            }
        });
    }
}

}  // namespace device
