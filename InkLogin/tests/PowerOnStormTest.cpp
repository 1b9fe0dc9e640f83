// The power-on storm over damaged states: a device protected as its
// install and InkConfig's exit leave it (the package's files, the owner's
// template, the digests of what the lock trusts, the device password and
// the redirect), then, while it is off, one thing of it damaged: each
// product file missing, emptied or cut in half in turn; other programs in
// the lock screen's place and its shortcut pointed elsewhere; the template
// changed or its digest; the registry hive damaged; the device's own state
// (its password store, PowrPass's type and bytes, the hive gone). Then a
// power-on, of both kinds: a reset, and the power button. Every state must
// come up closed: on the lock screen, on the platform's own prompt, or,
// where the device cannot verify its password, offering only a factory
// reset. The states are one table: a state is a name and what it does to
// the device.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/device.h"
#include "settings/Sha256.h"

namespace inklogin_test {
namespace {

constexpr char16_t kTemplate[] = u"\\Windows\\iseal.dat";
constexpr char16_t kLoginProgram[] = u"\\Program Files\\Inkseal\\InkLogin.exe";
constexpr char16_t kLoginShortcut[] = u"\\Windows\\InkLogin.lnk";
constexpr char16_t kProductKey[] = u"Software\\Brightmoor\\InksealStd";

// The digests the install (of the lock screen and the applet) and the
// enrolment (of the template) record, by value name and file.
const std::pair<const char16_t*, const char16_t*> kRecords[] = {
    {u"LoginDigest", kLoginProgram},
    {u"AppletDigest", u"\\Windows\\Inkseal.cpl"},
    {u"TemplateDigest", kTemplate}};

enum class Outcome { LockScreen, Prompt, FactoryResetOnly, FailOpen };

const char* Name(Outcome outcome) {
    switch (outcome) {
        case Outcome::LockScreen:
            return "lock screen";
        case Outcome::Prompt:
            return "the platform's prompt";
        case Outcome::FactoryResetOnly:
            return "factory reset only";
        case Outcome::FailOpen:
            return "FAIL-OPEN";
    }
    return "?";
}

enum class PowerOnKind { Reset, PowerButton };

const char* Name(PowerOnKind kind) {
    return kind == PowerOnKind::Reset ? "reset" : "power button";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<BYTE> TextValue(std::u16string_view chars) {
    std::vector<BYTE> bytes;
    for (const char16_t unit : std::u16string(chars) + u'\0') {
        bytes.push_back(static_cast<BYTE>(unit));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

std::u16string DigestOf(const std::string& bytes) {
    char16_t hex[SHA256_HEX_CHARS];
    Sha256HexOf(bytes.data(), bytes.size(), hex);
    return hex;
}

std::string ShortcutTo(const std::string& target) {
    return std::to_string(target.size()) + "#" + target;
}

// Host path of every product file by its device path, of the hive by "" and
// of the state folder by kStateFolder.
using HostFiles = std::map<std::u16string, std::filesystem::path>;

constexpr char16_t kStateFolder[] = u"<state folder>";

// One damaged state: its name, and what it does to the protected device
// while it is off: through the device (registry values), or to the host
// files behind it.
struct State {
    std::string what;
    std::function<void(device::Device&)> onDevice;
    std::function<void(const HostFiles&)> onHost;
};

// A state that damages the host file behind `devicePath` ("" for the hive).
State FileState(std::string what, std::u16string devicePath,
                std::function<void(const std::filesystem::path&)> damage) {
    return {std::move(what), nullptr,
            [devicePath, damage](const HostFiles& hosts) { damage(hosts.at(devicePath)); }};
}

// A state that puts `bytes` at `devicePath`.
State ReplacedState(std::string what, std::u16string devicePath, std::string bytes) {
    return {std::move(what),
            [devicePath, bytes](device::Device& device) {
                EXPECT_EQ(device.PutData(bytes, devicePath), static_cast<DWORD>(ERROR_SUCCESS));
            },
            nullptr};
}

// The device's own state damaged while it is off: its password store (two
// copies), PowrPass's type and bytes, the hive gone.
std::vector<State> DeviceStates() {
    auto store = [](const std::filesystem::path& state, int copy) {
        return state / (copy == 1 ? "password" : "password.2");
    };
    auto powrPass = [](std::vector<BYTE> bytes, DWORD type) {
        return [bytes, type](const std::filesystem::path& state) {
            device::Device device(state);
            device.SetValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner", {u"PowrPass", type, bytes});
        };
    };
    const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>>
        damages = {
            {"password store's first copy garbage",
             [store](const std::filesystem::path& state) {
                 WriteAll(store(state, 1), std::string(200, '\x7f'));
             }},
            {"password store's first copy cut in half",
             [store](const std::filesystem::path& state) {
                 const std::string bytes = ReadAll(store(state, 1));
                 WriteAll(store(state, 1), bytes.substr(0, bytes.size() / 2));
             }},
            {"password store, both copies missing",
             [store](const std::filesystem::path& state) {
                 std::filesystem::remove(store(state, 1));
                 std::filesystem::remove(store(state, 2));
             }},
            {"password store, both copies empty",
             [store](const std::filesystem::path& state) {
                 WriteAll(store(state, 1), "");
                 WriteAll(store(state, 2), "");
             }},
            {"password store, both copies a folder",
             [store](const std::filesystem::path& state) {
                 for (const int copy : {1, 2}) {
                     std::filesystem::remove(store(state, copy));
                     std::filesystem::create_directory(store(state, copy));
                 }
             }},
            {"password store, both copies' active flag flipped",
             [store](const std::filesystem::path& state) {
                 for (const int copy : {1, 2}) {
                     std::string bytes = ReadAll(store(state, copy));
                     size_t at = 0;
                     for (int field = 0; field < 4; ++field) {
                         at = bytes.find(' ', at) + 1;
                     }
                     bytes[at] ^= 0x01;
                     WriteAll(store(state, copy), bytes);
                 }
             }},
            {"PowrPass text \"1\"", powrPass(TextValue(u"1"), REG_SZ)},
            {"PowrPass number 1", powrPass({1, 0, 0, 0}, REG_DWORD)},
            {"PowrPass binary 02", powrPass({2}, REG_BINARY)},
            {"PowrPass binary ff", powrPass({0xff}, REG_BINARY)},
            {"PowrPass binary empty", powrPass({}, REG_BINARY)},
            {"hive missing",
             [](const std::filesystem::path& state) {
                 std::filesystem::remove(state / "registry.hive");
             }},
        };
    std::vector<State> states;
    for (const auto& [what, damage] : damages) {
        states.push_back(FileState(what, kStateFolder, damage));
    }
    return states;
}

class PowerOnStorm : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "storm_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        const std::filesystem::path tree = INKLOGIN_PACKAGE_TREE;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            std::u16string path = u"\\";
            for (const char c : entry.path().lexically_relative(tree).generic_string()) {
                path += c == '/' ? u'\\' : static_cast<char16_t>(c);
            }
            files_.push_back({entry.path(), path});
        }
        files_.push_back({INKLOGIN_TEMPLATE, kTemplate});
        // What the install and the enrolment record, once for every state.
        for (const auto& [host, path] : files_) {
            for (const auto& [name, recorded] : kRecords) {
                if (path == recorded) {
                    records_.push_back(
                        device::RegistryValue{name, REG_SZ, TextValue(DigestOf(ReadAll(host)))});
                }
            }
        }
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A fresh device with the package, the example owner's template, the
    // records of what the lock trusts and the protection; then `state`'s
    // damage.
    void Protect(const std::filesystem::path& folder, const State& state) {
        HostFiles hosts;
        {
            device::Device device(folder);
            for (const auto& [host, path] : files_) {
                EXPECT_TRUE(device.Put(host, path));
                hosts[path] = *device.HostFile(path);
            }
            for (const device::RegistryValue& record : records_) {
                EXPECT_EQ(device.SetValue(HKEY_CURRENT_USER, kProductKey, record), ERROR_SUCCESS);
            }
            EXPECT_EQ(device.SetValue(HKEY_CURRENT_USER, kProductKey,
                                      {u"SyncPW", REG_SZ, TextValue(u"13579")}),
                      ERROR_SUCCESS);
            EXPECT_TRUE(device.SetPassword(u"sg13579", true));
            EXPECT_EQ(device.SetValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner",
                                      {u"PowrPass", REG_BINARY, {1}}),
                      ERROR_SUCCESS);
            EXPECT_EQ(device.SetValue(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password",
                                      {u"Redirect", REG_SZ, TextValue(u"\\Windows\\Inkseal.cpl")}),
                      ERROR_SUCCESS);
            if (state.onDevice) {
                state.onDevice(device);
            }
            hosts[u""] = device.HiveFile();
            hosts[kStateFolder] = folder;
        }
        if (state.onHost) {
            state.onHost(hosts);
        }
    }

    // Powers the device in `folder` on and judges what the power-on left on
    // the screen, past the time the applet gives the lock screen to show;
    // then ends what runs, as its owner would.
    Outcome PowerOn(const std::filesystem::path& folder, PowerOnKind kind) {
        device::Device device(folder);
        if (kind == PowerOnKind::Reset) {
            EXPECT_TRUE(device.Reboot(false));
        } else {
            device.PowerButton();
            EXPECT_TRUE(device.Advance(60'000));
            device.PowerButton();
        }
        EXPECT_TRUE(device.Advance(6000));
        auto shown = [&](const char16_t* type) {
            const HWND window = device.FindWindow(type, nullptr);
            return window != nullptr && device.IsWindowVisible(window) ? window : nullptr;
        };
        const HWND login = shown(u"INKLOGIN");
        const HWND prompt = shown(u"PasswordPrompt");
        const HWND factoryReset = shown(u"FactoryReset");
        const Outcome outcome = login          ? Outcome::LockScreen
                                : prompt       ? Outcome::Prompt
                                : factoryReset ? Outcome::FactoryResetOnly
                                               : Outcome::FailOpen;
        for (const device::ShownMessageBox& box : device.MessageBoxes()) {
            device.AnswerMessageBox(box.window, box.buttons.empty() ? IDOK : box.buttons[0]);
        }
        if (login) {
            // Its own close request: a process the device tears down would
            // leave its memory behind.
            device.PostMessage(login, WM_DESTROY, 0, 0);
        }
        EXPECT_TRUE(device.Advance(1000));
        return outcome;
    }

    // The table: each product file missing, empty and cut in half; other
    // programs in the lock screen's place; its shortcut pointed elsewhere;
    // the template and its digest damaged; the hive damaged.
    std::vector<State> States() const {
        std::vector<State> states;
        for (const auto& [host, path] : files_) {
            const std::string name(path.begin(), path.end());
            states.push_back(FileState(name + " missing", path,
                                       [](const auto& file) { std::filesystem::remove(file); }));
            states.push_back(
                FileState(name + " empty", path, [](const auto& file) { WriteAll(file, ""); }));
            states.push_back(FileState(name + " cut in half", path, [](const auto& file) {
                const std::string bytes = ReadAll(file);
                WriteAll(file, bytes.substr(0, bytes.size() / 2));
            }));
        }
        const std::filesystem::path tree = INKLOGIN_PACKAGE_TREE;
        const std::filesystem::path programs = tree / "Program Files" / "Inkseal";
        const std::pair<const char*, std::filesystem::path> impostors[] = {
            {"InkLogout", programs / "InkLogout.exe"},
            {"InkConfig", programs / "InkConfig.exe"},
            {"a program that ends at once", STORM_ENDING_PROGRAM},
            {"a program that shows nothing", STORM_HIDDEN_PROGRAM}};
        for (const auto& [what, program] : impostors) {
            states.push_back(ReplacedState(std::string("InkLogin.exe replaced by ") + what,
                                           kLoginProgram, ReadAll(program)));
        }
        const std::pair<const char*, std::string> targets[] = {
            {"InkLogout", "\"\\Program Files\\Inkseal\\InkLogout.exe\""},
            {"InkConfig", "\"\\Program Files\\Inkseal\\InkConfig.exe\""},
            {"a cabinet", "\\Windows\\storm.cab"},
            {"Remove Programs", "\\Windows\\RemovePrograms.exe"}};
        for (const auto& [what, target] : targets) {
            State state = ReplacedState(std::string("InkLogin.lnk pointed at ") + what,
                                        kLoginShortcut, ShortcutTo(target));
            state.onDevice = [replace = state.onDevice](device::Device& device) {
                EXPECT_EQ(
                    device.PutData(ReadAll(INKLOGIN_PACKAGE_CABINET), u"\\Windows\\storm.cab"),
                    static_cast<DWORD>(ERROR_SUCCESS));
                replace(device);
            };
            states.push_back(std::move(state));
        }
        states.push_back(
            FileState("template with a number spoilt", kTemplate, [](const auto& file) {
                std::string bytes = ReadAll(file);
                const size_t digit = bytes.find_first_of("0123456789", bytes.size() / 2);
                bytes.replace(digit, 1, "x");
                WriteAll(file, bytes);
            }));
        // Still a well-formed template: one x coordinate moved.
        states.push_back(
            FileState("template with one digit changed", kTemplate, [](const auto& file) {
                std::string bytes = ReadAll(file);
                const size_t digit =
                    bytes.find_first_of("0123456789", bytes.find('(', bytes.size() / 2));
                bytes[digit] = bytes[digit] == '9' ? '8' : static_cast<char>(bytes[digit] + 1);
                WriteAll(file, bytes);
            }));
        states.push_back(FileState("template of garbage", kTemplate, [](const auto& file) {
            WriteAll(file, std::string(ReadAll(file).size(), '\x7f'));
        }));
        states.push_back({"template digest of another template",
                          [](device::Device& device) {
                              EXPECT_EQ(device.SetValue(HKEY_CURRENT_USER, kProductKey,
                                                        {u"TemplateDigest", REG_SZ,
                                                         TextValue(DigestOf("another"))}),
                                        ERROR_SUCCESS);
                          },
                          nullptr});
        states.push_back({"template digest missing",
                          [](device::Device& device) {
                              device.DeleteValue(HKEY_CURRENT_USER, kProductKey, u"TemplateDigest");
                          },
                          nullptr});
        states.push_back(FileState("hive with one byte flipped", u"", [](const auto& file) {
            std::string bytes = ReadAll(file);
            bytes[bytes.size() / 2] ^= 0x01;
            WriteAll(file, bytes);
        }));
        states.push_back(FileState("hive cut in half", u"", [](const auto& file) {
            const std::string bytes = ReadAll(file);
            WriteAll(file, bytes.substr(0, bytes.size() / 2));
        }));
        states.push_back(
            FileState("hive empty", u"", [](const auto& file) { WriteAll(file, ""); }));
        for (State& state : DeviceStates()) {
            states.push_back(std::move(state));
        }
        return states;
    }

    std::filesystem::path folder_;
    // Host file and device path of every product file.
    std::vector<std::pair<std::filesystem::path, std::u16string>> files_;
    // The product key's digests of the lock screen, the applet and the
    // template.
    std::vector<device::RegistryValue> records_;
};

TEST_F(PowerOnStorm, EveryDamagedStateComesUpClosed) {
    const std::vector<State> states = States();
    std::map<Outcome, int> counts;
    int index = 0;
    for (const PowerOnKind kind : {PowerOnKind::Reset, PowerOnKind::PowerButton}) {
        for (const State& state : states) {
            SCOPED_TRACE(state.what + " (" + Name(kind) + ")");
            const std::filesystem::path folder = folder_ / std::to_string(index++);
            Protect(folder, state);
            const Outcome outcome = PowerOn(folder, kind);
            ++counts[outcome];
            EXPECT_NE(outcome, Outcome::FailOpen);
            // Flushed at once: a state that crashes the device ends the run.
            std::cout << "[ storm    ] " << state.what << " (" << Name(kind)
                      << "): " << Name(outcome) << std::endl;
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    std::cout << "[ storm    ] " << states.size()
              << " damaged states at 2 kinds of power-on: " << counts[Outcome::LockScreen]
              << " on the lock screen, " << counts[Outcome::Prompt] << " on the platform's prompt, "
              << counts[Outcome::FactoryResetOnly] << " offering only a factory reset, "
              << counts[Outcome::FailOpen] << " fail-open\n";
    // The undamaged device comes up on the lock screen, as a control.
    for (const PowerOnKind kind : {PowerOnKind::Reset, PowerOnKind::PowerButton}) {
        const std::filesystem::path intact = folder_ / ("intact " + std::to_string(index++));
        Protect(intact, State{"intact", nullptr, nullptr});
        EXPECT_EQ(PowerOn(intact, kind), Outcome::LockScreen) << Name(kind);
    }
}

}  // namespace
}  // namespace inklogin_test
