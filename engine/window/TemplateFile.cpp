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
    return ReadSamples(path);
}

BOOL WriteTemplateFile(LPCWSTR path, const SampleSet& samples) {
    WCHAR fresh[MAX_PATH] = {};
    if (!FreshPath(path, fresh)) {
        return FALSE;
    }
    // A temporary left by a write cut short is never read as a template; the
    // next write clears it away.
    DeleteFileW(fresh);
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
    // The complete new file takes the template's place in one step, so the
    // template's name holds the old samples or the new ones at every moment.
    const BOOL placed = GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES
                            ? MoveFileW(fresh, path)
                            : DeleteAndRenameFile(path, fresh);
    if (!placed) {
        DeleteFileW(fresh);
    }
    return placed;
}

BOOL DeleteTemplateFile(LPCWSTR path) {
    return DeleteFileW(path) || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES;
}
