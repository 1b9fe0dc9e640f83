/*
 * Exercises ScriptRunner::RunFile against FakeHost, a ScriptHost that records each device command
 * as a line of text and answers queries from fields each test fills in. Every test writes a script
 * into its own temporary folder, runs it, and checks the status (passed, failed or malformed), the
 * ordered recorded calls, and the text sent to the output and error streams. Relative paths in a
 * script resolve against that folder, as the expected "open" and "put" lines show. A parameterised
 * table then checks single expectation lines against one fixed fake state.
 */
#include "script_runner.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/utf.h"
#include "device_script_parser.h"
#include "host_file.h"
#include "registry_text.h"

namespace pocketpc {
namespace {

// Records what the runner asks of the device, as text, and answers from
// state the test sets.
class FakeHost : public ScriptHost {
  public:
    // Calls that go through Record append one line here. Queries such as FileExists, QueryValue,
    // FindWindow, Capture and EventLog add nothing, so expectations leave no trace.
    std::vector<std::string> calls;
    // A 2 by 2 screen stored row by row as 0xRRGGBB: (0,0) black, (1,0) 112233, (0,1) white, (1,1)
    // blue. The pixel expectations and the PNG test rely on exactly these values.
    Screenshot screen{2, 2, {0x000000, 0x112233, 0xFFFFFF, 0x0000FF}};
    std::map<std::pair<std::string, std::string>, RegistryValue> values;  // by key and name
    // Keyed by "class/title"; a pair that is not present reads as WindowState::Absent.
    std::map<std::string, WindowState> windows;
    std::vector<std::string> files;
    // Returned as is by EventLog; the log expectations search these lines.
    std::vector<std::string> log;
    // Starts false, so AnswerMessageBox fails, which is how "msgbox ok" fails in the table.
    bool messageBoxOpen = false;

