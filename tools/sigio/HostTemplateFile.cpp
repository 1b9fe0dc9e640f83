#include "tools/sigio/HostTemplateFile.h"

#include <string>

#include "tools/sigio/TextFile.h"

TemplateStatus LoadTemplateFile(const std::filesystem::path& path, SampleSet& samples) {
    std::string text;
    if (const TextFileRead read = ReadTextFile(path, text, kMaxTemplateBytes);
        read != TextFileRead::Read) {
        samples.Clear();
        return {
            read == TextFileRead::TooLarge ? TemplateError::TooLarge : TemplateError::Unreadable,
            0};
    }
    return ParseTemplate(text, samples);
}

bool SaveTemplateFile(const std::filesystem::path& path, const SampleSet& samples) {
    return WriteFileAtomically(path, FormatTemplate(samples));
}
