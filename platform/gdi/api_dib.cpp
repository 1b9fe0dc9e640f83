// SHLoadDIBitmap: bitmap files from the device's files.
#include <memory>
#include <optional>

#include "aygshell.h"
#include "base/bmp_decoder.h"
#include "gdi/gdi_call.h"
#include "gdi/process_objects.h"

using device::Gdi;
using device::GdiCall;

extern "C" {

// Reads the named file through the Gdi, decodes it as BMP and wraps the pixels in a new Bitmap
// selected nowhere. A missing file or a failed decode returns null without adding an object.
HBITMAP WINAPI SHLoadDIBitmap(LPCWSTR fileName) {
    if (fileName == nullptr)
        return nullptr;
    return device::OwnedByCaller(GdiCall(static_cast<HBITMAP>(nullptr), [&](Gdi& gdi) -> HBITMAP {
        const auto bytes = gdi.ReadFile(fileName);
        if (!bytes)
            return nullptr;
        std::optional<device::BmpPicture> picture = device::DecodeBmp(*bytes).picture;
        if (!picture)
            return nullptr;
        device::Surface surface(picture->width, picture->height, std::move(picture->pixels));
        auto bitmap = std::make_shared<device::Bitmap>(device::Bitmap{std::move(surface), 0});
        return static_cast<HBITMAP>(gdi.Objects().Add(std::move(bitmap)));
    }));
}

}  // extern "C"
