/*
 * Walks the words after the command word. A word that is not an option, a lone "-" included, is
 * collected as a file, in order. Each option is looked up in kOptions, checked against the
 * command's accepted bits and against the bits already seen, and then takes the following word as
 * its value. Number lists and ranges are parsed by small helpers that consume text from the front.
 * The first failure stops parsing and leaves a message in `error`.
 */
#include "tools/inkseal-sig/Arguments.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace {

struct OptionName {
    std::string_view name;
    OptionBits bit;
};

constexpr OptionName kOptions[] = {
    {"-o", kOutputOption},        {"--level", kLevelOption},
    {"--plot", kPlotOption},      {"--comparison", kComparisonOption},
    {"--enrol", kEnrolOption},    {"--users", kUsersOption},
    {"--variant", kVariantOption}};

// A whole positive decimal number, and what follows it.
bool TakeNumber(std::string_view& text, int& value) {
    // from_chars accepts no leading '+' or space and reports out-of-range numbers as an error. A
    // leading '-' does parse, but the value <= 0 test then refuses it.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end == text.data() || value <= 0) {
        return false;
    }
    // Leaves `text` at whatever follows the digits, for the caller to check.
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

bool ParseEnrol(std::string_view text, std::vector<int>& samples) {
    samples.clear();
    for (;;) {
        int sample = 0;
        if (!TakeNumber(text, sample)) {
            return false;
        }
        samples.push_back(sample);
        // Only exactly three numbers succeed. "1,2" fails here, "1,2,3,4" reads a fourth number
        // and fails, and a trailing comma fails in TakeNumber. Repeats such as 1,1,1 pass.
        if (text.empty()) {
            return samples.size() == 3;
        }
        if (text[0] != ',') {
            return false;
        }
        text.remove_prefix(1);
    }
}

bool ParseUsers(std::string_view text, int& first, int& last) {
    if (!TakeNumber(text, first)) {
        return false;
    }
    // A single user N stands for the range N-N; "40-21" fails the order check below.
    last = first;
    if (!text.empty()) {
        if (text[0] != '-') {
            return false;
        }
        text.remove_prefix(1);
        if (!TakeNumber(text, last)) {
            return false;
        }
    }
    return text.empty() && first <= last;
}

bool ParseComparison(std::string_view text, ComparisonChoice& choice) {
    if (text == "walk") {
        choice = ComparisonChoice::Walk;
    } else if (text == "dtw") {
        choice = ComparisonChoice::Dtw;
    } else if (text == "both") {
        choice = ComparisonChoice::Both;
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool ParseArguments(int argc, char** argv, int first, const std::string& command, unsigned accepted,
                    Arguments& arguments, std::string& error) {
    unsigned seen = 0;
    for (int i = first; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.size() < 2 || arg[0] != '-') {
            arguments.files.emplace_back(arg);
            continue;
        }
        const OptionName* option = nullptr;
        // Option names are matched whole, so "-output" or "--level=2" is an unknown option.
        for (const OptionName& known : kOptions) {
            if (known.name == arg) {
                option = &known;
            }
        }
        if (option == nullptr) {
            error = "unknown option " + std::string(arg);
            return false;
        }
        if ((accepted & option->bit) == 0) {
            error = command + " takes no option " + std::string(arg);
            return false;
        }
        if ((seen & option->bit) != 0) {
            error = std::string(arg) + " is given twice";
            return false;
        }
        seen |= option->bit;
        // The value is the next word whatever it looks like, so "-o --plot" sets the output to
        // "--plot".
        if (i + 1 == argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        const std::string_view value = argv[++i];
        switch (option->bit) {
            case kOutputOption:
                arguments.output = std::string(value);
                break;
            case kPlotOption:
                arguments.plot = std::string(value);
                break;
            case kComparisonOption:
                if (!ParseComparison(value, arguments.comparison)) {
                    error = "--comparison takes walk, dtw or both";
                    return false;
                }
                break;
            case kEnrolOption:
                if (!ParseEnrol(value, arguments.enrol)) {
                    error = "--enrol takes three sample numbers, as 1,2,3";
                    return false;
                }
                break;
            case kUsersOption:
                if (!ParseUsers(value, arguments.firstUser, arguments.lastUser)) {
                    error = "--users takes a user or a range, as 21-40";
                    return false;
                }
                break;
            case kVariantOption:
                arguments.variant = std::string(value);
                break;
            // Only kLevelOption reaches this case, since every other bit has its own case. The
            // value must be exactly "0", "1" or "2", and its digit is stored as the number.
            default:
                if (value != "0" && value != "1" && value != "2") {
                    error = "--level takes 0, 1 or 2";
                    return false;
                }
                arguments.level = value[0] - '0';
                break;
        }
    }
    return true;
}
