#include "engine/window/TemplateFile.h"

#include <stdio.h>

#include <string>

#include "toolkit/ProgramDirectory.h"
#include "engine/TemplateText.h"

void TemplatePath(WCHAR* path) {
    WCHAR library[MAX_PATH] = {};
    GetModuleFileNameW(GetModuleHandleW(u"coredll.dll"), library, MAX_PATH);
    WCHAR folder[MAX_PATH] = {};
    DirectoryOf(library, folder);
    swprintf(path, MAX_PATH, u"%s\\iseal.dat", folder);
}

namespace {

// The file a write puts beside the template before it takes its name.
bool FreshPath(LPCWSTR path, WCHAR* fresh) {
    return swprintf(fresh, MAX_PATH, u"%s.new", path) >= 0;
}

std::unique_ptr<SampleSet> ReadSamples(LPCWSTR path) {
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

}  // namespace

std::unique_ptr<SampleSet> ReadTemplateFile(LPCWSTR path) {
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) {
        return ReadSamples(path);
    }
    // The store closes a file durably, so a new file that reads whole was
    // complete before the old template went.
    WCHAR fresh[MAX_PATH] = {};
    if (!FreshPath(path, fresh)) {
        return nullptr;
    }
    std::unique_ptr<SampleSet> samples = ReadSamples(fresh);
    if (samples && !MoveFileW(fresh, path)) {
        return nullptr;
    }
    return samples;
}

BOOL WriteTemplateFile(LPCWSTR path, const SampleSet& samples) {
    WCHAR fresh[MAX_PATH] = {};
    if (!FreshPath(path, fresh)) {
        return FALSE;
    }
    const std::string text = FormatTemplate(samples);
    FILE* file = _wfopen(fresh, u"wb");
    if (file == nullptr) {
        return FALSE;
    }
    const bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool flushed = fflush(file) == 0;
    const bool closed = fclose(file) == 0;
    if (!written || !flushed || !closed) {
        DeleteFileW(fresh);
        return FALSE;
    }
    // The store moves a file only onto a free name: the old template goes
    // once the new one is complete.
    if (!DeleteTemplateFile(path)) {
        DeleteFileW(fresh);
        return FALSE;
    }
    // With the old template gone the new file is the only one left: it stays
    // for ReadTemplateFile to take when the move fails.
    return MoveFileW(fresh, path);
}

BOOL DeleteTemplateFile(LPCWSTR path) {
    return DeleteFileW(path) || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES;
}
