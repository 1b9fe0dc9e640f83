/*
 * Runs a parsed device script one command at a time against a ScriptHost. RunFile reads and parses
 * the file, reports every syntax error, asks the optional BeforeRun hook, then builds a runner
 * whose folder is the script's directory, so relative host paths resolve there. Run echoes each
 * command to out in re-quoted form, dispatches it by name through Execute, and stops at the first
 * failing Status. Commands that inject input or change programs go through Settled, so the device
 * runs until idle before the next command checks anything. The only state kept between commands is
 * the event-log mark that `expect log ... since` reads.
 */
#include "script_runner.h"

#include <algorithm>
#include <cstdio>

#include "base/utf.h"
#include "device_script_parser.h"
#include "host_file.h"
#include "pen_file.h"
#include "png_encoder.h"
#include "registry_text.h"
#include "script_values.h"
#include "winuser.h"

namespace pocketpc {

namespace {

// Keeps only the low 24 bits, as six upper-case hex digits: 0x00FF80 gives "00FF80".
std::string Hex6(uint32_t color) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", color & 0xFFFFFF);
    return text;
}

// Re-quotes a word so the tokenizer's rules would split it back unchanged: bare when non-empty and
// free of blanks, '#' and quotes, otherwise wrapped in quotes with each quote doubled, so a"b
// becomes "a""b" and an empty word becomes "".
std::string Quoted(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t#\"") == std::string::npos) {
        return word;
    }
    std::string quoted = "\"";
    for (const char c : word) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

// Uses each argument's written text, not its parsed value, so the echo shows what the script said.
std::string Echo(const ScriptCommand& command) {
    std::string text = command.name;
    for (const ScriptArgument& arg : command.args) {
        text += " " + Quoted(arg.text);
    }
    return text;
}

// Truncates the parsed number to int.
int Coordinate(const ScriptArgument& arg) {
    return static_cast<int>(arg.number);
}

}  // namespace

// Holds references to the host and both streams, so they must outlive the runner.
ScriptRunner::ScriptRunner(ScriptHost& host, std::filesystem::path folder, std::string name,
                           std::ostream& out, std::ostream& err)
    : host_(host), folder_(std::move(folder)), name_(std::move(name)), out_(out), err_(err) {}

int ScriptRunner::RunFile(ScriptHost& host, const std::filesystem::path& file, std::ostream& out,
                          std::ostream& err, const BeforeRun& beforeRun) {
    // An unreadable file counts as malformed (exit 2), the same as a syntax error.
    const HostFileText text = ReadHostFile(file);
    if (!text.text) {
        err << "pocketpc: " << file.string() << ": " << text.error << "\n";
        return kScriptMalformed;
    }
    const ParsedScript script = ScriptParser::Parse(*text.text);
    // Every syntax error is printed before deciding, so one run reports them all.
    for (const ScriptSyntaxError& error : script.errors) {
        err << file.string() << ":" << error.line << ": " << error.message << "\n";
    }
    if (!script.ok()) {
        return kScriptMalformed;
    }
    // The hook sees the same folder that relative paths will resolve against.
    if (beforeRun && !beforeRun(script.commands, file.parent_path())) {
        return kScriptFailed;
    }
    // The file's path is the name, so messages read path:line.
    ScriptRunner runner(host, file.parent_path(), file.string(), out, err);
    return runner.Run(script.commands);
}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        // Echoed before running, so the last echoed line is the one that failed; std::endl
        // flushes, which keeps out and err in order when both go to a terminal.
        out_ << name_ << ":" << command.line << ": " << Echo(command) << std::endl;
        const Status status = Execute(command);
        if (!status.ok()) {
            err_ << name_ << ":" << command.line << ": " << command.name
                 << " failed: " << status.message() << std::endl;
            return kScriptFailed;
        }
    }
    return kScriptPassed;
}

