// The device's lookups of a module's resources, for the other subsystems: the
// window system runs dialogs and accelerators from these; the drawing
// subsystem builds icons and bitmaps from resource_image.h.
#pragma once

#include <span>

#include "resources/module_resources.h"
#include "winres.h"

namespace device {

// The resources of `module`; empty when it is not a loaded module or has none.
ModuleResources ResourcesOf(HINSTANCE module);

// Accelerator table `id` of `module` (empty if none); valid while the module is loaded.
std::span<const ACCEL> FindAcceleratorTable(HINSTANCE module, int id);

// Dialog template `id` of `module`, or nullptr; valid while the module is loaded.
const DLGTEMPLATE* FindDialogTemplate(HINSTANCE module, int id);

}  // namespace device
