// Writes compiled resources as a C++ source file: constant arrays and the one
// exported ResourceTable (resources/resource_table.h) that the device looks up.
#pragma once

#include <string>
#include <string_view>

#include "compiled_resources.h"

namespace devrc {

// The whole source text; the same resources always give the same text.
// `scriptName` only appears in the heading comment.
std::string WriteSource(const CompiledResources& resources, std::string_view scriptName);

}  // namespace devrc
