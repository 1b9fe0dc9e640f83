// A folder of pen files for accuracy evaluation: u<user>_s<sample>.pen files
// listed in index.tsv, whose header names at least the columns user, sample
// and genuine (1 genuine, 0 forgery), separated by tabs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct EvalSignature {
    int user = 0;
    int sample = 0;
    bool genuine = false;
    std::filesystem::path file;
};

// The folder's signatures ordered by user, then sample. On failure returns
// false with `error` naming the file and line at fault.
bool LoadEvalSet(const std::filesystem::path& folder, std::vector<EvalSignature>& signatures,
                 std::string& error);