Status ScriptRunner::Install(const std::filesystem::path& tree) {
    std::error_code error;
    if (!std::filesystem::is_directory(tree, error)) {
        return Status::Failure("no package folder " + tree.string());
    }
    // Sorted, so that the device sees the same order of writes in every run.
    std::vector<std::filesystem::path> files;
    // The error_code form of the iterator stops the loop on the first read error instead of
    // throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(tree, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file()) {
            files.push_back(it->path());
        }
    }
    if (error) {
        return Status::Failure("cannot read " + tree.string() + ": " + error.message());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::string devicePath;
        // Each relative component gets a backslash prefix: tree/Windows/a.exe becomes
        // \Windows\a.exe.
        for (const auto& part : file.lexically_relative(tree)) {
            devicePath += "\\" + part.string();
        }
        // The first failed copy ends the install; files already copied stay on the device.
        if (Status put = host_.Put(file, devicePath); !put.ok()) {
            return put;
        }
    }
    return Status::Ok();
}

std::filesystem::path ScriptRunner::HostPathIn(const std::filesystem::path& folder,
                                               const std::string& text) {
    // An absolute path is kept; a relative one is joined under the script's folder.
    const std::filesystem::path path(text);
    return path.is_absolute() ? path : folder / path;
}

std::filesystem::path ScriptRunner::HostPath(const std::string& text) const {
    return HostPathIn(folder_, text);
}

// Dispatches on the full command name, which may be two words such as "reg set"; an unknown name
// fails the run.
Status ScriptRunner::Execute(const ScriptCommand& command) {
    const Args& args = command.args;
    const std::string& name = command.name;
    if (name == "state") {
        return host_.Open(HostPath(args[0].text));
    }
    if (name == "clean") {
        return host_.Clean();
    }
    if (name == "clock") {
        // The date is read as a decimal YYYYMMDD number and split by division; the time is seconds
        // since midnight, so 45296 gives 12:34:56.
        const auto date = args[0].number;
        const auto seconds = args[1].number;
        return host_.SetClock({static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                               static_cast<int>(date % 100), static_cast<int>(seconds / 3600),
                               static_cast<int>(seconds / 60 % 60),
                               static_cast<int>(seconds % 60)});
    }
    if (name == "run") {
        // Input and program changes are settled so later expectations see their effect; wait,
        // idle, put and get are not.
        return Settled(host_.Run(args[0].text, args.size() > 1 ? args[1].text : ""));
    }
    if (name == "tap") {
        return Tap(args);
    }
    if (name == "down") {
        return PenAt(PenAction::Down, args);
    }
    if (name == "move") {
        return PenAt(PenAction::Move, args);
    }
    if (name == "up") {
        return PenAt(PenAction::Up, args);
    }
    if (name == "stroke") {
        return Stroke(args);
    }
    if (name == "key") {
        return Settled(host_.Press(*device::FindHardwareButton(args[0].text)));
    }
    if (name == "type") {
        return Settled(host_.Type(args[0].text));
    }
    if (name == "wait") {
        return host_.Advance(args[0].number);
    }
    if (name == "idle") {
        return host_.RunUntilIdle();
    }
    if (name == "put") {
        return host_.Put(HostPath(args[0].text), args[1].text);
    }
    if (name == "install") {
        const std::filesystem::path path = HostPath(args[0].text);
        // A .cab path goes to the cabinet installer and is settled; anything else is copied as a
        // folder tree.
        return path.extension() == ".cab" ? Settled(host_.InstallCabinet(path)) : Install(path);
    }
    if (name == "uninstall") {
        return Settled(host_.Uninstall(args[0].text));
    }
    if (name == "get") {
        return host_.Get(args[0].text, HostPath(args[1].text));
    }
    if (name == "reg set") {
        return SetValue(args);
    }
    if (name == "reg delete") {
        return host_.DeleteValue(args[0].text, args[1].text);
    }
    if (name == "screenshot") {
        return Screenshot(args);
    }
    if (name == "expect pixel") {
        return ExpectPixel(args);
    }
    if (name == "expect window") {
        return ExpectWindow(args);
    }
    if (name == "expect reg") {
        return ExpectValue(args);
    }
    if (name == "expect file") {
        return ExpectFile(args);
    }
    if (name == "expect log") {
        return ExpectLog(args);
    }
    if (name == "log mark") {
        // Records the current log length; ExpectLog with "since" searches only from here.
        logMark_ = host_.EventLog().size();
        return Status::Ok();
    }
    if (name == "msgbox ok") {
        return Settled(host_.AnswerMessageBox(IDOK));
    }
    if (name == "msgbox yes") {
        return Settled(host_.AnswerMessageBox(IDYES));
    }
    if (name == "msgbox no") {
        return Settled(host_.AnswerMessageBox(IDNO));
    }
    if (name == "power") {
        return Settled(host_.Power());
    }
    if (name == "reboot") {
        return host_.Reboot();
    }
    if (name == "snapshot") {
        return host_.Snapshot(args[0].text, args[1].text);
    }
    if (name == "password") {
        return host_.Password(args[0].text, args.size() > 1 ? args[1].text : "");
    }
    if (name == "print reg") {
        return PrintValues(args);
    }
    if (name == "print log") {
        return PrintLog();
    }
    return Status::Failure("the runner does not know " + name);
}

