// SHLoadDIBitmap: bitmap files from the device's files.
#include <memory>
#include <optional>

#include "aygshell.h"
#include "gdi/gdi_call.h"
#include "gdi/bmp_decoder.h"
#include "gdi/process_objects.h"

using device::Gdi;
using device::GdiCall;

extern "C" {

HBITMAP WINAPI SHLoadDIBitmap(LPCWSTR fileName) {
    if (fileName == nullptr)
        return nullptr;
    return device::OwnedByCaller(GdiCall(static_cast<HBITMAP>(nullptr), [&](Gdi& gdi) -> HBITMAP {
        const auto bytes = gdi.ReadFile(fileName);
        if (!bytes)
            return nullptr;
        std::optional<device::Surface> surface = device::DecodeBmp(*bytes);
        if (!surface)
            return nullptr;
        auto bitmap = std::make_shared<device::Bitmap>(device::Bitmap{std::move(*surface), 0});
        return static_cast<HBITMAP>(gdi.Objects().Add(std::move(bitmap)));
    }));
}

}  // extern "C"
