/*
 * Turns script text into a list of commands, or into errors tied to line numbers. Each line is
 * split into words by SplitScriptLine and matched against the Grammar table on its first one or
 * two words. Its argument count is then checked against the entry, and each argument is checked
 * for its kind, with numeric kinds storing their value in the argument. An entry may add a
 * cross-check over all its arguments. A command before the first "state" is an error, and any
 * error at all empties the command list.
 */
#include "device_script_parser.h"

#include <span>

#include "script_tokens.h"
#include "script_values.h"
#include "host/device_terms.h"

namespace pocketpc {

namespace {

// How an argument is checked, and which of them store a parsed number in ScriptArgument::number.
enum class Kind {
    Text,
    Integer,
    Coordinate,
    Color,
    Duration,
    Date,
    Time,
    RegistryKey,
    RegistryType,
    Button,
    Word
};

// One parameter position of a command.
struct Parameter {
    Kind kind;
    // For Kind::Word: the words allowed, separated by '|'.
    std::string_view words = {};
};

// Checks that need several arguments at once; returns an error or "".
using CrossCheck = std::string (*)(std::span<const ScriptArgument>);

// A command's form. `name` is one or two words. The first `required` parameters must be given, and
// the rest of `parameters` are optional trailing ones.
struct Syntax {
    std::string_view name;
    std::vector<Parameter> parameters;
    size_t required;
    CrossCheck check = nullptr;
};

std::string CheckRegistryData(std::span<const ScriptArgument> args) {
    // Only runs after the count check, and "reg set" takes exactly 4 arguments, so indexes 2 and 3
    // exist. Type "sz" data is not checked.
    const std::string& type = args[2].text;
    const std::string& data = args[3].text;
    if (type == "dword" && !ReadDword(data)) {
        return "dword data must be decimal or 0x hexadecimal: " + data;
    }
    if (type == "binary" && !ReadHexBytes(data)) {
        return "binary data must be hexadecimal bytes: " + data;
    }
    return "";
}

std::string CheckExpectedValue(std::span<const ScriptArgument> args) {
    // For expect reg KEY NAME =|absent [DATA], "=" needs the data and "absent" must end the line.
    if (args[2].text == "=" && args.size() != 4) {
        return "expected data after =";
    }
    if (args[2].text == "absent" && args.size() != 3) {
        return "nothing may follow absent";
    }
    return "";
}

// expect log TEXT [absent] [since mark]
std::string CheckLogArguments(std::span<const ScriptArgument> args) {
    // args[0] is TEXT. An optional "absent" comes next, then an optional "since mark". The
    // per-position word lists cannot catch an order such as "x since since": here at 1 is "since",
    // args[2] is not "mark", and an error comes back.
    size_t at = 1;
    if (at < args.size() && args[at].text == "absent") {
        ++at;
    }
    if (at < args.size() && args[at].text == "since") {
        if (at + 1 >= args.size() || args[at + 1].text != "mark") {
            return "since needs the word mark";
        }
        at += 2;
    }
    return at == args.size() ? "" : "expect log takes TEXT [absent] [since mark]";
}

std::string CheckPasswordArguments(std::span<const ScriptArgument> args) {
    // "set" takes exactly the password, and it may not be empty; clear, on and off stand alone.
    const bool set = args[0].text == "set";
    if (set && (args.size() != 2 || args[1].text.empty())) {
        return "password set needs the password";
    }
    if (!set && args.size() != 1) {
        return "nothing may follow password " + args[0].text;
    }
    return "";
}

const std::vector<Syntax>& Grammar() {
    const Parameter text{Kind::Text};
    const Parameter integer{Kind::Integer};
    const Parameter coordinate{Kind::Coordinate};
    // Built once, on the first call. FindSyntax returns the first entry that matches, and a
    // one-word name compares only the first word, so no one-word name here may also start a
    // two-word name.
    static const std::vector<Syntax> kGrammar = {
        {"state", {text}, 1},
        {"clean", {}, 0},
        {"clock", {{Kind::Date}, {Kind::Time}}, 2},
        {"run", {text, text}, 1},
        {"tap", {coordinate, coordinate}, 2},
        {"down", {coordinate, coordinate}, 2},
        {"move", {coordinate, coordinate}, 2},
        {"up", {coordinate, coordinate}, 2},
        {"stroke", {text, coordinate, coordinate}, 3},
        {"key", {{Kind::Button}}, 1},
        {"type", {text}, 1},
        {"wait", {{Kind::Duration}}, 1},
        {"idle", {}, 0},
        {"put", {text, text}, 2},
        {"install", {text}, 1},
        {"uninstall", {text}, 1},
        {"get", {text, text}, 2},
        {"reg set", {{Kind::RegistryKey}, text, {Kind::RegistryType}, text}, 4, CheckRegistryData},
        {"reg delete", {{Kind::RegistryKey}, text}, 2},
        {"screenshot", {text}, 1},
        {"expect pixel", {integer, integer, {Kind::Color}}, 3},
        {"expect window", {text, text, {Kind::Word, "visible|hidden|absent"}}, 2},
        {"expect reg",
         {{Kind::RegistryKey}, text, {Kind::Word, "=|absent"}, text},
         3,
         CheckExpectedValue},
        {"expect file", {text, {Kind::Word, "absent"}}, 1},
        {"expect log",
         {text, {Kind::Word, "absent|since"}, {Kind::Word, "since|mark"}, {Kind::Word, "mark"}},
         1,
         CheckLogArguments},
        {"log mark", {}, 0},
        {"msgbox ok", {}, 0},
        {"power", {}, 0},
        {"reboot", {}, 0},
        {"snapshot", {{Kind::Word, "save|restore"}, text}, 2},
        {"password", {{Kind::Word, "set|clear|on|off"}, text}, 1, CheckPasswordArguments},
        {"msgbox yes", {}, 0},
        {"msgbox no", {}, 0},
        {"print reg", {{Kind::RegistryKey}}, 1},
        {"print log", {}, 0},
    };
    return kGrammar;
}

bool IsOneOf(std::string_view word, std::string_view words) {
    // Compares against each '|'-separated piece in turn. For "on" in "set|clear|on|off", the
    // checks are set, clear, then on, which matches. The last piece is taken whole because
    // substr(0, npos) is the rest.
    while (true) {
        const size_t bar = words.find('|');
        if (words.substr(0, bar) == word) {
            return true;
        }
        if (bar == std::string_view::npos) {
            return false;
        }
        words.remove_prefix(bar + 1);
    }
}

// Reads one argument of `parameter`'s kind; returns an error or "".
std::string ReadArgument(const Parameter& parameter, ScriptArgument& arg) {
    // Returns an error or "", and stores numeric kinds in arg.number. A time packs to seconds:
    // 12:30:15 gives 43200 + 1800 + 15 = 45015. A date packs as year*10000 + month*100 + day in
    // decimal digits.
    const std::string& text = arg.text;
    switch (parameter.kind) {
        case Kind::Text:
            return "";
        case Kind::Integer:
            if (const auto value = ReadInteger(text)) {
                arg.number = *value;
                return "";
            }
            return "not an integer: " + text;
        case Kind::Coordinate:
            if (const auto value = ReadCoordinate(text)) {
                arg.number = *value;
                return "";
            }
            return "not a coordinate (-32768 to 32767): " + text;
        case Kind::Color:
            if (const auto value = ReadColor(text)) {
                arg.number = *value;
                return "";
            }
            return "not a colour RRGGBB: " + text;
        case Kind::Duration:
            if (const auto value = ReadDuration(text)) {
                arg.number = *value;
                return "";
            }
            return "not a duration (500ms, 60s, 5m): " + text;
        case Kind::Date:
            if (const auto date = ReadDate(text)) {
                arg.number = date->year * 10000 + date->month * 100 + date->day;
                return "";
            }
            return "not a date YYYY-MM-DD: " + text;
        case Kind::Time:
            if (const auto time = ReadTime(text)) {
                arg.number = time->hour * 3600 + time->minute * 60 + time->second;
                return "";
            }
            return "not a time HH:MM:SS: " + text;
        case Kind::RegistryKey:
            // The backslash after the root matters: SplitKey cuts the first five characters.
            if (text.starts_with("HKCU\\") || text.starts_with("HKLM\\")) {
                return "";
            }
            return "a registry key starts with HKCU\\ or HKLM\\: " + text;
        case Kind::RegistryType:
            return IsOneOf(text, "dword|sz|binary") ? ""
                                                    : "type must be dword, sz or binary: " + text;
        case Kind::Button:
            return device::FindHardwareButton(text) ? "" : "no such button: " + text;
        case Kind::Word:
            return IsOneOf(text, parameter.words)
                       ? ""
                       : "expected " + std::string(parameter.words) + ", not " + text;
    }
    // Reached only if the kind is none of the listed cases.
    return "";
}

// Needs at least one word, since words[0] is read unchecked. `nameWords` is set to 1 or 2 only on
// a match.
const Syntax* FindSyntax(const std::vector<std::string>& words, size_t& nameWords) {
    for (const Syntax& syntax : Grammar()) {
        const size_t space = syntax.name.find(' ');
        if (space == std::string_view::npos) {
            if (words[0] == syntax.name) {
                nameWords = 1;
                return &syntax;
            }
        } else if (words.size() > 1 && words[0] == syntax.name.substr(0, space) &&
                   words[1] == syntax.name.substr(space + 1)) {
            nameWords = 2;
            return &syntax;
        }
    }
    return nullptr;
}

// Parses one non-empty line into `command`; returns an error or "".
std::string ParseCommand(const std::vector<std::string>& words, ScriptCommand& command) {
    size_t nameWords = 0;
    const Syntax* syntax = FindSyntax(words, nameWords);
    if (syntax == nullptr) {
        return "unknown command: " + words[0];
    }
    command.name = std::string(syntax->name);
    // `count` leaves out the name's words. For "expect log" with 5 arguments, the message reads
    // "expect log takes 1 to 4 arguments, not 5".
    const size_t count = words.size() - nameWords;
    if (count < syntax->required || count > syntax->parameters.size()) {
        return command.name + " takes " +
               (syntax->required == syntax->parameters.size()
                    ? std::to_string(syntax->required)
                    : std::to_string(syntax->required) + " to " +
                          std::to_string(syntax->parameters.size())) +
               " arguments, not " + std::to_string(count);
    }
    for (size_t i = 0; i < count; ++i) {
        // Each argument is pushed with number 0 before it is read, so ReadArgument fills in the
        // stored one.
        command.args.push_back({words[nameWords + i], 0});
        if (std::string error = ReadArgument(syntax->parameters[i], command.args.back());
            !error.empty()) {
            return error;
        }
    }
    // The cross-check runs only after every argument has passed its own kind check.
    return syntax->check != nullptr ? syntax->check(command.args) : "";
}

}  // namespace

ParsedScript ScriptParser::Parse(std::string_view text) {
    ParsedScript script;
    bool haveDevice = false;
    int line = 0;
    // Lines are numbered from 1 and split on '\n'. A last line without a newline is still parsed,
    // and a trailing newline adds no extra empty line.
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        const std::string_view lineText = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        const ScriptTokens tokens = SplitScriptLine(lineText);
        if (!tokens.error.empty()) {
            script.errors.push_back({line, tokens.error});
            continue;
        }
        // A line with no words, such as a blank one, is skipped without an error.
        if (tokens.words.empty()) {
            continue;
        }
        ScriptCommand command{line, "", {}};
        if (std::string error = ParseCommand(tokens.words, command); !error.empty()) {
            script.errors.push_back({line, error});
            continue;
        }
        // Order in the text decides: any command above the first "state" line is refused, even if
        // a "state" comes later.
        if (command.name == "state") {
            haveDevice = true;
        } else if (!haveDevice) {
            script.errors.push_back(
                {line, command.name + " needs a device: open one first with state DIR"});
            continue;
        }
        script.commands.push_back(std::move(command));
    }
    if (!script.ok()) {
        // When script.ok() is false, nothing runs at all, not even the commands that parsed.
        script.commands.clear();
    }
    return script;
}

}  // namespace pocketpc
