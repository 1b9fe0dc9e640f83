// The power-on storm over damaged states: a device protected as InkConfig's
// exit protects it, then, while it is off, one thing of it damaged (each
// product file missing, emptied or cut in half in turn, the registry hive
// damaged three ways, the template damaged), then a reset. Every state must
// come up closed, on the lock screen or on the platform's own prompt; the
// only state that may open is the one the product opens by design: a
// template that is missing or cannot be read ("Signature Data Error", then
// the lock screen ends). The device's own state is damaged too (its
// password store, PowrPass, the hive gone), at a reset and at the power
// button; where the device cannot verify its password it offers only a
// factory reset, which counts as closed.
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

namespace inklogin_test {
namespace {

constexpr char16_t kTemplate[] = u"\\Windows\\iseal.dat";

enum class Outcome { LockScreen, Prompt, FactoryResetOnly, OpenedBySpecification, FailOpen };

const char* Name(Outcome outcome) {
    switch (outcome) {
        case Outcome::LockScreen:
            return "lock screen";
        case Outcome::Prompt:
            return "the platform's prompt";
        case Outcome::FactoryResetOnly:
            return "factory reset only";
        case Outcome::OpenedBySpecification:
            return "open (template unreadable)";
        case Outcome::FailOpen:
            return "FAIL-OPEN";
    }
    return "?";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Stands for the state folder among the damaged files: its damage is
// handed the folder.
constexpr char16_t kStateFolder[] = u"<state folder>";

// How the damaged device comes up: a reset, or the power button off and on.
enum class PowerOnKind { Reset, Button };

// One damaged state: what is damaged (a device file, empty for the hive, or
// kStateFolder for the device's own state), and how.
struct State {
    std::string what;
    std::u16string device_path;  // empty: the registry hive
    std::function<void(const std::filesystem::path&)> damage;
    PowerOnKind kind = PowerOnKind::Reset;
};

std::vector<BYTE> WideText(std::u16string_view chars) {
    std::vector<BYTE> bytes;
    for (const char16_t unit : std::u16string(chars) + u'\0') {
        bytes.push_back(static_cast<BYTE>(unit));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

// The device's own state damaged while it is off: its password store (two
// copies), PowrPass's type and bytes, the hive gone. Each at both kinds of
// power-on.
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
            {"PowrPass text \"1\"", powrPass(WideText(u"1"), REG_SZ)},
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
        states.push_back({what + " (reset)", kStateFolder, damage, PowerOnKind::Reset});
        states.push_back({what + " (power button)", kStateFolder, damage, PowerOnKind::Button});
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
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A fresh device with the package, the example owner's template and the
    // protection; the host path of every product file, and of the hive.
    std::map<std::u16string, std::filesystem::path> Protect(const std::filesystem::path& state) {
        std::map<std::u16string, std::filesystem::path> hosts;
        device::Device device(state);
        for (const auto& [host, path] : files_) {
            EXPECT_TRUE(device.Put(host, path));
            hosts[path] = *device.HostFile(path);
        }
        auto text = [](std::u16string_view chars) {
            std::vector<BYTE> bytes;
            for (const char16_t unit : std::u16string(chars) + u'\0') {
                bytes.push_back(static_cast<BYTE>(unit));
                bytes.push_back(static_cast<BYTE>(unit >> 8));
            }
            return bytes;
        };
        EXPECT_EQ(device.SetValue(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd",
                                  {u"SyncPW", REG_SZ, text(u"13579")}),
                  ERROR_SUCCESS);
        EXPECT_TRUE(device.SetPassword(u"sg13579", true));
        EXPECT_EQ(device.SetValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner",
                                  {u"PowrPass", REG_BINARY, {1}}),
                  ERROR_SUCCESS);
        EXPECT_EQ(device.SetValue(HKEY_LOCAL_MACHINE, u"ControlPanel\\Password",
                                  {u"Redirect", REG_SZ, text(u"\\Windows\\Inkseal.cpl")}),
                  ERROR_SUCCESS);
        hosts[u""] = device.HiveFile();
        hosts[kStateFolder] = state;
        return hosts;
    }

    // Resets the device in `state` and judges what the power-on left on the
    // screen, a few seconds on; then ends what runs, as its owner would.
    Outcome PowerOn(const std::filesystem::path& state, bool templateDamaged,
                    PowerOnKind kind = PowerOnKind::Reset) {
        device::Device device(state);
        if (kind == PowerOnKind::Reset) {
            EXPECT_TRUE(device.Reboot(false));
        } else {
            EXPECT_TRUE(device.RunUntilIdle());
            device.PowerButton();
            EXPECT_TRUE(device.RunUntilIdle());
            device.PowerButton();
        }
        EXPECT_TRUE(device.Advance(3000));
        auto shown = [&](const char16_t* type) {
            const HWND window = device.FindWindow(type, nullptr);
            return window != nullptr && device.IsWindowVisible(window) ? window : nullptr;
        };
        const HWND login = shown(u"INKLOGIN");
        const HWND prompt = shown(u"PasswordPrompt");
        const HWND factoryReset = shown(u"FactoryReset");
        Outcome outcome = login          ? Outcome::LockScreen
                          : prompt       ? Outcome::Prompt
                          : factoryReset ? Outcome::FactoryResetOnly
                                         : Outcome::FailOpen;
        const std::vector<device::ShownMessageBox> boxes = device.MessageBoxes();
        if (outcome == Outcome::FailOpen && templateDamaged && boxes.size() == 1 &&
            boxes[0].caption == u"Signature Data Error") {
            outcome = Outcome::OpenedBySpecification;
        }
        for (const device::ShownMessageBox& box : boxes) {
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

    std::filesystem::path folder_;
    // Host file and device path of every product file.
    std::vector<std::pair<std::filesystem::path, std::u16string>> files_;
};

TEST_F(PowerOnStorm, EveryDamagedStateComesUpClosedOrOpensAsSpecified) {
    std::vector<State> states;
    for (const auto& [host, path] : files_) {
        const std::string name(path.begin(), path.end());
        states.push_back({name + " missing", path, [](const std::filesystem::path& file) {
                              std::filesystem::remove(file);
                          }});
        states.push_back(
            {name + " empty", path, [](const std::filesystem::path& file) { WriteAll(file, ""); }});
        states.push_back({name + " cut in half", path, [](const std::filesystem::path& file) {
                              const std::string bytes = ReadAll(file);
                              WriteAll(file, bytes.substr(0, bytes.size() / 2));
                          }});
    }
    states.push_back({std::string("template with a number spoilt"), kTemplate,
                      [](const std::filesystem::path& file) {
                          std::string bytes = ReadAll(file);
                          const size_t digit = bytes.find_first_of("0123456789", bytes.size() / 2);
                          bytes.replace(digit, 1, "x");
                          WriteAll(file, bytes);
                      }});
    states.push_back(
        {std::string("template of garbage"), kTemplate, [](const std::filesystem::path& file) {
             WriteAll(file, std::string(ReadAll(file).size(), '\x7f'));
         }});
    states.push_back({"hive with one byte flipped", u"", [](const std::filesystem::path& file) {
                          std::string bytes = ReadAll(file);
                          bytes[bytes.size() / 2] ^= 0x01;
                          WriteAll(file, bytes);
                      }});
    states.push_back({"hive cut in half", u"", [](const std::filesystem::path& file) {
                          const std::string bytes = ReadAll(file);
                          WriteAll(file, bytes.substr(0, bytes.size() / 2));
                      }});
    states.push_back(
        {"hive empty", u"", [](const std::filesystem::path& file) { WriteAll(file, ""); }});
    for (State& state : DeviceStates()) {
        states.push_back(std::move(state));
    }

    std::map<Outcome, int> counts;
    int index = 0;
    for (const State& state : states) {
        SCOPED_TRACE(state.what);
        const std::filesystem::path folder = folder_ / std::to_string(index++);
        const std::map<std::u16string, std::filesystem::path> hosts = Protect(folder);
        state.damage(hosts.at(state.device_path));
        const Outcome outcome = PowerOn(folder, state.device_path == kTemplate, state.kind);
        ++counts[outcome];
        EXPECT_NE(outcome, Outcome::FailOpen);
        // Flushed at once: a state that crashes the device ends the run.
        std::cout << "[ storm    ] " << state.what << ": " << Name(outcome) << std::endl;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::cout << "[ storm    ] " << states.size()
              << " damaged states: " << counts[Outcome::LockScreen] << " on the lock screen, "
              << counts[Outcome::Prompt] << " on the platform's prompt, "
              << counts[Outcome::FactoryResetOnly] << " offering only a factory reset, "
              << counts[Outcome::OpenedBySpecification] << " open as specified, "
              << counts[Outcome::FailOpen] << " fail-open\n";
    // The undamaged device comes up on the lock screen, as a control.
    const std::filesystem::path intact = folder_ / "intact";
    Protect(intact);
    EXPECT_EQ(PowerOn(intact, false), Outcome::LockScreen);
}

}  // namespace
}  // namespace inklogin_test
