// devrc as the build runs it: exit status, output files, messages.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Passed to posix_spawn so devrc runs with this test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened reads as an empty string.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets its own folder from mkdtemp, and the folder is removed with everything in it
// afterwards.
class DevrcCommandTest : public ::testing::Test {
  protected:
    DevrcCommandTest() {
        std::string pattern = (fs::temp_directory_path() / "devrc-cmd-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, which is why the pattern is held in a mutable
        // std::string.
        folder_ = mkdtemp(pattern.data());
    }
    ~DevrcCommandTest() override { fs::remove_all(folder_); }

    fs::path Write(const std::string& name, const std::string& contents) {
        std::ofstream(folder_ / name, std::ios::binary) << contents;
        return folder_ / name;
    }

    // Runs devrc with `args`; its stderr lands in `errors_`.
    int Run(std::vector<std::string> args) {
        // devrc's path becomes argv[0], and the vector ends with nullptr as exec requires.
        args.insert(args.begin(), DEVRC_PATH);
        std::vector<char*> argv;
        // These pointers point into `args`, which lives until the child has been spawned.
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        std::string errors = (folder_ / "stderr.txt").string();
        // The child's descriptor 2 is opened on stderr.txt and truncated, so errors_ holds only
        // this run's messages.
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot run " << DEVRC_PATH;
            return -1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        errors_ = Contents(errors);
        // A child killed by a signal reports -1, the same as one that could not be spawned.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path folder_;
    std::string errors_;
};

// The depfile is a make rule: the output as target, then the script and each file it reads, one
// per backslash-continued line.
TEST_F(DevrcCommandTest, WritesSourceAndDependencies) {
    fs::path script = Write("ok.rc", "string 1 \"Hello\"\nrcdata 2 blob.bin\n");
    fs::path blob = Write("blob.bin", "xyz");
    fs::path output = folder_ / "out.cpp";
    ASSERT_EQ(Run({script, "--output", output, "--depfile", folder_ / "out.d"}), 0) << errors_;
    EXPECT_NE(Contents(output).find("DeviceResourceTable"), std::string::npos);
    EXPECT_EQ(Contents(folder_ / "out.d"),
              output.string() + ": \\\n  " + script.string() + " \\\n  " + blob.string() + "\n");
}

// A program's resource header, shared with its code, names the ids; a header
// it includes from the top of the tree names the toolkit's. Both are inputs.
TEST_F(DevrcCommandTest, ReadsIdsFromIncludedHeaders) {
    fs::create_directories(folder_ / "top" / "kit");
    Write("top/kit/KitIcons.h", "// the kit's ids\n#pragma once\n\n#define IDR_KIT 9\n");
    fs::path header = Write("resource.h",
                            "#pragma once\n#include \"kit/KitIcons.h\"\n"
                            "#define IDS_TITLE 1  // window title\n#define IDR_BLOB 0x10\n");
    fs::path script = Write("ok.rc",
                            "#include \"resource.h\"\nstring IDS_TITLE \"Hello\"\n"
                            "rcdata IDR_BLOB { 1 }\nrcdata IDR_KIT { 2 }\n");
    fs::path output = folder_ / "out.cpp";
    ASSERT_EQ(Run({script, "--output", output, "--depfile", folder_ / "out.d", "--include-dir",
                   folder_ / "top"}),
              0)
        << errors_;
    // The expected order is the script, then the header it includes, then that header's own
    // include.
    EXPECT_EQ(Contents(folder_ / "out.d"), output.string() + ": \\\n  " + script.string() +
                                               " \\\n  " + header.string() + " \\\n  " +
                                               (folder_ / "top/kit/KitIcons.h").string() + "\n");
    // Without the include folder the toolkit's header is not found.
    EXPECT_EQ(Run({script, "--output", output}), 1);
    // The message names the including file and line, not the script.
    EXPECT_NE(errors_.find("resource.h:2: cannot find \"kit/KitIcons.h\""), std::string::npos)
        << errors_;
}

TEST_F(DevrcCommandTest, RefusesAHeaderWithMoreThanDefines) {
    Write("resource.h", "#define IDS_TITLE 1\nconstexpr int kTitle = 1;\n");
    fs::path script = Write("ok.rc", "#include \"resource.h\"\nstring IDS_TITLE \"Hello\"\n");
    EXPECT_EQ(Run({script, "--output", folder_ / "out.cpp"}), 1);
    EXPECT_NE(errors_.find("resource.h:2: a header holds only #define NAME number"),
              std::string::npos)
        << errors_;
}

TEST_F(DevrcCommandTest, FailsWithTheLineAndKeepsThePreviousOutput) {
    fs::path script = Write("bad.rc", "string 1 \"Hello\"\nicon 2 missing.svg 16\nbitmap x\n");
    fs::path output = Write("out.cpp", "previous");
    EXPECT_EQ(Run({script, "--output", output}), 1);
    EXPECT_EQ(errors_, script.string() + ":3: expected the bitmap's id, found 'x'\n");
    EXPECT_EQ(Contents(output), "previous");

    // Rewritten so that parsing succeeds and rendering the missing picture is what fails.
    Write("bad.rc", "icon 2 missing.svg 16\n");
    EXPECT_EQ(Run({script, "--output", output}), 1);
    // rfind with position 0 tests whether errors_ starts with this prefix.
    EXPECT_EQ(errors_.rfind(script.string() + ":1: cannot render ", 0), 0u) << errors_;
    // The folder should then hold just bad.rc, out.cpp and stderr.txt, which is the count of 3
    // checked below.
    EXPECT_EQ(Contents(output), "previous");
    // Nothing half-written is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3);
}

TEST_F(DevrcCommandTest, RejectsBadArguments) {
    // Status 2 marks a malformed command line: no script, no --output, or --output without a
    // value. Status 1 marks a well-formed command whose input fails, such as a script that cannot
    // be read.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"a.rc"}), 2);
    EXPECT_EQ(Run({"a.rc", "--output"}), 2);
    EXPECT_EQ(Run({(folder_ / "none.rc").string(), "--output", folder_ / "o.cpp"}), 1);
    EXPECT_NE(errors_.find("cannot read"), std::string::npos);
}

}  // namespace
