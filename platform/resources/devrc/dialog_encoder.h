// Lays a dialog out in the in-memory template format of winres.h.
#pragma once

#include <cstdint>
#include <vector>

#include "script.h"

namespace devrc {

std::vector<uint8_t> EncodeDialog(const DialogResource& dialog);

}  // namespace devrc
