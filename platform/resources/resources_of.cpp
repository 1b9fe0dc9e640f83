#include "resources/resource_lookup.h"

namespace device {

// Instance handles lead to tables through the kernel's module records; until
// the kernel keeps them, no handle has resources and every lookup fails cleanly.
ModuleResources ResourcesOf(HINSTANCE) { return ModuleResources(); }

}  // namespace device
