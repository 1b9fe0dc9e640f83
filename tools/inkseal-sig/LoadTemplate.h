// Loading a template file for a command, with the error message it prints.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/SampleSet.h"
#include "tools/sigio/HostTemplateFile.h"

// The loaded set, or null after printing why the file is no template.
inline std::unique_ptr<SampleSet> LoadTemplateOrReport(const std::string& path) {
    auto samples = std::make_unique<SampleSet>();
    const TemplateStatus status = LoadTemplateFile(path, *samples);
    if (status.Ok()) {
        return samples;
    }
    if (status.line > 0) {
        std::fprintf(stderr, "inkseal-sig: %s:%d: not a template: %s\n", path.c_str(), status.line,
                     TemplateErrorText(status.error));
    } else {
        std::fprintf(stderr, "inkseal-sig: %s: %s\n", path.c_str(),
                     TemplateErrorText(status.error));
    }
    return nullptr;
}
