// Reference pictures for drawing tests: PNG files kept beside the tests
// (library `golden_image`, shared by every test program that compares
// screens or bitmaps with references).
//
// MatchesGolden compares a surface pixel for pixel with its reference
// NAME.png in the references folder. On a mismatch it writes NAME.actual.png
// and NAME.diff.png (differing pixels red over a dimmed copy of the
// reference) into the failures folder. With UPDATE_GOLDEN=1 in the
// environment it rewrites the reference instead and passes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "gdi/surface.h"

namespace device::testing {

// Where a test program keeps its references (in the source tree) and writes
// the pictures of a mismatch (in the build tree).
struct GoldenFolders {
    std::filesystem::path references;
    std::filesystem::path failures;
};

::testing::AssertionResult MatchesGolden(const Surface& actual, const GoldenFolders& folders,
                                         const std::string& name);

std::optional<Surface> ReadPng(const std::string& path);
// Writes atomically: a temporary file renamed over `path`.
bool WritePng(const Surface& surface, const std::string& path);

}  // namespace device::testing