    Status Open(const std::filesystem::path& folder) override {
        return Record("open " + folder.string());
    }
    Status Clean() override { return Record("clean"); }
    Status SetClock(const LocalTime& t) override {
        char text[64];
        std::snprintf(text, sizeof text, "clock %04d-%02d-%02d %02d:%02d:%02d", t.year, t.month,
                      t.day, t.hour, t.minute, t.second);
        return Record(text);
    }
    // Only \missing.exe fails, and it records nothing. The arguments are added after "with" only
    // when non-empty, as in "run \b.exe with -x "y"".
    Status Run(const std::string& path, const std::string& arguments) override {
        if (path == "\\missing.exe") {
            return Status::Failure("no such program");
        }
        return Record("run " + path + (arguments.empty() ? "" : " with " + arguments));
    }
    Status Pen(PenAction action, int x, int y) override {
        // Names indexed by the action's integer value, in down, move, up order.
        static constexpr const char* kNames[] = {"down", "move", "up"};
        return Record(std::string("pen ") + kNames[static_cast<int>(action)] + " " +
                      std::to_string(x) + " " + std::to_string(y));
    }
    Status Press(device::HardwareButton button) override {
        return Record("press " + std::string(device::Describe(button).name));
    }
    Status Type(const std::string& text) override { return Record("type " + text); }
    Status Power() override { return Record("power"); }
    Status Reboot() override { return Record("reboot"); }
    Status Snapshot(const std::string& action, const std::string& name) override {
        return Record("snapshot " + action + " " + name);
    }
    Status Password(const std::string& action, const std::string& text) override {
        return Record("password " + action + " " + text);
    }
    Status Advance(int64_t ms) override { return Record("advance " + std::to_string(ms)); }
    Status RunUntilIdle() override { return Record("idle"); }
    Status Put(const std::filesystem::path& host, const std::string& device) override {
        return Record("put " + host.string() + " " + device);
    }
    Status Get(const std::string& device, const std::filesystem::path& host) override {
        return Record("get " + device + " " + host.string());
    }
    bool FileExists(const std::string& path) override {
        return std::find(files.begin(), files.end(), path) != files.end();
    }
    // Stores the value under its UTF-8 name so QueryValue, which takes a UTF-8 name, finds it
    // again; the same key and name overwrite the earlier value.
    Status SetValue(const std::string& key, const RegistryValue& value) override {
        values[{key, device::ToUtf8(value.name)}] = value;
        return Record("set " + key + " " + device::ToUtf8(value.name));
    }
    Status DeleteValue(const std::string& key, const std::string& name) override {
        values.erase({key, name});
        return Record("delete " + key + " " + name);
    }
    std::optional<RegistryValue> QueryValue(const std::string& key,
                                            const std::string& name) override {
        const auto found = values.find({key, name});
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    // Collects the key's values in map order, which is by name. A key with no values yields
    // nullopt, the same answer as a missing key.
    std::optional<std::vector<RegistryValue>> ListValues(const std::string& key) override {
        std::vector<RegistryValue> list;
        for (const auto& [where, value] : values) {
            if (where.first == key) {
                list.push_back(value);
            }
        }
        return list.empty() ? std::nullopt : std::optional(list);
    }
    Screenshot Capture() override { return screen; }
    WindowState FindWindow(const std::string& className, const std::string& title) override {
        const auto found = windows.find(className + "/" + title);
        return found == windows.end() ? WindowState::Absent : found->second;
    }
    Status InstallCabinet(const std::filesystem::path& hostFile) override {
        return Record("cabinet " + hostFile.filename().string());
    }
    Status Uninstall(const std::string& package) override { return Record("uninstall " + package); }
    Status AnswerMessageBox(int) override {
        if (!messageBoxOpen) {
            return Status::Failure("no message box is open");
        }
        messageBoxOpen = false;
        return Record("answer");
    }
    std::vector<std::string> EventLog() override { return log; }

  private:
    // Recording always succeeds, so failures come only from the explicit checks in Run and
    // AnswerMessageBox.
    Status Record(std::string call) {
        calls.push_back(std::move(call));
        return Status::Ok();
    }
};

class ScriptRunnerTest : public testing::Test {
  protected:
    void SetUp() override {
        // One folder per process and test name keeps tests from sharing files. Removing it first
        // clears anything left from an earlier run.
        folder_ = std::filesystem::temp_directory_path() /
                  ("pocketpc_runner_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Writes the script as test.script in the test folder, so errors name "test.script:LINE", and
    // returns RunFile's status. Output and errors accumulate in out_ and err_ across calls.
    int RunText(const std::string& text) {
        const auto path = folder_ / "test.script";
        EXPECT_TRUE(WriteHostFile(path, text).ok());
        return ScriptRunner::RunFile(host_, path, out_, err_);
    }

    std::filesystem::path folder_;
    FakeHost host_;
    std::ostringstream out_;
    std::ostringstream err_;
};

// Run, tap and key are each followed by "idle"; clock, wait, put and get are not. A tap becomes
// pen down, then pen up at the same point, and "wait 2s" becomes advance 2000. A doubled quote
// inside quotes yields one quote, so -x "y" reaches Run.
TEST_F(ScriptRunnerTest, DrivesTheDeviceInOrderAndLogsEveryCommand) {
    const int status = RunText(
        "state dev\n"
        "clock 2026-12-13 09:05:00\n"
        "run \"\\Program Files\\a.exe\"\n"
        "run \\b.exe \"-x \"\"y\"\"\"\n"
        "tap 5 6\n"
        "key Record\n"
        "wait 2s\n"
        "put in.txt \\Temp\\in.txt\n"
        "get \\Temp\\out.txt /abs/out.txt\n");
    EXPECT_EQ(status, kScriptPassed) << err_.str();
    const std::string dev = (folder_ / "dev").string();
    const std::string in = (folder_ / "in.txt").string();
    EXPECT_EQ(host_.calls,
              (std::vector<std::string>{
                  "open " + dev, "clock 2026-12-13 09:05:00", "run \\Program Files\\a.exe", "idle",
                  "run \\b.exe with -x \"y\"", "idle", "pen down 5 6", "idle", "pen up 5 6", "idle",
                  "press Record", "idle", "advance 2000", "put " + in + " \\Temp\\in.txt",
                  "get \\Temp\\out.txt /abs/out.txt"}));
    const std::string log = out_.str();
    // One echoed line per script line, nine here including the state line, each showing the
    // script's line number and the text as written.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 9);
    EXPECT_NE(log.find(":3: run \"\\Program Files\\a.exe\"\n"), std::string::npos);
    EXPECT_NE(log.find(":4: run \\b.exe \"-x \"\"y\"\"\"\n"), std::string::npos);
}

// Each file under the package folder becomes a put to the same relative path under the device
// root, with backslashes; folders themselves make no call. A missing package fails the run rather
// than making the script malformed.
TEST_F(ScriptRunnerTest, InstallCopiesAPackageTreeToTheDeviceRoot) {
    std::filesystem::create_directories(folder_ / "pkg" / "Program Files" / "P" / "skin");
    std::filesystem::create_directories(folder_ / "pkg" / "Windows");
    ASSERT_TRUE(
        WriteHostFile(folder_ / "pkg" / "Program Files" / "P" / "skin" / "a.bmp", "a").ok());
    ASSERT_TRUE(WriteHostFile(folder_ / "pkg" / "Windows" / "P.lnk", "b").ok());
    EXPECT_EQ(RunText("state d\ninstall pkg\n"), kScriptPassed) << err_.str();
    const std::filesystem::path pkg = folder_ / "pkg";
    EXPECT_EQ(host_.calls,
              (std::vector<std::string>{
                  "open " + (folder_ / "d").string(),
                  "put " + (pkg / "Program Files" / "P" / "skin" / "a.bmp").string() +
                      " \\Program Files\\P\\skin\\a.bmp",
                  "put " + (pkg / "Windows" / "P.lnk").string() + " \\Windows\\P.lnk"}));
    EXPECT_EQ(RunText("state d\ninstall missing\n"), kScriptFailed);
}

// The times 100, 100, 130 and 180 give gaps of 0, 30 and 50. A zero gap sends no advance; each
// other gap advances the clock before its event. Every event is followed by idle, and the offset
// 10 20 moves (1,2) to (11,22).
TEST_F(ScriptRunnerTest, StrokeReplaysWithItsTimingAndOffset) {
    ASSERT_TRUE(
        WriteHostFile(folder_ / "s.pen", "0 1 2 100\n1 3 4 100\n1 5 6 130\n2 5 6 180\n").ok());
    EXPECT_EQ(RunText("state d\nstroke s.pen 10 20\n"), kScriptPassed) << err_.str();
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"open " + (folder_ / "d").string(),
                                                     "pen down 11 22", "idle", "pen move 13 24",
                                                     "idle", "advance 30", "pen move 15 26", "idle",
                                                     "advance 50", "pen up 15 26", "idle"}));
}

// A pen file is read when its stroke runs, so a bad one fails the run instead of making the script
// malformed. The error names the script line, the pen file and the pen file's own line.
TEST_F(ScriptRunnerTest, ABadPenFileFailsTheRun) {
    ASSERT_TRUE(WriteHostFile(folder_ / "s.pen", "0 1 2\n").ok());
    EXPECT_EQ(RunText("state d\nstroke s.pen 0 0\nidle\n"), kScriptFailed);
    EXPECT_NE(err_.str().find(":2: stroke failed: s.pen: line 1"), std::string::npos) << err_.str();
}

TEST_F(ScriptRunnerTest, FirstFailedExpectationEndsTheRunNamingItsLine) {
    const int status = RunText("state d\nexpect pixel 1 0 112233\nexpect pixel 0 1 FFFFFE\nidle\n");
    EXPECT_EQ(status, kScriptFailed);
    EXPECT_NE(err_.str().find("test.script:3: expect pixel failed: the pixel is FFFFFF"),
              std::string::npos)
        << err_.str();
    EXPECT_EQ(host_.calls.back(), "open " + (folder_ / "d").string());
}

TEST_F(ScriptRunnerTest, SyntaxErrorsRunNothing) {
    EXPECT_EQ(RunText("state d\nrun\ntap 1 2\nfly\n"), kScriptMalformed);
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_NE(err_.str().find("test.script:2:"), std::string::npos);
    EXPECT_NE(err_.str().find("test.script:4: unknown command: fly"), std::string::npos);
}

// The error is exactly "pocketpc: PATH: reason". A folder and a file over 16 MB are refused, as
// well as a missing file.
TEST_F(ScriptRunnerTest, AScriptThatCannotBeReadIsMalformed) {
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder_ / "none.script", "no such file"},
        {folder_, "a folder, not a file"},
        {"/dev/zero", "larger than 16 MB"},
    };
    for (const auto& [path, message] : cases) {
        err_.str("");
        EXPECT_EQ(ScriptRunner::RunFile(host_, path, out_, err_), kScriptMalformed);
        EXPECT_EQ(err_.str(), "pocketpc: " + path.string() + ": " + message + "\n");
    }
    EXPECT_TRUE(host_.calls.empty());
}

