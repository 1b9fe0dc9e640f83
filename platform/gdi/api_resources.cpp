// Icons and bitmaps from a module's resources.
#include <memory>

#include "gdi/gdi_call.h"
#include "gdi/process_objects.h"
#include "gdi/resource_pictures.h"
#include "wingdi.h"

using device::Gdi;
using device::GdiCall;

namespace {

// The platform's icon size, for LoadIconW.
constexpr int kLoadedIconSize = 32;

// Resources here are named by number only.
bool IsNumber(LPCWSTR name) {
    // A pointer value below 0x10000 is a resource number as MAKEINTRESOURCE makes it, e.g. 0x65
    // means resource 101. String names fail this test and are refused.
    return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}
int NumberOf(LPCWSTR name) {
    return static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
}

HICON LoadIconSized(HINSTANCE instance, LPCWSTR name, int width, int height) {
    // Negative sizes are refused; IconFromImages receives the images found for the number together
    // with the requested size.
    if (!IsNumber(name) || width < 0 || height < 0)
        return nullptr;
    return device::OwnedByCaller(GdiCall(static_cast<HICON>(nullptr), [&](Gdi& gdi) -> HICON {
        auto icon =
            device::IconFromImages(device::FindIconImages(instance, NumberOf(name)), width, height);
        // A null icon adds no object and returns null.
        return icon != nullptr ? static_cast<HICON>(gdi.Objects().Add(std::move(icon))) : nullptr;
    }));
}

}  // namespace

extern "C" {

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name) {
    // Always asks for a 32 x 32 icon.
    return LoadIconSized(instance, name, kLoadedIconSize, kLoadedIconSize);
}

HBITMAP WINAPI LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    if (!IsNumber(name))
        return nullptr;
    return device::OwnedByCaller(GdiCall(static_cast<HBITMAP>(nullptr), [&](Gdi& gdi) -> HBITMAP {
        auto bitmap = device::BitmapFromImage(device::FindBitmapImage(instance, NumberOf(name)));
        return bitmap != nullptr ? static_cast<HBITMAP>(gdi.Objects().Add(std::move(bitmap)))
                                 : nullptr;
    }));
}

// Only IMAGE_ICON uses width and height; bitmaps load at their stored size, the last argument is
// ignored, and other types return null.
HANDLE WINAPI LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT) {
    if (type == IMAGE_ICON)
        return LoadIconSized(instance, name, width, height);
    if (type == IMAGE_BITMAP)
        return LoadBitmapW(instance, name);
    return nullptr;
}

}  // extern "C"
