// The template text in a file on the host.
#pragma once

#include <filesystem>

#include "engine/SampleSet.h"
#include "engine/TemplateText.h"

// Reads a template into slots 0..2 (slot 3 empty, directions 0). A file that
// cannot be read gives TemplateError::Unreadable; on any error `samples` is
// left empty.
TemplateStatus LoadTemplateFile(const std::filesystem::path& path, SampleSet& samples);

// Writes slots 0..2 atomically; on failure the previous file stays as it was.
bool SaveTemplateFile(const std::filesystem::path& path, const SampleSet& samples);
