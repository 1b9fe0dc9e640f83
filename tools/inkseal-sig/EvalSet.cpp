/*
 * Loads an evaluation folder. First it lists the directory for pen files whose names parse as user
 * and sample numbers. It then reads index.tsv, finds the user, sample and genuine columns from the
 * header line, and pairs each later row with its file. An unlistable folder, an unreadable index,
 * a bad row or a row without a file fails the whole load. Pen files with no row are ignored.
 */
#include "tools/inkseal-sig/EvalSet.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>

#include "tools/sigio/TextFile.h"

namespace {

std::vector<std::string_view> SplitTabs(std::string_view line) {
    // Every tab splits and empty fields are kept, so "a\t\tb" gives three fields and a line with
    // no tab gives one.
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

bool ToInt(std::string_view text, int& value) {
    // The whole text must parse: "12x" and an empty field fail. A leading minus sign is accepted,
    // a plus sign is not.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// "u<digits>_s<digits>.pen", whatever the zero padding.
bool ParseFileName(const std::string& name, int& user, int& sample) {
    const std::string_view view = name;
    // Nine characters is the shortest valid name, as in u1_s1.pen.
    if (view.size() < 9 || view[0] != 'u' || !view.ends_with(".pen")) {
        return false;
    }
    const size_t separator = view.find("_s");
    if (separator == std::string_view::npos) {
        return false;
    }
    // The user lies between 'u' and the first "_s", and the sample between there and ".pen":
    // u007_s12.pen gives user 7 and sample 12.
    return ToInt(view.substr(1, separator - 1), user) &&
           ToInt(view.substr(separator + 2, view.size() - separator - 6), sample);
}

}  // namespace

bool LoadEvalSet(const std::filesystem::path& folder, std::vector<EvalSignature>& signatures,
                 std::string& error) {
    std::map<std::pair<int, int>, std::filesystem::path> files;
    std::error_code code;
    // Errors opening the folder land in code, which is checked after the loop.
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        int user = 0;
        int sample = 0;
        if (ParseFileName(entry.path().filename().string(), user, sample)) {
            // Two names with the same numbers, such as u1_s1.pen and u01_s01.pen, keep whichever
            // the listing returns last.
            files[{user, sample}] = entry.path();
        }
    }
    if (code) {
        error = folder.string() + ": cannot be listed";
        return false;
    }

    const std::filesystem::path indexPath = folder / "index.tsv";
    std::string text;
    if (const TextFileRead read = ReadTextFile(indexPath, text); read != TextFileRead::Read) {
        error = indexPath.string() + ": " + TextFileProblem(read);
        return false;
    }
    std::string_view rest = text;
    int lineNumber = 0;
    int userColumn = -1;
    int sampleColumn = -1;
    int genuineColumn = -1;
    signatures.clear();
    while (!rest.empty()) {
        ++lineNumber;
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line may lack a newline; rest then becomes empty and the loop ends after it.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Drops the carriage return of CRLF line endings so the last field parses as a number.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        const auto fields = SplitTabs(line);
        const auto where = [&](int column) -> std::string_view {
            return column >= 0 && static_cast<size_t>(column) < fields.size()
                       ? fields[static_cast<size_t>(column)]
                       : std::string_view{};
        };
        // Blank lines still advance lineNumber, so the header must be the very first line. After a
        // leading blank line, the header is read as a row with no columns known and fails as a bad
        // row.
        if (lineNumber == 1) {
            for (size_t i = 0; i < fields.size(); ++i) {
                const int column = static_cast<int>(i);
                // A repeated column name keeps its last position, and other columns are allowed
                // and ignored.
                if (fields[i] == "user")
                    userColumn = column;
                if (fields[i] == "sample")
                    sampleColumn = column;
                if (fields[i] == "genuine")
                    genuineColumn = column;
            }
            if (userColumn < 0 || sampleColumn < 0 || genuineColumn < 0) {
                error = indexPath.string() + ":1: needs the columns user, sample and genuine";
                return false;
            }
            continue;
        }
        EvalSignature signature;
        int genuine = 0;
        // where gives an empty view for a column past the row's end, so a short row fails as a bad
        // row.
        if (!ToInt(where(userColumn), signature.user) ||
            !ToInt(where(sampleColumn), signature.sample) ||
            !ToInt(where(genuineColumn), genuine)) {
            error = indexPath.string() + ":" + std::to_string(lineNumber) + ": bad row";
            return false;
        }
        // Any nonzero value counts as genuine.
        signature.genuine = genuine != 0;
        const auto file = files.find({signature.user, signature.sample});
        if (file == files.end()) {
            error = indexPath.string() + ":" + std::to_string(lineNumber) + ": no pen file for u" +
                    std::to_string(signature.user) + "_s" + std::to_string(signature.sample);
            return false;
        }
        signature.file = file->second;
        signatures.push_back(std::move(signature));
    }
    // Sorting by user, then sample, lets EvalCommand treat each user's signatures as one
    // contiguous run.
    std::sort(signatures.begin(), signatures.end(), [](const auto& a, const auto& b) {
        return std::pair(a.user, a.sample) < std::pair(b.user, b.sample);
    });
    return true;
}