// A failed step returns its own status without letting the device run.
Status ScriptRunner::Settled(Status step) {
    if (!step.ok()) {
        return step;
    }
    return host_.RunUntilIdle();
}

Status ScriptRunner::PenAt(PenAction action, const Args& args) {
    return Settled(host_.Pen(action, Coordinate(args[0]), Coordinate(args[1])));
}

// Down then up at the same point, each settled; the up is skipped when the down fails.
Status ScriptRunner::Tap(const Args& args) {
    const Status down = PenAt(PenAction::Down, args);
    return down.ok() ? PenAt(PenAction::Up, args) : down;
}

Status ScriptRunner::Stroke(const Args& args) {
    // The pen file path is relative to the script; its events carry times and positions that the
    // offset in the next two arguments moves.
    const PenFileContents pen = PenFile::Load(HostPath(args[0].text));
    if (!pen.error.empty()) {
        return Status::Failure(args[0].text + ": " + pen.error);
    }
    for (size_t i = 0; i < pen.events.size(); ++i) {
        const PenEvent& event = pen.events[i];
        // Only a later timestamp advances the clock; equal or earlier times inject at once.
        if (i > 0 && event.time > pen.events[i - 1].time) {
            if (Status waited = host_.Advance(event.time - pen.events[i - 1].time); !waited.ok()) {
                return waited;
            }
        }
        // Summed in 64 bits so the range check sees the true sum: (10, 20) moved by (5, -30) is
        // (15, -10).
        const int64_t x = int64_t{event.x} + args[1].number;
        const int64_t y = int64_t{event.y} + args[2].number;
        if (!IsCoordinate(x) || !IsCoordinate(y)) {
            // Points are numbered from 1 in the message.
            return Status::Failure("moved by the offset, point " + std::to_string(i + 1) +
                                   " leaves the coordinates a pen message carries");
        }
        if (Status injected =
                Settled(host_.Pen(event.action, static_cast<int>(x), static_cast<int>(y)));
            !injected.ok()) {
            return injected;
        }
    }
    return Status::Ok();
}

Status ScriptRunner::SetValue(const Args& args) {
    // The arguments are key, value name, type and data; the type and data are encoded together
    // before anything reaches the host.
    const std::optional<RegistryValue> value =
        EncodeRegistryValue(args[1].text, args[2].text, args[3].text);
    if (!value) {
        return Status::Failure("bad " + args[2].text + " data: " + args[3].text);
    }
    return host_.SetValue(args[0].text, *value);
}

Status ScriptRunner::Screenshot(const Args& args) {
    // Captures the screen as it is now, without settling, and writes the PNG under the script's
    // folder.
    const std::optional<std::string> png = EncodePng(host_.Capture());
    if (!png) {
        return Status::Failure("the screen could not be encoded");
    }
    return WriteOutputFile(HostPath(args[0].text), *png);
}

