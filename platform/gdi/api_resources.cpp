// Icons and bitmaps from a module's resources.
#include <algorithm>
#include <memory>
#include <span>

#include "gdi/api_call.h"
#include "resources/resource_image.h"
#include "wingdi.h"

using device::Bitmap;
using device::Gdi;
using device::GdiCall;
using device::Icon;
using device::ResourceImage;

namespace {

constexpr int kSystemIconSize = 32;

bool IsNumber(LPCWSTR name) {
    return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}
int NumberOf(LPCWSTR name) {
    return static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
}

// An icon holding every size of `images`; drawn at width x height when no
// size is given (0 for the first image's own size).
HICON MakeIcon(Gdi& gdi, std::span<const ResourceImage> images, int width, int height) {
    if (images.empty())
        return nullptr;
    auto icon = std::make_shared<Icon>();
    for (const ResourceImage& image : images) {
        const size_t count = static_cast<size_t>(image.width) * image.height;
        icon->images.push_back(device::IconImage{static_cast<int>(image.width),
                                                 static_cast<int>(image.height),
                                                 {image.pixels, image.pixels + count}});
    }
    icon->width = width > 0 ? width : icon->images.front().width;
    icon->height = height > 0 ? height : icon->images.front().height;
    return static_cast<HICON>(gdi.Objects().Add(std::move(icon)));
}

HBITMAP MakeBitmap(Gdi& gdi, const ResourceImage* image) {
    if (image == nullptr || image->width == 0 || image->height == 0)
        return nullptr;
    auto bitmap = std::make_shared<Bitmap>(Bitmap{
        device::Surface(static_cast<int>(image->width), static_cast<int>(image->height)), 0});
    const size_t count = static_cast<size_t>(image->width) * image->height;
    std::transform(image->pixels, image->pixels + count, bitmap->surface.Row(0),
                   [](uint32_t argb) { return argb & 0x00FFFFFF; });
    return static_cast<HBITMAP>(gdi.Objects().Add(std::move(bitmap)));
}

HICON LoadIconSized(HINSTANCE instance, LPCWSTR name, int width, int height) {
    if (!IsNumber(name))
        return nullptr;
    return GdiCall(static_cast<HICON>(nullptr), [&](Gdi& gdi) {
        return MakeIcon(gdi, device::FindIconImages(instance, NumberOf(name)), width, height);
    });
}

}  // namespace

extern "C" {

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name) {
    return LoadIconSized(instance, name, kSystemIconSize, kSystemIconSize);
}

HBITMAP WINAPI LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    if (!IsNumber(name))
        return nullptr;
    return GdiCall(static_cast<HBITMAP>(nullptr), [&](Gdi& gdi) {
        return MakeBitmap(gdi, device::FindBitmapImage(instance, NumberOf(name)));
    });
}

HANDLE WINAPI LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT) {
    if (type == IMAGE_ICON)
        return LoadIconSized(instance, name, width, height);
    if (type == IMAGE_BITMAP)
        return LoadBitmapW(instance, name);
    return nullptr;
}

}  // extern "C"