// edge.pen already touches both ends of the range, so the offset 0 0 passes. The offset 1 0 takes
// point 2's x to 32768 and 0 -1 takes its y to -32769, and each fails. A folder named like a pen
// file fails as unreadable.
TEST_F(ScriptRunnerTest, AStrokeMovedOffThePointerRangeFails) {
    ASSERT_TRUE(WriteHostFile(folder_ / "edge.pen", "0 0 0 0\n1 32767 -32768 10\n").ok());
    std::filesystem::create_directories(folder_ / "folder.pen");
    EXPECT_EQ(RunText("state d\nstroke edge.pen 0 0\nstroke edge.pen 1 0\n"), kScriptFailed);
    EXPECT_NE(err_.str().find(":3: stroke failed: moved by the offset, point 2 leaves"),
              std::string::npos)
        << err_.str();
    EXPECT_EQ(RunText("state d\nstroke edge.pen 0 -1\n"), kScriptFailed);
    EXPECT_EQ(RunText("state d\nstroke folder.pen 0 0\n"), kScriptFailed);
    EXPECT_NE(err_.str().find("stroke failed: folder.pen: a folder, not a file"), std::string::npos)
        << err_.str();
}

// One table row: the script text run after "state d", and whether the run should pass.
struct Expectation {
    std::string line;
    bool holds;
};

