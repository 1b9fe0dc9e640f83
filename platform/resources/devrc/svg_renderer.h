// Renders SVG files with rsvg-convert (librsvg).
#pragma once

#include <filesystem>

#include "image.h"
#include "result.h"
#include "script.h"

namespace devrc {

// `svg` stretched to exactly `size`; the error message says what went wrong
// without naming the file.
Result<Image> RenderSvg(const std::filesystem::path& svg, PixelSize size);

}  // namespace devrc
