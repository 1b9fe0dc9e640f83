/*
 * Host file helpers: ReadTextFile reads a whole file in 8 KB chunks up to a size cap,
 * TextFileProblem turns a failed read into message text, and WriteFileAtomically writes a ".tmp"
 * sibling, syncs it and renames it over the target.
 */
#include "tools/sigio/TextFile.h"

#include <cstdio>
#include <system_error>

#include <unistd.h>

TextFileRead ReadTextFile(const std::filesystem::path& path, std::string& text, size_t limit) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return TextFileRead::Unreadable;
    }
    text.clear();
    char buffer[8192];
    size_t got = 0;
    // Reading stops once the text exceeds the limit, so at most limit + 8192 bytes are held; a
    // file of exactly limit bytes reads to its end and gives Read.
    while (text.size() <= limit && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    // A read error takes precedence over TooLarge.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed                ? TextFileRead::Unreadable
           : text.size() > limit ? TextFileRead::TooLarge
                                 : TextFileRead::Read;
}

std::string TextFileProblem(TextFileRead result, size_t limit) {
    if (result != TextFileRead::TooLarge) {
        return "cannot be read";
    }
    // Sizes are truncated to whole units: the default 16 MiB gives "is larger than 16 MB" and a
    // 512 KiB limit "is larger than 512 KB".
    return limit >= 1024 * 1024 ? "is larger than " + std::to_string(limit / (1024 * 1024)) + " MB"
                                : "is larger than " + std::to_string(limit / 1024) + " KB";
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The call comes before "&& ok" so every step runs even after an earlier failure and the file
    // is always closed.
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    std::error_code error;
    if (ok) {
        // The rename happens only after a complete write, flush, fsync and close, so the target
        // never holds partial text.
        std::filesystem::rename(temporary, path, error);
        ok = !error;
    }
    if (!ok) {
        // The error_code overload does not throw, so a failure here still returns false.
        std::filesystem::remove(temporary, error);
    }
    return ok;
}