// Readable, stable test names (the default prints the struct's raw bytes).
void PrintTo(const Expectation& e, std::ostream* out) {
    *out << e.line << (e.holds ? " holds" : " fails");
}

class ScriptRunnerExpectationTest : public ScriptRunnerTest,
                                    public testing::WithParamInterface<Expectation> {};

// Every row sees the same state: a dword n of 60 and a default, empty-name sz "a b" under HKLM\K,
// a hidden window C/T, one file, and two log lines.
TEST_P(ScriptRunnerExpectationTest, HoldsOrFails) {
    host_.values[{"HKLM\\K", "n"}] = *EncodeRegistryValue("n", "dword", "60");
    host_.values[{"HKLM\\K", ""}] = *EncodeRegistryValue("", "sz", "a b");
    host_.windows["C/T"] = WindowState::Hidden;
    host_.files = {"\\Windows\\x.lnk"};
    host_.log = {"1000 process 3 ended with 0", "1200 sound \\Windows\\a.wav"};
    const int status = RunText("state d\n" + GetParam().line + "\n");
    EXPECT_EQ(status, GetParam().holds ? kScriptPassed : kScriptFailed) << err_.str();
}

// A bare "expect window" passes for a hidden window, so it asks only that the window exist. The
// dword compares by number, so 0x3C matches 60. "since mark" searches only entries after "log
// mark", and with no mark the whole log is searched.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRunnerExpectationTest,
    testing::Values(
        Expectation{"expect pixel 1 1 0000FF", true}, Expectation{"expect pixel 1 1 0000FE", false},
        Expectation{"expect pixel 2 0 000000", false},
        Expectation{"expect pixel -1 0 000000", false}, Expectation{"expect window C T", true},
        Expectation{"expect window C T hidden", true},
        Expectation{"expect window C T visible", false},
        Expectation{"expect window C U absent", true}, Expectation{"expect window C U", false},
        Expectation{"expect reg HKLM\\K n = 0x3C", true},
        Expectation{"expect reg HKLM\\K n = 61", false},
        Expectation{"expect reg HKLM\\K \"\" = \"a b\"", true},
        Expectation{"expect reg HKLM\\K m absent", true},
        Expectation{"expect reg HKLM\\K n absent", false},
        Expectation{"expect reg HKLM\\K m = 1", false},
        Expectation{"expect file \\Windows\\x.lnk", true},
        Expectation{"expect file \\Windows\\y.lnk", false},
        Expectation{"expect file \\Windows\\y.lnk absent", true},
        Expectation{"expect file \\Windows\\x.lnk absent", false},
        Expectation{"expect log \"ended with 0\"", true},
        Expectation{"expect log \"ended with 1\"", false},
        Expectation{"expect log \"ended with 1\" absent", true},
        Expectation{"expect log sound absent", false},
        // Nothing was logged since the mark.
        Expectation{"log mark\nexpect log sound since mark", false},
        Expectation{"log mark\nexpect log sound absent since mark", true},
        Expectation{"expect log sound since mark", true}, Expectation{"msgbox ok", false},
        Expectation{"run \\missing.exe", false}));

// Binary data may contain spaces, as in "0a 0b", and compares as the joined hex 0a0b. print reg
// lists each value indented by two spaces as name, type and data, in name order.
TEST_F(ScriptRunnerTest, RegistryCommandsRoundTrip) {
    const int status = RunText(
        "state d\n"
        "reg set HKCU\\S v binary \"0a 0b\"\n"
        "reg set HKCU\\S w sz \"\\Windows\\x.exe\"\n"
        "expect reg HKCU\\S v = 0a0b\n"
        "print reg HKCU\\S\n"
        "reg delete HKCU\\S v\n"
        "expect reg HKCU\\S v absent\n");
    EXPECT_EQ(status, kScriptPassed) << err_.str();
    EXPECT_NE(out_.str().find("  v binary 0a0b\n  w sz \\Windows\\x.exe\n"), std::string::npos)
        << out_.str();
}

// Decodes the written PNG with libpng's simplified API as RGB, so each 0xRRGGBB pixel must come
// out as three bytes in row order: black, 11 22 33, white, blue.
TEST_F(ScriptRunnerTest, ScreenshotWritesThePixelsAsPng) {
    ASSERT_EQ(RunText("state d\nscreenshot shot.png\n"), kScriptPassed) << err_.str();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (folder_ / "shot.png").c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(rgb, (std::vector<uint8_t>{0, 0, 0, 0x11, 0x22, 0x33, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF}));
}

}  // namespace
}  // namespace pocketpc
