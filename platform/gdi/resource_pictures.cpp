/*
 * Builds icons and bitmaps from module images by copying their pixels: an icon keeps every image
 * with its alpha, while a bitmap keeps only the colour bits of one image. Both refuse a missing
 * image or one without pixels.
 */
#include "gdi/resource_pictures.h"

#include <algorithm>

namespace device {
namespace {

// Multiplied as size_t so that large sizes cannot overflow int.
size_t PixelCount(const ResourceImage& image) {
    return static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
}

}  // namespace

std::shared_ptr<Icon> IconFromImages(std::span<const ResourceImage> images, int width, int height) {
    if (images.empty())
        return nullptr;
    auto icon = std::make_shared<Icon>();
    // One empty image rejects the whole icon; the partly filled one is dropped.
    for (const ResourceImage& image : images) {
        if (PixelCount(image) == 0 || image.pixels == nullptr)
            return nullptr;
        icon->images.push_back(IconImage{static_cast<int>(image.width),
                                         static_cast<int>(image.height),
                                         {image.pixels, image.pixels + PixelCount(image)}});
    }
    // E.g. width 0 with a first image 32 wide makes the icon draw 32 wide.
    icon->width = width > 0 ? width : icon->images.front().width;
    icon->height = height > 0 ? height : icon->images.front().height;
    return icon;
}

std::shared_ptr<Bitmap> BitmapFromImage(const ResourceImage* image) {
    if (image == nullptr || PixelCount(*image) == 0 || image->pixels == nullptr)
        return nullptr;
    auto bitmap = std::make_shared<Bitmap>(
        Bitmap{Surface(static_cast<int>(image->width), static_cast<int>(image->height)), 0});
    // Surface rows are stored back to back without padding, so one copy from row 0 fills every
    // row; the mask turns 0xFF336699 into 0x336699.
    std::transform(image->pixels, image->pixels + PixelCount(*image), bitmap->surface.Row(0),
                   [](uint32_t argb) { return argb & 0x00FFFFFF; });
    return bitmap;
}

}  // namespace device
