// pocketpc: the device in a window, or headless running a script.

#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "confinement.h"
#include "device_host.h"
#include "file_broker.h"
#include "host_folders.h"
#include "host_paths.h"
#include "host/device.h"
#include "pen_file.h"
#include "script_runner.h"
#include "script_values.h"
#include "sdl_front_end.h"

namespace {

constexpr const char* kUsage =
    "usage: pocketpc [--state DIR] [--scale N] [--reboot] [--run PATH] [--frames N]\n"
    "                [--replay FILE.pen[@X,Y[,MS]]] [--keys LIST] [--log] [--print-log]\n"
    "                [--picture FILE.png] [--restore DIR] [--snapshot DIR] [--no-confine]\n"
    "                [--verbose]\n"
    "       pocketpc --script FILE [--no-confine] [--verbose]\n"
    "       pocketpc --help\n";

constexpr const char* kOptionHelp =
    "\n"
    "  --state DIR        the device's state folder (default pocketpc-state; made if missing)\n"
    "  --scale N          window scale 1 to 8 (default: the largest that fits the display)\n"
    "  --reboot           restarts the device as the window opens, as a reset does: the\n"
    "                     programs in \\Windows\\StartUp start, the power-on password applies\n"
    "  --run PATH         starts the device program PATH when the window opens\n"
    "  --frames N         closes the window after N sixtieths of a second\n"
    "  --replay FILE.pen[@X,Y[,MS]]\n"
    "                     draws a pen file on the screen with its timing, as the mouse\n"
    "                     would: its points are screen pixels (0,0 the screen's top left),\n"
    "                     moved by X,Y (a pad's top left puts a signature on the pad);\n"
    "                     it starts MS milliseconds after the first frame (default 0,0,0)\n"
    "  --keys LIST        presses host keys with their timing: \"500:F6 900:Shift+Tab 950:=text\"\n"
    "                     (milliseconds from the first frame; =TEXT types TEXT)\n"
    "  --log              prints the event log as the device writes it; each line\n"
    "                     starts with the device's tick count (its GetTickCount, in\n"
    "                     milliseconds; it stops while the device is off)\n"
    "  --print-log        prints the event log when the window closes\n"
    "  --picture FILE.png saves the window's picture (body and screen) when it closes\n"
    "  --restore DIR      puts the snapshot in DIR in place of the state folder and\n"
    "                     reboots into it before the window opens\n"
    "  --snapshot DIR     saves the whole device to DIR when the window closes\n"
    "  --script FILE      runs a script headless on a manual clock (see platform/host/README.md)\n"
    "  --no-confine       leaves the device unconfined: the code it runs may reach every file\n"
    "                     you can, the network and host programs (for debugging the device)\n"
    "  --verbose          says in full how the device is confined (docs/confinement.md)\n"
    "\n";

// The options that take a value; --log, --print-log, --reboot, --no-confine,
// --verbose and --help take none.
bool TakesValue(const std::string& name) {
    return name == "--script" || name == "--state" || name == "--replay" || name == "--run" ||
           name == "--scale" || name == "--frames" || name == "--picture" || name == "--keys" ||
           name == "--snapshot" || name == "--restore";
}

struct Options {
    std::optional<std::string> script;
    std::string state = "pocketpc-state";
    pocketpc::WindowOptions window;
    std::optional<std::string> replay;
    std::optional<std::string> run;
    std::optional<std::string> snapshot;
    std::optional<std::string> restore;
    bool printLog = false;
    bool reboot = false;
    bool confine = true;
    bool verbose = false;
};

// Reads the options; nothing (after saying why) when they make no sense.
std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--print-log" || name == "--reboot" || name == "--log") {
            (name == "--print-log" ? options.printLog
             : name == "--reboot"  ? options.reboot
                                   : options.window.streamLog) = true;
            continue;
        }
        if (name == "--no-confine") {
            options.confine = false;
            continue;
        }
        if (name == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (!TakesValue(name)) {
            std::cerr << "pocketpc: unknown option " << name << "\n" << kUsage;
            return std::nullopt;
        }
        if (i + 1 == argc) {
            std::cerr << "pocketpc: " << name << " needs a value\n" << kUsage;
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (name == "--script") {
            options.script = value;
        } else if (name == "--state") {
            options.state = value;
        } else if (name == "--replay") {
            options.replay = value;
        } else if (name == "--picture") {
            options.window.picture = value;
        } else if (name == "--run") {
            options.run = value;
        } else if (name == "--snapshot") {
            options.snapshot = value;
        } else if (name == "--restore") {
            options.restore = value;
        } else if (name == "--keys") {
            std::string error;
            std::optional<std::vector<pocketpc::ScriptedKey>> keys =
                pocketpc::ReadScriptedKeys(value, error);
            if (!keys) {
                std::cerr << "pocketpc: --keys: " << error << "\n";
                return std::nullopt;
            }
            options.window.keys = std::move(*keys);
        } else if (name == "--scale" || name == "--frames") {
            const auto number = pocketpc::ReadInteger(value);
            if (!number || *number < 1 || (name == "--scale" && *number > 8)) {
                std::cerr << "pocketpc: bad " << name << " " << value << "\n";
                return std::nullopt;
            }
            (name == "--scale" ? options.window.scale : options.window.frames.emplace()) = *number;
        }
    }
    return options;
}

