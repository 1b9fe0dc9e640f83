#include "TemplateFile.h"

#include <stdio.h>

#include <string>

#include "ProgramDirectory.h"
#include "TemplateText.h"

void TemplatePath(WCHAR* path) {
    WCHAR library[MAX_PATH] = {};
    GetModuleFileNameW(GetModuleHandleW(u"coredll.dll"), library, MAX_PATH);
    WCHAR folder[MAX_PATH] = {};
    DirectoryOf(library, folder);
    swprintf(path, MAX_PATH, u"%s\\iseal.dat", folder);
}

std::unique_ptr<SampleSet> ReadTemplateFile(LPCWSTR path) {
    FILE* file = _wfopen(path, u"r+");
    if (file == nullptr) {
        return nullptr;
    }
    std::string text;
    char chunk[4096];
    size_t got = 0;
    while ((got = fread(chunk, 1, sizeof(chunk), file)) > 0 && text.size() <= kMaxTemplateBytes) {
        text.append(chunk, got);
    }
    const bool complete = ferror(file) == 0 && text.size() <= kMaxTemplateBytes;
    fclose(file);
    if (!complete) {
        return nullptr;
    }
    auto samples = std::make_unique<SampleSet>();
    if (!ParseTemplate(text, *samples).Ok()) {
        return nullptr;
    }
    return samples;
}
