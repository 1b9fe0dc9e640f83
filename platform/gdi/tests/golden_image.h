// Reference pictures for the drawing tests: PNG files in tests/golden/.
//
// MatchesGolden compares a surface pixel for pixel with its reference. On a
// mismatch it writes NAME.actual.png and NAME.diff.png (differing pixels red
// over a dimmed copy of the reference) into the build's golden-failures
// folder. With UPDATE_GOLDEN=1 in the environment it rewrites the reference
// instead and passes.
#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "gdi/surface.h"

namespace device::testing {

::testing::AssertionResult MatchesGolden(const Surface& actual, const std::string& name);

std::optional<Surface> ReadPng(const std::string& path);
// Writes atomically: a temporary file renamed over `path`.
bool WritePng(const Surface& surface, const std::string& path);

}  // namespace device::testing