Status ScriptRunner::ExpectPixel(const Args& args) {
    const pocketpc::Screenshot screen = host_.Capture();
    const int x = Coordinate(args[0]);
    const int y = Coordinate(args[1]);
    // The buffer-size check guards the index below when a capture is short.
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height ||
        screen.pixels.size() != static_cast<size_t>(screen.width) * screen.height) {
        return Status::Failure("(" + args[0].text + ", " + args[1].text + ") is off the screen");
    }
    // Row-major: on a 240-wide screen, (3, 2) is index 2 * 240 + 3 = 483; the top byte is masked
    // off before comparing with the RRGGBB argument.
    const uint32_t found = screen.pixels[static_cast<size_t>(y) * screen.width + x] & 0xFFFFFF;
    if (found != static_cast<uint32_t>(args[2].number)) {
        return Status::Failure("the pixel is " + Hex6(found));
    }
    return Status::Ok();
}

Status ScriptRunner::ExpectWindow(const Args& args) {
    const WindowState state = host_.FindWindow(args[0].text, args[1].text);
    // With no third argument, any found window passes; any word other than present, visible or
    // hidden means absent.
    const std::string expected = args.size() > 2 ? args[2].text : "present";
    const bool holds = expected == "present"   ? state != WindowState::Absent
                       : expected == "visible" ? state == WindowState::Visible
                       : expected == "hidden"  ? state == WindowState::Hidden
                                               : state == WindowState::Absent;
    if (holds) {
        return Status::Ok();
    }
    static constexpr const char* kStates[] = {"absent", "hidden", "visible"};
    // Names the found state by its enum value.
    return Status::Failure("the window is " + std::string(kStates[static_cast<int>(state)]));
}

Status ScriptRunner::ExpectValue(const Args& args) {
    const std::optional<RegistryValue> value = host_.QueryValue(args[0].text, args[1].text);
    // "absent" passes only when the value is missing; otherwise the fourth argument is checked
    // with RegistryValueHolds.
    if (args[2].text == "absent") {
        return value ? Status::Failure("the value holds " + DescribeRegistryValue(*value))
                     : Status::Ok();
    }
    if (!value) {
        return Status::Failure("the value is absent");
    }
    if (!RegistryValueHolds(*value, args[3].text)) {
        return Status::Failure("the value holds " + DescribeRegistryValue(*value));
    }
    return Status::Ok();
}

Status ScriptRunner::ExpectFile(const Args& args) {
    // Any second argument, whatever its text, means the file must not exist.
    const bool wantAbsent = args.size() > 1;
    if (host_.FileExists(args[0].text) == wantAbsent) {
        return Status::Failure(wantAbsent ? "the file exists" : "the file is absent");
    }
    return Status::Ok();
}

Status ScriptRunner::ExpectLog(const Args& args) {
    bool wantAbsent = false;
    bool sinceMark = false;
    // Flags may follow the searched text in any order.
    for (size_t i = 1; i < args.size(); ++i) {
        wantAbsent = wantAbsent || args[i].text == "absent";
        sinceMark = sinceMark || args[i].text == "since";
    }
    const std::vector<std::string> lines = host_.EventLog();
    // A device opened since the mark has a log of its own, all of it new.
    const size_t first = sinceMark && logMark_ <= lines.size() ? logMark_ : 0;
    const std::string where = sinceMark ? "of the event log since the mark " : "of the event log ";
    for (size_t i = first; i < lines.size(); ++i) {
        // A plain substring match; the first matching line decides the result.
        if (lines[i].find(args[0].text) != std::string::npos) {
            return wantAbsent ? Status::Failure("a line " + where + "holds it: " + lines[i])
                              : Status::Ok();
        }
    }
    return wantAbsent ? Status::Ok()
                      : Status::Failure("no line " + where + "holds \"" + args[0].text + "\"");
}

Status ScriptRunner::PrintValues(const Args& args) {
    const auto values = host_.ListValues(args[0].text);
    if (!values) {
        return Status::Failure("no such key");
    }
    for (const RegistryValue& value : *values) {
        // Names are quoted the same way as the echoed commands, so blanks in them stay visible.
        out_ << "  " << Quoted(device::ToUtf8(value.name)) << " " << DescribeRegistryValue(value)
             << "\n";
    }
    return Status::Ok();
}

Status ScriptRunner::PrintLog() {
    // Prints the whole log, ignoring any mark.
    for (const std::string& line : host_.EventLog()) {
        out_ << "  " << line << "\n";
    }
    return Status::Ok();
}

}  // namespace pocketpc
