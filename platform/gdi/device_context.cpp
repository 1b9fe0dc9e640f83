/*
 * Builds screen and memory device contexts, and makes a memory DC's clip follow its selected
 * bitmap.
 */
#include "gdi/device_context.h"

#include <utility>

namespace device {

DeviceContext::DeviceContext(Surface& screen, POINT origin, std::vector<RECT> clip)
    : memory_(false), screen_(&screen), origin_(origin), clip_(std::move(clip)) {}

DeviceContext::DeviceContext(void* bitmapHandle, std::shared_ptr<Bitmap> bitmap) : memory_(true) {
    SelectBitmap(Selection<Bitmap>(bitmapHandle, std::move(bitmap)));
}

void DeviceContext::SetView(POINT origin, std::vector<RECT> clip) {
    origin_ = origin;
    clip_ = std::move(clip);
}

void DeviceContext::SelectBitmap(Selection<Bitmap> bitmap) {
    bitmap_ = std::move(bitmap);
    // Any earlier clip is dropped. For example, selecting a 100 x 50 bitmap clips to {0, 0, 100,
    // 50}.
    clip_ = {RECT{0, 0, bitmap_->surface.Width(), bitmap_->surface.Height()}};
}

}  // namespace device
