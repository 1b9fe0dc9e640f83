// Loading a template file for a command, with the error message it prints.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/SampleSet.h"
#include "tools/sigio/HostTemplateFile.h"

// What is impossible in a sample the parser took (a pen cannot go back in
// time, nor lift a negative number of times), or null when nothing is.
inline const char* ImpossibleSample(const SignatureSample& sample) {
    if (sample.strokeCount < 0) {
        return "negative stroke count";
    }
    if (sample.tLast < sample.t0) {
        return "pen times decrease (the last before the first)";
    }
    for (int32_t i = 1; i < sample.pointCount; ++i) {
        if (sample.points[i].t < sample.points[i - 1].t) {
            return "pen times decrease";
        }
    }
    return nullptr;
}

// The loaded set, or null after printing why the file is no template.
inline std::unique_ptr<SampleSet> LoadTemplateOrReport(const std::string& path) {
    auto samples = std::make_unique<SampleSet>();
    const TemplateStatus status = LoadTemplateFile(path, *samples);
    if (status.Ok()) {
        for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
            if (const char* problem = ImpossibleSample((*samples)[slot])) {
                std::fprintf(stderr, "inkseal-sig: %s:%d: not a template: %s\n", path.c_str(),
                             2 * slot + 1, problem);
                return nullptr;
            }
        }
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
