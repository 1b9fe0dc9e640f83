#include "tools/inkseal-sig/Arguments.h"

#include <string_view>

namespace {

struct OptionName {
    std::string_view name;
    OptionBits bit;
};

constexpr OptionName kOptions[] = {
    {"-o", kOutputOption}, {"--level", kLevelOption}, {"--plot", kPlotOption}};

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
