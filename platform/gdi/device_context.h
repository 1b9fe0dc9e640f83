// A device context: a drawing target (the screen, or the bitmap selected into
// a memory DC), the view onto it (origin and clip rectangles, for a window's
// client area) and the drawing state (pen, brush, font, colours, background
// mode, current position).
#pragma once

#include <memory>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/canvas.h"
#include "gdi/font.h"
#include "gdi/pen.h"
#include "gdi/selection.h"
#include "wingdi.h"

namespace device {

class DeviceContext {
  public:
    // A DC drawing on `screen` (which must outlive it), seen through `origin`
    // with `clip` in screen coordinates.
    DeviceContext(Surface& screen, POINT origin, std::vector<RECT> clip);
    // A memory DC with `bitmap` selected.
    DeviceContext(void* bitmapHandle, std::shared_ptr<Bitmap> bitmap);

    bool IsMemory() const { return memory_; }
    Surface& Target() { return memory_ ? bitmap_->surface : *screen_; }
    Canvas Paint() { return Canvas(Target(), origin_, clip_); }
    POINT Origin() const { return origin_; }

    // Moves a screen DC's view (the window system calls this as windows move).
    void SetView(POINT origin, std::vector<RECT> clip);

    Selection<Pen>& PenSelection() { return pen_; }
    Selection<Brush>& BrushSelection() { return brush_; }
    Selection<Font>& FontSelection() { return font_; }
    Selection<Bitmap>& BitmapSelection() { return bitmap_; }
    // Selects a bitmap into a memory DC; the clip becomes the whole bitmap.
    void SelectBitmap(Selection<Bitmap> bitmap);

    COLORREF textColor = 0;
    COLORREF backgroundColor = 0xFFFFFF;
    int backgroundMode = OPAQUE;
    POINT position{0, 0};

  private:
    bool memory_;
    Surface* screen_ = nullptr;
    POINT origin_{0, 0};
    std::vector<RECT> clip_;
    Selection<Pen> pen_;
    Selection<Brush> brush_;
    Selection<Font> font_;
    Selection<Bitmap> bitmap_;
};

}  // namespace device