// Confines this process to what the device needs and `files`, and says what
// is enforced; false when it must not go on.
bool ConfineDevice(const pocketpc::DeviceHostFiles& files, bool verbose) {
    for (const std::filesystem::path& state : files.stateFolders) {
        // Made now, while it can be; a problem with it is reported when the
        // device opens it.
        static_cast<void>(device::Device::PrepareStateFolder(state));
    }
    const pocketpc::Confinement confinement = pocketpc::Confine(pocketpc::HostPathRules(files));
    std::cerr << (verbose || confinement.brief.empty() ? confinement.summary : confinement.brief)
              << std::endl;
    return confinement.ok;
}

// The window's host files: its state folder, the picture it saves.
pocketpc::DeviceHostFiles WindowHostFiles(const Options& options) {
    pocketpc::DeviceHostFiles files;
    files.stateFolders.push_back(options.state);
    files.makeStateSiblings = true;
    if (!options.window.picture.empty()) {
        files.outputs.push_back(options.window.picture);
    }
    if (options.restore) {
        files.inputs.push_back(*options.restore);
    }
    return files;
}

// Opens the device for the window, confined first when asked: 0, or the
// status to end with.
int StartWindowDevice(pocketpc::DeviceHost& host, const Options& options) {
    if (options.confine && !ConfineDevice(WindowHostFiles(options), options.verbose)) {
        return 1;
    }
    if (const pocketpc::Status opened = host.Open(options.state); !opened.ok()) {
        std::cerr << "pocketpc: " << opened.message() << "\n";
        return pocketpc::kScriptMalformed;
    }
    if (options.restore) {
        if (const pocketpc::Status restored = host.RestoreSnapshot(*options.restore);
            !restored.ok()) {
            std::cerr << "pocketpc: " << restored.message() << "\n";
            return 1;
        }
    }
    if (options.reboot) {
        if (const pocketpc::Status booted = host.Reboot(); !booted.ok()) {
            std::cerr << "pocketpc: " << booted.message() << "\n";
            return 1;
        }
    }
    if (options.run) {
        if (const pocketpc::Status started = host.Run(*options.run, ""); !started.ok()) {
            std::cerr << "pocketpc: " << started.message() << "\n";
            return 1;
        }
        // The program has its window up before the first frame (and the
        // first pen event of a replay).
        static_cast<void>(host.RunUntilIdle());
    }
    return 0;
}

