/*
 * Gives the other subsystems typed views of a module's resources. Icons and bitmaps come from
 * their own arrays, while accelerator tables and dialog templates are plain entries found by their
 * type number and cast to ACCEL or DLGTEMPLATE.
 */
#include "resources/resource_lookup.h"

#include "resources/resource_image.h"

namespace device {
namespace {

constexpr uint32_t kDialogType = 5;
constexpr uint32_t kAcceleratorType = 9;

}  // namespace

std::span<const ResourceImage> FindIconImages(HINSTANCE module, int id) {
    return ResourcesOf(module).Icon(static_cast<uint32_t>(id));
}

const ResourceImage* FindBitmapImage(HINSTANCE module, int id) {
    return ResourcesOf(module).Bitmap(static_cast<uint32_t>(id));
}

std::span<const ACCEL> FindAcceleratorTable(HINSTANCE module, int id) {
    const ResourceEntry* entry =
        ResourcesOf(module).Find(kAcceleratorType, static_cast<uint32_t>(id));
    if (entry == nullptr) {
        return {};
    }
    // The byte size divided by sizeof(ACCEL) gives the key count, so a four-key table is 4 *
    // sizeof(ACCEL) bytes.
    return {static_cast<const ACCEL*>(entry->data), entry->size / sizeof(ACCEL)};
}

const DLGTEMPLATE* FindDialogTemplate(HINSTANCE module, int id) {
    const ResourceEntry* entry = ResourcesOf(module).Find(kDialogType, static_cast<uint32_t>(id));
    return entry == nullptr ? nullptr : static_cast<const DLGTEMPLATE*>(entry->data);
}

}  // namespace device