// The window on the device, until it closes: its status. `broker`, when
// confined, reads dropped files and plays sounds.
int RunWindow(Options& options, std::unique_ptr<pocketpc::FileBroker> broker) {
    pocketpc::DeviceHost host(device::ClockMode::Real);
    if (broker) {
        host.SetDropReader([&broker](const std::string& path, std::string& error) {
            return broker->Fetch(path, error);
        });
        options.window.play = [&broker](std::string_view wav) { broker->Play(wav); };
    }
    options.window.start = [&host, &options] { return StartWindowDevice(host, options); };
    const int status = pocketpc::SdlFrontEnd::Run(host, options.window, std::cerr);
    if (options.printLog) {
        for (const std::string& line : host.EventLog()) {
            std::cout << line << "\n";
        }
    }
    return status;
}

// --snapshot DIR, once the device has ended and its state folder is at
// rest: the status to end with.
int SaveAtClose(const Options& options, int status) {
    if (!options.snapshot) {
        return status;
    }
    // Ended by a signal, the device may have stopped anywhere: its state
    // folder is whole (every write is atomic), but the user asked for the
    // device as it closed, and it did not.
    if (status >= 128) {
        std::cerr << "pocketpc: the device was stopped; no snapshot saved\n";
        return status;
    }
    if (const pocketpc::Status saved = pocketpc::SaveSnapshot(options.state, *options.snapshot);
        !saved.ok()) {
        std::cerr << "pocketpc: " << saved.message() << "\n";
        return 1;
    }
    std::cout << "pocketpc: snapshot saved to " << *options.snapshot << std::endl;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::cout << kUsage << kOptionHelp << pocketpc::SdlFrontEnd::KeyHelp();
            return 0;
        }
    }
    std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        return pocketpc::kScriptMalformed;
    }
    if (options->script) {
        pocketpc::DeviceHost host(device::ClockMode::Manual);
        const bool confine = options->confine;
        const bool verbose = options->verbose;
        return pocketpc::ScriptRunner::RunFile(
            host, *options->script, std::cout, std::cerr,
            [confine, verbose](const std::vector<pocketpc::ScriptCommand>& commands,
                               const std::filesystem::path& folder) {
                return !confine ||
                       ConfineDevice(pocketpc::ScriptHostFiles(commands, folder), verbose);
            });
    }
    if (options->replay) {
        const pocketpc::PenPlacement placement = pocketpc::PenPlacement::Read(*options->replay);
        pocketpc::PenFileContents pen = pocketpc::PenFile::Load(placement.path);
        if (pen.error.empty()) {
            pen = placement.Apply(pen.events);
        }
        if (!pen.error.empty()) {
            std::cerr << "pocketpc: " << placement.path << ": " << pen.error << "\n";
            return pocketpc::kScriptMalformed;
        }
        options->window.replay = std::move(pen.events);
    }
    // A bad state folder ends the run before a window opens.
    if (const std::string problem = device::Device::PrepareStateFolder(options->state);
        !problem.empty()) {
        std::cerr << "pocketpc: " << problem << "\n";
        return pocketpc::kScriptMalformed;
    }
    // Asked for a snapshot it could not save, the run stops before it starts.
    if (options->snapshot) {
        if (const pocketpc::Status target =
                pocketpc::CheckSnapshotTarget(options->state, *options->snapshot);
            !target.ok()) {
            std::cerr << "pocketpc: " << target.message() << "\n";
            return pocketpc::kScriptMalformed;
        }
    }
    // Confined, the device reads no file the user drops and plays no sound
    // itself: a broker outside does both. It splits off before any thread
    // runs, and saves the snapshot once the device has ended.
    if (!options->confine) {
        return SaveAtClose(*options, RunWindow(*options, nullptr));
    }
    pocketpc::FileBroker::Split split =
        pocketpc::FileBroker::Start(pocketpc::SdlFrontEnd::SoundPlayer());
    if (split.brokerExit) {
        return SaveAtClose(*options, *split.brokerExit);
    }
    if (!split.client) {
        std::cerr << "pocketpc: cannot start the broker the confined device needs\n";
        return 1;
    }
    return RunWindow(*options, std::move(split.client));
}
